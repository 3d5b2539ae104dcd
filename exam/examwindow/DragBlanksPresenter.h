#pragma once
// Drag-into-blanks questions ("DT"): the question text line by line with a
// "PlaceHolder" slot over every blank, and below it a panel of up to twelve
// option labels in a random order that the bank keeps until the next save of
// such a question. Dropping an option on a slot fills it; one option may fill
// several slots. Leaving the question stores every slot's option
// (dragdroptype.AnsSel); the grade window judges it.
#include "examwindow/BlankTextLines.h"
#include "kit/ControlKit.h"
#include "examwindow/QuestionPresenter.h"

#include <QObject>

#include <array>
#include <vector>

class QFrame;
class QLabel;
class QScrollBar;

namespace quillor::examwindow {

class DragSourceLabel;
class DropTargetLabel;

class DragBlanksPresenter final : public QObject, public QuestionPresenter {
    Q_OBJECT
public:
    static constexpr int kOptionLabels = 12;

    explicit DragBlanksPresenter(const PresenterContext& context);

    void hide() override;
    void display(const quillor::bank::QuestionHeader& question, int fontSize) override;
    void save() override;
    void clear() override;
    void reset() override;
    void showAnswer(bool on) override;
    void resetScroll() override;
    void relayout() override;

    // A dragged option label enters or leaves a slot, and is dropped on it.
    void optionEntersSlot(int slot, int option);
    void optionLeavesSlot(int slot);
    void dropOnSlot(int slot, int option);
    // True when a visible option label shows the text (spaces around it aside).
    bool isOptionShown(const QString& text) const;

    // Controls, for the window's tests.
    QFrame* frame() const { return frame_; }
    QFrame* optionsFrame() const { return optionsFrame_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    QLabel* line(int i) const { return lines_.at(i); }
    int slotCount() const { return blanks_; }
    QLabel* slot(int i) const;
    int slotTag(int i) const { return slotTags_.at(i); }
    QLabel* option(int i) const;
    int optionTag(int i) const { return optionTags_.at(i); }
    QLabel* note1() const { return note1_; }
    QLabel* note2() const { return note2_; }
    QScrollBar* scrollBar() const { return scroll_; }

private:
    void offerOptions(int qid);
    void offer(const std::string& text, int number, int& next);
    void restore(int qid);
    void homeOptions();
    void emptySlots();
    void scrolled(int value);

    const PresenterContext context_;
    QFrame* frame_;
    QFrame* optionsFrame_;
    std::vector<QLabel*> lines_;            // element 0: the template and line 0
    std::vector<DropTargetLabel*> slots_;   // element 0: the template and the first slot
    std::vector<int> slotTags_;
    std::array<DragSourceLabel*, kOptionLabels> options_{};
    std::array<int, kOptionLabels> optionTags_{};
    QLabel* note1_;
    QLabel* note2_;
    QScrollBar* scroll_;
    BlankTextLayout layout_;
    kit::KeptPlaces places_;
    int blanks_ = 0;
};

} // namespace quillor::examwindow
