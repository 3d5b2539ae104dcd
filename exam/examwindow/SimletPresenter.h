#pragma once
// Simlets ("SML"): an instruction panel with the task, the window's simulator
// console loaded with the question's lab (at every display, so what was typed
// before is gone) and an Exhibit button for the lab's network diagram, above
// the sub-questions. In the review views the explanation shows in the panel
// and the console takes no input.
#include "examwindow/SubQuestionPresenter.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace quillor::examwindow {

class SimletPresenter final : public SubQuestionPresenter {
    Q_OBJECT
public:
    explicit SimletPresenter(const PresenterContext& context);

    static QString instructions();

    QFrame* instructionFrame() const { return instructionFrame_; }
    QLabel* taskLabel() const { return task_; }
    QLabel* explanationLabel() const { return explanation_; }
    QPushButton* exhibitButton() const { return exhibit_; }
    // The lab last handed to the console ("" when none was loaded).
    const QString& loadedLab() const { return loadedLab_; }

    void onExhibitClicked();

    FrameUse frameUse() const override;

protected:
    void showUpperArea(const quillor::bank::QuestionHeader& question, int fontSize, bool review) override;
    void hideUpperArea() override;
    void clearUpperArea() override;
    void relayoutUpperArea() override;
    void stepUpperFont(int delta) override;
    int enabledButtons(const std::vector<quillor::bank::SubQuestion>& subs) const override;

private:
    void placePanel();
    void placeConsole();
    void loadLab(const std::string& lab);
    startup::SimControl* sim() const;

    QFrame* instructionFrame_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* instructions_ = nullptr;
    QLabel* task_ = nullptr;
    QLabel* explanation_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    QPushButton* exhibit_ = nullptr;
    QString loadedLab_;
    bool consoleInUse_ = false;
};

} // namespace quillor::examwindow
