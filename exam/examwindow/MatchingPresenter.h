#pragma once
// Matching questions ("DT2"): the question text above a column of option
// labels in a random order that the bank keeps for the whole test, and a
// column of targets. Dropping an option on a target copies its text and
// number into it; one option may fill several targets. Leaving the question
// stores every target's option (DragNDrop.AnsSel) and judges it at once.
//
// In the review views the targets are coloured right or wrong, nothing can be
// dragged, and below the columns a note, the right pairs and the explanation
// follow (a reopened result whose pairs are all right shows the explanation
// only). Every label has one size: one line of the longest text.
#include "examwindow/DragLabels.h"
#include "examwindow/QuestionPresenter.h"

#include <QObject>

#include <array>
#include <vector>

class QFrame;
class QLabel;
class QScrollBar;

namespace quillor::examwindow {

class MatchingPresenter final : public QObject, public QuestionPresenter {
    Q_OBJECT
public:
    static constexpr int kLabels = 10;

    explicit MatchingPresenter(const PresenterContext& context);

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

    // Dragging an option (its label index) over a target, dropping it on a
    // target or on the frame outside every label, and pressing a target.
    void optionOverTarget(int target, int option, DropTargetLabel::Over state, int x, int y);
    void dropOnTarget(int target, int option);
    void dropOnFrame();
    void pressTarget(int target);
    void releaseTarget(int target);

    QFrame* frame() const { return frame_; }
    QLabel* questionLabel() const { return question_; }
    QLabel* option(int i) const { return options_.at(static_cast<std::size_t>(i)); }
    int optionTag(int i) const { return optionTags_.at(static_cast<std::size_t>(i)); }
    QLabel* target(int i) const { return targets_.at(static_cast<std::size_t>(i)); }
    int targetTag(int i) const { return targetTags_.at(static_cast<std::size_t>(i)); }
    int optionCount() const;
    int targetCount() const;
    QLabel* note() const { return note_; }
    int copyCount() const { return static_cast<int>(optionCopies_.size()) - 1; }
    QLabel* optionCopy(int i) const { return optionCopies_.at(static_cast<std::size_t>(i)); }
    QLabel* targetCopy(int i) const { return targetCopies_.at(static_cast<std::size_t>(i)); }
    QLabel* explanation() const { return explanation_; }
    QScrollBar* scrollBar() const { return scroll_; }
    int labelWidth() const { return labelWidth_; }
    int labelHeight() const { return labelHeight_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool reviewView() const;
    bool allRight() const;
    void sizeLabels();
    void offerOptions(int qid);
    void offer(const std::string& text, int number, int& next);
    void showTargets(int qid);
    void restore(int qid);
    void colourForReview(int qid);
    void recolourTargets();
    void setDisplayScroll();
    void showPairs();
    void showExplanation();
    void placeExplanationBelow(int top);
    void setReviewScroll();
    void unloadReviewParts();
    int longerColumnBottom() const;
    int lastOptionLeft() const;
    void chainColumns(int firstGap, int gap);
    void chainCopies(int firstGap, int gap);
    void scrolled(int value);

    const PresenterContext context_;
    QFrame* frame_;
    QLabel* question_;
    std::array<DragSourceLabel*, kLabels> options_{};
    std::array<DropTargetLabel*, kLabels> targets_{};
    std::array<int, kLabels> optionTags_{};
    std::array<int, kLabels> targetTags_{};
    QLabel* note_;
    std::vector<QLabel*> optionCopies_;   // element 0: the hidden template
    std::vector<QLabel*> targetCopies_;   // element 0: the hidden template
    QLabel* explanation_;
    QScrollBar* scroll_;
    QScrollBar* hscroll_;
    std::vector<QString> targetTexts_;    // the own text of each target label
    QString pressedCaption_;
    int labelWidth_ = 0;
    int labelHeight_ = 0;
    int questionTop_ = 0;
    int fontSize_ = 12;
};

} // namespace quillor::examwindow
