#pragma once
// The picture drag-and-drop window ("frmsimudragdrop"): the question text, a
// picture with up to twelve placeholders, a pool of up to twelve options in a
// stored random order that the candidate drags onto the placeholders, and,
// for a question with a lab, the simulator console. Save && Close stores the
// placement; Reset empties it; Show Answer shows the right answers. In the
// review views the placement is coloured right or wrong and a second copy of
// the picture shows the right answers.
#include "sidewindows/PictureDragAnswer.h"
#include "sidewindows/SideWindow.h"

#include <array>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

namespace quillor::startup {
class SimControl;
}

namespace quillor::sidewindows {

class PictureDragWindow : public SideWindow {
    Q_OBJECT
public:
    static constexpr int kSlots = 12;

    explicit PictureDragWindow(startup::ExamContext& context, QWidget* parent = nullptr);
    ~PictureDragWindow() override;
    void onLoad() override;
    void onResize() override;

    // Drops option `optionSlot` (0..11 of the pool) on placeholder `placeholder` (0..11).
    void dropOption(int optionSlot, int placeholder);
    void onResetClicked();
    void onShowAnswerClicked();
    void onSaveAndCloseClicked();
    void onFlashCardClicked();
    void onExhibitClicked();
    bool showAnswerOn() const;
    bool correctAnswerShown() const;
    // The placement on screen, placeholder by placeholder.
    std::vector<PlaceholderState> placement() const;

    startup::SimControl& sim() { return *sim_; }

    QLabel* questionIdLabel = nullptr;   // "lblsimuqid"
    QPushButton* flashButton = nullptr;  // "cmdflashcard"
    QPushButton* resetButton = nullptr;  // "cmdreset"
    QFrame* pictureFrame = nullptr;      // "FraDragType1qus"
    QLabel* questionLabel = nullptr;     // "lbldragtype1qus"
    QLabel* picture = nullptr;           // "PicDragType1"
    std::array<QLabel*, kSlots> placeholders{};   // "lblsetans"
    QLabel* correctHeading = nullptr;    // "lblcorrectanswer"
    QLabel* correctPicture = nullptr;    // "piccorans"
    std::array<QLabel*, kSlots> correctLabels{};  // "lblrevcorans"
    QScrollBar* pictureHBar = nullptr;   // "HScroldragtype1"
    QScrollBar* pictureVBar = nullptr;   // "VscDragType1"
    QFrame* optionFrame = nullptr;       // "FraDragType1Ans"
    std::array<QLabel*, kSlots> options{};  // "lblansoption"
    QScrollBar* optionBar = nullptr;     // "vscrollans"
    QFrame* simulatorFrame = nullptr;    // "framsimulator"
    QPushButton* exhibitButton = nullptr;    // "cmdexhibit"
    QPushButton* showAnswerButton = nullptr; // "cmdShowAns"
    QPushButton* saveCloseButton = nullptr;  // "cmdsaveandclose"
    QPushButton* cancelButton = nullptr;     // "cmdcancel"

public slots:
    void onCancelClicked();
    void closeAtTimeOut() override { onCancelClicked(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadQuestion();
    void loadOptions();
    void showSavedAnswers();
    void showCorrectAnswers();
    void placeCorrectAnswers();
    void emptyPlaceholder(int i);
    void setPlaceholder(int i, const QString& caption, int option);
    void scrollPicture();
    void scrollOptions();
    void updatePictureBars();
    bool reviewView() const;

    std::unique_ptr<startup::SimControl> sim_;
    std::vector<quillor::bank::DragRow> rows_;
    std::array<int, kSlots> placedOption_{};   // the Tag of each placeholder
    std::array<int, kSlots> optionNumber_{};   // the Tag of each option
    std::array<int, kSlots> optionTops_{};
    int questionTop_ = 120;
    bool loaded_ = false;
    int shownOptions_ = 0;
    QPoint dragStart_;
};

} // namespace quillor::sidewindows
