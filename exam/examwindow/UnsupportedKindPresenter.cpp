/*
 * Shows the text of a question that cannot be answered here, with a notice below it naming the
 * kind. The constructor builds a hidden frame, display fills and shows it, and hide and clear do
 * no more than hide it again.
 */
#include "examwindow/UnsupportedKindPresenter.h"
#include "examwindow/ControlKit.h"

#include "ui/Units.h"

#include <QFrame>
#include <QLabel>

namespace quillor::examwindow {

namespace {
constexpr int kTextMargin = 1860;
} // namespace

UnsupportedKindPresenter::UnsupportedKindPresenter(const PresenterContext& context)
{
    frame_ = makeFrame(context.area, "fraNotAvailable", 0, 2160, 12135, 4905, platform::ui::kSystemWindowBackground);
    question_ = makeControl<QLabel>(frame_, "lblNotAvailQuest", 240, 240, 12135 - kTextMargin, 300);
    question_->setWordWrap(true);
    question_->setTextFormat(Qt::PlainText);
    notice_ = makeControl<QLabel>(frame_, "lblNotAvailNote", 240, 1200, 12135 - kTextMargin, 600);
    notice_->setWordWrap(true);
    frame_->hide();
}

void UnsupportedKindPresenter::hide() { frame_->hide(); }
void UnsupportedKindPresenter::clear() { frame_->hide(); }

void UnsupportedKindPresenter::display(const quillor::bank::QuestionHeader& question, int fontSize)
{
    frame_->show();
    question_->setText(qtext(question.text));
    tw::setFontSize(question_, fontSize);
    // Width and font come before the automatic height, which depends on both.
    tw::setWidth(question_, tw::width(frame_) - kTextMargin);
    tw::autoSizeLabel(question_);
    notice_->setText(QStringLiteral("Questions of this kind (") + qtext(question.kind) +
                     QStringLiteral(") are not available yet in this version of the program. "
                                    "Please go on with the next question."));
    // The notice goes below the question's measured height: a question at 240 that is 900 high
    // puts it at 1500.
    tw::setTop(notice_, tw::top(question_) + tw::height(question_) + 360);
    tw::setWidth(notice_, tw::width(frame_) - kTextMargin);
    tw::autoSizeLabel(notice_);
}

FrameUse UnsupportedKindPresenter::frameUse() const
{
    FrameUse use;
    // Tells the window that the commands acting on an answer have no use for this kind.
    use.answerCommands = false;
    return use;
}

} // namespace quillor::examwindow
