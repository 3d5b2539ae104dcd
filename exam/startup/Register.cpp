#include "startup/Register.h"

#include "startup/FrmSettings.h"
#include "startup/frmAbout.h"
#include "startup/frmAdminConfig.h"
#include "startup/frmLogin.h"
#include "startup/frmMode.h"
#include "startup/frmSignUp.h"
#include "startup/frmcustomizeques.h"

#include "ui/Form.h"

void registerStartupForms()
{
    auto& f = platform::ui::forms();
    f.registerForm(QStringLiteral("frmLogin"), [] { return new frmLogin; });
    f.registerForm(QStringLiteral("frmSignUp"), [] { return new frmSignUp; });
    f.registerForm(QStringLiteral("frmMode"), [] { return new frmMode; });
    f.registerForm(QStringLiteral("FrmSettings"), [] { return new FrmSettings; });
    f.registerForm(QStringLiteral("frmcustomizeques"), [] { return new frmcustomizeques; });
    f.registerForm(QStringLiteral("frmAdminConfig"), [] { return new frmAdminConfig; });
    f.registerForm(QStringLiteral("frmAbout"), [] { return new frmAbout; });
}
