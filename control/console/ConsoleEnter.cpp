// Enter, the command line, the mode ladder and the console passwords.
#include "ConsoleModel.h"
#include "ConsoleText.h"
#include "InterpreterHooks.h"

namespace kestrun {

using namespace consoletext;

namespace {
// A password variable is set unless it holds a marker for "none".
bool passwordSet(const std::string& v) { return !v.empty() && v != "nill" && v != "NA"; }
} // namespace

void ConsoleModel::enterKey()
{
    auto& s = session();
    if (s.startState) {
        startSession();
        return;
    }
    if (s.consolePasswordEntry) {
        s.consolePasswordEntry = false;
        s.checkingConsolePassword = true;
        checkPassword(s.expectedPassword);
        return;
    }
    if (s.enablePasswordEntry) {
        s.enablePasswordEntry = false;
        checkPassword(inst_.enablePassword);
        return;
    }
    if (s.paused) {
        moreLine();
        return;
    }
    // Every line gets a fresh outcome; the reply starts empty, so a line
    // that gives none prints an empty line.
    Outcome out;
    if (isCopyPrompt()) {
        // The copy command itself was found; the answers keep that.
        out.found = out.enabled = true;
        if (s.mode == Mode::CopyHostAddress) copyHostAddress(out);
        else if (s.mode == Mode::CopyDestination) copyDestFilename(out);
        else if (s.mode == Mode::CopyRemoteHost) copyRemoteHost(out);
        else copyTftpRestore(out);
    } else {
        extractCommand();
        if (platform::text::iequals(s.typedLine, "exit")) {
            exitMode();
            return;
        }
        if (platform::text::iequals(s.typedLine, "logout")) {
            logout();
            return;
        }
        if (platform::text::iequals(s.typedLine, "end")) {
            out = endCmd();
            writeConsole(composeOutput(out));
            return;
        }
        const std::string deviceBefore = s.deviceName;
        out = s.typedLine.empty() ? emptyLine() : runCommand();
        if (out.found && s.deviceName != deviceBefore) {
            // A telnet login or a resumed session: the enable password still
            // to be asked is the one of the device the console left. It is
            // not asked on the new device (a vty password the login asks for
            // comes first); the new device's own is asked after its first
            // command.
            inst_.enablePasswordSet = false;
            writeConsole(composeOutput(out));
            deviceChanged();
            return;
        }
    }
    writeConsole(out.found ? composeOutput(out) : cmdNotFound(out));
}

void ConsoleModel::startSession()
{
    auto& s = session();
    checkConsolePassword();
    loadEnablePassword();
    loadSecretPassword();
    replaceText(inst_.consoleText + CRLF + s.startPrompt);
    s.skipKey = true;
    send(Sent::Up);
    send(Sent::End);
    s.startState = false;
}

void ConsoleModel::extractCommand()
{
    auto& s = session();
    auto& h = interpreterHooks();
    auto l = lines();
    const std::string& host = s.hostName;
    const std::string* cmdLine = nullptr;
    if (!l.back().empty() && startsWith(l.back(), host)) cmdLine = &l.back();
    else if (l.size() >= 2 && startsWith(l[l.size() - 2], host)) cmdLine = &l[l.size() - 2];
    if (cmdLine) {
        if (cmdLine->find(host + promptOf(s.mode)) != std::string::npos) {
            std::size_t n = host.size() + promptOf(s.mode).size();
            s.typedLine = cmdLine->size() > n ? cmdLine->substr(n) : std::string();
        } else {
            s.typedLine.clear();
        }
    } else if (s.typedLine.find(host + promptOf(s.mode)) == std::string::npos) {
        // No prompt line to cut from: keep the value (one blank after a write).
    }
    s.typedLine = h.removeExtraSpaces ? h.removeExtraSpaces(s.typedLine)
                                                   : defaultRemoveExtraSpaces(s.typedLine);
    s.typedLine = trimBlanks(s.typedLine);
}

Outcome ConsoleModel::runCommand()
{
    auto& s = session();
    s.history.resize(static_cast<std::size_t>(inst_.historyCount) + 1);
    s.history[static_cast<std::size_t>(inst_.historyCount)] = s.typedLine;
    inst_.historyCursor = static_cast<int>(s.history.size()) - 1;
    inst_.historyState = 0;
    ++inst_.historyCount;
    auto& h = interpreterHooks();
    if (h.execCmd) return h.execCmd(s, lab());
    return Outcome{};   // no interpreter: no command exists
}

Outcome ConsoleModel::emptyLine()
{
    auto& s = session();
    if (inst_.historyCount > 1) {
        inst_.historyState = 1;
        inst_.historyCursor = static_cast<int>(s.history.size()) - 1;
    }
    return Outcome::accepted();
}

void ConsoleModel::layer2Readiness()
{
    auto& s = session();
    auto& h = interpreterHooks();
    if (s.interfaceName.find("IsdnBri") != std::string::npos && s.mode == Mode::Interface && s.deviceKind != 2) {
        if (h.setIsdnL2Status) h.setIsdnL2Status(s, lab());
    }
    if ((s.interfaceName.find("serial") != std::string::npos && s.mode == Mode::Interface && s.deviceKind != 2)
        || s.mode == Mode::Subinterface) {
        if (h.setFrameL2Status) h.setFrameL2Status(s, lab());
    }
}

void ConsoleModel::exitMode()
{
    auto& s = session();
    layer2Readiness();
    const Mode p = s.mode;
    Outcome out = Outcome::accepted();
    if (isConfigSubmode(p)) {
        out.nextMode = Mode::Config;
        s.interfaceContext = "nill";
        s.interfaceName.clear();
        s.switchPort.clear();
    } else if (p == Mode::Config) {
        out.nextMode = Mode::Privileged;
        out.message = kConfigured;
    } else if (p == Mode::VlanDatabase) {
        out.nextMode = Mode::Privileged;
        out.message = "APPLY completed." + CRLF + "Exiting...";
    } else if (p == Mode::Privileged) {
        out.nextMode = Mode::User;
    } else if (p == Mode::User) {
        inst_.sessionEnded = true;
        sessionEnded();
        return;
    }
    // Outside the ladder (the work station's ":") only a new prompt line follows.
    writeConsole(composeOutput(out));
}

void ConsoleModel::logout()
{
    auto& s = session();
    if (s.mode != Mode::Privileged && s.mode != Mode::User) {
        // Not a session end here: the typed line just gets a new prompt line.
        Outcome out = Outcome::accepted();
        writeConsole(composeOutput(out));
        return;
    }
    s.mode = Mode::User;
    inst_.sessionEnded = true;
    sessionEnded();
}

Outcome ConsoleModel::endCmd()
{
    auto& s = session();
    // At ">" nothing changes but a new prompt line follows.
    Outcome out = Outcome::accepted();
    if (s.mode != Mode::User) {
        out.nextMode = Mode::Privileged;
        s.interfaceContext = "nill";
        s.interfaceName.clear();
        s.switchPort.clear();
        s.routerProtocol.clear();
    }
    return out;
}

void ConsoleModel::ctrlZ()
{
    auto& s = session();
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
    s.needNewLine = true;
    s.switchPort.clear();
    s.mode = Mode::Privileged;
    s.interfaceContext = "nill";
    s.interfaceName.clear();
    std::string t = inst_.consoleText;
    ensureLineStart(t);
    replaceText(t + kConfigured + CRLF + s.hostName + "#");
    send(Sent::End);
}

void ConsoleModel::escapeRemote()
{
    auto& s = session();
    s.hostName = s.originHostName;
    s.deviceName = s.originDeviceName;
    auto rs = lab().db().query("select [index] from device where Device_Name = ?", {s.deviceName});
    if (!rs.eof()) s.deviceKind = static_cast<int>(rs.integer(0));
    s.mode = s.deviceKind == 3 ? Mode::WorkStation : Mode::Privileged;
    // Back at the privileged prompt of the origin: no enable password of the
    // remote device is asked here.
    inst_.enablePasswordSet = false;
    std::string t = inst_.consoleText;
    ensureLineStart(t);
    replaceText(t + s.hostName + promptOf(s.mode));
    s.redrawAfterList = true;
    send(Sent::Up);
    inst_.escapeArmed = false;
}

void ConsoleModel::sessionEnded()
{
    auto& s = session();
    // The lines of the session stay: the banner follows them on a line of its
    // own, so that the transcript keeps everything typed before.
    std::string t = inst_.consoleText;
    ensureLineStart(t);
    replaceText(t + kBanner);
    Locked_ = true;   // the Enter key adds no line break after the banner
    send(Sent::End);
    inst_.sessionEnded = false;
    s.startState = true;
    s.startPrompt = s.hostName + ">";
}

void ConsoleModel::writeConsole(const std::string& text)
{
    auto& s = session();
    s.skipKey = true;
    replaceText(text);
    send(Sent::Up);
    send(Sent::End);
    s.typedLine = " ";
}

// ---- passwords ---------------------------------------------------------------

void ConsoleModel::checkConsolePassword()
{
    auto& s = session();
    std::string v = routerVariable(lab(), "lineconsole_pass", s.deviceName);
    if (!passwordSet(v)) return;
    s.expectedPassword = v;
    s.passwordMaxLength = static_cast<int>(v.size());
    s.startPrompt = "password:";
    s.consolePasswordEntry = true;
    s.passwordChars.assign(static_cast<std::size_t>(s.passwordMaxLength) + 1, std::string());
    s.passwordCharCount = 0;
}

void ConsoleModel::loadEnablePassword()
{
    std::string v = routerVariable(lab(), "enable_password", session().deviceName);
    if (!passwordSet(v)) return;
    inst_.enablePassword = v;
    inst_.enablePasswordLength = static_cast<int>(v.size());
    inst_.enablePasswordSet = true;
}

void ConsoleModel::loadSecretPassword()
{
    std::string v = routerVariable(lab(), "secret_password", session().deviceName);
    if (!passwordSet(v)) return;
    inst_.enablePassword = v;
    inst_.enablePasswordLength = static_cast<int>(v.size());
    inst_.enablePasswordSet = true;
}

void ConsoleModel::deviceChanged()
{
    // The new device starts with no password prompt pending; the enable
    // password (or secret) asked after its first command is its own, not the
    // one read for the device the console left. A work station has none, so
    // its commands are never taken as a password.
    inst_.enablePassword.clear();
    inst_.enablePasswordLength = 0;
    inst_.enablePasswordSet = false;
    loadEnablePassword();
    loadSecretPassword();
}

std::string ConsoleModel::passwordPrompt(std::string text)
{
    auto& s = session();
    s.skipKey = true;
    inst_.lineOpen = false;
    inst_.completionUsed = false;
    s.needNewLine = false;
    ensureLineStart(text);
    text += "password:";
    s.enablePasswordEntry = true;
    s.passwordChars.assign(static_cast<std::size_t>(inst_.enablePasswordLength) + 1, std::string());
    s.passwordCharCount = 0;
    s.passwordMaxLength = inst_.enablePasswordLength;
    inst_.enablePasswordSet = false;
    return text;
}

std::string ConsoleModel::vtyPasswordPrompt(std::string text)
{
    auto& s = session();
    s.skipKey = true;
    inst_.lineOpen = false;
    s.needNewLine = false;
    ensureLineStart(text);
    text += "password:";
    s.vtyPasswordPrompt = false;
    return text;
}

void ConsoleModel::checkPassword(const std::string& expected)
{
    auto& s = session();
    std::string typed;
    for (int i = 0; i < s.passwordCharCount && i < static_cast<int>(s.passwordChars.size()); ++i)
        typed += s.passwordChars[static_cast<std::size_t>(i)];
    if (typed == expected) {
        s.passwordCharTyped = false;
        s.passwordCharCount = 0;
        if (s.checkingConsolePassword) {
            s.mode = Mode::User;
            s.checkingConsolePassword = false;
        } else {
            s.mode = Mode::Privileged;
        }
        std::string t = inst_.consoleText;
        ensureLineStart(t);
        replaceText(t + s.hostName + promptOf(s.mode));
    } else {
        if (s.checkingConsolePassword) {
            s.consolePasswordEntry = true;
            s.checkingConsolePassword = false;
        } else {
            s.enablePasswordEntry = true;
        }
        s.passwordCharCount = 0;
        std::string t = inst_.consoleText;
        ensureLineStart(t);
        replaceText(t + "wrong Password" + CRLF + "password:");
    }
    s.skipKey = true;
    send(Sent::Up);
    send(Sent::End);
}

} // namespace kestrun
