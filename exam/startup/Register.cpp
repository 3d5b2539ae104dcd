#include "startup/Register.h"

#include "startup/frmAbout.h"

#include "ui/Form.h"

void registerStartupForms()
{
    auto& f = platform::ui::forms();
    f.registerForm(QStringLiteral("frmAbout"), [] { return new frmAbout; });
}
