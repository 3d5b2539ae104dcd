/*
 * Shows a text whose blanks are slots, fills the slots from dragged options and stores the choice
 * made for each slot. display rebuilds everything from the cleared state: slots first, then the
 * text laid around them, then the options, then the stored selections. A slot's caption says
 * whether it is filled, and slotTags_ holds the option number behind it, index for index with
 * slots_. save turns both back into stored selections. Scrolling and relayout work from the tops
 * and places recorded by display, so these must be recorded after the controls are in place.
 */
#include "examwindow/DragBlanksPresenter.h"
#include "bank/QuestionKind.h"
#include "kit/ControlKit.h"
#include "examwindow/DragLabels.h"
#include "examwindow/ExamSession.h"
#include "examwindow/OptionOrder.h"

#include "bank/InteractiveQueries.h"

#include "ui/Units.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>

using namespace quillor::kit;

namespace quillor::examwindow {

namespace {
constexpr std::uint32_t kSlotColor = 0xFFC0C0;
constexpr std::uint32_t kOptionColor = 0xFFC0FF;
constexpr int kMinFilledWidth = 900;
constexpr int kOptionWidth = 570;
constexpr int kShortOptionWidth = 900;
constexpr int kWideOption = 5000;
constexpr int kLineWrapsAt = 9000;
constexpr int kWrapMargin = 1860;
// Doubles as the mark of an empty slot: save and relayout compare captions with it, so every place
// that empties a slot must write exactly this text.
const QString kPlaceHolder = QStringLiteral("PlaceHolder");
// A dragged label carries its kind's code, so it drops only on its own kind's targets.
const QString kKind = QString::fromLatin1(quillor::bank::kindEntry(quillor::bank::QuestionKind::DragBlanks).code);

QFont arial(double points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    return f;
}

// The width of the text in twips, with 6 pixels added so that it does not touch the border.
int textWidth(const QLabel* l) { return platform::ui::pxToTwips(QFontMetrics(l->font()).horizontalAdvance(l->text()) + 6); }

void fitAtLeast(QLabel* l, int minimum) { tw::setWidth(l, std::max(minimum, textWidth(l))); }

void boxed(QLabel* l, std::uint32_t color)
{
    l->setFrameShape(QFrame::Box);
    // Plain text keeps Qt from reading an option that contains angle brackets as markup.
    l->setTextFormat(Qt::PlainText);
    setBackColor(l, color);
}

} // namespace

DragBlanksPresenter::DragBlanksPresenter(const PresenterContext& context) : context_(context)
{
    frame_ = makeFrame(context.area, "FramDragTyp", 120, 2160, 11325, 2175, platform::ui::kWhite);
    QLabel* line = makeControl<QLabel>(frame_, "lblqusDrag", 840, 360, 60, 240);
    line->setFont(arial(9.75));
    line->setTextFormat(Qt::PlainText);
    setControlIndex(line, 0);
    lines_.push_back(line);
    auto* slot = new DropTargetLabel(frame_);
    setUpControl(slot, "lblsetanswer", 4440, 480, 1080, 300, {});
    slot->setFont(arial(9.75));
    boxed(slot, kSlotColor);
    setControlIndex(slot, 0);
    slots_.push_back(slot);
    slotTags_.push_back(0);
    scroll_ = makeVerticalScrollBar(frame_, "VScdragdrop", 11040, 0, 255, 2175);
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int v) { scrolled(v); });

    optionsFrame_ = makeFrame(context.area, "Fraselectans", 120, 4440, 11295, 2415, platform::ui::kWhite);
    for (int i = 0; i < kOptionLabels; ++i) {
        auto* o = new DragSourceLabel(optionsFrame_);
        setUpControl(o, "lblselectans", 0, 0, kOptionWidth, 285, QStringLiteral("Select"));
        o->setFont(arial(9));
        o->setDragKind(kKind);
        boxed(o, kOptionColor);
        o->setCursor(Qt::OpenHandCursor);
        // The index a drag carries; dropOnSlot uses it to find the option's text and tag.
        setControlIndex(o, i);
        options_[static_cast<std::size_t>(i)] = o;
    }
    note2_ = makeControl<QLabel>(optionsFrame_, "lblnote2", 1080, 1800, 8205, 255);
    note1_ = makeControl<QLabel>(optionsFrame_, "lblnote1", 1095, 2040, 8205, 255);
    for (QLabel* n : {note1_, note2_}) n->setFont(arial(9.75));
    homeOptions();
    // Comes last because hide calls clear, which touches the lines, slots, options and notes, and
    // then sets the scroll bar; all of them must exist by now.
    hide();
}

