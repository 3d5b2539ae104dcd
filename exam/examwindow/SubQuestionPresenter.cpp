/*
 * Shows the sub-questions of a question one at a time, with four numbered buttons to move between
 * them. display() reads them all and fills in the first; a click stores the ticks, unloads the
 * answer controls and builds them again for the chosen number. current_ decides whether radio
 * buttons or check boxes are in use, so ticks must be read before it changes. Element 0 of each
 * control list is a hidden pattern and real answers start at 1, one ahead of answerIds_ and
 * answerTops_. The area above is left to the subclass.
 */
#include "examwindow/SubQuestionPresenter.h"
#include "kit/ControlKit.h"
#include "examwindow/ExamSession.h"

#include "ui/Units.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>

using namespace quillor::kit;

namespace quillor::examwindow {

using platform::ui::kSystemWindowBackground;

namespace {
constexpr std::uint32_t kCurrentButtonColor = 0x00FF00;
constexpr std::uint32_t kClearedButtonColor = 0xC0C0C0;
constexpr int kButtonLefts[] = {3960, 3960, 4680, 5400, 6120};   // element 0 sits under button 1
constexpr int kButtonTop = 240;
constexpr int kTextMargin = 2500;   // the sub-question and answer labels are this much narrower than the frame

void stepFontOf(QWidget* w, int delta) { tw::setFontSize(w, tw::fontSize(w) + delta); }
} // namespace

SubQuestionPresenter::SubQuestionPresenter(const PresenterContext& context, quillor::bank::SubQuestionSet set)
    : context_(context), set_(set)
{
}

SubQuestionPresenter::~SubQuestionPresenter() = default;

bool SubQuestionPresenter::review() const { return context_.session.inReviewView(); }

// Must run once, before any other method: the rest use the frame, the labels and element 0 of the
// lists without a check, and a second run would append to the lists.
void SubQuestionPresenter::buildArea(const AreaNames& n)
{
    otherButtonColor_ = n.otherButtonColor;
    subFrame_ = makeFrame(context_.area, n.frame, 0, 5040, 12135, n.frameHeight, platform::ui::kWhite);
    caption_ = makeControl<QLabel>(subFrame_, n.caption, 120, kButtonTop, 3600, 300,
                                   QStringLiteral("Select Question Number"));
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    // A button's index is the number of the sub-question it opens. Button 0 only fills the slot,
    // so it stays hidden and gets no click handler.
    for (int i = 0; i <= 4; ++i) {
        auto* b = makeControl<QPushButton>(subFrame_, n.numberButtons, kButtonLefts[i], kButtonTop, 615, 375,
                                           QString::number(i));
        setControlIndex(b, i);
        b->setEnabled(false);
        setBackColor(b, kClearedButtonColor);
        if (i == 0) b->hide();
        else connect(b, &QPushButton::clicked, this, [this, i] { guarded([this, i] { subQuestionClicked(i); }); });
        numberButtons_.push_back(b);
    }
    subLabel_ = makeControl<QLabel>(subFrame_, n.subLabel, 120, 720, 12135 - kTextMargin, 300);
    subLabel_->setWordWrap(true);
    subLabel_->setTextFormat(Qt::PlainText);
    setControlIndex(subLabel_, 0);
    auto* option = makeControl<QRadioButton>(subFrame_, n.option, 360, 1080, 255, 255);
    auto* check = makeControl<QCheckBox>(subFrame_, n.check, 360, 1320, 255, 255);
    auto* label = makeControl<QLabel>(subFrame_, n.answerLabel, 715, 1320, 12135 - kTextMargin, 300);
    // showSubQuestion() places these elements straight after clearAnswers(), so element 0 has to
    // survive the unloading.
    for (QWidget* w : {static_cast<QWidget*>(option), static_cast<QWidget*>(check), static_cast<QWidget*>(label)}) {
        setControlIndex(w, 0);
        w->hide();
    }
    options_.push_back(option);
    checks_.push_back(check);
    labels_.push_back(label);
    subScroll_ = makeScrollBar(subFrame_, n.scrollBar, Qt::Vertical, 11880, 120, 255, n.frameHeight - 120);
    connect(subScroll_, &QScrollBar::valueChanged, this, [this](int v) { scrolled(v); });
    subFrame_->hide();
}

// Positions count from 1 within the current kind's list; 0, a negative number or one past the last
// answer gives null.
QAbstractButton* SubQuestionPresenter::answerButton(int position) const
{
    const auto a = kindButtons();
    return position >= 1 && position < static_cast<int>(a.size()) ? a[static_cast<std::size_t>(position)] : nullptr;
}

QLabel* SubQuestionPresenter::answerLabel(int position) const
{
    return position >= 1 && position < static_cast<int>(labels_.size()) ? labels_[static_cast<std::size_t>(position)]
                                                                        : nullptr;
}

// Returns a copy of the pointers, so a list taken before answers are loaded or unloaded no longer
// fits afterwards. Every kind but OneAnswer, Other included, gets the check boxes.
std::vector<QAbstractButton*> SubQuestionPresenter::kindButtons() const
{
    if (current_.kind == quillor::bank::SubQuestionKind::OneAnswer) return {options_.begin(), options_.end()};
    return {checks_.begin(), checks_.end()};
}

QAbstractButton* SubQuestionPresenter::loadKindButton()
{
    if (current_.kind == quillor::bank::SubQuestionKind::OneAnswer) return loadElement(options_);
    return loadElement(checks_);
}

// ---------------------------------------------------------------- Display

void SubQuestionPresenter::hide()
{
    clear();
    hideUpperArea();
    subFrame_->hide();
    subScroll_->hide();
}

void SubQuestionPresenter::clear()
{
    for (QPushButton* b : numberButtons_) {
        b->setEnabled(false);
        setBackColor(b, kClearedButtonColor);
    }
    clearAnswers();
    clearUpperArea();
}

// Ticks are dropped without being stored; a caller that wants them calls save() first.
void SubQuestionPresenter::clearAnswers()
{
    unloadElements(options_);
    unloadElements(checks_);
    unloadElements(labels_);
    answerIds_.clear();
    answerTops_.clear();
}

void SubQuestionPresenter::display(const quillor::bank::QuestionHeader& question, int fontSize)
{
    qid_ = question.qid;
    fontSize_ = fontSize;
    // Comes before showUpperArea(), because a subclass's clearUpperArea() may empty what that call
    // loads, as with the simlet console.
    clear();
    subs_ = quillor::bank::subQuestions(context_.db, set_, qid_);
    const auto master = quillor::bank::subQuestionMaster(context_.db, set_, qid_);
    // A count of 0 makes colourButtons() leave the colours as they are.
    subQuestionCount_ = master ? master->subQuestionCount : 0;
    showUpperArea(question, fontSize, review());

    const int enabled = std::min(enabledButtons(subs_), 4);
    for (int n = 1; n <= enabled; ++n) {
        numberButtons_[static_cast<std::size_t>(n)]->setEnabled(true);
        setBackColor(numberButtons_[static_cast<std::size_t>(n)], n == 1 ? kCurrentButtonColor : otherButtonColor_);
    }
    // With no sub-questions the text is empty, and save() writes nothing because subs_ is empty.
    current_ = subs_.empty() ? quillor::bank::SubQuestion{} : subs_.front();
    subScroll_->setValue(0);
    subScroll_->hide();
    showSubQuestion(current_);
    subFrame_->show();
    subFrame_->raise();
    disableForReview();
}

void SubQuestionPresenter::showSubQuestion(const quillor::bank::SubQuestion& sub)
{
    current_ = sub;
    subLabel_->setText(qtext(sub.text));
    // The text starts 100 below the number buttons: 240 + 375 + 100 = 715.
    tw::setTop(subLabel_, kButtonTop + 375 + 100);
    tw::setLeft(subLabel_, tw::left(caption_));
    tw::setWidth(subLabel_, tw::width(subFrame_) - kTextMargin);
    tw::setFontSize(subLabel_, fontSize_);
    tw::autoSizeLabel(subLabel_);
    subLabel_->setEnabled(!review());
    subLabel_->show();
    // The top at scroll position 0, from which scrolled() subtracts the bar's value. Callers
    // therefore reset the bar before they come here.
    subLabelTop_ = tw::top(subLabel_);
    tw::setTop(labels_[0], tw::top(subLabel_) + tw::height(subLabel_) + 100);
    tw::setTop(options_[0], tw::top(labels_[0]));
    tw::setTop(checks_[0], tw::top(labels_[0]));
    listAnswers();
}

void SubQuestionPresenter::listAnswers()
{
    const bool isReview = review();
    const bool choice = current_.kind != quillor::bank::SubQuestionKind::Other;
    // Filled in review only; of correct ids 7 and 4, in whatever order, it ends as 4.
    std::optional<int> lowestCorrect;
    const auto answers = quillor::bank::subAnswers(context_.db, set_, qid_, current_.subQid);
    if (isReview)
        for (const auto& a : answers)
            if (a.correct && (!lowestCorrect || a.ansId < *lowestCorrect)) lowestCorrect = a.ansId;
    for (const auto& a : answers) {
        if (!choice) continue;
        QAbstractButton* b = loadKindButton();
        QLabel* l = loadElement(labels_);
        answerIds_.push_back(a.ansId);
        b->setChecked(false);
        // An "&" of an answer text marks the label's access key.
        l->setTextFormat(Qt::PlainText);
        l->setText(qtext(a.text));
        l->setWordWrap(true);
        setBackColor(l, kSystemWindowBackground);
        tw::setFontSize(b, fontSize_);
        tw::setFontSize(l, fontSize_);
        b->show();
        l->show();
        // If 4 and 7 are both correct and chosen, 7 is painted wrong here; markCorrect() below
        // paints it right again unless the kind is OneAnswer.
        if (a.chosen) {
            b->setChecked(true);
            if (isReview && lowestCorrect)
                setBackColor(l, *lowestCorrect == a.ansId ? kRightAnswerColor : kWrongAnswerColor);
        }
    }
    placeAnswers();
    afterAnswers(isReview);
    // Comes last because it sets the final ticks: they move to the correct answers, and a wrong
    // choice is then known only by its label colour. False keeps the page at the top.
    if (isReview) markCorrect(false);
}

// Lays the answers out below the hidden labels_[0], which scrolling does not move. With that label
// at 1000 the first answer stands at 1100; if it is 300 high, the next stands at 1600. With the
// caption at 120, buttons go to 360 and their labels to 715.
void SubQuestionPresenter::placeAnswers()
{
    const auto buttons = kindButtons();
    answerTops_.clear();
    int top = tw::top(labels_[0]) + 100;
    for (std::size_t i = 1; i < labels_.size(); ++i) {
        QLabel* l = labels_[i];
        QAbstractButton* b = i < buttons.size() ? buttons[i] : nullptr;
        const int left = tw::left(caption_) + 240;
        if (b) {
            tw::setLeft(b, left);
            tw::setWidth(b, 255);
            tw::setTop(b, top);
        }
        tw::setLeft(l, left + 255 + 100);
        tw::setWidth(l, tw::width(subFrame_) - kTextMargin);
        tw::setTop(l, top);
        tw::autoSizeLabel(l);
        answerTops_.push_back(top);
        top = top + tw::height(l) + 200;
    }
    // answerTops_ must be complete by now, since this call can reset the bar and so run
    // scrolled().
    updateScrollBar(lastAnswerBottom());
}

int SubQuestionPresenter::lastAnswerBottom() const
{
    // Element 0 is still there when no answers are loaded, so back() is valid and gives the bottom
    // of the hidden label.
    const QLabel* last = labels_.back();
    return tw::top(last) + tw::height(last);
}

// Content that ends exactly at the frame's height counts as fitting. The bar then returns to 0,
// which moves back anything that was scrolled.
void SubQuestionPresenter::updateScrollBar(int contentBottom)
{
    if (contentBottom > tw::height(subFrame_)) {
        subScroll_->setMaximum(std::min(contentBottom, 32767));
        subScroll_->show();
        subScroll_->raise();
    } else {
        subScroll_->setValue(0);
        subScroll_->hide();
    }
}

// Places everything from its top at scroll position 0 and not by the distance moved, so repeated
// scrolling adds no drift. At value 200 the caption goes from 240 to 40, and an answer at 1100
// goes to 900.
void SubQuestionPresenter::scrolled(int value)
{
    tw::setTop(caption_, kButtonTop - value);
    for (std::size_t i = 0; i < numberButtons_.size(); ++i) tw::setTop(numberButtons_[i], kButtonTop - value);
    tw::setTop(subLabel_, subLabelTop_ - value);
    const auto buttons = kindButtons();
    for (std::size_t i = 1; i < labels_.size(); ++i) {
        // labels_ may be only one longer than answerTops_, or this reads past the end; the bar
        // must not move while answers are half loaded.
        const int top = answerTops_[i - 1] - value;
        tw::setTop(labels_[i], top);
        if (i < buttons.size()) tw::setTop(buttons[i], top);
    }
    afterAnswers(review());
}

// With a count of 3, number 2 gives button 2 the current colour and buttons 1 and 3 the other one.
// A count outside 1 to 4, or a number beyond the count, changes nothing.
void SubQuestionPresenter::colourButtons(int number)
{
    const int n = subQuestionCount_;
    if (n < 1 || n > 4 || number < 1 || number > n) return;
    for (int i = 1; i <= n; ++i)
        setBackColor(numberButtons_[static_cast<std::size_t>(i)], i == number ? kCurrentButtonColor : otherButtonColor_);
}

// Works only on controls that exist, so it has to run again each time answers have been loaded.
void SubQuestionPresenter::disableForReview()
{
    if (!review()) return;
    subLabel_->setEnabled(false);
    for (auto* b : kindButtons()) b->setEnabled(false);
    for (auto* l : labels_) l->setEnabled(false);
}

void SubQuestionPresenter::subQuestionClicked(int number)
{
    // Show Ans goes off; what it ticked is stored as the answer below.
    if (context_.host.showAnswerOn()) context_.host.setShowAnswerOn(false);
    subScroll_->setValue(0);
    // Reads the ticks and current_ of the sub-question being left, so it must come before
    // clearAnswers() and before current_ changes. A review stores nothing.
    if (!review()) save();
    clearAnswers();
    // Looks for the sub-question's own number, not its place in the list; if none has it, the
    // current one is shown again.
    for (const auto& sub : subs_) {
        if (sub.subQid != number) continue;
        current_ = sub;
        break;
    }
    showSubQuestion(current_);
    colourButtons(number);
    disableForReview();
}

// ---------------------------------------------------------------- Answers

std::vector<int> SubQuestionPresenter::tickedAnswers()
{
    std::vector<int> out;
    const auto buttons = kindButtons();
    // The button at i has its id at i - 1: with ids {11, 12, 13}, ticks on buttons 1 and 3 give
    // {11, 13}.
    for (std::size_t i = 1; i < buttons.size() && i - 1 < answerIds_.size(); ++i)
        if (buttons[i]->isChecked()) out.push_back(answerIds_[i - 1]);
    if (current_.kind == quillor::bank::SubQuestionKind::OneAnswer && out.size() > 1) out.resize(1);
    return out;
}

// A sub-question with nothing ticked is still saved, with an empty list.
void SubQuestionPresenter::save()
{
    if (qid_ == 0 || subs_.empty()) return;
    quillor::bank::saveSubAnswer(context_.db, set_, qid_, current_, tickedAnswers());
}

// Works from the stored answers, so the ticks on screen must have been saved first.
void SubQuestionPresenter::judge()
{
    if (qid_ != 0) quillor::bank::judgeSubQuestions(context_.db, set_, qid_);
}

void SubQuestionPresenter::reset()
{
    const auto buttons = kindButtons();
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        if (!buttons[i]->isChecked()) continue;
        setOption(buttons[i], false);
        if (i < labels_.size()) setBackColor(labels_[i], kSystemWindowBackground);
    }
    // Only the stored answer of the sub-question on screen goes; showAnswer(false) clears those of
    // the whole question.
    quillor::bank::clearSubAnswer(context_.db, set_, qid_, current_.subQid);
}

