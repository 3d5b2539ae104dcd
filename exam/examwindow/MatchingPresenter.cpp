/*
 * Presents a question as two columns of labels, where options on the left are dragged onto targets
 * on the right. Labels are made once and reused: being shown marks them as part of the current
 * question, and tags hold the row numbers behind the captions. display fills the columns from the
 * match rows and restores stored selections, drops change captions and tags, and save stores the
 * selections and judges them from the database. Review adds pairs and explanation below. clear
 * must run before the next display, because offer and the counts go by which labels are shown.
 */
#include "examwindow/MatchingPresenter.h"
#include "bank/QuestionKind.h"
#include "kit/ControlKit.h"
#include "examwindow/ExamSession.h"
#include "examwindow/OptionOrder.h"

#include "bank/ExamQueries.h"
#include "bank/InteractiveQueries.h"
#include "bank/Judging.h"

#include "ui/Units.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

using namespace quillor::kit;

namespace quillor::examwindow {

namespace {
// The background tells whether a target holds an option: this colour for an empty one, the darker
// one below for a filled one.
constexpr std::uint32_t kEmptyColor = 0xE0E0E0;
constexpr std::uint32_t kHoldingColor = 0xC0C0C0;
constexpr int kTextMargin = 1860;
constexpr int kColumnGap = 2000;    // between the option column and the targets
constexpr int kStep = 360;          // the scroll bar's LargeChange
constexpr int kAutoScroll = 40;     // per move of a drag near the frame's bottom
// A dragged label carries its kind's code, so it drops only on its own kind's targets.
const QString kKind = QString::fromLatin1(quillor::bank::kindEntry(quillor::bank::QuestionKind::Matching).code);

// The display's gaps, and the closer ones once the content was scrolled.
struct Gaps {
    // All gaps are in twips: question to first label, label to label, columns to note, note to
    // first pair, pair to pair, and last part to explanation.
    int firstLabel, label, note, firstCopy, copy, explanation;
};
constexpr Gaps kDisplayGaps{250, 250, 100, 300, 250, 100};
constexpr Gaps kScrollGaps{180, 225, 100, 100, 225, 100};
constexpr Gaps kSavedScrollGaps{180, 225, 50, 50, 225, 100};

int bottomOf(const QWidget* w) { return tw::top(w) + tw::height(w); }

void boxed(QLabel* l)
{
    l->setFrameShape(QFrame::Box);
    // Captions come from the question bank, so an angle bracket in them must show as it is and not
    // be read as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setFont(bookAntiqua(11.25));
    setBackColor(l, kEmptyColor);
}

} // namespace

MatchingPresenter::MatchingPresenter(const PresenterContext& context) : context_(context)
{
    frame_ = makeFrame(context.area, "Fradragtype2ques", 0, 2160, 12135, 4785, platform::ui::kSystemWindowBackground);
    frame_->setAcceptDrops(true);
    frame_->installEventFilter(this);
    question_ = makeControl<QLabel>(frame_, "lbldragtype2ques", 360, 120, 12135 - kTextMargin, 300);
    question_->setWordWrap(true);
    question_->setTextFormat(Qt::PlainText);
    setControlIndex(question_, 0);
    for (int i = 0; i < kLabels; ++i) {
        auto* o = new DragSourceLabel(frame_);
        setUpControl(o, "lbldragtypequsoption", 360, 0, 3000, 375, {});
        boxed(o);
        o->setDragKind(kKind);
        o->setCursor(Qt::OpenHandCursor);
        setControlIndex(o, i);
        options_[static_cast<std::size_t>(i)] = o;
        auto* t = new DropTargetLabel(frame_);
        setUpControl(t, "lbldragtype2ansoption", 5360, 0, 3000, 375, {});
        boxed(t);
        t->setDragKind(kKind);
        t->setToolTip(QStringLiteral("Please click to view the original value"));
        setControlIndex(t, i);
        t->installEventFilter(this);
        t->onOver = [this, i](int option, DropTargetLabel::Over state, int x, int y) { optionOverTarget(i, option, state, x, y); };
        t->onDrop = [this, i](int option) { dropOnTarget(i, option); };
        targets_[static_cast<std::size_t>(i)] = t;
    }
    note_ = makeControl<QLabel>(frame_, "lbldispinrevmode", 2280, 120, 6000, 300,
                                QStringLiteral("Correct answer for this particular question is displayed on the left."));
    QLabel* oc = makeControl<QLabel>(frame_, "lbldragtype2qusinrev", 0, 0, 2895, 495);
    QLabel* tc = makeControl<QLabel>(frame_, "lbldragtype2ansinrev", 0, 0, 2895, 495);
    for (QLabel* c : {oc, tc}) {
        boxed(c);
        setControlIndex(c, 0);
        c->hide();
    }
    // Element 0 of both vectors is a hidden template, so loaded pairs start at element 1 and the
    // two vectors must grow and shrink together.
    optionCopies_.push_back(oc);
    targetCopies_.push_back(tc);
    explanation_ = makeControl<QLabel>(frame_, "lbldragtype2explninrev", 360, 0, 12135 - kTextMargin, 300);
    explanation_->setWordWrap(true);
    explanation_->setTextFormat(Qt::PlainText);
    setControlIndex(explanation_, 0);
    scroll_ = makeVerticalScrollBar(frame_, "vscrdragtype2ques", 11880, 0, 255, 4815);
    hscroll_ = new QScrollBar(Qt::Horizontal, frame_);
    hscroll_->setObjectName(QStringLiteral("HScrdragtype2ques"));
    tw::setGeometry(hscroll_, 0, 4680, 11895, 255);
    hscroll_->hide();
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int v) { scrolled(v); });
    // hide works through the labels, the copies and the scroll bars, so it has to wait until all
    // of them exist.
    hide();
}

