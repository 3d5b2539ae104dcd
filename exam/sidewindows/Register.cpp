#include "sidewindows/Register.h"
#include "sidewindows/ExhibitWindow.h"
#include "sidewindows/FeedbackWindow.h"
#include "sidewindows/FlashCardWindow.h"
#include "sidewindows/PictureDragWindow.h"
#include "sidewindows/SimulatorWindow.h"

void registerSideWindowForms()
{
    using namespace quillor::sidewindows;
    auto& f = platform::ui::windows();
    f.registerWindow(QStringLiteral("frmsimultor"), [] { return new SimulatorWindow; });
    f.registerWindow(QStringLiteral("frmsimudragdrop"), [] { return new PictureDragWindow; });
    f.registerWindow(QStringLiteral("frmExhibit"), [] { return new ExhibitWindow; });
    f.registerWindow(QStringLiteral("frmFlashCard"), [] { return new FlashCardWindow; });
    f.registerWindow(QStringLiteral("frmfeedback"), [] { return new FeedbackWindow; });
}
