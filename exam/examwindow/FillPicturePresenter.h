#pragma once
// Fill-in-the-blank questions on a picture ("F2"): the question text above a
// picture with up to twelve text boxes at stored places on it. Leaving the
// question stores each box's text exactly as typed (FillNBlankType2.AnsSel);
// the grade window judges it. A picture that cannot be loaded is reported and
// the question stays usable without boxes.
#include "examwindow/PictureQuestionFrame.h"
#include "examwindow/QuestionPresenter.h"

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace quillor::examwindow {

class FillPicturePresenter final : public QuestionPresenter {
public:
    static constexpr int kBoxes = 12;

    explicit FillPicturePresenter(const PresenterContext& context);

    void hide() override;
    void display(const quillor::bank::QuestionHeader& question, int fontSize) override;
    void save() override;
    void clear() override;
    void reset() override;
    void showAnswer(bool on) override;
    void beforeLeaving(bool showAnswerWasOn) override;
    void resetScroll() override { frame_.resetScroll(); }
    void relayout() override { frame_.relayout(); }

    QFrame* frame() const { return frame_.frame(); }
    QLabel* questionLabel() const { return frame_.questionLabel(); }
    QLabel* picture() const { return frame_.picture(); }
    QLineEdit* box(int i) const { return boxes_.at(static_cast<std::size_t>(i)); }
    QScrollBar* scrollBar() const { return frame_.scrollBar(); }

private:
    void build(const quillor::bank::QuestionHeader& question);
    void restore(int qid);
    void emptyVisibleBoxes();

    const PresenterContext context_;
    PictureQuestionFrame frame_;
    std::array<QLineEdit*, kBoxes> boxes_{};
};

} // namespace quillor::examwindow
