/*
 * Drives the login and sign-up windows by filling their fields and calling their handlers, then
 * reads the outcome from the scripted message boxes, the session, the loaded windows and the bank.
 * The login list is filled when its window loads, so users a test wants listed go into the bank
 * before the first login(). Loops clear the recorded boxes before each case, so a count of one
 * means that this case alone raised exactly one message.
 */
#include "StartupTestEnv.h"

#include "startup/LoginWindow.h"
#include "startup/SignUpWindow.h"

#include "bank/BankTables.h"

#include <QKeyEvent>
#include <QLineEdit>

using namespace platform::ui;
using namespace quillor::startup;

class LoginTest : public StartupWindowTest {
protected:
    // Returns the loaded login window, or loads one when there is none. After an unload the next
    // call therefore gives a new window with a newly read list, and a pointer kept from before
    // must not be used.
    LoginWindow* login() { return windows().get<LoginWindow>("frmLogin"); }
};

TEST_F(LoginTest, FreshWindowListsTheUsersAndOffersDefaultUser)
{
    quillor::bank::addUser(fx->db(), "zoe99", "Zoe Example");
    auto* w = login();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "LOGIN");
    EXPECT_EQ(w->userNameChoice->currentText(), "Default User");
    // With at least two entries, the last item checked below cannot be the default entry itself.
    ASSERT_GE(w->userNameChoice->count(), 2);
    EXPECT_EQ(w->userNameChoice->itemText(0), "Default User");
    EXPECT_EQ(w->userNameChoice->itemText(w->userNameChoice->count() - 1), "zoe99");
    EXPECT_TRUE(w->guideText->toPlainText().startsWith("\n  1. Default user is the default name"));
    EXPECT_TRUE(w->guideText->toPlainText().endsWith("getting any clarifications."));
}

TEST_F(LoginTest, TheListShowsTheLongestUserNameWhole)
{
    // Sign-up takes user names of up to 20 characters; wide letters are the worst case.
    const QString name(20, QLatin1Char('W'));
    quillor::bank::addUser(fx->db(), name.toStdString(), "Wide Name");
    auto* w = login();
    ASSERT_NE(w, nullptr);
    // Shown before measuring, so that the edit field inside the combo box has its final width.
    w->show();
    w->userNameChoice->setEditText(name);
    QLineEdit* edit = w->userNameChoice->lineEdit();
    ASSERT_NE(edit, nullptr);
    const int needed = edit->fontMetrics().horizontalAdvance(name);
    // The room for text is the field's width less its own margins and 4 pixels more; the widest
    // name must fit into that.
    EXPECT_GE(edit->width() - edit->textMargins().left() - edit->textMargins().right() - 4, needed);
    // The opposite bound: the box may not grow past the right edge of the frame to make room.
    EXPECT_LE(w->userNameChoice->x() + w->userNameChoice->width(), w->loginFrame->width());
}

TEST_F(LoginTest, EnterChecksTheNameBeforeOpeningTheModeWindow)
{
    // Without this, a stored "Default User" could be a known name, and the third case would log in
    // instead of being refused.
    fx->db().execute("DELETE FROM [User]");
    quillor::bank::addUser(fx->db(), "Alice", "Alice Smith");
    // An empty name or "[SELECT]" counts as no choice and leaves the box as it was. An unknown
    // name puts it back to "Default User", as "bob" shows.
    struct Case { const char* typed; const char* message; const char* boxAfter; } cases[] = {
        {"", "Select the User Name", ""},
        {"[SELECT]", "Select the User Name", "[SELECT]"},
        {"Default User", "Invalid UserName, Please Sign up if you are a New User", "Default User"},
        {"bob", "Invalid UserName, Please Sign up if you are a New User", "Default User"},
    };
    auto* w = login();
    for (auto c : cases) {
        MessageBoxScript::clear();
        w->userNameChoice->setEditText(c.typed);
        w->onEnterClicked();
        ASSERT_EQ(MessageBoxScript::shown().size(), 1u) << c.typed;
        EXPECT_EQ(lastBox().prompt, c.message);
        EXPECT_EQ(lastBox().title, "User Name");
        EXPECT_EQ(lastBox().style, box::Information);
        EXPECT_EQ(w->userNameChoice->currentText(), c.boxAfter);
        EXPECT_FALSE(windows().isLoaded("frmMode"));
        // A refused name must not reach the session either, where later windows would take it for
        // the candidate.
        EXPECT_TRUE(session().userName.isEmpty());
    }
}

// "ALICE" finds the row "Alice". The session keeps the spelling typed, while the candidate name
// comes from the row.
TEST_F(LoginTest, AKnownNameInAnotherCaseLogsInAsTyped)
{
    quillor::bank::addUser(fx->db(), "Alice", "Alice Smith");
    auto* w = login();
    w->userNameChoice->setEditText("ALICE");
    // Enter in the box does what the Enter button does.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The key goes to the combo box's inner edit field, where typing happens. sendEvent delivers
    // at once, so the results can be checked without running the event loop.
    QApplication::sendEvent(w->userNameChoice->lineEdit(), &enter);
    EXPECT_TRUE(MessageBoxScript::shown().empty());
    EXPECT_EQ(session().userName, "ALICE");
    EXPECT_EQ(session().candidateName, "Alice Smith");
    // ifLoaded only looks; get would load the window itself and so hide a login that opened
    // nothing.
    AppWindow* mode = windows().ifLoaded("frmMode");
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(mode->isVisible());
    EXPECT_FALSE(windows().isLoaded("frmLogin"));
}

