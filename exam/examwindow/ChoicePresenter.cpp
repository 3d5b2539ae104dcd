/*
 * Shows a choice question as a question label with one button and one label per option, stores
 * what is ticked and marks right and wrong answers. The vectors of buttons, labels, option indexes
 * and tops run in parallel: element 0 is the hidden template or a filler, and options start at
 * position 1. buildControls must come first, as display loads its controls from those templates.
 * Saving turns positions into the bank's option indexes, and positionOf turns them back when
 * answers are shown. Scrolling, relayout and font changes all restack the options through
 * chainAnswerTops, from the question label down.
 */
#include "examwindow/ChoicePresenter.h"
#include "kit/ControlKit.h"
#include "examwindow/ExamSession.h"
#include "examwindow/QuestionFrame.h"

#include "ui/Units.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

using namespace quillor::kit;

namespace quillor::examwindow {

using platform::ui::kSystemWindowBackground;

namespace {
// These distances are in twips, the unit the tw helpers work in, not in pixels.
constexpr int kFirstAnswerGap = 170;      // below the question label
constexpr int kAnswerGap = 100;           // between answers
constexpr int kExplanationGap = 200;      // below the last answer after a relayout
constexpr int kAnswerLabelMargin = 2500;  // an answer label is this much narrower than the frame
constexpr int kTextMargin = 1860;         // question and explanation labels likewise

void stepFontOf(QWidget* w, int delta) { tw::setFontSize(w, tw::fontSize(w) + delta); }
} // namespace

ChoicePresenter::ChoicePresenter(const PresenterContext& context, const char* buttonName)
    : context_(context), buttonName_(buttonName)
{
}

ChoicePresenter::~ChoicePresenter() = default;

// Creates the templates at element 0, the explanation label and the scroll bar, all hidden until a
// question needs them.
void ChoicePresenter::buildControls()
{
    QFrame* frame = context_.questionFrame.frame();
    QAbstractButton* b = newButton(frame);
    setUpControl(b, buttonName_, 480, 0, 255, 300, {});
    buttons_.push_back(b);
    QLabel* l = makeControl<QLabel>(frame, "lblAnswers", 480, 0, 1455, 300, QStringLiteral("Answer"));
    l->setWordWrap(true);
    setBackColor(l, kSystemWindowBackground);
    labels_.push_back(l);
    explanation_ = makeControl<QLabel>(frame, "lblexplninrev", 480, 0, 12135 - kTextMargin, 300,
                                       QStringLiteral("Explanation"));
    explanation_->setWordWrap(true);
    for (QWidget* w : {static_cast<QWidget*>(b), static_cast<QWidget*>(l), static_cast<QWidget*>(explanation_)}) {
        setControlIndex(w, 0);
        w->hide();
    }
    scrollBar_ = new QScrollBar(Qt::Vertical, frame);
    scrollBar_->setObjectName(QStringLiteral("vsbQuestion"));
    // The bar ends at 11880 + 255 = 12135, the same width the explanation label is reckoned from
    // above.
    tw::setGeometry(scrollBar_, 11880, 0, 255, 4860);
    scrollBar_->setRange(0, 0);
    scrollBar_->setSingleStep(360);
    scrollBar_->setPageStep(360);
    scrollBar_->hide();
    // valueChanged fires only when the value really changes, and setValue from code fires it too,
    // so each programmed scroll also moves the controls through scrolled.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int v) { scrolled(v); });
}

// Position 0 gives the template, not null; null comes back only for a position outside the vector.
QAbstractButton* ChoicePresenter::button(int position) const
{
    return position >= 0 && position < static_cast<int>(buttons_.size()) ? buttons_[position] : nullptr;
}

QLabel* ChoicePresenter::answerLabel(int position) const
{
    return position >= 0 && position < static_cast<int>(labels_.size()) ? labels_[position] : nullptr;
}

bool ChoicePresenter::readOnly() const { return context_.session.inReviewView(); }

// The factory is passed along so that a loaded button is made by the same newButton as the
// template.
QAbstractButton* ChoicePresenter::loadButton()
{
    return loadElement(buttons_, [this](QWidget* parent) { return newButton(parent); });
}

// ---------------------------------------------------------------- Display

void ChoicePresenter::hide()
{
    clear();
    context_.questionFrame.hide();
    scrollBar_->hide();
    explanation_->hide();
}

void ChoicePresenter::clear()
{
    unloadElements(buttons_);
    unloadElements(labels_);
    context_.questionFrame.clear();
    // The one filler entry keeps position i of these vectors in line with buttons_[i] and
    // labels_[i].
    optionIndex_.assign(1, 0);
    optionTops_.assign(1, 0);
    explanationTop_.reset();
}

void ChoicePresenter::display(const quillor::bank::QuestionHeader& question, int fontSize)
{
    auto& session = context_.session;
    const bool review = readOnly();
    fontSize_ = fontSize;
    clear();
    QLabel* q = context_.questionFrame.showText(qtext(question.text), fontSize, review);
    const int frameWidth = tw::width(context_.questionFrame.frame());
    std::optional<std::vector<int>> correct;   // read once, when a saved result needs it

    for (const auto& option : quillor::bank::choiceOptions(context_.db, question.qid)) {
        // Taken before anything is loaded for this option, so the first one gets position 1.
        const int i = answerCount() + 1;
        QAbstractButton* b = loadButton();
        b->setEnabled(!review);
        b->show();
        QWidget* above = i == 1 ? static_cast<QWidget*>(q) : static_cast<QWidget*>(labels_[i - 1]);
        // Needs the final height of the label above. With that label at 1000 and 600 high, this
        // option goes to 1000 + 600 + 100 = 1700; the first option stands 170 below the question
        // instead.
        tw::setTop(b, tw::top(above) + tw::height(above) + (i == 1 ? kFirstAnswerGap : kAnswerGap));
        tw::setFontSize(b, fontSize);

        QLabel* l = loadElement(labels_);
        l->setWordWrap(true);
        l->setTextFormat(Qt::PlainText);   // "&" shows as itself
        setBackColor(l, kSystemWindowBackground);
        // A QLabel has no clicked signal, so eventFilter turns a mouse release on it into a pick.
        l->installEventFilter(this);
        l->setText(qtext(option.text));
        l->setEnabled(!review);
        l->show();
        tw::setLeft(l, tw::left(b) + tw::width(b) + 50);
        tw::setWidth(l, frameWidth - kAnswerLabelMargin);
        tw::setTop(l, tw::top(b));
        tw::setFontSize(l, fontSize);
        // Must follow the text, width and font size, which decide the height; the next option is
        // placed by that height.
        tw::autoSizeLabel(l);

        // Tops for the unscrolled view. scrolled subtracts the bar's value from them.
        optionTops_.push_back(tw::top(l));
        optionIndex_.push_back(option.index);

        if (!option.chosen) continue;
        b->setChecked(true);
        if (session.view() == ExamView::SavedResult) {
            if (!correct) correct = quillor::bank::correctOptions(context_.db, question.qid);
            const bool right = !correct->empty() && correct->front() == option.index;
            setBackColor(l, right ? kRightAnswerColor : kWrongAnswerColor);
        }
        // This colours every chosen option as wrong; review() repaints those that are marked
        // correct.
        if (session.view() == ExamView::ReviewIncorrect) setBackColor(l, kWrongAnswerColor);
    }
    // Must run before the bottom is measured, since in a read-only view contentBottom goes by the
    // explanation.
    if (review) showExplanation();
    const int bottom = contentBottom();
    if (bottom > tw::height(context_.questionFrame.frame())) {
        scrollBar_->show();
        // The maximum is the bottom edge itself, not the overflow: a bottom of 6000 in a frame
        // 4860 high gives 6000, not 1140. This lets scrollToShow bring even the last option to the
        // top.
        scrollBar_->setMaximum(platform::ui::clampTwips16(bottom));
    }
}

void ChoicePresenter::showExplanation()
{
    const auto text = quillor::bank::explanation(context_.db, context_.session.currentQuestionId());
    QLabel* e = explanation_;
    e->setText(QString());
    e->setTextFormat(Qt::PlainText);
    e->show();
    tw::setWidth(e, tw::width(context_.questionFrame.frame()) - kTextMargin);
    // Without an explanation the label stays shown but empty, so it can still be placed and
    // measured.
    e->setText(text ? QStringLiteral("Explanation\r\n") + qtext(*text) : QString());
    const int n = answerCount();
    // For a question without options the explanation hangs below the question label, and n = 0
    // makes the template button supply its left edge.
    QWidget* above = n > 0 ? static_cast<QWidget*>(labels_[n]) : static_cast<QWidget*>(context_.questionFrame.label());
    tw::setTop(e, tw::top(above) + tw::height(above) + kAnswerGap);
    tw::setLeft(e, tw::left(buttons_[n]));
    tw::setFontSize(e, fontSize_);
    tw::autoSizeLabel(e);
    explanationTop_ = tw::top(e);
}

// Uses present positions, so the result is smaller while scrolled down; relayout sets the bar to 0
// before calling it. Without options, labels_.back() is the template.
int ChoicePresenter::contentBottom() const
{
    const QWidget* last = readOnly() ? static_cast<QWidget*>(explanation_) : static_cast<QWidget*>(labels_.back());
    return tw::top(last) + tw::height(last);
}

// ---------------------------------------------------------------- Save and judge

void ChoicePresenter::save()
{
    auto& db = context_.db;
    std::vector<int> chosen;
    for (int i = 1; i <= answerCount(); ++i)
        if (buttons_[i]->isChecked()) chosen.push_back(optionIndex_[i]);
    // The choice, the attempted mark and the verdict are written within one transaction, committed
    // last.
    platform::db::Transaction t(db);
    // Called for an empty choice too, so unticking everything is stored. Such a save does not mark
    // the question attempted.
    quillor::bank::storeChoice(db, context_.session.currentQuestionId(), chosen);
    if (!chosen.empty()) context_.session.markAttempted();
    judge();
    t.commit();
}

void ChoicePresenter::judge()
{
    // Writes the flag either way, so a corrected answer also clears an earlier incorrect mark.
    quillor::bank::setIncorrect(context_.db, context_.session.currentQuestionId(), !storedChoiceIsRight());
}

// ---------------------------------------------------------------- Show Ans, Reset, review

int ChoicePresenter::positionOf(int optionIndex) const
{
    // With optionIndex_ {0, 3, 1}, index 1 gives position 2 and index 5 gives 0. Zero can mean
    // "not found" because no option stands there.
    for (int i = 1; i < static_cast<int>(optionIndex_.size()); ++i)
        if (optionIndex_[i] == optionIndex) return i;
    return 0;
}

void ChoicePresenter::scrollToShow(QWidget* box)
{
    // Acts only when the box ends below the frame. From an unscrolled view, a button at 5000 and
    // 300 high in a frame of 4860 sets the bar to 5000.
    if (tw::top(box) + tw::height(box) > tw::height(context_.questionFrame.frame())) scrollBar_->setValue(tw::top(box));
}

void ChoicePresenter::showAnswer(bool on)
{
    if (!on) {
        clearChoice();
        return;
    }
    for (int index : markedCorrectOptions()) {
        const int pos = positionOf(index);
        // Going on with 0 would colour and tick the template.
        if (pos == 0) continue;
        setBackColor(labels_[pos], kRightAnswerColor);
        buttons_[pos]->setChecked(true);
        scrollToShow(buttons_[pos]);
    }
}

void ChoicePresenter::reset() { clearChoice(); }

// Marks like showAnswer but does not scroll, so the reader's place is kept.
void ChoicePresenter::review()
{
    for (int index : markedCorrectOptions()) {
        const int pos = positionOf(index);
        if (pos == 0) continue;
        setBackColor(labels_[pos], kRightAnswerColor);
        buttons_[pos]->setChecked(true);
    }
}

void ChoicePresenter::answerLabelClicked(int position)
{
    if (position > 0 && position <= answerCount()) pickByLabel(buttons_[position]);
}

bool ChoicePresenter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // An event filter sees the release before the label does, so the enabled state is tested
        // here; display disables the labels in a read-only view.
        if (auto* l = qobject_cast<QLabel*>(watched); l && l->isEnabled()) {
            const int position = controlIndex(l);
            guarded([this, position] { answerLabelClicked(position); });
        }
    }
    // Passing the event on lets the label handle it as usual.
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- Layout, scrolling, font

