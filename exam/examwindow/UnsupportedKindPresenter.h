#pragma once
// The kinds this version of the program cannot answer yet: the question text
// and a plain notice naming the kind, so the candidate can go on with the
// next question. Nothing is stored, Show Ans and Reset are disabled.
#include "examwindow/QuestionPresenter.h"

class QFrame;
class QLabel;

namespace quillor::examwindow {

class UnsupportedKindPresenter final : public QuestionPresenter {
public:
    explicit UnsupportedKindPresenter(const PresenterContext& context);

    void hide() override;
    void display(const quillor::bank::QuestionHeader& question, int fontSize) override;
    void clear() override;
    FrameUse frameUse() const override;

    QFrame* frame() const { return frame_; }
    QLabel* questionLabel() const { return question_; }
    QLabel* noticeLabel() const { return notice_; }

private:
    QFrame* frame_;
    QLabel* question_;
    QLabel* notice_;
};

} // namespace quillor::examwindow