void SubQuestionPresenter::markCorrect(bool scroll)
{
    if (current_.kind == quillor::bank::SubQuestionKind::Other) return;
    const auto answers = quillor::bank::subAnswers(context_.db, set_, qid_, current_.subQid);
    const auto buttons = kindButtons();
    // Answer k - 1 of this new query is taken to belong to button k, so subAnswers() must give the
    // same order here as it gave listAnswers().
    for (std::size_t k = 1; k <= answers.size() && k < buttons.size(); ++k) {
        const bool right = answers[k - 1].correct;
        if (current_.kind == quillor::bank::SubQuestionKind::OneAnswer) {
            if (!right) continue;
            buttons[k]->setChecked(true);
            setBackColor(labels_[k], kRightAnswerColor);
            // An answer that ends below the frame scrolls the list up: with options_[0] at 1115
            // the bar goes to 965, and the first answer moves from 1215 to 250.
            if (scroll && tw::top(buttons[k]) + tw::height(buttons[k]) > tw::height(subFrame_))
                subScroll_->setValue(std::max(0, tw::top(options_[0]) - 150));
            return;
        }
        // Also takes the tick off a wrong answer, so the ticks end up as exactly the correct set.
        buttons[k]->setChecked(right);
        if (right) setBackColor(labels_[k], kRightAnswerColor);
    }
}