QLabel* DragBlanksPresenter::slot(int i) const { return slots_.at(static_cast<std::size_t>(i)); }
QLabel* DragBlanksPresenter::option(int i) const { return options_.at(static_cast<std::size_t>(i)); }

void DragBlanksPresenter::hide()
{
    // Clearing first empties layout_, so the scroll bar's return to 0 below finds no tops to
    // apply.
    clear();
    frame_->hide();
    optionsFrame_->hide();
    note1_->hide();
    note2_->hide();
    scroll_->setValue(0);
    scroll_->hide();
}

// Puts the labels in a grid of three columns and four rows, filled row by row. Label 4 gets column
// 4 % 3 = 1 and row 4 / 3 = 1, so left 5160 and top 600. clear calls this again because offer may
// have moved labels.
void DragBlanksPresenter::homeOptions()
{
    static constexpr int kLefts[] = {1440, 5160, 8280};
    static constexpr int kTops[] = {240, 600, 960, 1320};
    for (int i = 0; i < kOptionLabels; ++i) {
        tw::setLeft(options_[static_cast<std::size_t>(i)], kLefts[i % 3]);
        tw::setTop(options_[static_cast<std::size_t>(i)], kTops[i / 3]);
    }
}

// ---------------------------------------------------------------- Display

void DragBlanksPresenter::display(const quillor::bank::QuestionHeader& question, int)
{
    clear();
    frame_->show();
    frame_->raise();
    optionsFrame_->show();
    optionsFrame_->raise();
    note1_->setText(QStringLiteral("Note1: Please Drag and Drop the above items to appropriate places "));
    note2_->setText(QStringLiteral("Note2 : Use Vertical Scrollbar to scroll up and down  as required "));
    note1_->show();
    note2_->show();

    const QString text = qtext(question.text);
    blanks_ = blankCount(text);
    // Slot 0 already exists, so three blanks add two slots. Each new slot gets a tag, which keeps
    // slotTags_ as long as slots_.
    for (int i = 1; i < blanks_; ++i) {
        auto* s = loadElement(slots_);
        boxed(s, kSlotColor);
        s->setDragKind(kKind);
        slotTags_.push_back(0);
    }
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        DropTargetLabel* s = slots_[static_cast<std::size_t>(i)];
        s->setDragKind(kKind);
        // The handlers capture the slot's index, not the label, and are set on every display
        // because the slots after the first are new each time.
        s->onOver = [this, i](int option, DropTargetLabel::Over state, int, int) {
            if (state == DropTargetLabel::Over::Enter) optionEntersSlot(i, option);
            else if (state == DropTargetLabel::Over::Leave) optionLeavesSlot(i);
        };
        s->onDrop = [this, i](int option) { dropOnSlot(i, option); };
    }
    layout_ = layBlankText(
        text, lines_,
        [this](int k) -> QWidget* {
            // Called back for blank k while the text is laid out. The slot must have its caption
            // and width before it is returned, since the text is placed around it; at() throws if
            // the layout asks for more slots than blankCount found.
            QLabel* s = slots_.at(static_cast<std::size_t>(k));
            s->setText(kPlaceHolder);
            fitAtLeast(s, 0);
            setBackColor(s, kSlotColor);
            // With the frame at its built width of 11325 twips, the wrap limit passed below is
            // 11325 - 1860 = 9465.
            return s;
        },
        kLineWrapsAt, tw::width(frame_) - kWrapMargin);

    offerOptions(question.qid);
    // Follows offerOptions because a saved result also disables the option labels. Places are kept
    // only after this, when widths and positions are settled.
    restore(question.qid);
    for (QLabel* l : lines_) places_.keep(l);
    for (int i = 0; i < blanks_; ++i) places_.keep(slots_[static_cast<std::size_t>(i)]);
    for (QLabel* o : options_) places_.keep(o);
}