bool MatchingPresenter::reviewView() const { return context_.session.inReviewView(); }

bool MatchingPresenter::allRight() const
{
    // This reads the stored selections, not the labels, so changes on screen count after save has
    // written them.
    return quillor::bank::isMatchingCorrect(context_.db, context_.session.currentQuestionId());
}

int MatchingPresenter::optionCount() const
{
    // isHidden looks at the label's own flag and not at whether the frame is on screen, so the
    // count holds while the frame is hidden. Labels are shown from index 0 without gaps, which
    // makes the count less one the index of the last label.
    return static_cast<int>(std::count_if(options_.begin(), options_.end(), [](auto* l) { return !l->isHidden(); }));
}

int MatchingPresenter::targetCount() const
{
    return static_cast<int>(std::count_if(targets_.begin(), targets_.end(), [](auto* l) { return !l->isHidden(); }));
}

void MatchingPresenter::hide()
{
    clear();
    frame_->hide();
    // If the bar was moved, this runs scrolled, which brings the question back to its starting top
    // before the next display records it in questionTop_.
    scroll_->setValue(0);
    scroll_->hide();
    hscroll_->setValue(0);
    labelWidth_ = labelHeight_ = 0;
    targetTexts_.clear();
    pressedCaption_.clear();
}

// ---------------------------------------------------------------- Display

void MatchingPresenter::display(const quillor::bank::QuestionHeader& question, int fontSize)
{
    fontSize_ = fontSize;
    frame_->show();
    frame_->raise();
    tw::setFontSize(question_, fontSize);
    tw::setWidth(question_, tw::width(frame_) - kTextMargin);
    question_->setText(qtext(question.text));
    tw::autoSizeLabel(question_);
    question_->setEnabled(context_.session.view() != ExamView::SavedResult);
    question_->show();
    questionTop_ = tw::top(question_);
    // The order matters: the labels need the common size before they are placed, the targets take
    // their left edge from the first option, the scroll range needs both columns, and restore
    // overwrites captions that showTargets has set.
    sizeLabels();
    offerOptions(question.qid);
    showTargets(question.qid);
    setDisplayScroll();
    restore(question.qid);
    if (reviewView()) {
        for (QLabel* o : options_)
            if (!o->isHidden()) o->setEnabled(false);
        // dropOnTarget refuses a disabled target, so a drop cannot change a reviewed answer.
        for (QLabel* t : targets_)
            if (!t->isHidden()) t->setEnabled(false);
    }
}