void ChoicePresenter::chainAnswerTops()
{
    QLabel* q = context_.questionFrame.label();
    if (!q) return;
    for (int i = 1; i <= answerCount(); ++i) {
        QWidget* above = i == 1 ? static_cast<QWidget*>(q) : static_cast<QWidget*>(labels_[i - 1]);
        tw::setTop(buttons_[i], tw::top(above) + tw::height(above) + (i == 1 ? kFirstAnswerGap : kAnswerGap));
        tw::setTop(labels_[i], tw::top(buttons_[i]));
    }
}

void ChoicePresenter::placeExplanationBelowAnswers()
{
    const int n = answerCount();
    if (!readOnly() || n == 0) return;
    tw::setWidth(explanation_, tw::width(context_.questionFrame.frame()) - kTextMargin);
    // The width is set first because wrapping at that width decides the height.
    tw::autoSizeLabel(explanation_);
    tw::setTop(explanation_, tw::top(labels_[n]) + tw::height(labels_[n]) + kExplanationGap);
}

void ChoicePresenter::relayout()
{
    QLabel* q = context_.questionFrame.label();
    if (!q) return;
    QFrame* frame = context_.questionFrame.frame();
    // Back to the unscrolled view first, as the positions set and measured below are meant for a
    // bar at 0.
    scrollBar_->setValue(0);
    context_.questionFrame.fitLabelWidth();
    for (int i = 1; i <= answerCount(); ++i) {
        QAbstractButton* b = buttons_[i];
        tw::setLeft(b, tw::left(q) + 240);
        tw::setWidth(b, buttonWidth());
        tw::setLeft(labels_[i], tw::left(b) + tw::width(b) + 50);
        tw::setWidth(labels_[i], tw::width(frame) - kAnswerLabelMargin);
        tw::autoSizeLabel(labels_[i]);
    }
    // Only now are all the labels at their new heights.
    chainAnswerTops();
    if (readOnly() && answerCount() > 0) tw::setLeft(explanation_, tw::left(buttons_[answerCount()]));
    placeExplanationBelowAnswers();
    const int bottom = contentBottom();
    if (bottom > tw::height(frame)) {
        scrollBar_->show();
        scrollBar_->setMaximum(platform::ui::clampTwips16(bottom));
    } else {
        scrollBar_->setValue(0);
        scrollBar_->hide();
    }
}