// Shows the question's offered rows in the order that optionOrder returns, storing any places it
// hands to the callback. Order numbers are matched back to rows by number, so {3, 1} offers row 3
// first, then row 1. A question without offered rows shows no option and writes nothing.
void DragBlanksPresenter::offerOptions(int qid)
{
    auto& db = context_.db;
    std::vector<quillor::bank::BlankRow> optionRows;
    for (auto& r : quillor::bank::blankRows(db, qid))
        if (r.offered) optionRows.push_back(std::move(r));
    if (optionRows.empty()) return;
    std::vector<OptionRow> places;
    for (const auto& r : optionRows) places.push_back({r.number, r.storedPlace});
    // Keeps the places written by the callback together in one transaction, committed once the
    // order is complete.
    platform::db::JoinedTransaction t(db);
    const auto order = optionOrder(places, [&](int place, int number) { quillor::bank::storeBlankOrder(db, qid, place, number); });
    t.commit();
    int next = 0;
    for (int number : order)
        for (const auto& r : optionRows)
            if (r.number == number) {
                offer(r.text, r.number, next);
                break;
            }
}

bool DragBlanksPresenter::isOptionShown(const QString& text) const
{
    // isHidden tests the label's own state, so a shown label counts even while a parent is not
    // visible. Trimming removes the two spaces that offer puts on each side.
    return std::any_of(options_.begin(), options_.end(),
                       [&](const QLabel* o) { return !o->isHidden() && o->text().trimmed() == text; });
}

// Fills label number next and advances it. A text already shown, or one beyond the twelfth label,
// is skipped without using up a label.
void DragBlanksPresenter::offer(const std::string& text, int number, int& next)
{
    const QString t = qtext(text);
    if (isOptionShown(t) || next >= kOptionLabels) return;
    DragSourceLabel* o = options_[static_cast<std::size_t>(next)];
    o->show();
    o->setText(QStringLiteral("  ") + t + QStringLiteral("  "));
    fitAtLeast(o, kShortOptionWidth);
    // A wide option would run into the column to its right, so the next label moves under it. If
    // label 0 at left 1440, top 240 is wide, label 1 goes to left 1440, top 590.
    if (tw::width(o) >= kWideOption && next + 1 < kOptionLabels) {
        QLabel* below = options_[static_cast<std::size_t>(next + 1)];
        tw::setTop(below, tw::top(o) + 350);
        tw::setLeft(below, tw::left(o));
    }
    optionTags_[static_cast<std::size_t>(next)] = number;
    ++next;
}