void MatchingPresenter::sizeLabels()
{
    // The rows come from the session's current question while the other steps use the qid given to
    // display, so the session must already stand on that question.
    const auto rows = quillor::bank::matchRows(context_.db, context_.session.currentQuestionId());
    QFont f = targets_[0]->font();
    f.setPointSizeF(fontSize_);
    const QFontMetrics metrics(f);
    // The size of one line of the text with the most characters (the first of equally long ones).
    auto sizeOfLongest = [&](bool options) {
        QString longest;
        bool any = false;
        for (const auto& r : rows) {
            if (options ? !r.offered : !r.shownAsTarget) continue;
            const QString t = qtext(options ? r.option : r.target);
            if (!any || t.size() > longest.size()) longest = t;
            any = true;
        }
        if (!any) return QSize(0, 0);
        // The padding is added in pixels: a text 100 wide and 20 high gives 114 by 26 before the
        // change to twips.
        return QSize(platform::ui::pxToTwips(metrics.horizontalAdvance(longest) + 14),
                     platform::ui::pxToTwips(metrics.height() + 6));
    };
    const QSize a = sizeOfLongest(true);
    const QSize b = sizeOfLongest(false);
    // Both columns share one size, the larger width and the larger height, so labels with the same
    // index stand level. Widths of 2400 and 3100 give 3100 for both.
    labelWidth_ = std::max(a.width(), b.width());
    labelHeight_ = std::max(a.height(), b.height());
}

void MatchingPresenter::offerOptions(int qid)
{
    auto& db = context_.db;
    std::vector<quillor::bank::MatchRow> optionRows;
    for (auto& r : quillor::bank::matchRows(db, qid))
        if (r.offered) optionRows.push_back(std::move(r));
    if (optionRows.empty()) return;
    std::vector<OptionRow> places;
    for (const auto& r : optionRows) places.push_back({r.number, r.storedPlace});
    // optionOrder can write places back through the callback, so even showing a question may
    // change the database; the transaction covers those writes.
    platform::db::JoinedTransaction t(db);
    const auto order = optionOrder(places, [&](int place, int number) { quillor::bank::storeMatchOrder(db, qid, place, number); });
    t.commit();
    int next = 0;
    for (int number : order)
        for (const auto& r : optionRows)
            if (r.number == number) {
                offer(r.option, r.number, next);
                break;
            }
}

void MatchingPresenter::offer(const std::string& text, int number, int& next)
{
    const QString t = qtext(text);
    // Options with the same trimmed caption share one label, which keeps the number of the first
    // one offered; save makes up for this by comparing captions. next stays as it is for a skipped
    // option, so the column has no gap.
    const bool shown = std::any_of(options_.begin(), options_.end(),
                                   [&](const QLabel* o) { return !o->isHidden() && o->text().trimmed() == t.trimmed(); });
    if (shown || next >= kLabels) return;
    QLabel* o = options_[static_cast<std::size_t>(next)];
    o->setText(t);
    tw::setFontSize(o, fontSize_);
    tw::setWidth(o, labelWidth_);
    tw::setHeight(o, labelHeight_);
    QWidget* above = next == 0 ? static_cast<QWidget*>(question_) : static_cast<QWidget*>(options_[static_cast<std::size_t>(next - 1)]);
    tw::setTop(o, bottomOf(above) + kDisplayGaps.label);
    o->show();
    optionTags_[static_cast<std::size_t>(next)] = number;
    ++next;
}

