#include "sidewindows/Register.h"
#include "sidewindows/ExhibitWindow.h"
#include "sidewindows/FeedbackWindow.h"
#include "sidewindows/FlashCardWindow.h"
#include "sidewindows/PictureDragWindow.h"
#include "sidewindows/SimulatorWindow.h"

void registerSideWindowForms()
{
    using namespace quillor::sidewindows;
    auto& f = platform::ui::forms();
    f.registerForm(QStringLiteral("frmsimultor"), [] { return new SimulatorWindow; });
    f.registerForm(QStringLiteral("frmsimudragdrop"), [] { return new PictureDragWindow; });
    f.registerForm(QStringLiteral("frmExhibit"), [] { return new ExhibitWindow; });
    f.registerForm(QStringLiteral("frmFlashCard"), [] { return new FlashCardWindow; });
    f.registerForm(QStringLiteral("frmfeedback"), [] { return new FeedbackWindow; });
}
