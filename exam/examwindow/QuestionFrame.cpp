/*
 * Shows question text in a label loaded from a hidden template at element 0. showText unloads the
 * previous label before loading the next, so at most one is loaded, and label() relies on that
 * when it returns the last element.
 */
#include "examwindow/QuestionFrame.h"
#include "kit/ControlKit.h"

#include "ui/Units.h"

#include <QFrame>
#include <QLabel>

using namespace quillor::kit;

namespace quillor::examwindow {

namespace {
// The question label is this much narrower than its frame.
constexpr int kLabelMargin = 1860;
} // namespace

QuestionFrame::QuestionFrame(QWidget* area)
{
    frame_ = makeFrame(area, "fraQuestion", 0, 2160, 12135, 4905, platform::ui::kSystemWindowBackground);
    QLabel* t = makeControl<QLabel>(frame_, "lblQuest", 240, 240, 12135 - kLabelMargin, 300);
    t->setWordWrap(true);
    setControlIndex(t, 0);
    t->hide();
    labels_.push_back(t);
    frame_->hide();
}

QLabel* QuestionFrame::showText(const QString& text, int fontSize, bool readOnly)
{
    clear();
    frame_->show();
    QLabel* l = loadElement(labels_);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);   // "&" shows as itself
    l->setEnabled(!readOnly);
    // Width, text and font are set before the automatic sizing, since the wrapped height depends
    // on all three. A frame 12135 wide gives a label of 10275.
    tw::setWidth(l, tw::width(frame_) - kLabelMargin);
    l->setText(text);
    tw::setFontSize(l, fontSize);
    tw::autoSizeLabel(l);
    l->show();
    labelTop_ = tw::top(l);
    labels_[0]->hide();
    return l;
}

// The template stays in the list; showText and stepFont use labels_[0] without a check.
void QuestionFrame::clear() { unloadElements(labels_); }

void QuestionFrame::hide()
{
    frame_->hide();
    clear();
}

void QuestionFrame::stepFont(int delta)
{
    for (QLabel* l : labels_) {
        tw::setFontSize(l, tw::fontSize(l) + delta);
        // The template is never shown, so it takes the new font but needs no new size.
        if (l != labels_[0]) tw::autoSizeLabel(l);
    }
}

void QuestionFrame::fitLabelWidth()
{
    // With no question loaded there is nothing to wrap.
    if (QLabel* l = label()) {
        tw::setWidth(l, tw::width(frame_) - kLabelMargin);
        tw::autoSizeLabel(l);
    }
}

} // namespace quillor::examwindow
