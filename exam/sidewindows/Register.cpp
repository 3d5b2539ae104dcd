/*
 * Ties five window names to factories, so that the window registry can build a side window when
 * its name is asked for. Each factory passes the context and no parent, and holds the context by
 * reference, so the context must outlive the registrations.
 */
#include "sidewindows/Register.h"
#include "sidewindows/ExhibitWindow.h"
#include "sidewindows/FeedbackWindow.h"
#include "sidewindows/FlashCardWindow.h"
#include "sidewindows/PictureDragWindow.h"
#include "sidewindows/SimulatorWindow.h"

void registerSideWindowForms(quillor::startup::ExamContext& context)
{
    using namespace quillor::sidewindows;
    auto& f = platform::ui::windows();
    f.registerWindow(QStringLiteral("frmsimultor"), [&context] { return new SimulatorWindow(context); });
    f.registerWindow(QStringLiteral("frmsimudragdrop"), [&context] { return new PictureDragWindow(context); });
    f.registerWindow(QStringLiteral("frmExhibit"), [&context] { return new ExhibitWindow(context); });
    f.registerWindow(QStringLiteral("frmFlashCard"), [&context] { return new FlashCardWindow(context); });
    f.registerWindow(QStringLiteral("frmfeedback"), [&context] { return new FeedbackWindow(context); });
}
