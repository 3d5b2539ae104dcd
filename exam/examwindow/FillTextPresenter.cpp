/*
 * Shows a fill-in question whose blanks sit inside the running text, creating as many line labels
 * and edit boxes as the text needs. display() counts the blanks, adds boxes, lets layBlankText()
 * place everything and then restores the stored texts; clear() takes it down to the first label
 * and box again. The number of blanks found in the text limits what is restored, saved and
 * coloured. Scrolling moves the labels and boxes themselves, working from the tops recorded at
 * layout.
 */
#include "examwindow/FillTextPresenter.h"
#include "kit/ControlKit.h"
#include "examwindow/ExamSession.h"

#include "bank/InteractiveQueries.h"

#include "ui/Units.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

using namespace quillor::kit;

namespace quillor::examwindow {

namespace {
constexpr std::uint32_t kBoxColor = 0xFFFFC0;
} // namespace

FillTextPresenter::FillTextPresenter(const PresenterContext& context) : context_(context)
{
    frame_ = makeFrame(context.area, "FrafillType1", 120, 2160, 11175, 4875, platform::ui::kWhite);
    QLabel* line = makeControl<QLabel>(frame_, "lblqusfill", 1560, 480, 45, 255);
    line->setTextFormat(Qt::PlainText);
    setBackColor(line, platform::ui::kSystemWindowBackground);
    setControlIndex(line, 0);
    // Element 0 of lines_ and of boxes_ lives as long as the presenter; further elements come and
    // go with each question.
    lines_.push_back(line);
    QLineEdit* box = makeControl<QLineEdit>(frame_, "txtfillans", 3000, 360, 1695, 375);
    setBackColor(box, kBoxColor);
    setControlIndex(box, 0);
    boxes_.push_back(box);
    scroll_ = makeVerticalScrollBar(frame_, "VScFillType1", 10920, 0, 255, 4815);
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int v) { scrolled(v); });
    hide();
}

void FillTextPresenter::hide()
{
    // Clearing first empties layout_, so the scrolled() call that setValue(0) may trigger finds
    // nothing to move.
    clear();
    frame_->hide();
    scroll_->setValue(0);
    scroll_->hide();
}

void FillTextPresenter::display(const quillor::bank::QuestionHeader& question, int)
{
    clear();
    frame_->show();
    frame_->raise();
    const QString text = qtext(question.text);
    blanks_ = blankCount(text);
    // Starts at 1 because box 0 already exists: a text with three blanks adds two boxes. With no
    // blanks none is added, and blanks_ at 0 keeps the other methods away from box 0.
    for (int i = 1; i < blanks_; ++i) {
        QLineEdit* b = loadElement(boxes_);
        setBackColor(b, kBoxColor);
    }
    // Read once before the layout, so that each blank gets the width of box 0.
    const int boxWidth = tw::width(boxes_[0]);
    layout_ = layBlankText(text, lines_, [this, boxWidth](int k) -> QWidget* {
        QLineEdit* b = boxes_.at(static_cast<std::size_t>(k));
        setBackColor(b, kBoxColor);
        tw::setWidth(b, boxWidth);
        return b;
    }, 0, 0, boxWidth);
    restore(question.qid);
    for (QLabel* l : lines_) places_.keep(l);
    for (int i = 0; i < blanks_; ++i) places_.keep(boxes_[static_cast<std::size_t>(i)]);
}

void FillTextPresenter::restore(int qid)
{
    int i = 0;
    for (const auto& row : quillor::bank::fillRows(context_.db, quillor::bank::FillKind::OnText, qid)) {
        // Rows beyond the blanks found in the text are ignored, since there is no box for them.
        if (i >= blanks_) break;
        boxes_[static_cast<std::size_t>(i++)]->setText(row.typed ? qtext(*row.typed) : QString());
    }
    if (context_.session.view() == ExamView::SavedResult) {
        for (QLineEdit* b : boxes_) {
            b->setReadOnly(true);
            b->setEnabled(false);
        }
        for (QLabel* l : lines_) l->setEnabled(false);
    }
    // Compares the bottom edge of each line with the frame height: a line at 4700 that is 255 high
    // ends at 4955, past a frame of 4875.
    for (QLabel* l : lines_) showScrollBarFor(scroll_, tw::top(l) + tw::height(l), tw::height(frame_));
}

void FillTextPresenter::save()
{
    auto& db = context_.db;
    const int qid = context_.session.currentQuestionId();
    platform::db::JoinedTransaction t(db);
    const auto rows = quillor::bank::fillRows(db, quillor::bank::FillKind::OnText, qid);
    // Stops at the shorter of blanks and rows: three blanks with two rows store numbers 1 and 2.
    // Once clear() has set blanks_ to 0 this stores nothing, so an answer has to be saved before
    // the question is cleared.
    for (int i = 0; i < blanks_ && i < static_cast<int>(rows.size()); ++i) {
        const QString typed = boxes_[static_cast<std::size_t>(i)]->text();
        quillor::bank::storeFillText(db, quillor::bank::FillKind::OnText, qid, i + 1, typed.toStdString());
        if (!typed.isEmpty()) context_.session.markAttempted();
    }
    t.commit();
}

void FillTextPresenter::clear()
{
    clearBlankText(lines_);
    lines_[0]->setEnabled(true);
    // Box 0 survives this call and is reset by hand below, including the read-only state a saved
    // result leaves on it.
    unloadElements(boxes_);
    boxes_[0]->clear();
    boxes_[0]->setReadOnly(false);
    boxes_[0]->setEnabled(true);
    boxes_[0]->hide();
    layout_ = {};
    places_.clear();
    blanks_ = 0;
}

void FillTextPresenter::emptyBoxes()
{
    for (int i = 0; i < blanks_; ++i) {
        boxes_[static_cast<std::size_t>(i)]->clear();
        setBackColor(boxes_[static_cast<std::size_t>(i)], kBoxColor);
    }
}

void FillTextPresenter::reset() { emptyBoxes(); }

void FillTextPresenter::showAnswer(bool on)
{
    // Switching the answer off empties the boxes and restores their colour; what the user had
    // typed does not come back.
    if (!on) return emptyBoxes();
    int i = 0;
    for (const auto& row : quillor::bank::fillRows(context_.db, quillor::bank::FillKind::OnText, context_.session.currentQuestionId())) {
        if (i >= blanks_) break;
        QLineEdit* b = boxes_[static_cast<std::size_t>(i++)];
        b->setText(qtext(row.answer));
        setBackColor(b, kRightAnswerColor);
    }
}

void FillTextPresenter::resetScroll() { scroll_->setValue(0); }

void FillTextPresenter::relayout()
{
    places_.restore();
    scroll_->setValue(0);
}

void FillTextPresenter::scrolled(int value)
{
    // Each top is computed from the recorded layout, not from the current position, so repeated
    // scrolling adds up no error: a line laid at 1200 stands at 900 for value 300 and at 1200
    // again for 0.
    for (std::size_t i = 0; i < layout_.lineTops.size() && i < lines_.size(); ++i) tw::setTop(lines_[i], layout_.lineTops[i] - value);
    for (std::size_t i = 0; i < layout_.blankTops.size() && i < boxes_.size(); ++i) tw::setTop(boxes_[i], layout_.blankTops[i] - value);
}

std::unique_ptr<QuestionPresenter> makePresenter(KindTag<quillor::bank::QuestionKind::FillText>, const PresenterContext& context)
{
    return std::make_unique<FillTextPresenter>(context);
}

} // namespace quillor::examwindow