void MatchingPresenter::showTargets(int qid)
{
    int p = 0;
    targetTexts_.clear();
    for (const auto& r : quillor::bank::matchRows(context_.db, qid)) {
        if (!r.shownAsTarget || p >= kLabels) continue;
        QLabel* t = targets_[static_cast<std::size_t>(p)];
        t->setText(qtext(r.target));
        // pressTarget needs the original text after a drop has replaced the caption.
        targetTexts_.push_back(qtext(r.target));
        tw::setFontSize(t, fontSize_);
        tw::setWidth(t, labelWidth_);
        tw::setHeight(t, labelHeight_);
        // With the option column at 360 and a common width of 3000, the targets start at 360 +
        // 3000 + 2000 = 5360.
        tw::setLeft(t, tw::left(options_[0]) + tw::width(options_[0]) + kColumnGap);
        QWidget* above = p == 0 ? static_cast<QWidget*>(question_) : static_cast<QWidget*>(targets_[static_cast<std::size_t>(p - 1)]);
        tw::setTop(t, bottomOf(above) + kDisplayGaps.label);
        t->show();
        ++p;
    }
}

int MatchingPresenter::longerColumnBottom() const
{
    const int options = optionCount();
    const int targets = targetCount();
    const QLabel* last = nullptr;
    // With 3 options and 5 targets the last target counts; with equal columns the last option
    // does, which stands at the same height. Without labels the question's bottom is used.
    if (targets > options) last = targets_[static_cast<std::size_t>(targets - 1)];
    else if (options > 0) last = options_[static_cast<std::size_t>(options - 1)];
    return last ? bottomOf(last) : bottomOf(question_);
}

int MatchingPresenter::lastOptionLeft() const
{
    const int options = optionCount();
    return options > 0 ? tw::left(options_[static_cast<std::size_t>(options - 1)]) : tw::left(question_);
}

void MatchingPresenter::setDisplayScroll()
{
    const int bottom = longerColumnBottom();
    if (bottom > tw::height(frame_)) {
        scroll_->show();
        // A content bottom of 6000 exceeds a frame height of 4785 and gives a maximum of 6359;
        // setReviewScroll subtracts instead and gives 5639.
        scroll_->setMaximum(platform::ui::clampTwips16(bottom + kStep - 1));
    } else {
        scroll_->setValue(0);
        scroll_->hide();
    }
}

void MatchingPresenter::restore(int qid)
{
    const auto rows = quillor::bank::matchRows(context_.db, qid);
    for (const auto& r : rows) {
        // Selection 0 means nothing was chosen. Row number 3 with selection 1 shows the option of
        // row 1 on targets_[2], so the shown targets must be numbered from 1 without gaps to match
        // the places showTargets gave them.
        if (r.selection == 0) continue;
        auto chosen = std::find_if(rows.begin(), rows.end(), [&](const auto& o) { return o.number == r.selection; });
        const int p = r.number - 1;
        if (chosen == rows.end() || p < 0 || p >= kLabels) continue;
        QLabel* t = targets_[static_cast<std::size_t>(p)];
        t->setText(qtext(chosen->option));
        targetTags_[static_cast<std::size_t>(p)] = r.selection;
        setBackColor(t, kHoldingColor);
    }
    if (reviewView()) colourForReview(qid);
}

void MatchingPresenter::colourForReview(int qid)
{
    int p = 0;
    for (const auto& r : quillor::bank::matchRows(context_.db, qid)) {
        if (p >= kLabels) break;
        // A row is right when its selection is its own number, so with numbers from 1 an empty
        // target, selection 0, is coloured as wrong.
        setBackColor(targets_[static_cast<std::size_t>(p++)], r.selection == r.number ? kRightAnswerColor : kWrongAnswerColor);
    }
}

// ---------------------------------------------------------------- Review

void MatchingPresenter::review()
{
    // A fully right saved result needs no list of pairs. With no copies loaded, copyCount is 0,
    // which is how relayout and scrolled recognise this case.
    if (context_.session.view() == ExamView::SavedResult && allRight()) {
        showExplanation();
        tw::setLeft(explanation_, lastOptionLeft());
        placeExplanationBelow(longerColumnBottom() + kDisplayGaps.explanation);
        setReviewScroll();
        return;
    }
    showPairs();
    setReviewScroll();
}