void ChoicePresenter::scrolled(int value)
{
    QLabel* q = context_.questionFrame.label();
    if (!q) return;
    // Reckoned from the fixed labelTop, not from the present top, so repeated scrolling adds up no
    // error: labelTop 100 and value 360 give -260.
    tw::setTop(q, context_.questionFrame.labelTop() - value);
    for (int i = 1; i <= answerCount() && i < static_cast<int>(optionTops_.size()); ++i) {
        tw::setTop(buttons_[i], optionTops_[i] - value);
        tw::setTop(labels_[i], optionTops_[i] - value);
    }
    // Restacks by present heights, because optionTops_ still holds the tops from display, which a
    // relayout or font change makes stale.
    chainAnswerTops();
    if (readOnly() && explanationTop_) {
        tw::setTop(explanation_, *explanationTop_ - value);
        const int n = answerCount();
        // With options, the explanation follows the last label and this overrides the stored top,
        // which counts only when there are none.
        if (n > 0) tw::setTop(explanation_, tw::top(labels_[n]) + tw::height(labels_[n]) + kExplanationGap);
    }
}

void ChoicePresenter::changeFont(int fontSize, int delta)
{
    // Each control steps from its present size.
    (void)fontSize;
    context_.questionFrame.stepFont(delta);
    // Element 0 lies outside the loop, so the templates are stepped separately.
    stepFontOf(buttons_[0], delta);
    stepFontOf(labels_[0], delta);
    for (int i = 1; i <= answerCount(); ++i) {
        stepFontOf(buttons_[i], delta);
        stepFontOf(labels_[i], delta);
        tw::autoSizeLabel(labels_[i]);
    }
    if (readOnly()) {
        stepFontOf(explanation_, delta);
        tw::autoSizeLabel(explanation_);
    }
    // Larger text makes taller labels, so the restacking waits until each has been resized.
    chainAnswerTops();
    placeExplanationBelowAnswers();
}

void ChoicePresenter::resetScroll() { scrollBar_->setValue(0); }

} // namespace quillor::examwindow
