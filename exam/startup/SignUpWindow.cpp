/*
 * Builds the sign-up form and, on submit, checks both texts before storing a new user through the
 * bank tables. A refused entry, a duplicate, a database error and a success each show a message
 * box, and the window stays open after all of them, so several users can be added in a row.
 * Closing makes the login window load again and then unloads this one.
 */
#include "startup/SignUpWindow.h"
#include "kit/ControlKit.h"
#include "startup/Program.h"
#include "startup/LoginWindow.h"

#include "bank/BankTables.h"
#include "bank/Connection.h"
#include "ui/MessageBox.h"

using namespace platform::ui;

namespace quillor::startup {

SignUpWindow::SignUpWindow(ExamContext& context) : StartupWindow(context, QStringLiteral("frmSignUp"), QStringLiteral("User Sign Up"), 6285, 3660, false)
{
    const QFont f = kit::bookAntiqua(11.25);
    signUpFrame = new QGroupBox(QStringLiteral("Sign Up"), client());
    signUpFrame->setObjectName(QStringLiteral("fraSignUp"));
    kit::tw::setGeometry(signUpFrame, 120, 120, 5955, 2175);
    // The tops passed to label and star count from the corner of signUpFrame, which is the labels'
    // parent. The parent also deletes them, so no pointer is kept.
    auto label = [&](const QString& text, int top) {
        auto* l = new QLabel(text, signUpFrame);
        l->setFont(f);
        kit::tw::setGeometry(l, 240, top, 2055, 375);
    };
    label(QStringLiteral("Enter  User Name"), 420);
    userNameEdit = new QLineEdit(signUpFrame);
    userNameEdit->setObjectName(QStringLiteral("txtUserName"));
    // The box enforces only the upper limit; the minimum of five characters is tested in
    // onSubmitClicked.
    userNameEdit->setMaxLength(20);
    userNameEdit->setFont(f);
    kit::tw::setGeometry(userNameEdit, 2400, 360, 3015, 405);
    auto star = [&](int top) {
        auto* s = new QLabel(QStringLiteral("*"), signUpFrame);
        s->setFont(f);
        kit::tw::setGeometry(s, 5520, top, 255, 375);
    };
    star(420);
    label(QStringLiteral("Candidate Name"), 1020);
    candidateNameEdit = new QLineEdit(signUpFrame);
    candidateNameEdit->setObjectName(QStringLiteral("txtName"));
    candidateNameEdit->setMaxLength(40);
    candidateNameEdit->setFont(f);
    kit::tw::setGeometry(candidateNameEdit, 2400, 960, 3015, 405);
    star(1020);
    auto* note = new QLabel(QStringLiteral("*   Mandatory Fields"), signUpFrame);
    note->setFont(f);
    kit::tw::setGeometry(note, 240, 1620, 3015, 375);
    submitButton = new QPushButton(QStringLiteral("&Submit"), client());
    submitButton->setObjectName(QStringLiteral("cmdSubmit"));
    submitButton->setFont(f);
    // The buttons belong to the client area, not the frame: the frame ends at 120 + 2175 = 2295
    // twips and the buttons start below it at 2520.
    kit::tw::setGeometry(submitButton, 2520, 2520, 1575, 420);
    cancelButton = new QPushButton(QStringLiteral("&Close"), client());
    cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    cancelButton->setFont(f);
    kit::tw::setGeometry(cancelButton, 4320, 2520, 1575, 420);
    connect(submitButton, &QPushButton::clicked, this, [this] { onSubmitClicked(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { onCancelClicked(); });
}

void SignUpWindow::onLoad() { centreOnScreen(); }

void SignUpWindow::onSubmitClicked()
{
    const QString name = candidateNameEdit->text();
    const QString user = userNameEdit->text();
    // The flag named empty says whether to wipe the box, not whether it was blank. Focus moves
    // after the message box returns, so typing goes on in the refused field. The parameter box
    // does not hide the namespace in box::Information, because a name before :: is looked up among
    // namespaces and types only.
    auto refuse = [](const QString& message, const QString& title, QLineEdit* box, bool empty) {
        messageBox(message, box::Information | box::OkOnly, title);
        if (empty) box->clear();
        box->setFocus();
    };
    // The candidate name is tested first and the first failure ends the submit. "Anna" with four
    // characters is refused and wiped; five characters pass.
    if (name.isEmpty()) return refuse(QStringLiteral("Please Enter the Name"), QStringLiteral("Name"), candidateNameEdit, false);
    if (name.size() < 5)
        return refuse(QStringLiteral("Candidate Name should not be less than 5 characters"), QStringLiteral("Name"),
                      candidateNameEdit, true);
    if (user.isEmpty())
        return refuse(QStringLiteral("Please Enter the User Name "), QStringLiteral("User Name"), userNameEdit, false);
    if (user.size() < 5)
        return refuse(QStringLiteral("User Name should not be less than 5 characters"), QStringLiteral("Name"),
                      userNameEdit, true);
    try {
        auto& db = context_.db();
        if (bank::userCount(db, user.toStdString()) != 0) {
            messageBox(QStringLiteral("UserName alreay exists, Please Enter another UserName"), box::Information | box::OkOnly,
                   QStringLiteral("User Name"));
            // The candidate name stays, so only the user name has to be typed again.
            userNameEdit->clear();
            return;
        }
        bank::addUser(db, user.toStdString(), name.toStdString());
    } catch (const platform::db::DbError& e) {
        // Both boxes keep their text here, so the same entry can be submitted again.
        messageBox(QString::fromStdString(e.what()), box::Critical);
        return;
    }
    messageBox(QStringLiteral("UserName ") + user + QStringLiteral(" has been Added"), box::Information | box::OkOnly,
           QStringLiteral("User Name Added"));
    userNameEdit->clear();
    candidateNameEdit->clear();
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
    // Unloading comes last, after both branches, so nothing touches this window's members once it
    // has been unloaded.
    unload();
}

} // namespace quillor::startup
