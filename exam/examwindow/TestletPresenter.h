#pragma once
// Testlets ("TL"): a scenario (an introduction, the scenario text and an
// optional picture, with scroll bars when the picture reaches beyond the
// area) above the sub-questions; in the review views the explanation follows
// the answers of every sub-question.
#include "examwindow/SubQuestionPresenter.h"

class QLabel;
class QScrollBar;

namespace quillor::examwindow {

class TestletPresenter final : public SubQuestionPresenter {
    Q_OBJECT
public:
    explicit TestletPresenter(const PresenterContext& context);

    QFrame* scenarioFrame() const { return scenarioFrame_; }
    QLabel* introLabel() const { return intro_; }
    QLabel* scenarioLabel() const { return scenario_; }
    QLabel* pictureBox() const { return picture_; }
    QLabel* explanationLabel() const { return explanation_; }
    QScrollBar* scenarioScrollBar() const { return vScroll_; }

    // The introduction of a testlet of `count` sub-questions.
    static QString introduction(int count, bool review);

    FrameUse frameUse() const override;

protected:
    void showUpperArea(const quillor::bank::QuestionHeader& question, int fontSize, bool review) override;
    void hideUpperArea() override;
    void clearUpperArea() override;
    void relayoutUpperArea() override;
    void stepUpperFont(int delta) override;
    int enabledButtons(const std::vector<quillor::bank::SubQuestion>& subs) const override;
    void afterAnswers(bool review) override;

private:
    void placeScenario();
    void scenarioScrolled();

    QFrame* scenarioFrame_ = nullptr;
    QLabel* intro_ = nullptr;
    QLabel* scenario_ = nullptr;
    QLabel* picture_ = nullptr;
    QLabel* explanation_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    QString explanationText_;
    int pictureLeft_ = 720;
};

} // namespace quillor::examwindow
