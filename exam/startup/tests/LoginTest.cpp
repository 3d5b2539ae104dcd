#include "StartupTestEnv.h"

#include "startup/frmLogin.h"
#include "startup/frmSignUp.h"

#include "bank/BankTables.h"

#include <QKeyEvent>
#include <QLineEdit>

using namespace platform::ui;

class LoginTest : public StartupWindowTest {
protected:
    frmLogin* login() { return forms().get<frmLogin>("frmLogin"); }
};

TEST_F(LoginTest, FreshWindowListsTheUsersAndOffersDefaultUser)
{
    bank::addUser(fx->db(), "zoe99", "Zoe Example");
    auto* w = login();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "LOGIN");
    EXPECT_EQ(w->cboUname->currentText(), "Default User");
    ASSERT_GE(w->cboUname->count(), 2);
    EXPECT_EQ(w->cboUname->itemText(0), "Default User");
    EXPECT_EQ(w->cboUname->itemText(w->cboUname->count() - 1), "zoe99");
    EXPECT_TRUE(w->txtGuide->toPlainText().startsWith("\n  1. Default user is the default name"));
    EXPECT_TRUE(w->txtGuide->toPlainText().endsWith("getting any clarifications."));
}

TEST_F(LoginTest, EnterChecksTheNameBeforeOpeningTheModeWindow)
{
    fx->db().execute("DELETE FROM [User]");
    bank::addUser(fx->db(), "Alice", "Alice Smith");
    struct Case { const char* typed; const char* message; const char* boxAfter; } cases[] = {
        {"", "Select the User Name", ""},
        {"[SELECT]", "Select the User Name", "[SELECT]"},
        {"Default User", "Invalid UserName, Please Sign up if you are a New User", "Default User"},
        {"bob", "Invalid UserName, Please Sign up if you are a New User", "Default User"},
    };
    auto* w = login();
    for (auto c : cases) {
        MsgBoxScript::clear();
        w->cboUname->setEditText(c.typed);
        w->cmdEnter_Click();
        ASSERT_EQ(MsgBoxScript::shown().size(), 1u) << c.typed;
        EXPECT_EQ(lastBox().prompt, c.message);
        EXPECT_EQ(lastBox().title, "User Name");
        EXPECT_EQ(lastBox().style, vbInformation);
        EXPECT_EQ(w->cboUname->currentText(), c.boxAfter);
        EXPECT_FALSE(forms().isLoaded("frmMode"));
        EXPECT_TRUE(module1().gstrUserName.isEmpty());
    }
}

TEST_F(LoginTest, AKnownNameInAnotherCaseLogsInAsTyped)
{
    bank::addUser(fx->db(), "Alice", "Alice Smith");
    auto* w = login();
    w->cboUname->setEditText("ALICE");
    // Enter in the box does what the Enter button does.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w->cboUname->lineEdit(), &enter);
    EXPECT_TRUE(MsgBoxScript::shown().empty());
    EXPECT_EQ(module1().gstrUserName, "ALICE");
    EXPECT_EQ(module1().gstrCandName, "Alice Smith");
    Form* mode = forms().ifLoaded("frmMode");
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(mode->isVisible());
    EXPECT_FALSE(forms().isLoaded("frmLogin"));
}

TEST_F(LoginTest, CloseBoxEndsTheProgramButAProgramUnloadDoesNot)
{
    login()->unloadWith(vbFormCode);
    EXPECT_EQ(Module1_ExitCount(), 0);
    login()->close();
    EXPECT_EQ(Module1_ExitCount(), 1);
    login()->cmdExit_Click();
    EXPECT_EQ(Module1_ExitCount(), 2);
}

TEST_F(LoginTest, SignUpChecksInOrderAndStopsAtTheFirstFailure)
{
    auto* s = forms().get<frmSignUp>("frmSignUp");
    ASSERT_NE(s, nullptr);
    bank::addUser(fx->db(), "taken", "Some Body");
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
        MsgBoxScript::clear();
        s->txtUserName->setText(c.user);
        s->txtName->setText(c.name);
        s->cmdSubmit_Click();
        ASSERT_EQ(MsgBoxScript::shown().size(), 1u) << c.user;
        EXPECT_EQ(lastBox().prompt, c.message);
        EXPECT_EQ(lastBox().title, c.title);
        EXPECT_EQ(s->txtUserName->text(), c.userAfter) << c.message;
        EXPECT_EQ(s->txtName->text(), c.nameAfter) << c.message;
    }
    EXPECT_EQ(bank::candidateName(fx->db(), "o'hara").value_or(""), "Kim O'Hara");
    EXPECT_EQ(fx->db().scalar("SELECT Email || Phone FROM [User] WHERE Uname = 'o''hara'").toString(), "NANA");
    EXPECT_TRUE(forms().isLoaded("frmSignUp"));   // stays open for more
}

TEST_F(LoginTest, SignUpCloseReloadsTheLoginListButItsCloseBoxDoesNot)
{
    auto* w = login();
    int before = w->cboUname->count();
    auto* s = forms().get<frmSignUp>("frmSignUp");
    s->txtUserName->setText("first1");
    s->txtName->setText("First One");
    s->cmdSubmit_Click();
    s->close();
    EXPECT_EQ(login(), w);
    EXPECT_EQ(w->cboUname->count(), before);

    s = forms().get<frmSignUp>("frmSignUp");
    s->txtUserName->setText("second2");
    s->txtName->setText("Second Two");
    s->cmdSubmit_Click();
    s->cmdcancel_Click();
    EXPECT_FALSE(forms().isLoaded("frmSignUp"));
    auto* fresh = forms().ifLoaded<frmLogin>("frmLogin");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->cboUname->count(), before + 2);
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_EQ(Module1_ExitCount(), 0);
}

TEST_F(LoginTest, AClosedBankIsReportedInsteadOfQueried)
{
    auto* w = login();
    bank::close();
    w->cboUname->setEditText("Default User");
    w->cmdEnter_Click();
    ASSERT_EQ(MsgBoxScript::shown().size(), 1u);
    EXPECT_EQ(lastBox().prompt, "The question bank is not open");
    EXPECT_FALSE(forms().isLoaded("frmMode"));
}