void MatchingPresenter::showPairs()
{
    // Copies from an earlier call go first; otherwise a second review would append the pairs
    // again.
    unloadReviewParts();
    note_->show();
    tw::setFontSize(note_, fontSize_);
    tw::autoSizeOneLine(note_);
    tw::setLeft(note_, lastOptionLeft());
    tw::setTop(note_, longerColumnBottom() + kDisplayGaps.note);
    for (const auto& r : quillor::bank::matchRows(context_.db, context_.session.currentQuestionId())) {
        if (!r.offered) continue;
        QLabel* o = loadElement(optionCopies_);
        QLabel* t = loadElement(targetCopies_);
        for (QLabel* c : {o, t}) {
            boxed(c);
            tw::setFontSize(c, fontSize_);
            tw::setWidth(c, labelWidth_);
            tw::setHeight(c, labelHeight_);
            c->show();
        }
        o->setText(qtext(r.option));
        t->setText(qtext(r.target));
        tw::setLeft(o, tw::left(note_));
        tw::setLeft(t, tw::left(targets_[0]));
    }
    chainCopies(kDisplayGaps.firstCopy, kDisplayGaps.copy);
    showExplanation();
    const int n = copyCount();
    tw::setLeft(explanation_, n > 0 ? tw::left(optionCopies_.back()) : lastOptionLeft());
    placeExplanationBelow((n > 0 ? bottomOf(optionCopies_.back()) : bottomOf(note_)) + kDisplayGaps.explanation);
}

void MatchingPresenter::chainCopies(int firstGap, int gap)
{
    for (std::size_t i = 1; i < optionCopies_.size(); ++i) {
        // With the note ending at 5000, copies 400 high and display gaps, pair 1 stands at 5300
        // and pair 2 at 5300 + 400 + 250 = 5950.
        const int top = i == 1 ? bottomOf(note_) + firstGap : bottomOf(optionCopies_[i - 1]) + gap;
        tw::setTop(optionCopies_[i], top);
        tw::setTop(targetCopies_[i], top);
    }
}

void MatchingPresenter::showExplanation()
{
    const auto text = quillor::bank::explanation(context_.db, context_.session.currentQuestionId());
    // Without a stored explanation the label is shown empty, so its bottom still ends the content
    // for setReviewScroll.
    explanation_->setText(text ? QStringLiteral("Explanation\r\n") + qtext(*text) : QString());
    explanation_->show();
    tw::setFontSize(explanation_, fontSize_);
    // The width comes before the automatic size, because the height of wrapped text depends on it.
    tw::setWidth(explanation_, tw::width(frame_) - kTextMargin);
    tw::autoSizeLabel(explanation_);
}

void MatchingPresenter::placeExplanationBelow(int top) { tw::setTop(explanation_, top); }

void MatchingPresenter::setReviewScroll()
{
    const int bottom = bottomOf(explanation_);
    // This can show the bar but does not hide it; relayout does that itself when the content fits.
    if (bottom > tw::height(frame_)) {
        scroll_->show();
        scroll_->setMaximum(platform::ui::clampTwips16(bottom - kStep - 1));
    }
}

void MatchingPresenter::unloadReviewParts()
{
    // Safe to run any number of times: only loaded copies go.
    unloadElements(optionCopies_);
    unloadElements(targetCopies_);
    note_->hide();
    explanation_->hide();
}

// ---------------------------------------------------------------- Drag and drop

void MatchingPresenter::optionOverTarget(int target, int, DropTargetLabel::Over state, int x, int y)
{
    if (target < 0 || target >= kLabels) return;
    QLabel* t = targets_[static_cast<std::size_t>(target)];
    // Leave paints the target empty even if it holds an option; recolourTargets sets the colours
    // by the tags again once a drop lands on a target or the frame.
    if (state == DropTargetLabel::Over::Enter) setBackColor(t, kHoldingColor);
    else if (state == DropTargetLabel::Over::Leave) setBackColor(t, kEmptyColor);
    if (scroll_->isHidden()) return;
    // Near the lower edge each move scrolls by 40: a label ending at 4500 with x 200 and y 150
    // makes 4850, beyond a height of 4785. A step that would pass the maximum is left out.
    // Otherwise, over a label that ends inside the frame, the view returns to the top.
    if (bottomOf(t) + x + y >= tw::height(frame_)) {
        if (scroll_->value() + kAutoScroll <= scroll_->maximum()) scroll_->setValue(scroll_->value() + kAutoScroll);
    } else if (bottomOf(t) <= tw::height(frame_)) {
        scroll_->setValue(0);
    }
}