// Puts stored selections back into the slots. Blank numbers count from 1 and slots from 0: row 3
// with selection 5 writes the text of row 5 into slot 2 and sets its tag to 5. A selection of 0
// means an empty blank; a selection with no matching row, or a number outside the slots, is
// skipped.
void DragBlanksPresenter::restore(int qid)
{
    const auto rows = quillor::bank::blankRows(context_.db, qid);
    std::vector<const quillor::bank::BlankRow*> chosen;
    for (const auto& r : rows)
        if (r.selection != 0) chosen.push_back(&r);
    std::stable_sort(chosen.begin(), chosen.end(), [](auto* a, auto* b) { return a->number < b->number; });
    for (const auto* r : chosen) {
        auto option = std::find_if(rows.begin(), rows.end(), [&](const auto& o) { return o.number == r->selection; });
        const int i = r->number - 1;
        if (option == rows.end() || i < 0 || i >= blanks_) continue;
        QLabel* s = slots_[static_cast<std::size_t>(i)];
        s->setText(qtext(option->text));
        fitAtLeast(s, kMinFilledWidth);
        slotTags_[static_cast<std::size_t>(i)] = r->selection;
    }
    // A saved result is read-only: disabled options start no drag, and disabled slots refuse a
    // drop.
    if (context_.session.view() == ExamView::SavedResult) {
        for (QWidget* w : {static_cast<QWidget*>(note1_), static_cast<QWidget*>(note2_)}) w->setEnabled(false);
        for (QLabel* l : lines_) l->setEnabled(false);
        for (QLabel* s : slots_) s->setEnabled(false);
        for (QLabel* o : options_) o->setEnabled(false);
    }
    for (QLabel* l : lines_) showScrollBarFor(scroll_, tw::top(l) + tw::height(l), tw::height(frame_));
}

// ---------------------------------------------------------------- Drag and drop

void DragBlanksPresenter::optionEntersSlot(int slot, int option)
{
    if (slot < 0 || slot >= static_cast<int>(slots_.size()) || option < 0 || option >= kOptionLabels) return;
    // The slot borrows the option's colour as a sign that it can take it; optionLeavesSlot and
    // dropOnSlot put the slot colour back.
    setBackColor(slots_[static_cast<std::size_t>(slot)], backColor(options_[static_cast<std::size_t>(option)]));
}

void DragBlanksPresenter::optionLeavesSlot(int slot)
{
    if (slot >= 0 && slot < static_cast<int>(slots_.size())) setBackColor(slots_[static_cast<std::size_t>(slot)], kSlotColor);
}

// Copies the option's text and number into the slot, replacing what was there; the option itself
// stays available for other slots. An option index out of range changes no text, but the highlight
// is still removed.
void DragBlanksPresenter::dropOnSlot(int slot, int option)
{
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return;
    QLabel* s = slots_[static_cast<std::size_t>(slot)];
    if (!s->isEnabled()) return;
    if (option >= 0 && option < kOptionLabels) {
        s->setText(options_[static_cast<std::size_t>(option)]->text().trimmed());
        slotTags_[static_cast<std::size_t>(slot)] = optionTags_[static_cast<std::size_t>(option)];
    }
    setBackColor(s, kSlotColor);
    fitAtLeast(s, kMinFilledWidth);
}

// ---------------------------------------------------------------- Save

void DragBlanksPresenter::save()
{
    auto& db = context_.db;
    const int qid = context_.session.currentQuestionId();
    platform::db::JoinedTransaction t(db);
    // Drops the stored option orders for all questions, not just this one, so the next display has
    // to settle an order again.
    quillor::bank::clearAllBlankOrders(db);
    std::vector<quillor::bank::BlankRow> optionRows;
    for (auto& r : quillor::bank::blankRows(db, qid))
        if (r.offered) optionRows.push_back(std::move(r));
    for (int i = 0; i < blanks_; ++i) {
        const QString caption = slots_[static_cast<std::size_t>(i)]->text();
        if (caption == kPlaceHolder) {
            // Stores 0 whatever the tag says, because emptySlots changes captions without touching
            // slotTags_.
            quillor::bank::storeBlankSelection(db, qid, i + 1, 0);
            continue;
        }
        // When the caption equals the text of the offered row at the slot's own position, that
        // row's number wins over the tag. For slot 1 showing the text of the second offered row,
        // numbered 2, the stored selection is 2. Any other caption falls back to the tag set by a
        // drop or by restore.
        const bool ownText = i < static_cast<int>(optionRows.size()) && qtext(optionRows[static_cast<std::size_t>(i)].text) == caption;
        const int selection = ownText ? optionRows[static_cast<std::size_t>(i)].number : slotTags_[static_cast<std::size_t>(i)];
        quillor::bank::storeBlankSelection(db, qid, i + 1, selection);
        // Reached only for a filled slot, so a question left with all slots empty is not marked by
        // this save.
        context_.session.markAttempted();
    }
    t.commit();
}

