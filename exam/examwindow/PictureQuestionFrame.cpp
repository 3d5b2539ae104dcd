/*
 * Stacks a question label and a picture in one frame and scrolls them together. showText records
 * the question's top, and scrolled works from that base each time, so repeated scrolling adds up
 * no error. setScrollBar reads the picture's bottom edge, so it belongs after showText and after
 * the picture has its size.
 */
#include "examwindow/PictureQuestionFrame.h"

#include "ui/Units.h"

#include <QFrame>
#include <QLabel>
#include <QScrollBar>

using namespace quillor::kit;

namespace quillor::examwindow {

PictureQuestionFrame::PictureQuestionFrame(QWidget* area, const PictureFrameNames& names, QRect frame, QPoint question,
                                           QRect picture, int scrollHeight)
{
    frame_ = makeFrame(area, names.frame, frame.x(), frame.y(), frame.width(), frame.height(), platform::ui::kWhite);
    question_ = makeQuestionLabel(frame_, names.question, question.x(), question.y());
    picture_ = makeControl<QLabel>(frame_, names.picture, picture.x(), picture.y(), picture.width(), picture.height());
    picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackColor(picture_, platform::ui::kWhite);
    // The bar sits flush with the right edge: a frame 9000 wide puts it at 8745.
    scroll_ = makeVerticalScrollBar(frame_, names.scrollBar, frame.width() - 255, 0, 255, scrollHeight);
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int v) { scrolled(v); });
    // Comes last because hide uses the frame, the label and the bar.
    hide();
}

void PictureQuestionFrame::showText(const QString& text, bool greyed)
{
    questionTop_ = showQuestionText(question_, text, greyed);
    tw::setTop(picture_, tw::top(question_) + tw::height(question_));
    frame_->show();
    frame_->raise();
}

void PictureQuestionFrame::setScrollBar()
{
    showScrollBarFor(scroll_, tw::top(picture_) + tw::height(picture_), tw::height(frame_));
}

void PictureQuestionFrame::hide()
{
    frame_->hide();
    question_->hide();
    // Moving the bar back to 0 also runs scrolled, which returns both labels to their unscrolled
    // places.
    resetScroll();
    scroll_->hide();
}

void PictureQuestionFrame::resetScroll() { scroll_->setValue(0); }

void PictureQuestionFrame::relayout()
{
    places_.restore();
    scroll_->setValue(0);
}

void PictureQuestionFrame::scrolled(int value)
{
    // With a top of 240 and a value of 100 the question moves to 140, and the picture follows its
    // new bottom edge.
    tw::setTop(question_, questionTop_ - value);
    tw::setTop(picture_, tw::top(question_) + tw::height(question_));
}

} // namespace quillor::examwindow
