#pragma once
// Fill-in-the-blank questions on text ("F1"): the question text line by line
// with a text box over every blank. Leaving the question stores each box's
// text exactly as typed (FillNBlankType1.AnsSel); the grade window judges it.
#include "examwindow/BlankTextLines.h"
#include "kit/ControlKit.h"
#include "examwindow/QuestionPresenter.h"

#include <QObject>

#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace quillor::examwindow {

class FillTextPresenter final : public QObject, public QuestionPresenter {
    Q_OBJECT
public:
    explicit FillTextPresenter(const PresenterContext& context);

    void hide() override;
    void display(const quillor::bank::QuestionHeader& question, int fontSize) override;
    void save() override;
    void clear() override;
    void reset() override;
    void showAnswer(bool on) override;
    void resetScroll() override;
    void relayout() override;

    QFrame* frame() const { return frame_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    QLabel* line(int i) const { return lines_.at(static_cast<std::size_t>(i)); }
    int boxCount() const { return blanks_; }
    QLineEdit* box(int i) const { return boxes_.at(static_cast<std::size_t>(i)); }
    QScrollBar* scrollBar() const { return scroll_; }

private:
    void restore(int qid);
    void emptyBoxes();
    void scrolled(int value);

    const PresenterContext context_;
    QFrame* frame_;
    std::vector<QLabel*> lines_;      // element 0: the template and line 0
    std::vector<QLineEdit*> boxes_;   // element 0: the template and the first box
    QScrollBar* scroll_;
    BlankTextLayout layout_;
    kit::KeptPlaces places_;
    int blanks_ = 0;
};

} // namespace quillor::examwindow
