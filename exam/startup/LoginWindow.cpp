/*
 * Builds the candidate login screen and turns a picked or typed user name into the session's
 * current user. The constructor lays out the menus, the guide and the name list, onLoad fills that
 * list from the bank, and the Enter key and the Enter button both end in onEnterClicked. There the
 * name is checked against the bank, stored in context_.session and followed by the mode window,
 * after which this window unloads itself. The Exit button, the Exit menu item and the close box go
 * through exitProgram instead.
 */
#include "startup/LoginWindow.h"
#include "kit/ControlKit.h"
#include "startup/Artwork.h"
#include "startup/Program.h"

#include "bank/BankTables.h"
#include "bank/Connection.h"
#include "ui/MessageBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

using namespace platform::ui;

namespace quillor::startup {

// Widgets and menus made here belong to their Qt parents, so the raw pointers kept as members need
// no delete. Coordinates are relative to the parent, so moving a frame carries its contents along.
LoginWindow::LoginWindow(ExamContext& context) : StartupWindow(context, QStringLiteral("frmLogin"), QStringLiteral("LOGIN"), 11910, 8295, true)
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addMenu(QStringLiteral("Pr&elavorium"))->setEnabled(false);
    file->addSeparator();
    kit::menuItem(file, QStringLiteral("&Exit"), [this] { onExitTriggered(); });
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    kit::menuItem(options, QStringLiteral("&Manage Saved Results"));
    kit::menuItem(options, QStringLiteral("User"))->setCheckable(true);
    // back() is the User item only while nothing has been added after it, so this line must stay
    // ahead of the Admin item.
    options->actions().back()->setChecked(true);
    kit::menuItem(options, QStringLiteral("Admin"));
    QMenu* size = options->addMenu(QStringLiteral("Text Si&ze"));
    size->setEnabled(false);
    kit::menuItem(size, QStringLiteral("Increase Font"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    kit::menuItem(size, QStringLiteral("Decrease Font"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    kit::menuItem(options, QStringLiteral("&Print Screen"));
    addHelpMenu();

    addBanner(client(), "picBanner", 240, 120, 11415, 1095);
    const QFont f = kit::bookAntiqua(11.25);
    guideFrame = new QGroupBox(QStringLiteral("Please Read ..."), client());
    guideFrame->setObjectName(QStringLiteral("fraGuide"));
    kit::tw::setGeometry(guideFrame, 360, 1440, 5655, 5760);
    guideText = new QTextEdit(guideFrame);
    guideText->setObjectName(QStringLiteral("txtGuide"));
    guideText->setReadOnly(true);
    guideText->setFont(f);
    kit::tw::setGeometry(guideText, 120, 360, 5415, 5280);

    loginFrame = new QGroupBox(QStringLiteral("Candidate Login"), client());
    loginFrame->setObjectName(QStringLiteral("fraLogin"));
    kit::tw::setGeometry(loginFrame, 6240, 1440, 5295, 3135);
    selectUserCaption = new QLabel(QStringLiteral("Select a UserName"), loginFrame);
    selectUserCaption->setObjectName(QStringLiteral("lblSelect"));
    selectUserCaption->setFont(f);
    kit::tw::setGeometry(selectUserCaption, 240, 600, 2175, 375);
    userNameChoice = new QComboBox(loginFrame);
    userNameChoice->setObjectName(QStringLiteral("cboUname"));
    // Editable lets the user type a name as well as pick one; NoInsert keeps typed text from
    // joining the list when Enter is pressed.
    userNameChoice->setEditable(true);
    userNameChoice->setInsertPolicy(QComboBox::NoInsert);
    userNameChoice->setFont(f);
    userNameChoice->setToolTip(QStringLiteral("Press Enter key or Enter Button below to get next Screen"));
    // The list has a row of its own below its caption, as wide as the frame
    // allows, so that the longest user name (20 characters) shows whole.
    kit::tw::setGeometry(userNameChoice, 240, 1020, 4935, 420);
    // In an editable combo box the keyboard focus normally sits in the inner line edit, so the
    // filter is needed there as well as on the box. lineEdit() is null unless the box is editable,
    // which is why setEditable comes first.
    userNameChoice->installEventFilter(this);
    if (userNameChoice->lineEdit()) userNameChoice->lineEdit()->installEventFilter(this);
    newUserButton = new QPushButton(QStringLiteral("&New User Sign Up"), loginFrame);
    newUserButton->setObjectName(QStringLiteral("cmdNewUser"));
    newUserButton->setFont(f);
    kit::tw::setGeometry(newUserButton, 240, 1800, 2415, 495);
    enterButton = new QPushButton(QStringLiteral(" &Enter"), loginFrame);
    enterButton->setObjectName(QStringLiteral("cmdEnter"));
    enterButton->setFont(f);
    kit::tw::setGeometry(enterButton, 2880, 1800, 2175, 495);
    exitButton = new QPushButton(QStringLiteral("E&xit"), client());
    exitButton->setObjectName(QStringLiteral("cmdExit"));
    exitButton->setFont(f);
    kit::tw::setGeometry(exitButton, 9960, 6840, 1455, 495);

    connect(enterButton, &QPushButton::clicked, this, [this] { onEnterClicked(); });
    connect(newUserButton, &QPushButton::clicked, this, [this] { onNewUserClicked(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { onExitClicked(); });
}

// Clears the list before filling it, so loading again does not double the names. A database error
// is reported and the window still opens, with the preset name in the box and whatever names were
// added before the failure.
void LoginWindow::onLoad()
{
    centreOnScreen();
    selectUserCaption->setVisible(true);
    userNameChoice->setVisible(true);
    userNameChoice->clear();
    try {
        for (const auto& name : bank::userNames(context_.db())) userNameChoice->addItem(QString::fromStdString(name));
    } catch (const platform::db::DbError& e) {
        messageBox(QString::fromStdString(e.what()), box::Critical);
    }
    // Has to follow the loop: adding the first item to an empty combo box makes that item current
    // and would replace this text.
    userNameChoice->setEditText(QStringLiteral("Default User"));
    showGuide();
}

void LoginWindow::showGuide()
{
    const QString nl = QStringLiteral("\n");
    const QString gap = nl + nl;
    guideText->setPlainText(
        nl + QStringLiteral("  1. Default user is the default name given to the candidate who takes the")
        + QStringLiteral(" practice tests. If you do not want to create a separate username just leave ")
        + QStringLiteral("it as it is..") + gap
        + QStringLiteral("  2. Click on New User SignUp button to register a new user name to be used to ")
        + QStringLiteral("take exams on the specified name.") + gap
        + QStringLiteral("  3. Click Enter button to go to the next screen.") + gap
        + QStringLiteral("  4.  Please read help contents for navigating through the program or getting any clarifications."));
}

// Treats both Return and the keypad's Enter as a click on the Enter button. Returning true ends
// the key's handling, so a press in the line edit does not travel on to the combo box and log in
// twice.
bool LoginWindow::eventFilter(QObject* obj, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            onEnterClicked();
            return true;
        }
    }
    return StartupWindow::eventFilter(obj, e);
}

// Leaves the window open on an empty name, an unknown name or a database error; only a name found
// in the bank reaches the session and the mode window.
void LoginWindow::onEnterClicked()
{
    const QString t = userNameChoice->currentText();
    if (t.isEmpty() || t == QLatin1String("[SELECT]")) {
        messageBox(QStringLiteral("Select the User Name"), box::Information | box::OkOnly, QStringLiteral("User Name"));
        userNameChoice->setFocus();
        return;
    }
    auto& m = context_.session;
    try {
        auto& db = context_.db();
        // Typed text need not come from the list, so the bank decides whether the name exists. An
        // unknown name puts the preset one back in the box.
        if (bank::userCount(db, t.toStdString()) == 0) {
            messageBox(QStringLiteral("Invalid UserName, Please Sign up if you are a New User"), box::Information | box::OkOnly,
                   QStringLiteral("User Name"));
            userNameChoice->setEditText(QStringLiteral("Default User"));
            return;
        }
        // The session changes only after the lookup has succeeded. A user without a candidate name
        // gets an empty string, not an error.
        m.userName = t;
        m.candidateName = QString::fromStdString(bank::candidateName(db, t.toStdString()).value_or(std::string()));
    } catch (const platform::db::DbError& e) {
        messageBox(QString::fromStdString(e.what()), box::Critical);
        return;
    }
    // When the mode window cannot be had, the pointer is null and the login window stays up.
    if (AppWindow* mode = windowOrNotice(QStringLiteral("frmMode"))) {
        mode->showModeless();
        unload();
    }
}

// Does not refill the list itself. A name that is not listed can still be typed, since
// onEnterClicked looks it up in the bank.
void LoginWindow::onNewUserClicked()
{
    if (AppWindow* signUp = windowOrNotice(QStringLiteral("frmSignUp"))) signUp->showModal();
}

void LoginWindow::onExitClicked() { exitProgram(context_); }
void LoginWindow::onExitTriggered() { exitProgram(context_); }

// Only the close box ends the program; other unloads, such as the one after a login, just let the
// window go. cancel is left as it was passed.
void LoginWindow::onQueryUnload(int& cancel, int unloadMode)
{
    (void)cancel;
    if (unloadMode == UnloadByCloseBox) exitProgram(context_);
}

} // namespace quillor::startup
