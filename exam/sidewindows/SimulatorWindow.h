#pragma once
// The router-simulation window ("frmsimultor"): the task, fixed instructions
// and the simulator console loaded with the task's lab. Save and Close keeps
// the console text as the task's transcript in "Simures" and marks the
// expected commands found in it; Show Answer, Reset, the lab diagram and the
// flash card; in the review views the stored transcript and the expected
// commands, read-only.
#include "sidewindows/SideWindow.h"

#include <memory>
#include <random>

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

namespace quillor::startup {
class SimControl;
}

namespace quillor::sidewindows {

class SimulatorWindow : public SideWindow {
    Q_OBJECT
public:
    explicit SimulatorWindow(startup::ExamContext& context, QWidget* parent = nullptr);
    ~SimulatorWindow() override;
    void onLoad() override;
    void onResize() override;

    // The lab file's extension: the text between the first and the second dot.
    static QString fileExtension(const QString& name);
    static QString instructions();

    void onShowAnswerClicked();
    void onResetClicked();
    void onSaveAndCloseClicked();
    void onFlashCardClicked();
    void onExhibitClicked();
    // Stores the console text as the transcript (unless one is stored) and
    // marks the expected commands found in it.
    void saveTranscript();
    bool showAnswerOn() const;

    startup::SimControl& sim() { return *sim_; }

    QLabel* questionIdLabel = nullptr;   // "lblsimuqid"
    QPushButton* flashButton = nullptr;  // "cmdflash"
    QFrame* taskFrame = nullptr;         // "frasimuqus"
    QLabel* taskLabel = nullptr;         // "lblsimuqus"
    QScrollBar* taskBar = nullptr;       // "vscsimuqus"
    QFrame* instructionFrame = nullptr;  // "Frasimuinstr"
    QLabel* instructionTitle = nullptr;  // "lblsimuinstr1"
    QLabel* instructionLabel = nullptr;  // "lblsimuinstr2"
    QScrollBar* instructionVBar = nullptr; // "vscsimuinstr"
    QScrollBar* instructionHBar = nullptr; // "hscsimuinstr"
    QFrame* consoleFrame = nullptr;      // "frasimuactx"
    QPushButton* exhibitButton = nullptr;    // "cmdsimuexhibit"
    QPushButton* showAnswerButton = nullptr; // "cmdShowAns"
    QPushButton* resetButton = nullptr;      // "cmdreset"
    QPushButton* saveCloseButton = nullptr;  // "cmdsaveclose"
    QPushButton* cancelButton = nullptr;     // "cmdcancel"

public slots:
    void onCancelClicked();
    void closeAtTimeOut() override { onCancelClicked(); }

private:
    void loadQuestion();
    // The lab the control loads: the question's lab file when its extension
    // is exactly "exp" or "con", else none (empty).
    QString loadedLab() const;
    // Sets the control's folder, initialises it and loads the question's lab:
    // the devices as the question starts.
    void startSimulation();
    void showAnswerText();
    void showStoredTranscript(const std::string& name);
    // The transcript the reopened result kept for the question, if any.
    void showResultTranscript();
    void setAttempted();
    void setIncorrect();
    void setShowAnswer(bool on);
    void placeLabels();
    bool reviewView() const;

    std::unique_ptr<startup::SimControl> sim_;
    std::string transcriptName_;
    // The question's lab file ("NA" or empty: none).
    QString lab_;
    std::string storedTranscript_;
    int taskTop_ = 240;
    int titleTop_ = 240;
    bool loaded_ = false;
};

} // namespace quillor::sidewindows
