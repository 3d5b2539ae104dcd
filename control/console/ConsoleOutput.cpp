// Output composition, "--MORE--" paging, reload and the host's display members.
#include "ConsoleModel.h"
#include "ConsoleText.h"
#include "InterpreterHooks.h"
#include "ui/MessageBox.h"

namespace kestrun {

using namespace consoletext;


std::string ConsoleModel::composeOutput(Outcome& out)
{
    auto& s = session();
    // A device accepts only the loopback interfaces its interface table holds.
    if (out.words[0] == "interface" && out.words[1] == "loopback") {
        auto rs = lab().db().query(
            "SELECT * FROM int_device INNER JOIN int_det ON int_device.[index] = int_det.ref "
            "WHERE int_device.dev_name = ? AND int_det.int_name = ?",
            {s.deviceName, "loopback" + std::to_string(s.validatedSubinterface)});
        if (rs.eof()) {
            out.message = "Only one Loopback Interface is supported";
            out.nextMode = Mode::Config;
        }
    }
    if (out.nextMode) s.mode = *out.nextMode;
    if (!(out.enabled && !out.incomplete && !out.ambiguous)) {
        if (out.incomplete) return incompleteMsg();
        if (out.ambiguous) return ambiguousMsg();
        return disabledMsg();
    }
    std::string printed = std::move(out.output);
    std::string text = inst_.consoleText;
    if (out.message != "nill") {
        ensureLineStart(text);
        inst_.lineOpen = false;
        s.needNewLine = false;
        text += out.message + CRLF;
    }
    // A password read again by the reload is asked for after the next command.
    const bool reloaded = platform::text::iequals(out.commandWord, "reload");
    if (reloaded) {
        text = reloadCmd(text);
        printed.clear();
    }
    if (inst_.enablePasswordSet && !reloaded) return passwordPrompt(text);
    if (s.vtyPasswordPrompt) return vtyPasswordPrompt(text);
    if (out.paged) return pageOutput(text, printed);
    ensureLineStart(text);
    inst_.lineOpen = false;
    s.needNewLine = false;
    s.listShown = false;
    if (isCopyQuestion(s.mode)) text += printed + promptOf(s.mode);
    else text += printed + s.hostName + promptOf(s.mode);
    return text;
}

std::string ConsoleModel::errorText(const std::string& message)
{
    auto& s = session();
    std::string text = inst_.consoleText;
    ensureLineStart(text);
    inst_.lineOpen = false;
    s.needNewLine = false;
    return text + message + CRLF + s.hostName + promptOf(s.mode);
}

std::string ConsoleModel::incompleteMsg()
{
    auto& s = session();
    std::string t = errorText("incomplete command");
    s.listShown = false;
    return t;
}

std::string ConsoleModel::ambiguousMsg()
{
    auto& s = session();
    std::string t = errorText("ambigious command");
    s.listShown = false;
    return t;
}

std::string ConsoleModel::disabledMsg()
{
    return errorText("command is disabled");
}

std::string ConsoleModel::cmdNotFound(const Outcome& out)
{
    auto& s = session();
    std::string msg = "Command Not Found";
    if (out.words[0] == "router" && out.words[1] == "eigrp") msg = "only autonomus no 0 is supported";
    else if (out.words[0] == "router" && out.words[1] == "ospf") msg = "only process no 1 is supported";
    std::string t = errorText(msg);
    s.listShown = false;
    return t;
}

std::string ConsoleModel::pageOutput(std::string text, const std::string& printed)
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
        s.paused = true;
    }
    ensureLineStart(text);
    inst_.lineOpen = false;
    s.needNewLine = false;
    text += shown;
    if (!s.paused) text += s.hostName + promptOf(s.mode);
    return text;
}

// Enter in a pause: one more line, and the prompt after the last one.
void ConsoleModel::moreLine()
{
    auto& s = session();
    std::string base = cutMarker(inst_.consoleText);
    ensureLineStart(base);
    std::string shown;
    if (!s.linesLeft.empty()) {
        shown = s.linesLeft.front();
        s.linesLeft.pop_front();
    }
    shown += CRLF;
    if (!s.linesLeft.empty()) {
        shown += kMore;
    } else {
        s.skipKey = true;
        send(Sent::Up);
        shown += s.hostName + promptOf(s.mode);
        s.paused = false;
        inst_.lineOpen = true;
    }
    s.needNewLine = true;
    s.skipKey = true;
    replaceText(base + shown);
    send(Sent::Up);
    send(Sent::End);
}