void MatchingPresenter::dropOnTarget(int target, int option)
{
    if (target < 0 || target >= kLabels || option < 0 || option >= kLabels) return;
    QLabel* t = targets_[static_cast<std::size_t>(target)];
    if (!t->isEnabled()) return;
    t->setText(options_[static_cast<std::size_t>(option)]->text().trimmed());
    // The tag carries the option's row number for save. The option label is left unchanged, so one
    // option can be dropped on several targets.
    targetTags_[static_cast<std::size_t>(target)] = optionTags_[static_cast<std::size_t>(option)];
    setBackColor(t, kHoldingColor);
    recolourTargets();
}

// A drop beside the targets changes no answer; it just corrects the colours that the drag left
// behind.
void MatchingPresenter::dropOnFrame() { recolourTargets(); }

void MatchingPresenter::recolourTargets()
{
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (!targets_[i]->isHidden()) setBackColor(targets_[i], targetTags_[i] != 0 ? kHoldingColor : kEmptyColor);
}

void MatchingPresenter::pressTarget(int target)
{
    if (target < 0 || target >= kLabels) return;
    QLabel* t = targets_[static_cast<std::size_t>(target)];
    // The caption is put aside so that releaseTarget can bring it back; until then the target
    // shows its original text.
    pressedCaption_ = t->text();
    if (target < static_cast<int>(targetTexts_.size())) t->setText(targetTexts_[static_cast<std::size_t>(target)]);
}

void MatchingPresenter::releaseTarget(int target)
{
    if (target < 0 || target >= kLabels || pressedCaption_.isEmpty()) return;
    targets_[static_cast<std::size_t>(target)]->setText(pressedCaption_);
}

