/*
 * Gives the window registry one factory per side window, keyed by the name a later lookup uses, as
 * SideWindow::showChild does for the flash card. The lambdas refer to the context instead of
 * copying it, so it has to stay alive while a window can still be created.
 */
#include "sidewindows/RegisterSideWindows.h"
#include "sidewindows/ExhibitWindow.h"
#include "sidewindows/FeedbackWindow.h"
#include "sidewindows/FlashCardWindow.h"
#include "sidewindows/PictureDragWindow.h"
#include "sidewindows/SimulatorWindow.h"

namespace quillor::sidewindows {

void registerSideWindows(startup::ExamContext& context)
{
    auto& f = platform::ui::windows();
    f.registerWindow(QStringLiteral("frmsimultor"), [&context] { return new SimulatorWindow(context); });
    f.registerWindow(QStringLiteral("frmsimudragdrop"), [&context] { return new PictureDragWindow(context); });
    f.registerWindow(QStringLiteral("frmExhibit"), [&context] { return new ExhibitWindow(context); });
    f.registerWindow(QStringLiteral("frmFlashCard"), [&context] { return new FlashCardWindow(context); });
    f.registerWindow(QStringLiteral("frmfeedback"), [&context] { return new FeedbackWindow(context); });
}

} // namespace quillor::sidewindows
