/*
 * Shows a scenario above a set of sub-questions: an introduction, the scenario text and an
 * optional picture in a frame that can scroll. The sub-questions themselves are handled by the
 * base class, which this class reaches through overrides. showUpperArea reads the master row and,
 * in a review, the explanation, which waits in explanationText_ until afterAnswers puts it below
 * the answers. placeScenario stacks the labels and sets the scroll bars; scenarioScrolled repeats
 * that stacking from the bars' values, so the two must keep the same gaps.
 */
#include "examwindow/TestletPresenter.h"
#include "kit/ControlKit.h"

#include "ui/Units.h"

#include <QFrame>
#include <QLabel>
#include <QScrollBar>

using namespace quillor::kit;

namespace quillor::examwindow {

namespace {
// Width kept free beside the scenario texts for the vertical bar: they start at 120 and are 12135
// - 1000 = 11135 wide, so they end at 11255, left of the bar at 11880.
constexpr int kScenarioMargin = 1000;
constexpr int kTextMargin = 2500;
} // namespace

TestletPresenter::TestletPresenter(const PresenterContext& context)
    : SubQuestionPresenter(context, quillor::bank::SubQuestionSet::Testlet)
{
    scenarioFrame_ = makeFrame(context.area, "frascnario", 0, 2160, 12135, 2780, platform::ui::kSystemWindowBackground);
    intro_ = makeControl<QLabel>(scenarioFrame_, "lblscqu", 120, 240, 12135 - kScenarioMargin, 300);
    QFont italic = intro_->font();
    italic.setItalic(true);
    intro_->setFont(italic);
    scenario_ = makeControl<QLabel>(scenarioFrame_, "lblscqu1", 120, 960, 12135 - kScenarioMargin, 300);
    setBackColor(scenario_, platform::ui::kWhite);
    picture_ = makeControl<QLabel>(scenarioFrame_, "picscqus", 720, 840, 4695, 1095);
    for (QLabel* l : {intro_, scenario_}) {
        l->setWordWrap(true);
        l->setTextFormat(Qt::PlainText);
        setControlIndex(l, 0);
    }
    picture_->hide();
    vScroll_ = makeScrollBar(scenarioFrame_, "VScTestletQus", Qt::Vertical, 11880, 0, 255, 2775);
    hScroll_ = makeScrollBar(scenarioFrame_, "HScTestletQus", Qt::Horizontal, 0, 2520, 11895, 255);
    for (QScrollBar* s : {vScroll_, hScroll_})
        connect(s, &QScrollBar::valueChanged, this, [this] { scenarioScrolled(); });
    scenarioFrame_->hide();

    buildArea({"fratestletqus", "txttestletqus", "cmdscqus", "lbltestletsubqus", "optansoptn", "chkansoptn",
               "lbltestltans", "VSctestletsubqus", 2055, platform::ui::kSystemWindowBackground});
    // The label is a child of subFrame_, which is null until buildArea has run.
    explanation_ = makeControl<QLabel>(subFrame_, "lbltestletexpln", 2160, 1560, 12135 - kTextMargin, 375);
    explanation_->setWordWrap(true);
    explanation_->setTextFormat(Qt::PlainText);
    explanation_->hide();
}

QString TestletPresenter::introduction(int count, bool review)
{
    QString text = QStringLiteral("This kind of task involves a scenario based testlet. It consists of the description "
                                  "of the scenario and questions based on the scenario. It contains ") +
                   QString::number(count) + QStringLiteral(" questions that relate to the scenario below\r\n");
    if (review) text += QStringLiteral("Explanation for this question is given below the answer options\r\n");
    return text;
}

int TestletPresenter::enabledButtons(const std::vector<quillor::bank::SubQuestion>&) const { return subQuestionCount_; }

void TestletPresenter::showUpperArea(const quillor::bank::QuestionHeader& question, int fontSize, bool review)
{
    const auto master = quillor::bank::subQuestionMaster(context_.db, set_, question.qid);
    // Emptied first, so a question without an explanation does not show the one of the question
    // before it.
    explanationText_.clear();
    if (review) {
        if (auto e = quillor::bank::explanation(context_.db, question.qid))
            explanationText_ = QStringLiteral("Explanation\r\n") + qtext(*e);
    }
    intro_->setText(introduction(subQuestionCount_, review));
    // Without a master row the scenario stays empty, and the empty path below keeps the picture
    // hidden.
    scenario_->setText(master ? qtext(master->text) : QString());
    for (QLabel* l : {intro_, scenario_}) {
        tw::setFontSize(l, fontSize);
        l->setEnabled(!review);
    }
    picture_->clear();
    picture_->hide();
    const std::string path = master ? master->picture : std::string();
    if (!path.empty()) {
        showPicture(picture_, path);
        picture_->show();
    }
    // The bars go back to 0 before placing, because placeScenario puts the labels at their
    // unscrolled positions.
    vScroll_->setValue(0);
    hScroll_->setValue(0);
    placeScenario();
    scenarioFrame_->show();
    scenarioFrame_->raise();
}

// Each label's height depends on its width and text, so it is sized before the next one is placed
// under it. With an introduction 300 high at 240, the scenario starts at 540; if that is 600 high,
// the picture starts at 540 + 600 + 150 = 1290.
void TestletPresenter::placeScenario()
{
    const int width = tw::width(scenarioFrame_) - kScenarioMargin;
    tw::setWidth(intro_, width);
    tw::setWidth(scenario_, width);
    tw::setTop(intro_, 240);
    tw::autoSizeLabel(intro_);
    tw::setTop(scenario_, tw::top(intro_) + tw::height(intro_));
    tw::autoSizeLabel(scenario_);
    tw::setTop(picture_, tw::top(scenario_) + tw::height(scenario_) + 150);
    tw::setLeft(picture_, pictureLeft_);
    const int bottom = tw::top(picture_) + tw::height(picture_);
    if (bottom > tw::height(scenarioFrame_)) {
        // The range is the part that does not fit: a bottom at 4000 in a frame 2780 high gives a
        // maximum of 1220.
        vScroll_->setMaximum(std::min(bottom - tw::height(scenarioFrame_), 32767));
        vScroll_->show();
        vScroll_->raise();
    } else {
        vScroll_->hide();
    }
    const int right = tw::left(picture_) + tw::width(picture_);
    if (tw::width(picture_) > tw::width(scenarioFrame_)) {
        hScroll_->setMaximum(std::min(right, 32767));
        hScroll_->show();
        hScroll_->raise();
    } else {
        hScroll_->hide();
    }
}

void TestletPresenter::scenarioScrolled()
{
    tw::setTop(intro_, 240 - vScroll_->value());
    tw::setTop(scenario_, tw::top(intro_) + tw::height(intro_));
    tw::setTop(picture_, tw::top(scenario_) + tw::height(scenario_) + 150);
    // At 0 the picture stands at its left margin of 720; at 300 its left edge is at -300, so the
    // margin is gone as soon as the bar moves.
    tw::setLeft(picture_, hScroll_->value() > 0 ? -hScroll_->value() : pictureLeft_);
}

void TestletPresenter::afterAnswers(bool review)
{
    if (!review) {
        explanation_->hide();
        return;
    }
    explanation_->setText(explanationText_);
    tw::setFontSize(explanation_, tw::fontSize(subLabel_));
    tw::setWidth(explanation_, tw::width(subFrame_) - kTextMargin);
    tw::setLeft(explanation_, tw::left(caption_) + 240);
    // Placed below the last answer, so the answers must be laid out before this runs; font and
    // width are already set because the automatic height depends on both.
    tw::setTop(explanation_, lastAnswerBottom() + 50);
    tw::autoSizeLabel(explanation_);
    explanation_->setEnabled(false);
    explanation_->show();
    const int bottom = tw::top(explanation_) + tw::height(explanation_);
    if (bottom > tw::height(subFrame_) && !subScroll_->isVisible()) updateScrollBar(bottom);
}

void TestletPresenter::hideUpperArea()
{
    scenarioFrame_->hide();
    vScroll_->hide();
    hScroll_->hide();
    explanation_->hide();
}

void TestletPresenter::clearUpperArea() { picture_->hide(); }

void TestletPresenter::relayoutUpperArea()
{
    vScroll_->setValue(0);
    hScroll_->setValue(0);
    placeScenario();
}

// Each label steps from its own present size, so labels of different sizes keep their difference.
void TestletPresenter::stepUpperFont(int delta)
{
    for (QLabel* l : {intro_, scenario_, explanation_}) tw::setFontSize(l, tw::fontSize(l) + delta);
}

FrameUse TestletPresenter::frameUse() const
{
    FrameUse use;
    use.helpTopic = QStringLiteral("testlet.htm");
    return use;
}

std::unique_ptr<QuestionPresenter> makePresenter(KindTag<quillor::bank::QuestionKind::Testlet>, const PresenterContext& context)
{
    return std::make_unique<TestletPresenter>(context);
}

} // namespace quillor::examwindow
