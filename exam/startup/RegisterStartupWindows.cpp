/*
 * Ties seven window names to factories in the shared window registry, each passing the same exam
 * context to the window it makes. No window is built here; that happens when a factory is called.
 */
#include "startup/RegisterStartupWindows.h"

#include "startup/SettingsWindow.h"
#include "startup/AboutWindow.h"
#include "startup/ExamConfigWindow.h"
#include "startup/LoginWindow.h"
#include "startup/ModeWindow.h"
#include "startup/SignUpWindow.h"
#include "startup/CategoryCustomisationWindow.h"

#include "ui/AppWindow.h"

namespace quillor::startup {

void registerStartupWindows(ExamContext& context)
{
    // The lambdas hold the context by reference, so it must outlive each later call of a factory
    // and the windows that come from it.
    auto& f = platform::ui::windows();
    f.registerWindow(QStringLiteral("frmLogin"), [&context] { return new LoginWindow(context); });
    f.registerWindow(QStringLiteral("frmSignUp"), [&context] { return new SignUpWindow(context); });
    f.registerWindow(QStringLiteral("frmMode"), [&context] { return new ModeWindow(context); });
    f.registerWindow(QStringLiteral("FrmSettings"), [&context] { return new SettingsWindow(context); });
    f.registerWindow(QStringLiteral("frmcustomizeques"), [&context] { return new CategoryCustomisationWindow(context); });
    f.registerWindow(QStringLiteral("frmAdminConfig"), [&context] { return new ExamConfigWindow(context); });
    f.registerWindow(QStringLiteral("frmAbout"), [&context] { return new AboutWindow(context); });
}

} // namespace quillor::startup
