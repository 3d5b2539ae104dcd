// Enter, the command line, the mode ladder and the console passwords.
#include "ConsoleModel.h"
#include "ConsoleText.h"
#include "InterpreterHooks.h"
#include "ModRoutSim.h"

namespace kestrun {

using namespace consoletext;

namespace {
// A password variable is set unless it holds a marker for "none".
bool passwordSet(const std::string& v) { return !v.empty() && v != "nill" && v != "NA"; }
} // namespace

void ConsoleModel::UserControlSim_EnterKey()
{
    auto& s = sim();
    if (s.gblnStartState) {
        UserControlSim_StartSession();
        return;
    }
    if (s.gblnConsolePwdEntry) {
        s.gblnConsolePwdEntry = false;
        s.gblnEnablePassword = true;
        ModRoutSim_CheckPassword(s.gstrExpectedPassword);
        return;
    }
    if (s.gblnPwdEntry) {
        s.gblnPwdEntry = false;
        ModRoutSim_CheckPassword(inst_.mstrEnablePwd);
        return;
    }
    if (s.gblnPaging) {
        UserControlSim_MoreLine();
        return;
    }
    // Every line gets a fresh outcome; the reply starts empty, so a line
    // that gives none prints an empty line.
    Outcome out;
    if (isCopyPrompt()) {
        // The copy command itself was found; the answers keep that.
        out.found = out.enabled = true;
        if (s.mode == Mode::CopyHostAddress) UserControlSim_CopyHostAddress(out);
        else if (s.mode == Mode::CopyDestination) UserControlSim_CopyDestFilename(out);
        else if (s.mode == Mode::CopyRemoteHost) UserControlSim_CopyRemoteHost(out);
        else UserControlSim_CopyTftpRestore(out);
    } else {
        UserControlSim_ExtractCommand();
        if (sameTextNoCase(s.gstrCmdLine, "exit")) {
            UserControlSim_ExitMode();
            return;
        }
        if (sameTextNoCase(s.gstrCmdLine, "logout")) {
            UserControlSim_Logout();
            return;
        }
        if (sameTextNoCase(s.gstrCmdLine, "end")) {
            UserControlSim_WriteConsole(UserControlSim_EndCmd());
            return;
        }
        out = s.gstrCmdLine.empty() ? UserControlSim_EmptyLine() : UserControlSim_RunCommand();
    }
    UserControlSim_WriteConsole(out.found ? UserControlSim_ComposeOutput(out) : UserControlSim_CmdNotFound());
}

void ConsoleModel::UserControlSim_StartSession()
{
    auto& s = sim();
    UserControlSim_CheckConsolePassword();
    UserControlSim_LoadEnablePassword();
    UserControlSim_LoadSecretPassword();
    replaceText(inst_.consoleText + CRLF + s.gstrStartPrompt);
    s.gblnSkipKey = true;
    send(Sent::Up);
    send(Sent::End);
    s.gblnStartState = false;
}

void ConsoleModel::UserControlSim_ExtractCommand()
{
    auto& s = sim();
    auto& h = interpreterHooks();
    auto l = lines();
    const std::string& host = s.gstrHostName;
    const std::string* cmdLine = nullptr;
    if (!l.back().empty() && startsWith(l.back(), host)) cmdLine = &l.back();
    else if (l.size() >= 2 && startsWith(l[l.size() - 2], host)) cmdLine = &l[l.size() - 2];
    if (cmdLine) {
        if (cmdLine->find(host + promptOf(s.mode)) != std::string::npos) {
            std::size_t n = host.size() + promptOf(s.mode).size();
            s.gstrCmdLine = cmdLine->size() > n ? cmdLine->substr(n) : std::string();
        } else {
            s.gstrCmdLine.clear();
        }
    } else if (s.gstrCmdLine.find(host + promptOf(s.mode)) == std::string::npos) {
        // No prompt line to cut from: keep the value (one blank after a write).
    }
    s.gstrCmdLine = h.ModRoutSim_RemoveExtraSpaces ? h.ModRoutSim_RemoveExtraSpaces(s.gstrCmdLine)
                                                   : defaultRemoveExtraSpaces(s.gstrCmdLine);
    s.gstrCmdLine = trimBlanks(s.gstrCmdLine);
}

Outcome ConsoleModel::UserControlSim_RunCommand()
{
    auto& s = sim();
    s.gstrHistory.resize(static_cast<std::size_t>(inst_.mintHistCount) + 1);
    s.gstrHistory[static_cast<std::size_t>(inst_.mintHistCount)] = s.gstrCmdLine;
    inst_.mintHistCursor = static_cast<int>(s.gstrHistory.size()) - 1;
    inst_.mintHistState = 0;
    ++inst_.mintHistCount;
    auto& h = interpreterHooks();
    if (h.ModRoutSim_ExecCmd) return h.ModRoutSim_ExecCmd();
    return Outcome{};   // no interpreter: no command exists
}

Outcome ConsoleModel::UserControlSim_EmptyLine()
{
    auto& s = sim();
    if (inst_.mintHistCount > 1) {
        inst_.mintHistState = 1;
        inst_.mintHistCursor = static_cast<int>(s.gstrHistory.size()) - 1;
    }
    return Outcome::accepted();
}

void ConsoleModel::layer2Readiness()
{
    auto& s = sim();
    auto& h = interpreterHooks();
    if (s.gstrIntName.find("IsdnBri") != std::string::npos && s.mode == Mode::Interface && s.gintDevType != 2) {
        if (h.ModRoutSim_SetIsdnL2Status) h.ModRoutSim_SetIsdnL2Status();
    }
    if ((s.gstrIntName.find("serial") != std::string::npos && s.mode == Mode::Interface && s.gintDevType != 2)
        || s.mode == Mode::Subinterface) {
        if (h.ModRoutSim_SetFrameL2Status) h.ModRoutSim_SetFrameL2Status();
    }
}

void ConsoleModel::UserControlSim_ExitMode()
{
    auto& s = sim();
    layer2Readiness();
    const Mode p = s.mode;
    Outcome out = Outcome::accepted();
    if (isConfigSubmode(p)) {
        s.mode = Mode::Config;
        s.gstrIntContext = "nill";
        s.gstrIntName.clear();
        s.gstrSwitchPort.clear();
    } else if (p == Mode::Config) {
        s.mode = Mode::Privileged;
        out.message = kConfigured;
    } else if (p == Mode::VlanDatabase) {
        s.mode = Mode::Privileged;
        out.message = "APPLY completed." + CRLF + "Exiting...";
    } else if (p == Mode::Privileged) {
        s.mode = Mode::User;
    } else if (p == Mode::User) {
        inst_.mblnSessionEnded = true;
        UserControlSim_SessionEnded();
        return;
    }
    // Outside the ladder (the work station's ":") only a new prompt line follows.
    UserControlSim_WriteConsole(UserControlSim_ComposeOutput(out));
}

void ConsoleModel::UserControlSim_Logout()
{
    auto& s = sim();
    if (s.mode != Mode::Privileged && s.mode != Mode::User) {
        // Not a session end here: the typed line just gets a new prompt line.
        Outcome out = Outcome::accepted();
        UserControlSim_WriteConsole(UserControlSim_ComposeOutput(out));
        return;
    }
    s.mode = Mode::User;
    inst_.mblnSessionEnded = true;
    UserControlSim_SessionEnded();
}

std::string ConsoleModel::UserControlSim_EndCmd()
{
    auto& s = sim();
    if (s.mode != Mode::User) {
        s.mode = Mode::Privileged;
        s.gstrIntContext = "nill";
        s.gstrIntName.clear();
        s.gstrSwitchPort.clear();
        s.gstrRouterProto.clear();
    }
    // At ">" nothing changes but a new prompt line follows.
    Outcome out = Outcome::accepted();
    return UserControlSim_ComposeOutput(out);
}

void ConsoleModel::UserControlSim_CtrlZ()
{
    auto& s = sim();
    static const Mode modes[] = {Mode::Interface, Mode::Config, Mode::Router, Mode::Line,
                                 Mode::Subinterface, Mode::Controller, Mode::ExtendedNamedAcl, Mode::VlanDatabase};
    bool applies = false;
    for (Mode m : modes)
        if (s.mode == m) applies = true;
    if (!applies) {
        Locked_ = true;
        return;
    }
    layer2Readiness();
    s.gblnNeedNewLine = true;
    s.gstrSwitchPort.clear();
    s.mode = Mode::Privileged;
    s.gstrIntContext = "nill";
    s.gstrIntName.clear();
    std::string t = inst_.consoleText;
    ensureLineStart(t);
    replaceText(t + kConfigured + CRLF + s.gstrHostName + "#");
    send(Sent::End);
}

void ConsoleModel::UserControlSim_EscapeRemote()
{
    auto& s = sim();
    s.gstrHostName = s.gstrOrigHostName;
    s.gstrDevName = s.gstrOrigDevName;
    auto rs = s.db().query("select [index] from device where Device_Name = ?", {s.gstrDevName});
    if (!rs.eof()) s.gintDevType = static_cast<int>(rs.integer(0));
    s.mode = s.gintDevType == 3 ? Mode::WorkStation : Mode::Privileged;
    std::string t = inst_.consoleText;
    ensureLineStart(t);
    replaceText(t + s.gstrHostName + promptOf(s.mode));
    s.gblnRedrawAfterList = true;
    send(Sent::Up);
    inst_.mblnEscapeArmed = false;
}

void ConsoleModel::UserControlSim_SessionEnded()
{
    auto& s = sim();
    // The lines of the session stay: the banner follows them on a line of its
    // own, so that the transcript keeps everything typed before.
    std::string t = inst_.consoleText;
    ensureLineStart(t);
    replaceText(t + kBanner);
    Locked_ = true;   // the Enter key adds no line break after the banner
    send(Sent::End);
    inst_.mblnSessionEnded = false;
    s.gblnStartState = true;
    s.gstrStartPrompt = s.gstrHostName + ">";
}

void ConsoleModel::UserControlSim_WriteConsole(const std::string& text)
{
    auto& s = sim();
    s.gblnSkipKey = true;
    replaceText(text);
    send(Sent::Up);
    send(Sent::End);
    s.gstrCmdLine = " ";
}

// ---- passwords ---------------------------------------------------------------

void ConsoleModel::UserControlSim_CheckConsolePassword()
{
    auto& s = sim();
    std::string v = routerVariable("lineconsole_pass", s.gstrDevName);
    if (!passwordSet(v)) return;
    s.gstrExpectedPassword = v;
    s.gintPwdMaxLen = static_cast<int>(v.size());
    s.gstrStartPrompt = "password:";
    s.gblnConsolePwdEntry = true;
    s.gstrPwdChars.assign(static_cast<std::size_t>(s.gintPwdMaxLen) + 1, std::string());
    s.gintPwdCharCount = 0;
}

void ConsoleModel::UserControlSim_LoadEnablePassword()
{
    std::string v = routerVariable("enable_password", sim().gstrDevName);
    if (!passwordSet(v)) return;
    inst_.mstrEnablePwd = v;
    inst_.mintEnablePwdLen = static_cast<int>(v.size());
    inst_.mblnEnablePwdSet = true;
}

void ConsoleModel::UserControlSim_LoadSecretPassword()
{
    std::string v = routerVariable("secret_password", sim().gstrDevName);
    if (!passwordSet(v)) return;
    inst_.mstrEnablePwd = v;
    inst_.mintEnablePwdLen = static_cast<int>(v.size());
    inst_.mblnEnablePwdSet = true;
}

std::string ConsoleModel::UserControlSim_PasswordPrompt(std::string text)
{
    auto& s = sim();
    s.gblnSkipKey = true;
    inst_.mblnLineOpen = false;
    inst_.mblnCompletionUsed = false;
    s.gblnNeedNewLine = false;
    ensureLineStart(text);
    text += "password:";
    s.gblnPwdEntry = true;
    s.gstrPwdChars.assign(static_cast<std::size_t>(inst_.mintEnablePwdLen) + 1, std::string());
    s.gintPwdCharCount = 0;
    s.gintPwdMaxLen = inst_.mintEnablePwdLen;
    inst_.mblnEnablePwdSet = false;
    s.gstrOutputBuf.clear();
    s.gblnOutputReady = false;
    s.gblnPaging = false;
    return text;
}

std::string ConsoleModel::UserControlSim_VtyPasswordPrompt(std::string text)
{
    auto& s = sim();
    s.gblnSkipKey = true;
    inst_.mblnLineOpen = false;
    s.gblnNeedNewLine = false;
    ensureLineStart(text);
    text += "password:";
    s.gblnVtyPwdPrompt = false;
    return text;
}

void ConsoleModel::ModRoutSim_CheckPassword(const std::string& expected)
{
    auto& s = sim();
    std::string typed;
    for (int i = 0; i < s.gintPwdCharCount && i < static_cast<int>(s.gstrPwdChars.size()); ++i)
        typed += s.gstrPwdChars[static_cast<std::size_t>(i)];
    if (typed == expected) {
        s.gblnPwdCharTyped = false;
        s.gintPwdCharCount = 0;
        if (s.gblnEnablePassword) {
            s.mode = Mode::User;
            s.gblnEnablePassword = false;
        } else {
            s.mode = Mode::Privileged;
        }
        std::string t = inst_.consoleText;
        ensureLineStart(t);
        replaceText(t + s.gstrHostName + promptOf(s.mode));
    } else {
        if (s.gblnEnablePassword) {
            s.gblnConsolePwdEntry = true;
            s.gblnEnablePassword = false;
        } else {
            s.gblnPwdEntry = true;
        }
        s.gintPwdCharCount = 0;
        std::string t = inst_.consoleText;
        ensureLineStart(t);
        replaceText(t + "wrong Password" + CRLF + "password:");
    }
    s.gblnSkipKey = true;
    send(Sent::Up);
    send(Sent::End);
}

} // namespace kestrun
