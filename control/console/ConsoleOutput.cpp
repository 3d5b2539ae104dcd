// Output composition, "--MORE--" paging, reload and the host's display members.
#include "ConsoleModel.h"
#include "ConsoleText.h"
#include "InterpreterHooks.h"
#include "SimulatorState.h"
#include "ui/MessageBox.h"

namespace kestrun {

using namespace consoletext;


std::string ConsoleModel::composeOutput(Outcome& out)
{
    auto& s = sim();
    // A device accepts only the loopback interfaces its interface table holds.
    if (s.commandWords[0] == "interface" && s.commandWords[1] == "loopback") {
        auto rs = s.db().query(
            "SELECT * FROM int_device INNER JOIN int_det ON int_device.[index] = int_det.ref "
            "WHERE int_device.dev_name = ? AND int_det.int_name = ?",
            {s.deviceName, "loopback" + std::to_string(s.validatedSubinterface)});
        if (rs.eof()) {
            out.message = "Only one Loopback Interface is supported";
            s.mode = Mode::Config;
        }
    }
    if (!(out.enabled && !out.incomplete && !out.ambiguous)) {
        if (out.incomplete) return incompleteMsg();
        if (out.ambiguous) return ambiguousMsg();
        return disabledMsg();
    }
    takeOutput(out);
    std::string text = inst_.consoleText;
    if (out.message != "nill") {
        ensureLineStart(text);
        inst_.lineOpen = false;
        s.needNewLine = false;
        text += out.message + CRLF;
    }
    // A password read again by the reload is asked for after the next command.
    const bool reloaded = platform::text::iequals(s.commandWord, "reload");
    if (reloaded) text = reloadCmd(text);
    if (inst_.enablePasswordSet && !reloaded) return passwordPrompt(text);
    if (s.vtyPasswordPrompt) return vtyPasswordPrompt(text);
    if (s.outputReady) return pageOutput(text);
    ensureLineStart(text);
    inst_.lineOpen = false;
    s.needNewLine = false;
    s.listShown = false;
    if (isCopyQuestion(s.mode)) text += s.output + promptOf(s.mode);
    else text += s.output + s.hostName + promptOf(s.mode);
    s.output.clear();
    return text;
}

void ConsoleModel::takeOutput(Outcome& out)
{
    auto& s = sim();
    if (out.output.empty() && !out.paged) return;
    s.output += out.output;
    out.output.clear();
    if (!out.paged) return;
    s.outputReady = true;
    // A text ending in CR LF has as many lines as line ends.
    std::size_t lines = 0;
    for (std::size_t at = s.output.find(CRLF); at != std::string::npos; at = s.output.find(CRLF, at + 2)) ++lines;
    if (lines >= 20) {
        s.paging = true;
        s.pagesLeft = static_cast<int>((lines + 19) / 20);
    }
}

std::string ConsoleModel::errorText(const std::string& message)
{
    auto& s = sim();
    std::string text = inst_.consoleText;
    ensureLineStart(text);
    inst_.lineOpen = false;
    s.needNewLine = false;
    return text + message + CRLF + s.hostName + promptOf(s.mode);
}

std::string ConsoleModel::incompleteMsg()
{
    auto& s = sim();
    std::string t = errorText("incomplete command");
    s.listShown = false;
    return t;
}

std::string ConsoleModel::ambiguousMsg()
{
    auto& s = sim();
    std::string t = errorText("ambigious command");
    s.listShown = false;
    return t;
}

std::string ConsoleModel::disabledMsg()
{
    return errorText("command is disabled");
}

std::string ConsoleModel::cmdNotFound()
{
    auto& s = sim();
    std::string msg = "Command Not Found";
    if (s.commandWords[0] == "router" && s.commandWords[1] == "eigrp") msg = "only autonomus no 0 is supported";
    else if (s.commandWords[0] == "router" && s.commandWords[1] == "ospf") msg = "only process no 1 is supported";
    std::string t = errorText(msg);
    s.listShown = false;
    return t;
}

std::string ConsoleModel::pageOutput(std::string text)
{
    auto& s = sim();
    if (s.paging) {
        s.pageLines = splitCrLf(s.output);
        std::string first;
        for (std::size_t i = 0; i < 20 && i < s.pageLines.size(); ++i) first += s.pageLines[i] + CRLF;
        s.output = first + kMore;
        --s.pagesLeft;
        inst_.moreLine = 19;
        inst_.pageLineOpen = false;
    }
    ensureLineStart(text);
    inst_.lineOpen = false;
    s.needNewLine = false;
    text += s.output;
    if (!s.paging) text += s.hostName + promptOf(s.mode);
    s.output.clear();
    s.outputReady = false;
    return text;
}

void ConsoleModel::moreLine()
{
    auto& s = sim();
    std::string base = cutMarker(inst_.consoleText);
    ensureLineStart(base);
    ++inst_.moreLine;
    int ubound = static_cast<int>(s.pageLines.size()) - 1;
    if (ubound < inst_.moreLine) s.pageLines.resize(static_cast<std::size_t>(inst_.moreLine) + 1);
    ubound = static_cast<int>(s.pageLines.size()) - 1;
    s.output += s.pageLines[static_cast<std::size_t>(inst_.moreLine)] + CRLF;
    if (inst_.moreLine < ubound) {
        s.output += kMore;
    } else {
        s.skipKey = true;
        send(Sent::Up);
        s.output += s.hostName + promptOf(s.mode);
        s.paging = false;
        inst_.lineOpen = true;
        inst_.moreLine = 19;
    }
    --s.pagesLeft;
    inst_.pageLineOpen = false;
    std::string t = base + s.output;
    s.output.clear();
    s.needNewLine = true;
    s.skipKey = true;
    replaceText(t);
    send(Sent::Up);
    send(Sent::End);
}

void ConsoleModel::nextPage()
{
    auto& s = sim();
    if (!s.paging) {
        inst_.completionUsed = true;
        completionKey();
        return;
    }
    std::string base = cutMarker(inst_.consoleText);
    ensureLineStart(base);
    int old = inst_.moreLine;
    int ubound = static_cast<int>(s.pageLines.size()) - 1;
    for (int i = old + 1; i <= old + 20; ++i) {
        if (ubound < i) {
            s.paging = false;
            break;
        }
        s.output += s.pageLines[static_cast<std::size_t>(i)] + CRLF;
    }
    std::string t;
    if (s.paging) {
        t = base + s.output + kMore;
        inst_.moreLine = old + 20;
    } else {
        inst_.lineOpen = true;
        inst_.moreLine = 19;
        t = base + s.output + s.hostName + promptOf(s.mode);
        inst_.historyState = 1;
        inst_.historyCursor = inst_.historyCount - 1;
    }
    s.output.clear();
    inst_.pageLineOpen = true;
    s.needNewLine = true;
    s.skipKey = true;
    replaceText(t);
    Locked_ = true;   // the blank or tab itself is not inserted
}

void ConsoleModel::endPause()
{
    auto& s = sim();
    s.paging = false;
    inst_.moreLine = 19;
    std::string base = cutMarker(inst_.consoleText);
    ensureLineStart(base);
    replaceText(base + s.hostName + promptOf(s.mode));
}

std::string ConsoleModel::reloadCmd(std::string text)
{
    auto& s = sim();
    auto& h = interpreterHooks();
    s.commandWord.clear();
    s.skipKey = true;
    auto answer = platform::ui::messageBox(QStringLiteral("Do you like to save the changes to the configuration"),
                                       platform::ui::box::YesNoCancel, QString());
    if (answer == platform::ui::box::Yes) {
        s.mode = Mode::User;
        s.output = "Building configuration" + CRLF + CRLF + CRLF + "Simulated Bootstrap, Version 5.0, RELEASE SOF "
                        + CRLF;
        text += CRLF + s.output;
        loadEnablePassword();
        loadSecretPassword();
    } else if (answer == platform::ui::box::No) {
        s.mode = Mode::User;
        s.output = CRLF + CRLF + "Simulated Bootstrap, Version 5.0, RELEASE SOF" + CRLF;
        text += CRLF + s.output;
        // The restore resets the lab's device context; the reloaded device
        // stays the current one.
        const std::string devName = s.deviceName, hostName = s.hostName, devCat = s.deviceModel;
        const int devType = s.deviceKind;
        if (s.labSetInForce()) {
            if (h.reloadLab) h.reloadLab();
        } else if (s.variablesTable == "routervariables_def") {
            if (h.set_default) h.set_default();
        }
        s.deviceName = devName;
        s.deviceModel = devCat;
        s.deviceKind = devType;
        // The prompt shows the host name the restore left to the device, not
        // the unsaved one it had before.
        const std::string restoredHost = routerVariable(sim(), "HostName", devName);
        s.hostName = restoredHost.empty() ? hostName : restoredHost;
        s.mode = Mode::User;
    } else {
        ensureLineStart(text);   // only a new prompt line follows
    }
    s.output.clear();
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
    activateSession(inst_);
    replaceText(kBanner);
    send(Sent::End);
    sim().startState = true;
    drainSentKeys();
    changed();
}

void ConsoleModel::startBanner()
{
    activateSession(inst_);
    auto& s = sim();
    inst_.consoleText.insert(0, kBanner);
    inst_.caret = static_cast<int>(std::string(kBanner).size());
    inst_.moreLine = 19;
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
    activateSession(inst_);
    auto& s = sim();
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
