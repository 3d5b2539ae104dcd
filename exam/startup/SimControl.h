#pragma once
// The windows' one link to the router-simulator control: they set the
// control's folder, initialise it, load a lab file into it, show texts in its
// console or read the console back, open the lab's network diagram, and place
// the control's widget in their simulator frame. The windows make their
// controls through the exam's context (ExamContext::makeSimControl); the
// control library plugs its factory in there, and until it does, a null
// control that does nothing stands in.
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace quillor::startup {

// An expected command of a router-simulation task as the control checks it:
// its index, the host name and mode prompt the console shows before it, and
// the command written out in full.
struct ExpectedLine {
    int index = 0;
    std::string host;
    std::string prompt;
    std::string command;
};

class SimControl {
public:
    virtual ~SimControl() = default;

    // The folder in which the control finds its database and lab files.
    virtual void setAppFolder(const QString& folder) = 0;
    // Opens the simulator database and resets the default lab; throws on failure.
    virtual void initialize() = 0;
    // Loads a lab file (a name inside the control's lab folder); throws on failure.
    virtual void loadLabFile(const QString& fileName) = 0;
    // Loads a lab file of the "exp" format; throws on failure.
    virtual void loadExpFile(const QString& fileName) = 0;
    // Empties the console text (the start line shows again).
    virtual void clearConsole() = 0;
    // Replaces the console text; read-only until the next key (an answer shown).
    virtual void showAnswerText(const QString& text) = 0;
    // Replaces the console text (a stored transcript shown again).
    virtual void showConsoleText(const QString& text) = 0;
    // The whole console text.
    virtual QString consoleText() = 0;
    // What the console's session wrote since the control was initialised:
    // the lines typed and their answers, not the texts shown over them (an
    // answer, an emptied console).
    virtual QString sessionTranscript() = 0;
    // Shows the loaded lab's network diagram; returns when it is closed.
    virtual void showNetworkDiagram() = 0;
    // The indexes of the expected commands that the console's session left
    // done in the lab it ran on (the task's lab file, empty for the default
    // lab, names the model answer's lab); throws on failure.
    virtual std::vector<int> commandsDoneInSession(const QString& labFile, const std::vector<ExpectedLine>& expected) = 0;
    // The control's widget, re-parented into the window's simulator frame; may be null.
    virtual QWidget* widget() = 0;
};

// Stands in while no control library is plugged in: remembers the folder,
// counts the calls (tests read them) and shows nothing.
class NullSimControl : public SimControl {
public:
    void setAppFolder(const QString& folder) override { appFolder = folder; }
    void initialize() override { ++initializeCalls; }
    void loadLabFile(const QString& fileName) override { lastLabFile = fileName; }
    void loadExpFile(const QString& fileName) override { lastExpFile = fileName; }
    void clearConsole() override
    {
        ++clearCalls;
        text = QStringLiteral("Press \"Enter\" to start");
    }
    void showAnswerText(const QString& t) override { text = t; }
    void showConsoleText(const QString& t) override { text = t; }
    QString consoleText() override { return text; }
    QString sessionTranscript() override { return typed; }
    void showNetworkDiagram() override { ++diagramCalls; }
    // Without a simulator nothing is done but what a test puts here.
    std::vector<int> commandsDoneInSession(const QString& labFile, const std::vector<ExpectedLine>& expected) override
    {
        checkedLab = labFile;
        checkedCommands = expected.size();
        return commandsLeft;
    }
    QWidget* widget() override { return nullptr; }

    QString appFolder;
    QString lastLabFile;
    QString lastExpFile;
    QString text;
    // What a test lets the session have typed.
    QString typed;
    int initializeCalls = 0;
    int clearCalls = 0;
    int diagramCalls = 0;
    std::vector<int> commandsLeft;
    QString checkedLab;
    std::size_t checkedCommands = 0;
};

using SimControlFactory = std::function<std::unique_ptr<SimControl>()>;

// Makes a control with `factory`; the null control when the factory is empty
// or makes none.
std::unique_ptr<SimControl> makeSimControl(const SimControlFactory& factory);

} // namespace quillor::startup
