// Output composition, "--MORE--" paging, reload and the host's display members.
#include "ConsoleModel.h"
#include "ConsoleText.h"
#include "InterpreterHooks.h"
#include "ModRoutSim.h"
#include "ui/MessageBox.h"

namespace kestrun {

using namespace consoletext;

namespace {
bool isCopyPromptText(const std::string& p)
{
    for (const char* q : kCopyPrompts)
        if (sameTextNoCase(p, q)) return true;
    return false;
}
} // namespace

std::string ConsoleModel::UserControlSim_ComposeOutput()
{
    auto& s = sim();
    // A device accepts only the loopback interfaces its interface table holds.
    if (s.gstrCmdWords[0] == "interface" && s.gstrCmdWords[1] == "loopback") {
        auto rs = s.db().query(
            "SELECT * FROM int_device INNER JOIN int_det ON int_device.[index] = int_det.ref "
            "WHERE int_device.dev_name = ? AND int_det.int_name = ?",
            {s.gstrDevName, "loopback" + std::to_string(s.gintSubIntNum)});
        if (rs.eof()) {
            s.gstrMessage = "Only one Loopback Interface is supported";
            s.gstrPrompt = "(config)#";
        }
    }
    if (!(s.gblnCmdEnabled && !s.gblnCmdIncomplete && !s.gblnCmdAmbiguous)) {
        if (s.gblnCmdIncomplete) return UserControlSim_IncompleteMsg();
        if (s.gblnCmdAmbiguous) return UserControlSim_AmbiguousMsg();
        return UserControlSim_DisabledMsg();
    }
    std::string text = inst_.consoleText;
    if (s.gstrMessage != "nill") {
        ensureLineStart(text);
        inst_.mblnLineOpen = false;
        s.gblnNeedNewLine = false;
        text += s.gstrMessage + CRLF;
        s.gstrMessage = "nill";
    }
    // A password read again by the reload is asked for after the next command.
    const bool reloaded = sameTextNoCase(s.gstrCmdWord, "reload");
    if (reloaded) text = UserControlSim_ReloadCmd(text);
    if (inst_.mblnEnablePwdSet && !reloaded) return UserControlSim_PasswordPrompt(text);
    if (s.gblnVtyPwdPrompt) return UserControlSim_VtyPasswordPrompt(text);
    if (s.gblnOutputReady) return UserControlSim_PageOutput(text);
    ensureLineStart(text);
    inst_.mblnLineOpen = false;
    s.gblnNeedNewLine = false;
    s.gblnListShown = false;
    if (isCopyPromptText(s.gstrPrompt)) text += s.gstrOutputBuf + s.gstrPrompt;
    else text += s.gstrOutputBuf + s.gstrHostName + s.gstrPrompt;
    s.gstrOutputBuf.clear();
    return text;
}

std::string ConsoleModel::errorText(const std::string& message)
{
    auto& s = sim();
    std::string text = inst_.consoleText;
    ensureLineStart(text);
    inst_.mblnLineOpen = false;
    s.gblnNeedNewLine = false;
    return text + message + CRLF + s.gstrHostName + s.gstrPrompt;
}

std::string ConsoleModel::UserControlSim_IncompleteMsg()
{
    auto& s = sim();
    std::string t = errorText("incomplete command");
    s.gblnCmdIncomplete = false;
    s.gblnListShown = false;
    return t;
}

std::string ConsoleModel::UserControlSim_AmbiguousMsg()
{
    auto& s = sim();
    std::string t = errorText("ambigious command");
    s.gblnCmdAmbiguous = false;
    s.gblnListShown = false;
    return t;
}

std::string ConsoleModel::UserControlSim_DisabledMsg()
{
    return errorText("command is disabled");
}

std::string ConsoleModel::UserControlSim_CmdNotFound()
{
    auto& s = sim();
    std::string msg = "Command Not Found";
    if (s.gstrCmdWords[0] == "router" && s.gstrCmdWords[1] == "eigrp") msg = "only autonomus no 0 is supported";
    else if (s.gstrCmdWords[0] == "router" && s.gstrCmdWords[1] == "ospf") msg = "only process no 1 is supported";
    std::string t = errorText(msg);
    s.gblnListShown = false;
    return t;
}

std::string ConsoleModel::UserControlSim_PageOutput(std::string text)
{
    auto& s = sim();
    if (s.gblnPaging) {
        s.gstrPageLines = splitCrLf(s.gstrOutputBuf);
        std::string first;
        for (std::size_t i = 0; i < 20 && i < s.gstrPageLines.size(); ++i) first += s.gstrPageLines[i] + CRLF;
        s.gstrOutputBuf = first + kMore;
        --s.gintPagesLeft;
        inst_.mintMoreLine = 19;
        inst_.mblnPageLineOpen = false;
    }
    ensureLineStart(text);
    inst_.mblnLineOpen = false;
    s.gblnNeedNewLine = false;
    text += s.gstrOutputBuf;
    if (!s.gblnPaging) text += s.gstrHostName + s.gstrPrompt;
    s.gstrOutputBuf.clear();
    s.gblnOutputReady = false;
    return text;
}

void ConsoleModel::UserControlSim_MoreLine()
{
    auto& s = sim();
    std::string base = cutMarker(inst_.consoleText);
    ensureLineStart(base);
    ++inst_.mintMoreLine;
    int ubound = static_cast<int>(s.gstrPageLines.size()) - 1;
    if (ubound < inst_.mintMoreLine) s.gstrPageLines.resize(static_cast<std::size_t>(inst_.mintMoreLine) + 1);
    ubound = static_cast<int>(s.gstrPageLines.size()) - 1;
    s.gstrOutputBuf += s.gstrPageLines[static_cast<std::size_t>(inst_.mintMoreLine)] + CRLF;
    if (inst_.mintMoreLine < ubound) {
        s.gstrOutputBuf += kMore;
    } else {
        s.gblnSkipKey = true;
        send(Sent::Up);
        s.gstrOutputBuf += s.gstrHostName + s.gstrPrompt;
        s.gblnPaging = false;
        inst_.mblnLineOpen = true;
        inst_.mintMoreLine = 19;
    }
    --s.gintPagesLeft;
    inst_.mblnPageLineOpen = false;
    std::string t = base + s.gstrOutputBuf;
    s.gstrOutputBuf.clear();
    s.gblnNeedNewLine = true;
    s.gblnSkipKey = true;
    replaceText(t);
    send(Sent::Up);
    send(Sent::End);
}

void ConsoleModel::UserControlSim_NextPage()
{
    auto& s = sim();
    if (!s.gblnPaging) {
        inst_.mblnCompletionUsed = true;
        UserControlSim_CompletionKey();
        return;
    }
    std::string base = cutMarker(inst_.consoleText);
    ensureLineStart(base);
    int old = inst_.mintMoreLine;
    int ubound = static_cast<int>(s.gstrPageLines.size()) - 1;
    for (int i = old + 1; i <= old + 20; ++i) {
        if (ubound < i) {
            s.gblnPaging = false;
            break;
        }
        s.gstrOutputBuf += s.gstrPageLines[static_cast<std::size_t>(i)] + CRLF;
    }
    std::string t;
    if (s.gblnPaging) {
        t = base + s.gstrOutputBuf + kMore;
        inst_.mintMoreLine = old + 20;
    } else {
        inst_.mblnLineOpen = true;
        inst_.mintMoreLine = 19;
        t = base + s.gstrOutputBuf + s.gstrHostName + s.gstrPrompt;
        inst_.mintHistState = 1;
        inst_.mintHistCursor = inst_.mintHistCount - 1;
    }
    s.gstrOutputBuf.clear();
    inst_.mblnPageLineOpen = true;
    s.gblnNeedNewLine = true;
    s.gblnSkipKey = true;
    replaceText(t);
    Locked_ = true;   // the blank or tab itself is not inserted
}

void ConsoleModel::endPause()
{
    auto& s = sim();
    s.gblnPaging = false;
    inst_.mintMoreLine = 19;
    std::string base = cutMarker(inst_.consoleText);
    ensureLineStart(base);
    replaceText(base + s.gstrHostName + s.gstrPrompt);
}

std::string ConsoleModel::UserControlSim_ReloadCmd(std::string text)
{
    auto& s = sim();
    auto& h = interpreterHooks();
    s.gstrCmdWord.clear();
    s.gblnSkipKey = true;
    auto answer = platform::ui::messageBox(QStringLiteral("Do you like to save the changes to the configuration"),
                                       platform::ui::box::YesNoCancel, QString());
    if (answer == platform::ui::box::Yes) {
        s.gstrPrompt = ">";
        s.gstrOutputBuf = "Building configuration" + CRLF + CRLF + CRLF + "Simulated Bootstrap, Version 5.0, RELEASE SOF "
                        + CRLF;
        text += CRLF + s.gstrOutputBuf;
        UserControlSim_LoadEnablePassword();
        UserControlSim_LoadSecretPassword();
    } else if (answer == platform::ui::box::No) {
        s.gstrPrompt = ">";
        s.gstrOutputBuf = CRLF + CRLF + "Simulated Bootstrap, Version 5.0, RELEASE SOF" + CRLF;
        text += CRLF + s.gstrOutputBuf;
        // The restore resets the lab's device context; the reloaded device
        // stays the current one.
        const std::string devName = s.gstrDevName, hostName = s.gstrHostName, devCat = s.gstrDevCat;
        const int devType = s.gintDevType;
        if (s.labSetInForce()) {
            if (h.reloadLab) h.reloadLab();
        } else if (s.gstrVarTbl == "routervariables_def") {
            if (h.set_default) h.set_default();
        }
        s.gstrDevName = devName;
        s.gstrHostName = hostName;
        s.gstrDevCat = devCat;
        s.gintDevType = devType;
        s.gstrPrompt = ">";
    } else {
        ensureLineStart(text);   // only a new prompt line follows
    }
    s.gstrOutputBuf.clear();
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
    sim().gblnStartState = true;
    drainSentKeys();
    changed();
}

void ConsoleModel::startBanner()
{
    auto& s = sim();
    inst_.consoleText.insert(0, kBanner);
    inst_.caret = static_cast<int>(std::string(kBanner).size());
    inst_.mintMoreLine = 19;
    inst_.mintHistCount = 1;
    inst_.mblnSessionEnded = false;
    inst_.mblnEnablePwdSet = false;
    inst_.mblnEscapeArmed = false;
    inst_.mblnCompletionUsed = false;
    s.gblnStartState = true;
    s.gblnPwdEntry = false;
    s.gblnConsolePwdEntry = false;
    s.gblnSkipKey = false;
    s.gblnPaging = false;
    s.gstrOutputBuf.clear();
    s.gstrMessage = "nill";
    s.gintPwdCharCount = 0;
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
    auto& s = sim();
    if (s.gblnDiagramClosed) {
        s.gblnDiagramClosed = false;
        changed();
        return;
    }
    std::string t = inst_.consoleText;
    ensureLineStart(t);
    replaceText(t + s.gstrDiagramPrompt);
    send(Sent::End);
    s.gblnStartState = false;
    drainSentKeys();
    changed();
}

} // namespace kestrun