// ---------------------------------------------------------------- Clear, Reset, Show Ans

void DragBlanksPresenter::clear()
{
    // Leaves one line and one slot, the templates, and resets by hand whatever display or restore
    // may have changed on them, including the disabled state of a saved result.
    clearBlankText(lines_);
    unloadElements(slots_);
    slotTags_.assign(1, 0);
    QLabel* first = slots_[0];
    first->setText(QString());
    first->setEnabled(true);
    tw::setWidth(first, kMinFilledWidth);
    first->hide();
    lines_[0]->setEnabled(true);
    for (std::size_t i = 0; i < options_.size(); ++i) {
        // Hiding matters beyond looks: isOptionShown ignores hidden labels, so old texts cannot
        // suppress the next question's options.
        options_[i]->hide();
        options_[i]->setText(QString());
        options_[i]->setEnabled(true);
        tw::setWidth(options_[i], kOptionWidth);
        optionTags_[i] = 0;
    }
    note1_->setEnabled(true);
    note2_->setEnabled(true);
    homeOptions();
    layout_ = {};
    places_.clear();
    blanks_ = 0;
}

void DragBlanksPresenter::emptySlots()
{
    for (int i = 0; i < blanks_; ++i) {
        slots_[static_cast<std::size_t>(i)]->setText(kPlaceHolder);
        fitAtLeast(slots_[static_cast<std::size_t>(i)], 0);
        setBackColor(slots_[static_cast<std::size_t>(i)], kSlotColor);
    }
}

void DragBlanksPresenter::reset() { emptySlots(); }

void DragBlanksPresenter::showAnswer(bool on)
{
    if (!on) return emptySlots();
    int i = 0;
    // Takes the rows with a right option in the order read and gives their own texts to slots 0,
    // 1, 2 and so on; rows without one do not use up a slot. Tags keep their values.
    for (const auto& r : quillor::bank::blankRows(context_.db, context_.session.currentQuestionId())) {
        if (r.rightOption == 0) continue;
        if (i >= blanks_) break;
        QLabel* s = slots_[static_cast<std::size_t>(i++)];
        s->setText(qtext(r.text));
        setBackColor(s, kRightAnswerColor);
        fitAtLeast(s, kMinFilledWidth);
    }
}

// ---------------------------------------------------------------- Scrolling

void DragBlanksPresenter::resetScroll() { scroll_->setValue(0); }

void DragBlanksPresenter::relayout()
{
    places_.restore();
    for (int i = 0; i < blanks_; ++i) {
        QLabel* s = slots_[static_cast<std::size_t>(i)];
        // Slot texts may have changed since the places were kept, so widths are worked out anew
        // from the present captions.
        fitAtLeast(s, s->text() == kPlaceHolder ? 0 : kMinFilledWidth);
    }
    scroll_->setValue(0);
}

void DragBlanksPresenter::scrolled(int value)
{
    // Works from the recorded tops, not the present ones, so repeated scrolling adds up no error:
    // a top of 1200 is 840 at value 360 and 1200 again at 0. The size checks cover the cleared
    // state, when layout_ is empty.
    for (std::size_t i = 0; i < layout_.lineTops.size() && i < lines_.size(); ++i) tw::setTop(lines_[i], layout_.lineTops[i] - value);
    for (std::size_t i = 0; i < layout_.blankTops.size() && i < slots_.size(); ++i) tw::setTop(slots_[i], layout_.blankTops[i] - value);
}

std::unique_ptr<QuestionPresenter> makePresenter(KindTag<quillor::bank::QuestionKind::DragBlanks>, const PresenterContext& context)
{
    return std::make_unique<DragBlanksPresenter>(context);
}

} // namespace quillor::examwindow
