/*
 * Shows the question text of a side-window kind in the question frame taken from the context, and
 * tells the window through frameUse() which side window and help topic go with it. The constructor
 * fixes that choice, so one class serves both factories and nothing in it changes between
 * questions.
 */
#include "examwindow/SideWindowKindPresenter.h"
#include "kit/ControlKit.h"
#include "examwindow/ExamSession.h"
#include "examwindow/QuestionFrame.h"

using namespace quillor::kit;

namespace quillor::examwindow {

SideWindowKindPresenter::SideWindowKindPresenter(const PresenterContext& context, const QString& answerWindow,
                                                 bool flashCard)
    : context_(context)
{
    use_.answerCommands = false;
    use_.flashCard = flashCard;
    use_.answerWindow = answerWindow;
    // Any name other than "frmsimultor" gets the drag-and-drop topic, so a further side window
    // needs its own case here.
    use_.helpTopic = answerWindow == QLatin1String("frmsimultor") ? QStringLiteral("router_simulation.htm")
                                                                  : QStringLiteral("picture_drag_and_drop.htm");
}

void SideWindowKindPresenter::hide() { context_.questionFrame.hide(); }
void SideWindowKindPresenter::clear() { context_.questionFrame.clear(); }

void SideWindowKindPresenter::display(const quillor::bank::QuestionHeader& question, int fontSize)
{
    // The review state is read at each display, so a presenter made before the review began still
    // shows the right view.
    context_.questionFrame.showText(qtext(question.text), fontSize, context_.session.inReviewView());
}

FrameUse SideWindowKindPresenter::frameUse() const { return use_; }

std::unique_ptr<QuestionPresenter> makePresenter(KindTag<quillor::bank::QuestionKind::Simulation>, const PresenterContext& context)
{
    return std::make_unique<SideWindowKindPresenter>(context, QStringLiteral("frmsimultor"), false);
}

std::unique_ptr<QuestionPresenter> makePresenter(KindTag<quillor::bank::QuestionKind::PictureDrag>, const PresenterContext& context)
{
    return std::make_unique<SideWindowKindPresenter>(context, QStringLiteral("frmsimudragdrop"), true);
}

} // namespace quillor::examwindow
