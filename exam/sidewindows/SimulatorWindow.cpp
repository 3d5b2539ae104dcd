/*
 * Shows a simulation task with its instructions and a live console, and stores what the candidate
 * did there. Loading reads the task, starts the simulator control on its lab and then puts an
 * earlier transcript into the console. Saving writes the session to a file, lets the control judge
 * the expected commands, and records file name and marks in the bank, from which the attempted and
 * incorrect states follow. Label positions are computed from unscrolled tops kept in taskTop_ and
 * titleTop_, so these must be measured with the scroll bars at zero.
 */
#include "sidewindows/SimulatorWindow.h"
#include "sidewindows/SimulationAnswer.h"

#include "bank/Connection.h"
#include "bank/ExamQueries.h"
#include "bank/SideWindowQueries.h"
#include "kit/ControlKit.h"
#include "startup/SimControl.h"
#include "files/Files.h"
#include "startup/Relayout.h"
#include "startup/Program.h"
#include "ui/Units.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <chrono>

using namespace quillor::kit;

namespace quillor::sidewindows {

using namespace platform::ui;

namespace {
} // namespace

SimulatorWindow::SimulatorWindow(startup::ExamContext& context, QWidget* parent)
    : SideWindow(context, QStringLiteral("frmsimultor"), QStringLiteral("router_simulation.htm"), parent)
{
    setWindowTitle(QStringLiteral("Simulator"));
    setFont(bookAntiqua(11.25));
    setBackColor(this, kSystemButtonFace);
    resize(twipsToPx(12135), twipsToPx(7290));

    auto* header = makeFrame(this, "fraqid", 0, 0, 12135, 735, kSystemButtonFace);
    makeControl<QLabel>(header, "lblquestid", 120, 240, 1290, 300, QStringLiteral("Question Id :"));
    questionIdLabel = makeControl<QLabel>(header, "lblsimuqid", 1560, 240, 2235, 300, QStringLiteral("QID"));
    timeLabel = makeControl<QLabel>(header, "lbltime", 8880, 240, 1200, 300, QStringLiteral("Time"));
    flashButton = makeControl<QPushButton>(header, "cmdflash", 10560, 240, 1575, 375, QStringLiteral("&Flash Card"));
    flashButton->hide();

    taskFrame = makeFrame(this, "frasimuqus", 0, 840, 12135, 2295, kSystemWindowBackground);
    taskLabel = makeControl<QLabel>(taskFrame, "lblsimuqus", 120, 240, 11135, 600, QStringLiteral("Simulator question"));
    taskLabel->setWordWrap(true);
    taskLabel->setTextFormat(Qt::PlainText);
    setControlIndex(taskLabel, 0);
    taskBar = makeScrollBar(taskFrame, "vscsimuqus", Qt::Vertical, 11880, 120, 230, 2175);

    instructionFrame = makeFrame(this, "Frasimuinstr", 0, 3240, 4455, 3255, kSystemWindowBackground);
    instructionTitle = makeControl<QLabel>(instructionFrame, "lblsimuinstr1", 120, 240, 2025, 315,
                                           QStringLiteral("Router Simulation"));
    QFont title = bookAntiqua(12);
    title.setBold(true);
    instructionTitle->setFont(title);
    tw::autoSizeOneLine(instructionTitle);
    instructionLabel = makeControl<QLabel>(instructionFrame, "lblsimuinstr2", 120, 720, 3855, 600);
    instructionLabel->setWordWrap(true);
    instructionLabel->setTextFormat(Qt::PlainText);
    setControlIndex(instructionLabel, 0);
    instructionHBar = makeScrollBar(instructionFrame, "hscsimuinstr", Qt::Horizontal, 0, 3050, 4215, 200);
    instructionVBar = makeScrollBar(instructionFrame, "vscsimuinstr", Qt::Vertical, 4240, 110, 185, 3135);

    consoleFrame = makeFrame(this, "frasimuactx", 4560, 3240, 7575, 3135, kSystemWindowBackground);
    exhibitButton = makeControl<QPushButton>(consoleFrame, "cmdsimuexhibit", 6240, 2640, 1215, 375, QStringLiteral("E&xhibit"));
    showAnswerButton = makeControl<QPushButton>(this, "cmdShowAns", 5880, 6600, 1695, 375, QStringLiteral("S&how Answer"));
    setBackColor(showAnswerButton, kSystemButtonFace);
    resetButton = makeControl<QPushButton>(this, "cmdreset", 7680, 6600, 1215, 375, QStringLiteral("&Reset"));
    saveCloseButton = makeControl<QPushButton>(this, "cmdsaveclose", 9000, 6600, 1815, 375, QStringLiteral("&Save and Close"));
    cancelButton = makeControl<QPushButton>(this, "cmdcancel", 10920, 6600, 1095, 375, QStringLiteral("&Cancel"));

    // One handler serves the three bars, since placeLabels works out each position anew from the
    // bar values.
    for (QScrollBar* s : {taskBar, instructionVBar, instructionHBar})
        connect(s, &QScrollBar::valueChanged, this, [this] { placeLabels(); });

    // Needs consoleFrame, which becomes the parent of the console widget; the position is relative
    // to that frame.
    sim_ = makeConsole(consoleFrame, 120, 240, 7335, 2295);

    connect(flashButton, &QPushButton::clicked, this, [this] { guarded([this] { onFlashCardClicked(); }); });
    connect(exhibitButton, &QPushButton::clicked, this, [this] { guarded([this] { onExhibitClicked(); }); });
    connect(showAnswerButton, &QPushButton::clicked, this, [this] { guarded([this] { onShowAnswerClicked(); }); });
    connect(resetButton, &QPushButton::clicked, this, [this] { guarded([this] { onResetClicked(); }); });
    connect(saveCloseButton, &QPushButton::clicked, this, [this] { guarded([this] { onSaveAndCloseClicked(); }); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { onCancelClicked(); });
}

SimulatorWindow::~SimulatorWindow() = default;

// Gives the piece after the first dot: "lab1.exp" gives "exp", and a name without a dot gives an
// empty string. Case is kept, so callers that compare with "exp" do not match "EXP".
QString SimulatorWindow::fileExtension(const QString& name)
{
    const QStringList pieces = name.split(QLatin1Char('.'));
    return pieces.size() > 1 ? pieces.at(1) : QString();
}

QString SimulatorWindow::instructions()
{
    return QStringLiteral("This task involves router simulations. The functionality of this simulation may not match "
                          "the functionality of the ") +
           QStringLiteral(" actual routers, but you will be able to complete all the tasks with available commands. "
                          "All necessary commands are available from privileged mode.") +
           QStringLiteral(" Click the configuration button to open the configuration of the particular question. At "
                          "the top of the window is the problem statement. The problem statement gives you task to "
                          "perform ") +
           QStringLiteral("  and information you need to solve the problem. A vertical scrolbar is to the right of "
                          "the problem statement window. The problem statement window visble at all times.");
}

bool SimulatorWindow::reviewView() const { return context_.session.reviewing(); }

// The button's back colour is the only record of whether the answer is on; change it through
// setShowAnswer, or the toggle and Reset lose track.
bool SimulatorWindow::showAnswerOn() const { return backColor(showAnswerButton) == kWhite; }

void SimulatorWindow::setShowAnswer(bool on)
{
    setBackColor(showAnswerButton, on ? kWhite : kSystemButtonFace);
    showAnswerButton->setStyleSheet(on ? QStringLiteral("background-color: white") : QString());
}

void SimulatorWindow::onLoad()
{
    auto& m = context_.session;
    // Both are emptied first because loading fills them only when there is an earlier transcript;
    // the text of a previous question would otherwise remain.
    transcriptName_.clear();
    storedTranscript_.clear();
    // Opened over a maximised exam window, it opens maximised too.
    if (windowStateValue() == WindowMaximized) context_.relayout.relayoutWindow(this);
    questionIdLabel->setText(QString::number(qid()));
    tw::autoSizeOneLine(questionIdLabel);
    // The bars start hidden because placeLabels only ever shows them, when the text is taller than
    // its frame.
    for (QScrollBar* s : {taskBar, instructionVBar, instructionHBar}) {
        s->setValue(0);
        s->hide();
    }
    guarded([this] { loadQuestion(); });
    instructionLabel->setText(instructions());
    // Comes after both texts are set, because the labels are sized by their text and the bars by
    // the labels.
    placeLabels();
    // From here on onResize does its work; before this it returns at once.
    loaded_ = true;

    if (reviewView()) {
        exhibitButton->setEnabled(false);
        showAnswerButton->setEnabled(false);
        resetButton->setEnabled(false);
        saveCloseButton->setEnabled(false);
        timeLabel->hide();
        flashButton->setText(QStringLiteral("Explanation"));
        // The review of incorrect answers shows the answer in any case; another review view shows
        // it only when allCommandsTyped is false for the question.
        guarded([&] {
            if (m.view == quillor::startup::ExamView::ReviewIncorrect || !quillor::bank::allCommandsTyped(db(), qid())) showAnswerText();
        });
    }
    // Must stand before the exam-mode test, which hides the button again even when the question
    // has an explanation.
    guarded([&] { flashButton->setVisible(quillor::bank::explanation(db(), qid()).has_value()); });
    if (m.examMode) {
        showAnswerButton->setEnabled(false);
        flashButton->hide();
    }
}

void SimulatorWindow::onResize()
{
    if (windowStateValue() == WindowMinimized || !loaded_) return;
    context_.relayout.relayoutWindow(this);
    // The bars go back to zero before the tops are read again below. With a top of 240 and a bar
    // at 300 the label stands at -60, and reading that would make the scrolled place the new
    // origin.
    for (QScrollBar* s : {taskBar, instructionVBar, instructionHBar}) s->setValue(0);
    tw::autoSizeOneLine(questionIdLabel);
    tw::autoSizeOneLine(instructionTitle);
    // Leaves 1000 twips free on the right for the scroll bar: a frame of 12135 gives a label of
    // 11135. The width is set before the height, which depends on how the text wraps.
    tw::setWidth(taskLabel, tw::width(taskFrame) - 1000);
    tw::autoSizeLabel(taskLabel);
    taskTop_ = tw::top(taskLabel);
    titleTop_ = tw::top(instructionTitle);
    placeLabels();
}

void SimulatorWindow::loadQuestion()
{
    const auto task = quillor::bank::simulationTask(db(), qid());
    // Emptied so that a question without a task row starts the simulator with no lab, not with the
    // last one.
    lab_.clear();
    if (task) {
        lab_ = qtext(task->lab);
        // A reopened result shows what was typed in its own test, never the
        // transcript of the test run since.
        if (task->transcriptName && !context_.session.savedResult()) transcriptName_ = *task->transcriptName;
        taskLabel->setText(qtext(task->taskText));
    }
    // The control is started first, and only then is an earlier transcript put into its console. A
    // saved result takes its text from the session, any other question from the file named in the
    // bank.
    startSimulation();
    if (context_.session.savedResult()) showResultTranscript();
    else if (!transcriptName_.empty()) showStoredTranscript(transcriptName_);
    tw::setWidth(taskLabel, tw::width(taskFrame) - 1000);
    tw::autoSizeLabel(taskLabel);
    taskTop_ = tw::top(taskLabel);
}

// Lets through only lab names ending in "exp" or "con"; any other gives an empty string and no lab
// is loaded. saveTranscript passes the same value to the grading, so that both start from the same
// lab.
QString SimulatorWindow::loadedLab() const
{
    const QString ext = fileExtension(lab_);
    return ext == QLatin1String("exp") || ext == QLatin1String("con") ? lab_ : QString();
}

void SimulatorWindow::startSimulation()
{
    // All steps share one tryControl, so the first failure skips the rest and the candidate sees a
    // single box.
    tryControl([&] {
        sim_->setAppFolder(QString::fromStdString(platform::files::appFolder().string()));
        sim_->initialize();
        const QString lab = loadedLab();
        if (fileExtension(lab) == QLatin1String("exp")) sim_->loadExpFile(lab);
        else if (!lab.isEmpty()) sim_->loadLabFile(lab);
    });
}

void SimulatorWindow::showStoredTranscript(const std::string& name)
{
    const TranscriptFolder folder(platform::files::appFolder() / "Simures");
    const auto text = folder.read(name);
    // A file that cannot be read leaves storedTranscript_ empty and the console as the start left
    // it.
    if (!text) {
        ask(QStringLiteral("The stored answer \"%1\" of this question cannot be found.").arg(qtext(name)),
            box::Information);
        return;
    }
    // Kept only for the review views, where answerText puts it in front of the answer.
    storedTranscript_ = reviewView() ? *text : std::string();
    tryControl([&] { sim_->showConsoleText(qtext(*text)); });
}

void SimulatorWindow::showResultTranscript()
{
    const auto& kept = context_.session.resultTranscripts;
    const auto it = kept.find(qid());
    // No transcript kept for this question is an ordinary case, so no message is shown.
    if (it == kept.end()) return;
    storedTranscript_ = TranscriptFolder::shownText(it->second);
    tryControl([&] { sim_->showConsoleText(qtext(storedTranscript_)); });
}

void SimulatorWindow::showAnswerText()
{
    const auto text = answerText(quillor::bank::expectedCommands(db(), qid()), reviewView(), storedTranscript_);
    tryControl([&] { sim_->showAnswerText(qtext(text)); });
}

void SimulatorWindow::placeLabels()
{
    // Tops are the unscrolled top less the bar value: 240 with the bar at 100 gives 140. Starting
    // from the label's present top would add up the scrolling at each call.
    tw::setTop(taskLabel, taskTop_ - taskBar->value());
    const int width = tw::width(instructionFrame) - 600;
    tw::setWidth(instructionLabel, width);
    tw::autoSizeLabel(instructionLabel);
    tw::setTop(instructionTitle, titleTop_ - instructionVBar->value());
    // Hangs 50 twips under the title, so the title has to be moved first.
    tw::setTop(instructionLabel, tw::top(instructionTitle) + tw::height(instructionTitle) + 50);
    // At zero the label keeps its left margin of 120; at 200 it stands at -200, without the
    // margin.
    tw::setLeft(instructionLabel, instructionHBar->value() > 0 ? -instructionHBar->value() : 120);
    const int taskBottom = taskTop_ + tw::height(taskLabel);
    if (taskBottom > tw::height(taskFrame)) {
        taskBar->setMaximum(std::min(taskBottom, 32767));
        taskBar->show();
    }
    const int instrBottom = titleTop_ + tw::height(instructionTitle) + 50 + tw::height(instructionLabel);
    if (instrBottom > tw::height(instructionFrame)) {
        // The range is just the part below the frame: a bottom of 4000 in a frame of 3255 gives
        // 745. If a new maximum lies below the current value, Qt lowers the value and its signal
        // calls placeLabels again; that inner call finds the same maximum and ends.
        instructionVBar->setMaximum(std::min(instrBottom - tw::height(instructionFrame), 32767));
        instructionVBar->show();
    }
}

void SimulatorWindow::onShowAnswerClicked()
{
    if (!showAnswerOn()) {
        setShowAnswer(true);
        showAnswerText();
        return;
    }
    // The second click empties the console and does not bring back what stood there. Saving is not
    // affected, as saveTranscript asks the control for the session's text and not for what is on
    // screen.
    setShowAnswer(false);
    tryControl([&] { sim_->clearConsole(); });
}

void SimulatorWindow::onResetClicked()
{
    if (showAnswerOn()) setShowAnswer(false);
    if (ask(QStringLiteral("Do you want to reset the answers"), box::YesNo, QStringLiteral("Reset")) != box::Yes) return;
    // The question starts over for the grade as for the eye: its devices go
    // back to where the question starts, as an opening gives them, and what
    // the console ran before is forgotten with its text.
    startSimulation();
    tryControl([&] { sim_->clearConsole(); });
    // The marks and the file name change in one transaction, so that the bank does not keep one
    // without the other.
    platform::db::JoinedTransaction tx(db());
    quillor::bank::clearCommandsTyped(db(), qid());
    // Without a name in the bank saveTranscript will store a new transcript; while one is there it
    // returns early. The old file itself is not deleted here.
    quillor::bank::setTranscriptName(db(), qid(), std::nullopt);
    tx.commit();
    transcriptName_.clear();
    setAttempted();
}

void SimulatorWindow::saveTranscript()
{
    // Read afresh instead of relying on transcriptName_, which stays empty for a saved result even
    // when the row has a name.
    const auto task = quillor::bank::simulationTask(db(), qid());
    // A task without its row, or with a transcript already, keeps what it has.
    if (!task || task->transcriptName) return;
    // What the session typed since the question opened or the last Reset,
    // whatever the console shows now (an answer, the emptied console): the
    // devices hold what it did, and the grade below reads them.
    QString typed;
    if (!tryControl([&] { typed = sim_->sessionTranscript(); })) return;
    const std::string text = consoleTranscript(typed.toStdString());
    // An untouched console leaves neither a file nor a name, so opening and saving alone does not
    // count as an answer.
    if (consoleUntouched(text)) return;

    const TranscriptFolder folder(platform::files::appFolder() / "Simures");
    // Seeded from the clock so that the names tried differ from one save to the next.
    std::mt19937 random(static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    const auto name = folder.newName(qid(), random);
    if (!name) {
        ask(QStringLiteral("File already exists give a diffrent name"), box::OkOnly);
        return;
    }
    // The file is written before the bank is changed: a failed write returns here, and the bank
    // never names a transcript that was not stored.
    if (!folder.write(*name, text)) {
        ask(QStringLiteral("The answer cannot be stored in the folder \"Simures\"."), box::Information);
        return;
    }
    // The commands count by what the candidate's session did in the lab,
    // against the model answer typed on the lab the session started from.
    std::vector<int> found;
    // If the control fails here, found stays empty and the transcript is still recorded, with no
    // command to mark.
    tryControl([&] {
        found = sim_->commandsDoneInSession(loadedLab(), expectedLines(quillor::bank::expectedCommands(db(), qid())));
    });
    platform::db::JoinedTransaction tx(db());
    quillor::bank::setTranscriptName(db(), qid(), *name);
    quillor::bank::markCommandsTyped(db(), qid(), found);
    tx.commit();
    transcriptName_ = *name;
}

void SimulatorWindow::setAttempted()
{
    // There are three cases: no row marks the question as not attempted, a row with a transcript
    // marks it as attempted, and a row without one leaves the state as it is.
    const auto task = quillor::bank::simulationTask(db(), qid());
    if (!task) quillor::bank::markNotAttempted(db(), qid());
    else if (task->transcriptName) quillor::bank::markAttempted(db(), qid());
}

// Reads the marks in the bank, so it has to run after saveTranscript has set them.
void SimulatorWindow::setIncorrect() { quillor::bank::setIncorrect(db(), qid(), !quillor::bank::allCommandsTyped(db(), qid())); }

void SimulatorWindow::onSaveAndCloseClicked()
{
    // The order matters: setAttempted reads the file name and setIncorrect the marks that this
    // call stores. It may return early, and the two still run on what the bank holds. Closing
    // comes last, since it can unload the window.
    saveTranscript();
    setAttempted();
    setIncorrect();
    closeWhenFree();
}

void SimulatorWindow::onFlashCardClicked() { showChild(QStringLiteral("frmFlashCard")); }

void SimulatorWindow::onExhibitClicked()
{
    // The diagram is modal over this window.
    whileBusy([this] { tryControl([this] { sim_->showNetworkDiagram(); }); });
}

// Stores nothing, but a Reset confirmed earlier is not taken back. The time-out of a drag window
// takes the same kind of path, through its own cancel handler.
void SimulatorWindow::onCancelClicked() { closeWhenFree(); }

} // namespace quillor::sidewindows
