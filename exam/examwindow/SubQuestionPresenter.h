#pragma once
// The common part of the two kinds made of sub-questions, testlets ("TL") and
// simlets ("SML"): the sub-question area with its four numbered buttons, the
// text of the sub-question on display, its answers (option buttons for one
// answer, check boxes for several) with the stored choice restored, and its scroll bar.
// Leaving a sub-question (another button, or the question) stores its ticks,
// scores it and judges the whole question. TestletPresenter and
// SimletPresenter add the area above (scenario; instructions and the
// simulator console).
#include "examwindow/QuestionPresenter.h"

#include "bank/SubQuestionQueries.h"

#include <QObject>

#include <cstdint>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QRadioButton;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

namespace quillor::examwindow {

class SubQuestionPresenter : public QObject, public QuestionPresenter {
    Q_OBJECT
public:
    ~SubQuestionPresenter() override;

    void hide() override;
    void display(const quillor::bank::QuestionHeader& question, int fontSize) override;
    void save() override;
    void judge() override;
    void clear() override;
    void reset() override;
    void showAnswer(bool on) override;
    void resetScroll() override;
    void relayout() override;
    void changeFont(int fontSize, int delta) override;

    // A click on sub-question button `number` (1..4).
    void subQuestionClicked(int number);

    // What tests and the window read.
    const quillor::bank::SubQuestion& current() const { return current_; }
    int answerCount() const { return static_cast<int>(answerIds_.size()); }
    QAbstractButton* answerButton(int position) const;   // 1..answerCount()
    QLabel* answerLabel(int position) const;
    QPushButton* subQuestionButton(int number) const { return numberButtons_.at(static_cast<std::size_t>(number)); }
    QLabel* subQuestionLabel() const { return subLabel_; }
    QFrame* subQuestionFrame() const { return subFrame_; }
    QScrollBar* subQuestionScrollBar() const { return subScroll_; }

protected:
    SubQuestionPresenter(const PresenterContext& context, quillor::bank::SubQuestionSet set);
    // Builds the sub-question area (names as the window knows them).
    struct AreaNames {
        const char* frame;
        const char* caption;
        const char* numberButtons;
        const char* subLabel;
        const char* option;
        const char* check;
        const char* answerLabel;
        const char* scrollBar;
        int frameHeight;
        std::uint32_t otherButtonColor;
    };
    void buildArea(const AreaNames& names);

    // The kind's own area above the sub-questions.
    virtual void showUpperArea(const quillor::bank::QuestionHeader& question, int fontSize, bool review) = 0;
    virtual void hideUpperArea() = 0;
    virtual void clearUpperArea() {}
    virtual void relayoutUpperArea() {}
    virtual void stepUpperFont(int delta) { (void)delta; }
    // The number of sub-question buttons enabled at display.
    virtual int enabledButtons(const std::vector<quillor::bank::SubQuestion>& subs) const = 0;
    // Called after the answers of a sub-question are listed (the testlet's explanation).
    virtual void afterAnswers(bool review) { (void)review; }

    bool review() const;
    int lastAnswerBottom() const;
    void placeAnswers();
    void updateScrollBar(int contentBottom);

    const PresenterContext context_;
    const quillor::bank::SubQuestionSet set_;
    int qid_ = 0;
    int fontSize_ = 12;
    int subQuestionCount_ = 0;   // NoofQus / noofqus of the master row
    std::vector<quillor::bank::SubQuestion> subs_;
    quillor::bank::SubQuestion current_;

    QFrame* subFrame_ = nullptr;
    QLabel* caption_ = nullptr;
    std::vector<QPushButton*> numberButtons_;   // element 0 hidden
    QLabel* subLabel_ = nullptr;
    QScrollBar* subScroll_ = nullptr;
    std::vector<QRadioButton*> options_;   // element 0: the hidden template
    std::vector<QCheckBox*> checks_;
    std::vector<QLabel*> labels_;
    std::vector<int> answerIds_;
    std::vector<int> answerTops_;   // tops as placed (scrolling moves from them)
    std::uint32_t otherButtonColor_ = 0xFFFFFF;

private:
    void showSubQuestion(const quillor::bank::SubQuestion& sub);
    void listAnswers();
    void clearAnswers();
    void colourButtons(int number);
    void disableForReview();
    void markCorrect(bool scroll);
    void scrolled(int value);
    // The answer buttons of the current kind, element 0 the template.
    std::vector<QAbstractButton*> kindButtons() const;
    QAbstractButton* loadKindButton();
    std::vector<int> tickedAnswers();
    int subLabelTop_ = 0;
};

} // namespace quillor::examwindow
