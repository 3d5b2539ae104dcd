#include "startup/SignUpWindow.h"
#include "startup/Program.h"
#include "startup/LoginWindow.h"

#include "bank/BankTables.h"
#include "bank/Connection.h"
#include "ui/MessageBox.h"

using namespace platform::ui;

namespace quillor::startup {

SignUpWindow::SignUpWindow() : StartupWindow(QStringLiteral("frmSignUp"), QStringLiteral("User Sign Up"), 6285, 3660, false)
{
    const QFont f = controlFont();
    fraSignUp = new QGroupBox(QStringLiteral("Sign Up"), client());
    fraSignUp->setObjectName(QStringLiteral("fraSignUp"));
    placeTw(fraSignUp, 120, 120, 5955, 2175);
    auto label = [&](const QString& text, int top) {
        auto* l = new QLabel(text, fraSignUp);
        l->setFont(f);
        placeTw(l, 240, top, 2055, 375);
    };
    label(QStringLiteral("Enter  User Name"), 420);
    txtUserName = new QLineEdit(fraSignUp);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtUserName->setMaxLength(20);
    txtUserName->setFont(f);
    placeTw(txtUserName, 2400, 360, 3015, 405);
    auto star = [&](int top) {
        auto* s = new QLabel(QStringLiteral("*"), fraSignUp);
        s->setFont(f);
        placeTw(s, 5520, top, 255, 375);
    };
    star(420);
    label(QStringLiteral("Candidate Name"), 1020);
    txtName = new QLineEdit(fraSignUp);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setMaxLength(40);
    txtName->setFont(f);
    placeTw(txtName, 2400, 960, 3015, 405);
    star(1020);
    auto* note = new QLabel(QStringLiteral("*   Mandatory Fields"), fraSignUp);
    note->setFont(f);
    placeTw(note, 240, 1620, 3015, 375);
    cmdSubmit = new QPushButton(QStringLiteral("&Submit"), client());
    cmdSubmit->setObjectName(QStringLiteral("cmdSubmit"));
    cmdSubmit->setFont(f);
    placeTw(cmdSubmit, 2520, 2520, 1575, 420);
    cmdCancel = new QPushButton(QStringLiteral("&Close"), client());
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setFont(f);
    placeTw(cmdCancel, 4320, 2520, 1575, 420);
    connect(cmdSubmit, &QPushButton::clicked, this, [this] { onSubmitClicked(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { onCancelClicked(); });
}

void SignUpWindow::onLoad() { centreOnScreen(); }

void SignUpWindow::onSubmitClicked()
{
    const QString name = txtName->text();
    const QString user = txtUserName->text();
    auto refuse = [](const QString& message, const QString& title, QLineEdit* box, bool empty) {
        messageBox(message, box::Information | box::OkOnly, title);
        if (empty) box->clear();
        box->setFocus();
    };
    if (name.isEmpty()) return refuse(QStringLiteral("Please Enter the Name"), QStringLiteral("Name"), txtName, false);
    if (name.size() < 5)
        return refuse(QStringLiteral("Candidate Name should not be less than 5 characters"), QStringLiteral("Name"),
                      txtName, true);
    if (user.isEmpty())
        return refuse(QStringLiteral("Please Enter the User Name "), QStringLiteral("User Name"), txtUserName, false);
    if (user.size() < 5)
        return refuse(QStringLiteral("User Name should not be less than 5 characters"), QStringLiteral("Name"),
                      txtUserName, true);
    try {
        auto& db = bank::db();
        if (bank::userCount(db, user.toStdString()) != 0) {
            messageBox(QStringLiteral("UserName alreay exists, Please Enter another UserName"), box::Information | box::OkOnly,
                   QStringLiteral("User Name"));
            txtUserName->clear();
            return;
        }
        bank::addUser(db, user.toStdString(), name.toStdString());
    } catch (const platform::db::DbError& e) {
        messageBox(QString::fromStdString(e.what()), box::Critical);
        return;
    }
    messageBox(QStringLiteral("UserName ") + user + QStringLiteral(" has been Added"), box::Information | box::OkOnly,
           QStringLiteral("User Name Added"));
    txtUserName->clear();
    txtName->clear();
}

void SignUpWindow::onCancelClicked()
{
    // The login window reads its list afresh so that it shows the new names.
    // It is reloaded in place: this window runs inside the login window's
    // New User handler, which must not lose its window underneath it.
    if (auto* login = windows().ifLoaded<LoginWindow>(QStringLiteral("frmLogin"))) {
        login->hide();
        login->onLoad();
        login->showModeless();
    } else if (AppWindow* fresh = windows().get(QStringLiteral("frmLogin"))) {
        fresh->showModeless();
    }
    unload();
}

} // namespace quillor::startup