// The count stands in for the process ending, so one test can end the program twice: 0 after the
// unload by program, 1 after the close box, 2 after Exit.
TEST_F(LoginTest, CloseBoxEndsTheProgramButAProgramUnloadDoesNot)
{
    login()->unloadWith(UnloadByProgram);
    EXPECT_EQ(fx->context.programEnd.count, 0);
    login()->close();
    EXPECT_EQ(fx->context.programEnd.count, 1);
    login()->onExitClicked();
    EXPECT_EQ(fx->context.programEnd.count, 2);
}

TEST_F(LoginTest, SignUpChecksInOrderAndStopsAtTheFirstFailure)
{
    auto* s = windows().get<SignUpWindow>("frmSignUp");
    ASSERT_NE(s, nullptr);
    quillor::bank::addUser(fx->db(), "taken", "Some Body");
    // Lengths are taken untrimmed: "Abcd" and "abcd" fall short of 5, but five spaces pass as a
    // user name. "TAKEN" collides with "taken", so case does not make a name new. A user name too
    // short or taken is cleared while the candidate name stays; success clears both fields.
    struct Case {
        const char* user; const char* name;
        const char* message; const char* title;
        const char* userAfter; const char* nameAfter;
    } cases[] = {
        {"newuser", "", "Please Enter the Name", "Name", "newuser", ""},
        {"newuser", "Abcd", "Candidate Name should not be less than 5 characters", "Name", "newuser", ""},
        {"", "Abcde", "Please Enter the User Name ", "User Name", "", "Abcde"},
        {"abcd", "Abcde", "User Name should not be less than 5 characters", "Name", "", "Abcde"},
        {"TAKEN", "Abcde", "UserName alreay exists, Please Enter another UserName", "User Name", "", "Abcde"},
        {"     ", "O'Neil", "UserName " "     " " has been Added", "User Name Added", "", ""},
        {"o'hara", "Kim O'Hara", "UserName o'hara has been Added", "User Name Added", "", ""},
    };
    for (auto c : cases) {
        MessageBoxScript::clear();
        s->userNameEdit->setText(c.user);
        s->candidateNameEdit->setText(c.name);
        s->onSubmitClicked();
        ASSERT_EQ(MessageBoxScript::shown().size(), 1u) << c.user;
        EXPECT_EQ(lastBox().prompt, c.message);
        EXPECT_EQ(lastBox().title, c.title);
        EXPECT_EQ(s->userNameEdit->text(), c.userAfter) << c.message;
        EXPECT_EQ(s->candidateNameEdit->text(), c.nameAfter) << c.message;
    }
    // The apostrophe must arrive in the bank as typed, single; the doubled one in the query below
    // is only SQL's way to write it in a literal.
    EXPECT_EQ(quillor::bank::candidateName(fx->db(), "o'hara").value_or(""), "Kim O'Hara");
    // A NULL in either column would make the whole concatenation NULL, so this also shows that
    // sign-up fills both.
    EXPECT_EQ(fx->db().scalar("SELECT Email || Phone FROM [User] WHERE Uname = 'o''hara'").toString(), "NANA");
    EXPECT_TRUE(windows().isLoaded("frmSignUp"));   // stays open for more
}

TEST_F(LoginTest, SignUpCloseReloadsTheLoginListButItsCloseBoxDoesNot)
{
    auto* w = login();
    int before = w->userNameChoice->count();
    auto* s = windows().get<SignUpWindow>("frmSignUp");
    s->userNameEdit->setText("first1");
    s->candidateNameEdit->setText("First One");
    s->onSubmitClicked();
    s->close();
    // The same window with the old count: "first1" is in the bank, but the list has not been read
    // again.
    EXPECT_EQ(login(), w);
    EXPECT_EQ(w->userNameChoice->count(), before);

    s = windows().get<SignUpWindow>("frmSignUp");
    s->userNameEdit->setText("second2");
    s->candidateNameEdit->setText("Second Two");
    s->onSubmitClicked();
    s->onCancelClicked();
    EXPECT_FALSE(windows().isLoaded("frmSignUp"));
    // Fetched anew, since the reload may have replaced the window w points to. The count rises by
    // two because the list now also takes in "first1" from the first round.
    auto* fresh = windows().ifLoaded<LoginWindow>("frmLogin");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->userNameChoice->count(), before + 2);
    EXPECT_TRUE(fresh->isVisible());
    // Reloading the login window must not be taken for its close box, which would end the program.
    EXPECT_EQ(fx->context.programEnd.count, 0);
}

TEST_F(LoginTest, AClosedBankIsReportedInsteadOfQueried)
{
    auto* w = login();
    // Closed only after the window has loaded, so that the failure meets the Enter handler and not
    // the filling of the list.
    fx->connection().close();
    w->userNameChoice->setEditText("Default User");
    w->onEnterClicked();
    ASSERT_EQ(MessageBoxScript::shown().size(), 1u);
    EXPECT_EQ(lastBox().prompt, "The question bank is not open");
    EXPECT_FALSE(windows().isLoaded("frmMode"));
}