bool MatchingPresenter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == frame_) {
        if (event->type() == QEvent::DragEnter) {
            auto* e = static_cast<QDragEnterEvent*>(event);
            // Qt delivers a drop only to a widget that accepted the drag, so the frame accepts its
            // own kind here to receive the drop below.
            if (DragSourceLabel::draggedIndex(e->mimeData(), kKind) >= 0) e->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            guarded([this] { dropOnFrame(); });
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    auto* t = qobject_cast<QLabel*>(watched);
    if (t && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const int p = controlIndex(t);
        if (event->type() == QEvent::MouseButtonPress) guarded([&] { pressTarget(p); });
        else guarded([&] { releaseTarget(p); });
    }
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- Save and judge

void MatchingPresenter::save()
{
    auto& db = context_.db;
    const int qid = context_.session.currentQuestionId();
    platform::db::JoinedTransaction t(db);
    bool any = false;
    std::size_t p = 0;
    for (const auto& r : quillor::bank::matchRows(db, qid)) {
        int selection = 0;
        // A row without a shown target holds nothing, whatever its hidden label last showed.
        if (p < targets_.size() && !targets_[p]->isHidden()) {
            // The caption is compared first because options with equal text share one label. If
            // rows 2 and 5 offer the same text and the label carries 2, dropping it on row 5's
            // target stores 5, the number that counts as right there.
            selection = targets_[p]->text().trimmed() == qtext(r.option).trimmed() ? r.number : targetTags_[p];
        }
        // Zeros are stored as well, so a selection from an earlier visit does not remain.
        quillor::bank::storeMatchSelection(db, qid, r.number, selection);
        any = any || selection != 0;
        ++p;
    }
    if (any) context_.session.markAttempted();
    // Judging reads the selections from the database, so it has to follow the storing; both belong
    // to the same transaction.
    judge();
    t.commit();
}

void MatchingPresenter::judge() { quillor::bank::setIncorrect(context_.db, context_.session.currentQuestionId(), !allRight()); }

// ---------------------------------------------------------------- Show Ans, Reset, clear

void MatchingPresenter::showAnswer(bool on)
{
    const int qid = context_.session.currentQuestionId();
    std::size_t p = 0;
    if (on) {
        for (const auto& r : quillor::bank::matchRows(context_.db, qid)) {
            if (!r.judged || p >= targets_.size()) continue;
            targets_[p]->setText(qtext(r.option));
            setBackColor(targets_[p++], kRightAnswerColor);
        }
        return;
    }
    // Switching off also discards the user's answer, on the labels, in the tags and in the
    // database, which is why reset can be the same call.
    for (const auto& r : quillor::bank::matchRows(context_.db, qid)) {
        if (!r.shownAsTarget || p >= targets_.size()) continue;
        targets_[p]->setText(qtext(r.target));
        setBackColor(targets_[p], kEmptyColor);
        targetTags_[p++] = 0;
    }
    quillor::bank::clearMatchSelections(context_.db, qid);
}

void MatchingPresenter::reset() { showAnswer(false); }

void MatchingPresenter::clear()
{
    for (QLabel* o : options_) {
        o->hide();
        // Review disables the shown labels, so they are enabled again for the next question.
        o->setEnabled(true);
    }
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        targets_[i]->hide();
        targets_[i]->setEnabled(true);
        targetTags_[i] = 0;
        setBackColor(targets_[i], kEmptyColor);
    }
    optionTags_.fill(0);
    unloadReviewParts();
}

// ---------------------------------------------------------------- Layout, font, scrolling

void MatchingPresenter::resetScroll()
{
    scroll_->setValue(0);
    hscroll_->setValue(0);
    labelWidth_ = labelHeight_ = 0;
    for (QLabel* t : targets_)
        if (!t->isHidden()) setBackColor(t, kEmptyColor);
}

void MatchingPresenter::chainColumns(int firstGap, int gap)
{
    for (int i = 0; i < kLabels; ++i) {
        QLabel* o = options_[static_cast<std::size_t>(i)];
        // Each label hangs from the one above, so the loop has to go from top to bottom. With the
        // question ending at 1000, labels 400 high and scroll gaps, the first tops are 1180 and
        // 1180 + 400 + 225 = 1805.
        if (!o->isHidden())
            tw::setTop(o, i == 0 ? bottomOf(question_) + firstGap : bottomOf(options_[static_cast<std::size_t>(i - 1)]) + gap);
        QLabel* t = targets_[static_cast<std::size_t>(i)];
        if (!t->isHidden())
            tw::setTop(t, i == 0 ? bottomOf(question_) + firstGap : bottomOf(targets_[static_cast<std::size_t>(i - 1)]) + gap);
    }
}

void MatchingPresenter::relayout()
{
    if (question_->isHidden()) return;
    sizeLabels();
    // Back to the top first: a change of value runs scrolled, which puts the question at
    // questionTop_, and the columns below are hung from the question.
    scroll_->setValue(0);
    hscroll_->setValue(0);
    tw::setWidth(question_, tw::width(frame_) - kTextMargin);
    tw::autoSizeLabel(question_);
    for (int i = 0; i < kLabels; ++i) {
        for (QLabel* l : {static_cast<QLabel*>(options_[static_cast<std::size_t>(i)]), static_cast<QLabel*>(targets_[static_cast<std::size_t>(i)])}) {
            if (l->isHidden()) continue;
            tw::setWidth(l, labelWidth_);
            tw::setHeight(l, labelHeight_);
        }
        if (!targets_[static_cast<std::size_t>(i)]->isHidden())
            tw::setLeft(targets_[static_cast<std::size_t>(i)], tw::left(options_[0]) + tw::width(options_[0]) + kColumnGap);
    }
    // scrolled may just have applied the closer gaps, so the display gaps are set again after it.
    chainColumns(kDisplayGaps.firstLabel, kDisplayGaps.label);
    if (!reviewView()) return setDisplayScroll();
    if (context_.session.view() == ExamView::SavedResult && copyCount() == 0) {
        tw::setLeft(explanation_, lastOptionLeft());
        tw::setWidth(explanation_, tw::width(frame_) - kTextMargin);
        tw::autoSizeLabel(explanation_);
        placeExplanationBelow(longerColumnBottom() + kDisplayGaps.explanation);
    } else {
        tw::autoSizeOneLine(note_);
        tw::setLeft(note_, lastOptionLeft());
        tw::setTop(note_, longerColumnBottom() + kDisplayGaps.note);
        for (std::size_t i = 1; i < optionCopies_.size(); ++i) {
            for (QLabel* c : {optionCopies_[i], targetCopies_[i]}) {
                c->show();
                tw::setWidth(c, labelWidth_);
                tw::setHeight(c, labelHeight_);
            }
            tw::setLeft(optionCopies_[i], tw::left(note_));
            tw::setLeft(targetCopies_[i], tw::left(targets_[0]));
        }
        chainCopies(kDisplayGaps.firstCopy, kDisplayGaps.copy);
        const int n = copyCount();
        tw::setLeft(explanation_, n > 0 ? tw::left(optionCopies_.back()) : lastOptionLeft());
        tw::setWidth(explanation_, tw::width(frame_) - kTextMargin);
        tw::autoSizeLabel(explanation_);
        placeExplanationBelow((n > 0 ? bottomOf(optionCopies_.back()) : bottomOf(note_)) + kDisplayGaps.explanation);
    }
    if (bottomOf(explanation_) > tw::height(frame_)) {
        setReviewScroll();
    } else {
        scroll_->setValue(0);
        scroll_->hide();
    }
}

void MatchingPresenter::changeFont(int fontSize, int)
{
    // relayout measures with this size, so it must be set before that call. Hidden column labels
    // are left out below, since offer and showTargets set their size when they use them.
    fontSize_ = fontSize;
    std::vector<QLabel*> labels{question_};
    for (QLabel* o : options_)
        if (!o->isHidden()) labels.push_back(o);
    for (QLabel* t : targets_)
        if (!t->isHidden()) labels.push_back(t);
    if (reviewView()) {
        labels.push_back(note_);
        labels.push_back(explanation_);
        for (std::size_t i = 1; i < optionCopies_.size(); ++i) {
            labels.push_back(optionCopies_[i]);
            labels.push_back(targetCopies_[i]);
        }
    }
    for (QLabel* l : labels) tw::setFontSize(l, fontSize_);
    relayout();
}

void MatchingPresenter::scrolled(int value)
{
    if (question_->isHidden()) return;
    // The question moves by the bar's value and the rest is hung below it again, so the whole
    // content follows. With questionTop_ 120 and value 360 the question stands at -240.
    tw::setTop(question_, questionTop_ - value);
    chainColumns(kScrollGaps.firstLabel, kScrollGaps.label);
    if (!reviewView()) return;
    const bool saved = context_.session.view() == ExamView::SavedResult;
    const Gaps& gaps = saved ? kSavedScrollGaps : kScrollGaps;
    // Neither note nor pairs are shown in this case, so the explanation follows the columns
    // directly.
    if (saved && copyCount() == 0) {
        placeExplanationBelow(longerColumnBottom() + 50);
        return;
    }
    tw::setTop(note_, longerColumnBottom() + gaps.note);
    chainCopies(gaps.firstCopy, gaps.copy);
    const int n = copyCount();
    placeExplanationBelow((n > 0 ? bottomOf(targetCopies_.back()) : bottomOf(note_)) + gaps.explanation);
}

std::unique_ptr<QuestionPresenter> makePresenter(KindTag<quillor::bank::QuestionKind::Matching>, const PresenterContext& context)
{
    return std::make_unique<MatchingPresenter>(context);
}

} // namespace quillor::examwindow
