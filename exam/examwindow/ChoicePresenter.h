#pragma once
// The common part of the two choice kinds: the question text at the top of
// the question frame, below it one caption-less button per option with a
// word-wrapping answer label to its right (a click on the label picks the
// option), in the order the test stored; the explanation in the review
// views; and the vertical scroll bar when the answers reach below the frame.
// SingleChoicePresenter and MultipleChoicePresenter supply what differs.
#include "examwindow/QuestionPresenter.h"

#include <QObject>

#include <optional>
#include <vector>

class QAbstractButton;
class QLabel;
class QScrollBar;

namespace quillor::examwindow {

class ChoicePresenter : public QObject, public QuestionPresenter {
    Q_OBJECT
public:
    ~ChoicePresenter() override;

    void hide() override;
    void display(const quillor::bank::QuestionHeader& question, int fontSize) override;
    void review() override;
    void save() override;
    void judge() override;
    void clear() override;
    void reset() override;
    void showAnswer(bool on) override;
    void resetScroll() override;
    void relayout() override;
    void changeFont(int fontSize, int delta) override;

    // The options shown, and their controls by position (1..answerCount();
    // position 0 is the hidden template).
    int answerCount() const { return static_cast<int>(buttons_.size()) - 1; }
    QAbstractButton* button(int position) const;
    QLabel* answerLabel(int position) const;
    QLabel* explanationLabel() const { return explanation_; }
    QScrollBar* scrollBar() const { return scrollBar_; }
    // A click on the answer label at a position.
    void answerLabelClicked(int position);

protected:
    ChoicePresenter(const PresenterContext& context, const char* buttonName);
    // Builds the template button; called once by the subclass's constructor.
    void buildControls();

    // A new button of the kind (option button or check box).
    virtual QAbstractButton* newButton(QWidget* parent) const = 0;
    // The width the relayout gives a button (twips).
    virtual int buttonWidth() const = 0;
    // Whether the stored choice of the question is right.
    virtual bool storedChoiceIsRight() const = 0;
    // The correct options that Show Ans and the review mark.
    virtual std::vector<int> markedCorrectOptions() const = 0;
    // Show Ans off and Reset: the candidate's choice leaves the controls.
    virtual void clearChoice() = 0;
    // What a click on an answer label does to its button.
    virtual void pickByLabel(QAbstractButton* button) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

    const PresenterContext context_;
    std::vector<QAbstractButton*> buttons_;   // element 0: the hidden template
    std::vector<QLabel*> labels_;             // element 0: the hidden template

private:
    QAbstractButton* loadButton();
    int positionOf(int optionIndex) const;
    void showExplanation();
    void placeExplanationBelowAnswers();
    void chainAnswerTops();
    int contentBottom() const;
    void scrollToShow(QWidget* box);
    void scrolled(int value);
    bool readOnly() const;

    const char* buttonName_;
    QLabel* explanation_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
    std::vector<int> optionIndex_;   // Answers.[Index] by position (element 0 unused)
    std::vector<int> optionTops_;    // tops of the answer labels as displayed, by position
    std::optional<int> explanationTop_;
    int fontSize_ = 12;
};

} // namespace quillor::examwindow
