/*
 * Ties seven window names to factories in the shared window registry. Each factory is a lambda
 * without captures that makes a new window when it is called, so no window is built here.
 */
#include "startup/Register.h"

#include "startup/SettingsWindow.h"
#include "startup/AboutWindow.h"
#include "startup/ExamConfigWindow.h"
#include "startup/LoginWindow.h"
#include "startup/ModeWindow.h"
#include "startup/SignUpWindow.h"
#include "startup/CategoryCustomisationWindow.h"

#include "ui/AppWindow.h"

namespace quillor::startup {

void registerStartupWindows()
{
    // The names are lookup keys: SettingsWindow asks for "frmMode" and "frmcustomizeques" in
    // exactly this spelling.
    auto& f = platform::ui::windows();
    f.registerWindow(QStringLiteral("frmLogin"), [] { return new LoginWindow; });
    f.registerWindow(QStringLiteral("frmSignUp"), [] { return new SignUpWindow; });
    f.registerWindow(QStringLiteral("frmMode"), [] { return new ModeWindow; });
    f.registerWindow(QStringLiteral("FrmSettings"), [] { return new SettingsWindow; });
    f.registerWindow(QStringLiteral("frmcustomizeques"), [] { return new CategoryCustomisationWindow; });
    f.registerWindow(QStringLiteral("frmAdminConfig"), [] { return new ExamConfigWindow; });
    f.registerWindow(QStringLiteral("frmAbout"), [] { return new AboutWindow; });
}

} // namespace quillor::startup