// Space or Tab in a pause: the next 20 lines; the prompt when none is left.
void ConsoleModel::nextPage()
{
    auto& s = session();
    if (!s.paused) {
        inst_.completionUsed = true;
        completionKey();
        return;
    }
    std::string base = cutMarker(inst_.consoleText);
    ensureLineStart(base);
    std::string shown;
    for (int i = 0; i < 20; ++i) {
        if (s.linesLeft.empty()) {
            s.paused = false;
            break;
        }
        shown += s.linesLeft.front() + CRLF;
        s.linesLeft.pop_front();
    }
    std::string t;
    if (s.paused) {
        t = base + shown + kMore;
    } else {
        inst_.lineOpen = true;
        t = base + shown + s.hostName + promptOf(s.mode);
        inst_.historyState = 1;
        inst_.historyCursor = inst_.historyCount - 1;
    }
    s.needNewLine = true;
    s.skipKey = true;
    replaceText(t);
    Locked_ = true;   // the blank or tab itself is not inserted
}

void ConsoleModel::endPause()
{
    auto& s = session();
    s.paused = false;
    s.linesLeft.clear();
    std::string base = cutMarker(inst_.consoleText);
    ensureLineStart(base);
    replaceText(base + s.hostName + promptOf(s.mode));
}

std::string ConsoleModel::reloadCmd(std::string text)
{
    auto& s = session();
    auto& h = interpreterHooks();
    s.skipKey = true;
    auto answer = platform::ui::messageBox(QStringLiteral("Do you like to save the changes to the configuration"),
                                       platform::ui::box::YesNoCancel, QString());
    if (answer == platform::ui::box::Yes) {
        s.mode = Mode::User;
        text += CRLF + "Building configuration" + CRLF + CRLF + CRLF + "Simulated Bootstrap, Version 5.0, RELEASE SOF "
              + CRLF;
        loadEnablePassword();
        loadSecretPassword();
    } else if (answer == platform::ui::box::No) {
        s.mode = Mode::User;
        text += CRLF + CRLF + CRLF + "Simulated Bootstrap, Version 5.0, RELEASE SOF" + CRLF;
        // The restore resets the lab's device context; the reloaded device
        // stays the current one.
        const std::string devName = s.deviceName, hostName = s.hostName, devCat = s.deviceModel;
        const int devType = s.deviceKind;
        if (lab().labSetInForce()) {
            if (h.reloadLab) h.reloadLab(s, lab());
        } else if (lab().variablesTable == "routervariables_def") {
            if (h.resetDefaultLab) h.resetDefaultLab(s, lab());
        }
        s.deviceName = devName;
        s.deviceModel = devCat;
        s.deviceKind = devType;
        // The prompt shows the host name the restore left to the device, not
        // the unsaved one it had before.
        const std::string restoredHost = routerVariable(lab(), "HostName", devName);
        s.hostName = restoredHost.empty() ? hostName : restoredHost;
        s.mode = Mode::User;
    } else {
        ensureLineStart(text);   // only a new prompt line follows
    }
    return text;
}

// ---- host display members ------------------------------------------------------

void ConsoleModel::Dispshans(const std::string& strcont)
{
    replaceText(strcont);
    Locked_ = true;
    changed();
}

void ConsoleModel::DispSimufcont(const std::string& strcont)
{
    replaceText(strcont);
    changed();
}

void ConsoleModel::cleartextcontent()
{
    replaceText(kBanner);
    send(Sent::End);
    session().startState = true;
    drainSentKeys();
    changed();
}

void ConsoleModel::startBanner()
{
    auto& s = session();
    inst_.consoleText.insert(0, kBanner);
    inst_.caret = static_cast<int>(std::string(kBanner).size());
    inst_.historyCount = 1;
    inst_.sessionEnded = false;
    inst_.enablePasswordSet = false;
    inst_.escapeArmed = false;
    inst_.completionUsed = false;
    s.resetConsoleInput();
    s.startState = true;
    sent_.clear();
    send(Sent::End);
    drainSentKeys();
    changed();
}

void ConsoleModel::showLine(const std::string& line)
{
    std::string t = inst_.consoleText;
    ensureLineStart(t);
    replaceText(t + line);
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
    replaceText(inst_.consoleText + CRLF + s.diagramPrompt);
    send(Sent::End);
    s.startState = false;
    drainSentKeys();
    changed();
}

} // namespace kestrun
