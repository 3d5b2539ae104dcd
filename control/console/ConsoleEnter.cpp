// Enter, the command line, the mode ladder and the console passwords.
#include "ConsoleModel.h"
#include "DeviceVariables.h"
#include "Devices.h"
#include "ConsoleText.h"
#include "Engine.h"
#include "CommandHandlers.h"
#include "HandlerNames.h"
#include "TelnetSessions.h"
#include "text/Text.h"

#include <algorithm>
#include <optional>

namespace kestrun {

using namespace consoletext;

namespace {

// The wrong passwords a telnet session takes at one prompt; the console's
// own prompts take any number.
constexpr int kTelnetPasswordTries = 3;

// The prompts of a device outside its configuration: where exit and logout
// end a telnet session.
bool isExecMode(Mode mode) { return mode == Mode::User || mode == Mode::Privileged || mode == Mode::WorkStation; }

} // namespace

ConsoleModel::BoxKey ConsoleModel::checkConsolePasswordEntry()
{
    return checkPassword(session().expectedPassword, ConsoleState::ConsolePassword);
}

ConsoleModel::BoxKey ConsoleModel::checkEnablePasswordEntry()
{
    return checkPassword(session().expectedPassword, ConsoleState::EnablePassword);
}

ConsoleModel::BoxKey ConsoleModel::answerCopyQuestion()
{
    auto& s = session();
    // The answer belongs to the copy command that asked the question.
    if (!inst_.record.empty()) inst_.record.back().answers.push_back(trimBlanks(typedText()));
    s.input = ConsoleState::CommandLine;
    // The copy command itself was found; the answers keep that.
    Outcome out;
    out.found = out.enabled = true;
    if (s.mode == Mode::CopyHostAddress) copyHostAddress(out);
    else if (s.mode == Mode::CopyDestination) copyDestFilename(out);
    else if (s.mode == Mode::CopyRemoteHost) copyRemoteHost(out);
    else copyTftpRestore(out);
    applyOutcome(s, out);
    composeOutput(out);
    return writeConsole();
}

ConsoleModel::BoxKey ConsoleModel::runLine()
{
    auto& s = session();
    // Whatever the line prints closes the prompt line it was typed on.
    s.input = ConsoleState::CommandLine;
    extractCommand();
    if (!s.typedLine.empty()) recordEntered();
    // The enable password still to be asked on this device is the answer to
    // any line: exit and logout then leave nothing, and the password decides
    // whether the device goes on at "#".
    const bool owesPassword = s.afterAnswer == ConsoleState::EnablePassword;
    if (platform::text::iequals(s.typedLine, "exit")) {
        recordOwnLine("exit");
        return owesPassword ? answerWithPassword() : exitMode();
    }
    if (platform::text::iequals(s.typedLine, "logout")) {
        recordOwnLine("logout");
        return owesPassword ? answerWithPassword() : logout();
    }
    if (platform::text::iequals(s.typedLine, "end")) {
        recordOwnLine("end");
        Outcome out = endCmd();
        applyOutcome(s, out);
        composeOutput(out);
        return writeConsole();
    }
    const ControlInstance::TelnetHop here{s.deviceName, s.hostName, s.mode, static_cast<const ModeContext&>(s),
                                          s.afterAnswer, {}, 0};
    // Every line gets a fresh outcome; the reply starts empty, so a line
    // that gives none prints an empty line.
    Outcome out = s.typedLine.empty() ? emptyLine() : runCommand();
    if (!s.typedLine.empty()) recordOutcome(out);
    if (out.found) leaveEndedSessions(false);
    // A telnet login arrives anew, on the console's own device too; so does
    // a resumed session (one the device holds to itself included: exit then
    // comes back here), and any line that moved the console to another device.
    const bool moved = out.telnet && out.telnet->deviceName != here.originDevice;
    if (out.found && (out.telnetSession != 0 || out.telnetLogin || moved)) {
        // A telnet login, or a resumed session, made from here: exit and
        // the escape come back here as it is now.
        inst_.telnetHops.push_back(here);
        inst_.telnetHops.back().target = s.deviceName;
        inst_.telnetHops.back().session = out.telnetSession;
        // A telnet login or a resumed session: the enable password still
        // to be asked is the one of the device the console left. The new
        // device is reached at ">" (after the vty password its login asks
        // for), where user-mode lines run; its enable password is asked
        // only by "enable".
        s.afterAnswer.reset();
        composeOutput(out);
        return writeConsole();
    }
    if (out.found) composeOutput(out);
    else cmdNotFound(out);
    return writeConsole();
}

ConsoleModel::BoxKey ConsoleModel::answerWithPassword()
{
    Outcome out = Outcome::accepted();
    composeOutput(out);
    return writeConsole();
}

void ConsoleModel::leaveEndedSessions(bool stayOnDevice)
{
    auto& hops = inst_.telnetHops;
    const auto ended = std::find_if(hops.begin(), hops.end(), [&](const ControlInstance::TelnetHop& hop) {
        return hop.session != 0 && !openTelnetSession(lab(), hop.session);
    });
    const auto kept = static_cast<std::size_t>(ended - hops.begin());
    if (!stayOnDevice) {
        while (hops.size() > kept) returnToOrigin();
        return;
    }
    if (hops.size() == kept) return;
    // The way back ends on the device the console is on (the one that
    // reloaded): the console stays as that device left it.
    auto& s = session();
    hops.resize(kept);
    const bool inSession = !hops.empty();
    s.originDeviceName = inSession ? hops.back().originDevice : s.deviceName;
    s.originHostName = inSession ? hops.back().originHostName : s.hostName;
}

ConsoleModel::BoxKey ConsoleModel::startSession()
{
    auto& s = session();
    if (s.consoleEmptied) {
        // The session goes on under the banner at the prompt of the mode it
        // is in, on the device and telnet session it is in; nothing is asked
        // again, and the next line is cut after this prompt.
        s.consoleEmptied = false;
        s.input = ConsoleState::CommandLine;
        appendText(CRLF + promptLine());
        return closeLine();
    }
    inst_.telnetHops.clear();
    s.input = ConsoleState::CommandLine;
    checkConsolePassword();
    expectEnablePassword();
    // The device's message of the day greets the session.
    const auto motd = variableValue(lab(), "banner_motd", s.deviceName);
    if (motd) appendText(CRLF + *motd);
    appendText(CRLF + s.startPrompt);
    return closeLine();
}

void ConsoleModel::extractCommand()
{
    auto& s = session();
    const auto& h = engineOf(lab()).services;
    const std::string& host = s.hostName;
    const std::size_t n = text_.lineCount();
    std::optional<std::string> cmdLine;
    if (!text_.lastLine().empty() && startsWith(std::string(text_.lastLine()), host)) cmdLine = std::string(text_.lastLine());
    else if (n >= 2 && startsWith(std::string(text_.line(n - 2)), host)) cmdLine = std::string(text_.line(n - 2));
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
    const auto& h = engineOf(lab()).services;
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
    // Leaving an interface mode runs the handler the configuration provides
    // for it (the layer-2 readiness of the link being left).
    static const std::string kLeave(kLeaveInterfaceModeHandler);
    if (!findCommandHandler(engineOf(lab()), kLeave)) return;
    auto& s = session();
    const LineValues none;
    runCommandHandler(engineOf(lab()), kLeave, s, lab(), MatchedLine({}, none), Outcome::accepted());
}

ConsoleModel::BoxKey ConsoleModel::exitMode()
{
    auto& s = session();
    layer2Readiness();
    const Mode p = s.mode;
    Outcome out = Outcome::accepted();
    if (isConfigSubmode(p)) {
        // The global mode works on no interface, line, process, route map
        // or port range: the context of the submode goes with it.
        out.nextMode = Mode::Config;
        out.context.emplace();
        out.context->leaveModes();
    } else if (p == Mode::Config) {
        out.nextMode = Mode::Privileged;
        out.message = kConfigured;
    } else if (p == Mode::VlanDatabase) {
        out.nextMode = Mode::Privileged;
        out.message = "APPLY completed." + CRLF + "Exiting...";
    } else if (isExecMode(p) && !inst_.telnetHops.empty()) {
        return endTelnetSession();
    } else if (p == Mode::Privileged) {
        out.nextMode = Mode::User;
    } else if (p == Mode::User) {
        return sessionEnded();
    }
    // Outside the ladder (the work station's ":") only a new prompt line follows.
    applyOutcome(s, out);
    composeOutput(out);
    return writeConsole();
}

ConsoleModel::BoxKey ConsoleModel::logout()
{
    auto& s = session();
    if (isExecMode(s.mode) && !inst_.telnetHops.empty()) return endTelnetSession();
    if (s.mode != Mode::Privileged && s.mode != Mode::User) {
        // Not a session end here: the typed line just gets a new prompt line.
        Outcome out = Outcome::accepted();
        composeOutput(out);
        return writeConsole();
    }
    s.mode = Mode::User;
    return sessionEnded();
}

Outcome ConsoleModel::endCmd()
{
    auto& s = session();
    // At ">" and at the work station's ":" (which has no privileged mode)
    // nothing changes but a new prompt line follows.
    Outcome out = Outcome::accepted();
    if (s.mode != Mode::User && s.mode != Mode::WorkStation) {
        // Leaving a configuration mode settles the link state as exit and Ctrl+Z do.
        layer2Readiness();
        out.nextMode = Mode::Privileged;
        out.context.emplace();
        out.context->leaveModes();
    }
    return out;
}

// Every configuration mode returns to the privileged prompt; elsewhere the
// key does nothing.
ConsoleModel::BoxKey ConsoleModel::ctrlZ()
{
    auto& s = session();
    if (s.mode != Mode::Config && s.mode != Mode::VlanDatabase && !isConfigSubmode(s.mode)) return BoxKey::Drop;
    layer2Readiness();
    s.mode = Mode::Privileged;
    s.leaveModes();
    ensureLineStart();
    appendText(kConfigured + CRLF + s.hostName + "#");
    return BoxKey::Drop;
}

// The "x" is not typed: the top telnet session is suspended (it stays
// listed and may be resumed) and the origin's prompt line is rebuilt below.
// A device that has no "resume" could never reach the session again: there
// the session ends, as exit on the remote device would end it.
ConsoleModel::BoxKey ConsoleModel::escapeRemote()
{
    const std::string& origin = inst_.telnetHops.back().originDevice;
    const auto& offers = engineOf(lab()).services.offersCommand;
    if (!offers || !offers(lab(), kindOfDevice(lab(), origin), "resume")) closeTopSession();
    returnToOrigin();
    ensureLineStart();
    appendText(promptLine());
    session().input = ConsoleState::LineRebuilt;
    return BoxKey::Drop;
}

// The escape at a pause ends the pause, as any key does there, and then
// returns as it does from the prompt.
ConsoleModel::BoxKey ConsoleModel::escapeFromPause()
{
    endPause();
    return escapeRemote();
}

// A password prompt is never a trap in a telnet session: the escape leaves
// it. The enable password's session stays listed (its login was answered);
// a vty login that was not answered was never a session and leaves nothing.
ConsoleModel::BoxKey ConsoleModel::escapePassword()
{
    auto& s = session();
    if (vtyLoginWaits()) {
        leaveUnansweredLogin();
        ensureLineStart();
        appendText(promptLine());
        s.input = ConsoleState::LineRebuilt;
        return BoxKey::Drop;
    }
    s.passwordCharCount = 0;
    s.input = ConsoleState::CommandLine;
    return escapeRemote();
}

bool ConsoleModel::vtyLoginWaits() const
{
    return session().input == ConsoleState::ConsolePassword && !inst_.telnetHops.empty();
}

void ConsoleModel::leaveUnansweredLogin()
{
    auto& s = session();
    s.passwordCharCount = 0;
    s.passwordFailures = 0;
    s.input = ConsoleState::CommandLine;
    returnToOrigin();
}

// exit or logout on a device a telnet reached: that session ends (it leaves
// the origin's list and its number goes) and the console is back where it
// was made. An enable password the origin still asks for waits for its next
// command.
ConsoleModel::BoxKey ConsoleModel::endTelnetSession()
{
    auto& s = session();
    closeTopSession();
    returnToOrigin();
    ensureLineStart();
    appendText(s.hostName + promptOf(s.mode));
    return writeConsole();
}

void ConsoleModel::closeTopSession()
{
    const ControlInstance::TelnetHop& top = inst_.telnetHops.back();
    // The same session further down the way (resumed from a device the
    // console reached through it) is still in use: the list keeps it.
    const bool stillOpen = std::any_of(inst_.telnetHops.begin(), inst_.telnetHops.end() - 1,
                                       [&](const auto& hop) { return hop.session == top.session; });
    if (top.session != 0 && !stillOpen) kestrun::endTelnetSession(lab(), top.session);
}

void ConsoleModel::returnToOrigin()
{
    auto& s = session();
    const ControlInstance::TelnetHop back = inst_.telnetHops.back();
    inst_.telnetHops.pop_back();
    s.deviceName = back.originDevice;
    // The origin's host name as it is now: it may have changed since.
    s.hostName = variableValue(lab(), "hostname", back.originDevice).value_or(back.originHostName);
    readKindAndModel(s, lab());
    // The origin as it was when the telnet was typed: its mode (not the
    // privileged one, which a telnet from user mode never had) and its
    // enable password still to be asked if it was then.
    s.mode = s.deviceKind == DeviceKind::WorkStation ? Mode::WorkStation : back.mode;
    static_cast<ModeContext&>(s) = back.context;
    s.afterAnswer = back.afterAnswer;
    // Where the session the console is in now was made from, for the list
    // of users; none on the device the console session started on.
    const bool inSession = !inst_.telnetHops.empty();
    s.originDeviceName = inSession ? inst_.telnetHops.back().originDevice : s.deviceName;
    s.originHostName = inSession ? inst_.telnetHops.back().originHostName : s.hostName;
}

ConsoleModel::BoxKey ConsoleModel::sessionEnded()
{
    auto& s = session();
    // The lines of the session stay: the banner follows them on a line of its
    // own, so that the transcript keeps everything typed before. The Enter
    // key adds no line break after the banner.
    ensureLineStart();
    appendText(kBanner);
    bannerEnd_ = text_.size();
    s.input = ConsoleState::Banner;
    s.consoleEmptied = false;
    s.startPrompt = s.hostName + ">";
    return BoxKey::Drop;
}

ConsoleModel::BoxKey ConsoleModel::writeConsole()
{
    session().typedLine = " ";
    return closeLine();
}

ConsoleModel::BoxKey ConsoleModel::closeLine()
{
    appendText(CRLF);
    inst_.caret = static_cast<int>(text_.size()) - 2;
    return BoxKey::Drop;
}

// ---- the record of what ran ---------------------------------------------------

void ConsoleModel::recordEntered()
{
    const auto& s = session();
    RecordedLine line;
    line.device = s.deviceName;
    line.host = s.hostName;
    line.mode = s.mode;
    // A line typed in the context of the line before it shares that line's.
    const ModeContext& context = s;
    if (!inst_.record.empty() && static_cast<const ModeContext&>(inst_.record.back().context) == context)
        line.context = inst_.record.back().context;
    else
        line.context = context;
    line.typed = s.typedLine;
    inst_.record.push_back(std::move(line));
}

void ConsoleModel::recordOwnLine(const char* word) { inst_.record.back().command = {word}; }

void ConsoleModel::recordOutcome(const Outcome& out)
{
    RecordedLine& line = inst_.record.back();
    line.command = out.command;
    line.refused = !out.runs() || out.rejected;
}

// ---- passwords ---------------------------------------------------------------

void ConsoleModel::checkConsolePassword()
{
    auto& s = session();
    const auto password = variableValue(lab(), "lineconsole_pass", s.deviceName);
    // "no login" turns the check off while the password stays.
    if (!password || variableValue(lab(), "lineconsole_login", s.deviceName) == "disable") return;
    const std::string& v = *password;
    s.expectedPassword = v;
    s.passwordMaxLength = static_cast<int>(v.size());
    s.startPrompt = "password:";
    s.input = ConsoleState::ConsolePassword;
    s.passwordChars.assign(static_cast<std::size_t>(s.passwordMaxLength) + 1, std::string());
    s.passwordCharCount = 0;
}

// The enable secret the device holds, else its enable password; none when
// it holds neither. The lab's variables are read each time: a password set
// since is the one asked.
std::optional<std::string> ConsoleModel::enablePasswordHeld()
{
    for (const char* name : {"secret_password", "enable_password"})
        if (auto v = variableValue(lab(), name, session().deviceName)) return v;
    return std::nullopt;
}

void ConsoleModel::expectEnablePassword()
{
    if (enablePasswordHeld()) session().afterAnswer = ConsoleState::EnablePassword;
}

void ConsoleModel::deviceChanged()
{
    // The new device starts with no password prompt pending; the enable
    // password (or secret) asked after its first command is its own, not the
    // one of the device the console left. A work station has none, so its
    // commands are never taken as a password.
    session().afterAnswer.reset();
    expectEnablePassword();
}

void ConsoleModel::passwordPrompt()
{
    auto& s = session();
    ensureLineStart();
    appendText("password:");
    s.input = ConsoleState::EnablePassword;
    s.afterAnswer.reset();
    s.expectedPassword = enablePasswordHeld().value_or(std::string());
    s.passwordMaxLength = static_cast<int>(s.expectedPassword.size());
    s.passwordChars.assign(s.expectedPassword.size() + 1, std::string());
    s.passwordCharCount = 0;
    s.passwordFailures = 0;
}

void ConsoleModel::vtyPasswordPrompt()
{
    auto& s = session();
    ensureLineStart();
    appendText("password:");
    s.input = ConsoleState::ConsolePassword;
    s.passwordFailures = 0;
}

ConsoleModel::BoxKey ConsoleModel::checkPassword(const std::string& expected, ConsoleState asking)
{
    auto& s = session();
    std::string typed;
    for (int i = 0; i < s.passwordCharCount && i < static_cast<int>(s.passwordChars.size()); ++i)
        typed += s.passwordChars[static_cast<std::size_t>(i)];
    if (passwordMatches(typed, expected)) {
        // A telnet login becomes a session once its vty password is taken:
        // the device it reached is numbered and listed on its origin now.
        if (vtyLoginWaits()) {
            ControlInstance::TelnetHop& top = inst_.telnetHops.back();
            const auto number = startTelnetSession(lab(), top.originDevice, top.target);
            // Another console filled the origin's list meanwhile: no session opens.
            if (!number) {
                leaveUnansweredLogin();
                ensureLineStart();
                appendText(std::string(kNoFreeTelnetSlot) + CRLF + s.hostName + promptOf(s.mode));
                return closeLine();
            }
            top.session = *number;
        }
        s.passwordCharCount = 0;
        s.passwordFailures = 0;
        s.input = ConsoleState::CommandLine;
        s.mode = asking == ConsoleState::ConsolePassword ? Mode::User : Mode::Privileged;
        ensureLineStart();
        appendText(s.hostName + promptOf(s.mode));
    } else if (!inst_.telnetHops.empty() && ++s.passwordFailures >= kTelnetPasswordTries) {
        // A telnet session gives up after its third wrong password: a vty
        // login ends and the console is back where the telnet was typed; an
        // enable password leaves the device at ">".
        std::string refusal = "% Bad secrets";
        if (asking == ConsoleState::ConsolePassword) {
            refusal = "% Bad passwords";
            leaveUnansweredLogin();
        }
        s.passwordCharCount = 0;
        s.passwordFailures = 0;
        s.input = ConsoleState::CommandLine;
        ensureLineStart();
        appendText(refusal + CRLF + s.hostName + promptOf(s.mode));
    } else {
        s.input = asking;
        s.passwordCharCount = 0;
        ensureLineStart();
        appendText("wrong Password" + CRLF + "password:");
    }
    return closeLine();
}

} // namespace kestrun