// Switching off does not bring earlier ticks back: it unticks the sub-question on screen and
// clears the stored answers of all the question's sub-questions.
void SubQuestionPresenter::showAnswer(bool on)
{
    if (on) {
        markCorrect(true);
        return;
    }
    const auto buttons = kindButtons();
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        setOption(buttons[i], false);
        if (i < labels_.size()) setBackColor(labels_[i], kSystemWindowBackground);
    }
    quillor::bank::clearAllSubAnswers(context_.db, set_, qid_);
}

// ---------------------------------------------------------------- Layout

void SubQuestionPresenter::resetScroll() { subScroll_->setValue(0); }

void SubQuestionPresenter::relayout()
{
    // The tops read and stored below must be those at scroll position 0.
    subScroll_->setValue(0);
    relayoutUpperArea();
    tw::setWidth(subLabel_, tw::width(subFrame_) - kTextMargin);
    // A new width or font wraps the text differently, and everything below moves with its height.
    tw::autoSizeLabel(subLabel_);
    subLabelTop_ = tw::top(subLabel_);
    tw::setTop(labels_[0], tw::top(subLabel_) + tw::height(subLabel_) + 100);
    if (current_.kind != quillor::bank::SubQuestionKind::Other) placeAnswers();
    afterAnswers(review());
}

// Controls on screen change by delta from their own size, while fontSize_ is kept for the answers
// that listAnswers() loads later. relayout() comes last because the text heights have changed.
void SubQuestionPresenter::changeFont(int fontSize, int delta)
{
    fontSize_ = fontSize;
    stepUpperFont(delta);
    stepFontOf(caption_, delta);
    stepFontOf(subLabel_, delta);
    for (auto* b : numberButtons_) stepFontOf(b, delta);
    const auto buttons = kindButtons();
    for (std::size_t i = 1; i < buttons.size(); ++i) stepFontOf(buttons[i], delta);
    for (std::size_t i = 1; i < labels_.size(); ++i) stepFontOf(labels_[i], delta);
    relayout();
}

} // namespace quillor::examwindow
