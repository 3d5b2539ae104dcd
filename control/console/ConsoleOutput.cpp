// Output composition, "--MORE--" paging, reload and the host's display members.
#include "ConsoleModel.h"
#include "DeviceVariables.h"
#include "ConsoleText.h"
#include "Engine.h"
#include "Interpreter.h"
#include "TelnetSessions.h"
#include "text/Text.h"
#include "ui/MessageBox.h"

namespace kestrun {

using namespace consoletext;


void ConsoleModel::composeOutput(Outcome& out)
{
    auto& s = session();
    if (!(out.enabled && !out.incomplete && !out.ambiguous)) {
        if (out.incomplete) incompleteMsg();
        else if (out.ambiguous) ambiguousMsg();
        else disabledMsg();
        return;
    }
    std::string printed = std::move(out.output);
    if (out.message) {
        ensureLineStart();
        appendText(*out.message + CRLF);
    }
    // A password read again by the reload is asked for after the next command.
    const bool reloaded = out.reloads;
    if (reloaded) {
        reloadCmd();
        printed.clear();
    }
    // Entering privileged mode asks for the enable password or secret the
    // device holds now, whenever it was set.
    if (out.entersPrivileged && s.mode == Mode::Privileged) {
        expectEnablePassword();
        if (s.afterAnswer == ConsoleState::EnablePassword) s.mode = Mode::User;
    }
    if (s.afterAnswer == ConsoleState::EnablePassword && !reloaded) return passwordPrompt();
    if (out.nextInput == ConsoleState::ConsolePassword) return vtyPasswordPrompt();
    if (out.paged) return pageOutput(printed);
    ensureLineStart();
    if (isCopyQuestion(s.mode)) appendText(printed + promptOf(s.mode));
    else appendText(printed + s.hostName + promptOf(s.mode));
}

void ConsoleModel::errorText(const std::string& message)
{
    auto& s = session();
    ensureLineStart();
    appendText(message + CRLF + s.hostName + promptOf(s.mode));
}

void ConsoleModel::incompleteMsg()
{
    errorText("incomplete command");
}

void ConsoleModel::ambiguousMsg()
{
    errorText("ambigious command");
}

void ConsoleModel::disabledMsg()
{
    errorText("command is disabled");
}

void ConsoleModel::cmdNotFound(const Outcome& out)
{
    auto& s = session();
    errorText(out.notFoundReply.empty() ? std::string("Command Not Found") : out.notFoundReply);
}

void ConsoleModel::pageOutput(const std::string& printed)
{
    auto& s = session();
    // A text ending in CR LF has as many lines as line ends.
    std::size_t lineEnds = 0;
    for (std::size_t at = printed.find(CRLF); at != std::string::npos; at = printed.find(CRLF, at + 2)) ++lineEnds;
    std::string shown = printed;
    if (lineEnds >= 20) {
        auto all = splitCrLf(printed);
        shown.clear();
        for (std::size_t i = 0; i < 20; ++i) shown += all[i] + CRLF;
        shown += kMore;
        s.linesLeft.assign(all.begin() + 20, all.end());
        s.input = ConsoleState::Paused;
    }
    ensureLineStart();
    if (!s.paused()) shown += s.hostName + promptOf(s.mode);
    appendText(shown);
}

void ConsoleModel::cutMarker()
{
    // Only the last line and the line break around it can hold the marker.
    const std::size_t n = text_.lineCount();
    const std::size_t from = text_.lineStart(n >= 2 ? n - 2 : 0);
    const std::string tail = consoletext::cutMarker(text_.str().substr(from));
    if (from + tail.size() < text_.size()) text_.truncate(from + tail.size());
}

// Enter in a pause: one more line, and the prompt after the last one.
ConsoleModel::BoxKey ConsoleModel::moreLine()
{
    auto& s = session();
    cutMarker();
    ensureLineStart();
    std::string shown;
    if (!s.linesLeft.empty()) {
        shown = s.linesLeft.front();
        s.linesLeft.pop_front();
    }
    shown += CRLF;
    if (!s.linesLeft.empty()) {
        shown += kMore;
    } else {
        shown += s.hostName + promptOf(s.mode);
        s.input = ConsoleState::CommandLine;
    }
    appendText(shown);
    return closeLine();
}

// Space or Tab in a pause: the next 20 lines; the prompt when none is left,
// on a line the console rebuilt. The blank or tab itself is not inserted.
ConsoleModel::BoxKey ConsoleModel::nextPage()
{
    auto& s = session();
    cutMarker();
    ensureLineStart();
    std::string shown;
    for (int i = 0; i < 20; ++i) {
        if (s.linesLeft.empty()) {
            s.input = ConsoleState::LineRebuilt;
            break;
        }
        shown += s.linesLeft.front() + CRLF;
        s.linesLeft.pop_front();
    }
    if (s.paused()) {
        shown += kMore;
    } else {
        shown += s.hostName + promptOf(s.mode);
        inst_.historyState = 1;
        inst_.historyCursor = inst_.historyCount - 1;
    }
    appendText(shown);
    return BoxKey::Drop;
}

void ConsoleModel::endPause()
{
    auto& s = session();
    s.input = ConsoleState::CommandLine;
    s.linesLeft.clear();
    cutMarker();
    ensureLineStart();
    appendText(s.hostName + promptOf(s.mode));
}

void ConsoleModel::reloadCmd()
{
    auto& s = session();
    auto answer = platform::ui::messageBox(QStringLiteral("Do you like to save the changes to the configuration"),
                                       platform::ui::box::YesNoCancel, QString());
    if (!inst_.record.empty())
        inst_.record.back().answers.push_back(answer == platform::ui::box::Yes  ? "Yes"
                                              : answer == platform::ui::box::No ? "No"
                                                                                : "Cancel");
    if (answer == platform::ui::box::Yes) {
        // The device restarts from what is saved: a save that fails leaves it running.
        if (const auto& save = engineOf(lab()).services.saveDevice)
            if (const auto refused = save(s, lab())) {
                appendText(*refused + CRLF);
                return;
            }
        if (const auto failed = restartDevice()) {
            appendText(*failed + CRLF);
            return;
        }
        appendText(CRLF + "Building configuration" + CRLF + CRLF + CRLF
                   + "Simulated Bootstrap, Version 5.0, RELEASE SOF " + CRLF);
        expectEnablePassword();
    } else if (answer == platform::ui::box::No) {
        if (const auto failed = restartDevice()) {
            appendText(*failed + CRLF);
            return;
        }
        appendText(CRLF + CRLF + CRLF + "Simulated Bootstrap, Version 5.0, RELEASE SOF" + CRLF);
    } else {
        ensureLineStart();   // only a new prompt line follows
    }
}

// The console's device comes back with its startup configuration; the
// prompt shows the host name it restarted with. A device that cannot be
// restarted stays as it ran, and what kept it is returned.
std::optional<std::string> ConsoleModel::restartDevice()
{
    auto& s = session();
    try {
        if (auto failed = reloadDevice(lab(), s.deviceName)) return failed;
    } catch (const std::exception& e) {
        return "% " + s.deviceName + " could not be restarted: " + e.what();
    }
    // The telnet sessions the device held end with it, the one the console
    // came through included.
    endTelnetSessionsFrom(lab(), s.deviceName);
    leaveEndedSessions(true);
    s.hostName = variableValue(lab(), "HostName", s.deviceName).value_or(s.deviceName);
    s.mode = Mode::User;
    return std::nullopt;
}

// ---- host display members ------------------------------------------------------

void ConsoleModel::Dispshans(const std::string& strcont)
{
    replaceText(strcont);
    readOnly_ = true;
    changed();
}

void ConsoleModel::DispSimufcont(const std::string& strcont)
{
    replaceText(strcont);
    changed();
}

void ConsoleModel::cleartextcontent()
{
    auto& s = session();
    if (s.input != ConsoleState::Banner) {
        // The session goes on behind the banner; only the console line's
        // password, asked before a session begins, is asked again. A telnet
        // login still waiting for its vty password ends unanswered.
        s.consoleEmptied = !(s.input == ConsoleState::ConsolePassword && inst_.telnetHops.empty());
        if (vtyLoginWaits()) leaveUnansweredLogin();
    }
    replaceText(kBanner);
    caretToLineEnd();
    bannerEnd_ = static_cast<std::size_t>(inst_.caret);
    // Nothing that waited (a pause, a password) outlives the banner.
    s.resetConsoleInput();
    s.input = ConsoleState::Banner;
    changed();
}

// A session starts: nothing written before it is its text, and the banner
// waits for the Enter that starts it.
void ConsoleModel::sessionStarts()
{
    auto& s = session();
    sessionKept_.clear();
    sessionFrom_ = text_.size();
    ctrlCaretTyped_ = false;
    s.afterAnswer.reset();
    s.resetConsoleInput();
    s.input = ConsoleState::Banner;
}

void ConsoleModel::startBanner()
{
    text_.insert(0, kBanner);
    inst_.caret = static_cast<int>(std::string(kBanner).size());
    sessionStarts();
    caretToLineEnd();
    bannerEnd_ = static_cast<std::size_t>(inst_.caret);
    changed();
}

void ConsoleModel::labLoadFailed(const std::string& report)
{
    auto& s = session();
    // The report's own line breaks are the console's.
    std::string lines;
    for (const std::string& line : platform::text::split(report, '\n'))
        lines += (lines.empty() ? "" : CRLF) + (line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
    ensureLineStart();
    if (s.input == ConsoleState::Banner) {
        // The banner still waits for its Enter, which starts the session below.
        appendText(lines);
        bannerEnd_ = text_.size();
        changed();
        return;
    }
    if (s.paused()) {
        // What the pause held back is dropped, as a key other than the pager's drops it.
        s.linesLeft.clear();
        cutMarker();
        s.input = ConsoleState::CommandLine;
        ensureLineStart();
    }
    if (s.input == ConsoleState::ConsolePassword || s.input == ConsoleState::EnablePassword) {
        // The password is asked again on a line of its own.
        s.passwordCharCount = 0;
        appendText(lines + CRLF + "password:");
    } else {
        // The prompt line of the session, where the next line is typed and cut.
        s.input = ConsoleState::CommandLine;
        appendText(lines + CRLF + promptLine());
    }
    closeLine();
    changed();
}

void ConsoleModel::afterDiagram()
{
    auto& s = session();
    if (s.diagramClosed) {
        s.diagramClosed = false;
        changed();
        return;
    }
    // A line break always precedes the new prompt line: under a waiting
    // prompt line (which ends in one) this leaves an empty line.
    appendText(CRLF + s.diagramPrompt);
    if (s.input == ConsoleState::Banner) s.input = ConsoleState::CommandLine;
    s.consoleEmptied = false;
    changed();
}

void ConsoleModel::labRestarted()
{
    // A banner that waits already serves the fresh start; else it is shown
    // below what the console wrote, and the session's text begins after it.
    if (session().input != ConsoleState::Banner) {
        if (session().paused()) cutMarker();
        ensureLineStart();
        appendText(kBanner);
        bannerEnd_ = text_.size();
        inst_.caret = static_cast<int>(text_.size());
    }
    sessionStarts();
    changed();
}

} // namespace kestrun
