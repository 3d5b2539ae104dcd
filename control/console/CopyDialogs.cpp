// The copy dialogs: the running configuration to the TFTP server on the work
// station ("backup_cfg_for_router.txt" in the application folder, plus a local
// copy named by the user) and back as the device's saved configuration.
#include "ConsoleModel.h"
#include "DeviceVariables.h"
#include "Devices.h"
#include "ConsoleText.h"
#include "Engine.h"
#include "Interfaces.h"
#include "Interpreter.h"
#include "files/Files.h"
#include "ui/MessageBox.h"


#include <cctype>
#include <filesystem>
#include <fstream>

namespace kestrun {

using namespace consoletext;
namespace fs = std::filesystem;

namespace {
const char* const kBackupFile = "backup_cfg_for_router.txt";

fs::path appFolder(const Lab& lab) { return fs::path(lab.appPath); }

void fileMessage(const char* text)
{
    platform::ui::messageBox(QString::fromUtf8(text), platform::ui::box::OkOnly, QString());
}

// The local copy's file for a typed name: a bare name (no folder, no "..")
// with ".txt", inside the application folder; empty when the name is not bare.
std::optional<fs::path> localCopyPath(const Lab& lab, const std::string& name)
{
    std::string file = name + ".txt";
    if (name.empty() || name.find("..") != std::string::npos || !platform::files::isBareFileName(file))
        return std::nullopt;
    return platform::files::confine(appFolder(lab), file);
}

// Why a typed name gives no local copy.
std::string invalidNameReason(const std::string& name)
{
    return name.empty() ? "Invalid file name: the name is empty" : "Invalid file name: give a name without folder";
}

// A file the dialog could not write, as the console reports it.
std::string writeFailure(const std::string& file, const std::string& why)
{
    return "%Error writing " + file + " (" + why + ")";
}

// The reason of a failed write as the system words it, first letter capital.
std::string reasonOf(const std::error_code& ec)
{
    std::string why = ec.message();
    if (!why.empty()) why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
    return why;
}

// Writes the local copy. Only a name that is taken keeps the filename
// question (the message box asks for another name; the result is false and
// `failure` stays empty); any other failure is named in `failure`.
bool writeLocalCopy(const fs::path& local, const std::string& fileName, const std::string& content, std::string& failure)
{
    std::error_code ec;
    if (platform::files::fileExists(local) || (!platform::files::writeFileNew(local, content, ec) && ec == std::errc::file_exists)) {
        fileMessage("File already exists give a diffrent name");
        return false;
    }
    if (ec) failure = writeFailure(fileName, reasonOf(ec));
    return !ec;
}
} // namespace

std::string ConsoleModel::copyAnswer()
{
    auto& s = session();
    const std::size_t n = text_.lineCount();
    const std::string L(text_.lastLine());
    const std::string P = n >= 2 ? std::string(text_.line(n - 2)) : std::string();
    auto rightPart = [&](const std::string& line) {
        std::size_t n = s.hostName.size() + promptOf(s.mode).size();
        return line.size() > n ? line.substr(line.size() - (line.size() - n)) : std::string();
    };
    if (!L.empty() && startsWith(L, s.hostName) && !s.hostName.empty()) return rightPart(L);
    if (startsWith(P, s.hostName) && !s.hostName.empty()) return rightPart(P);
    // The question line: the answer stands between the first ":" and the next.
    std::size_t c1 = P.find(':');
    if (c1 == std::string::npos) return {};
    std::size_t c2 = P.find(':', c1 + 1);
    return trimBlanks(P.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1));
}

std::optional<std::string> ConsoleModel::workStationAddress(bool alsoPc1)
{
    for (const char* host : {"WS1", "PC1"}) {
        const auto adapters = interfacesOf(lab(), host);
        if (!adapters.empty()) return adapters.front().ip;
        if (!alsoPc1) break;
    }
    return std::nullopt;
}

bool ConsoleModel::acceptAddress(const std::string& answer)
{
    auto& s = session();
    if (answer != workStationAddress(false)) return false;   // none: no answer is the server's address
    const auto& h = engineOf(lab()).services;
    return h.isReachable && h.isReachable(s, lab(), answer);
}

// Reads an address answer. A refused address ends the dialog at "#" with
// the refusal; true when the address was accepted.
bool ConsoleModel::answerAddress(Outcome& out)
{
    auto& s = session();
    s.typedLine = copyAnswer();
    if (acceptAddress(s.typedLine)) return true;
    out.message = "Destination is unknown or destination unreachable";
    out.nextMode = Mode::Privileged;
    return false;
}

void ConsoleModel::copyHostAddress(Outcome& out)
{
    if (!answerAddress(out)) return;
    out.nextMode = Mode::CopyDestination;
}

void ConsoleModel::copyRemoteHost(Outcome& out)
{
    if (!answerAddress(out)) return;
    out.message = "source filename[]? backup_cfg_for_router";
    out.nextMode = Mode::CopyRemoteDestination;
}

void ConsoleModel::copyDestFilename(Outcome& out)
{
    auto& s = session();
    s.typedLine = copyAnswer();
    tftpRunningConfig(out);
}

void ConsoleModel::tftpRunningConfig(Outcome& out)
{
    auto& s = session();
    const std::string fileName = s.typedLine + ".txt";
    auto local = localCopyPath(lab(), s.typedLine);
    if (!local) {
        // Not a bare file name: nothing is written and the dialog ends.
        out.message = writeFailure(fileName, invalidNameReason(s.typedLine));
        out.nextMode = Mode::Privileged;
        return;
    }
    std::string config = "Current Configuration: 500 bytes" + CRLF + "version 12.0" + CRLF
                       + "service timestamps debug uptime" + CRLF + "service timestamps log uptime" + CRLF
                       + "no service password-encryption" + CRLF + "!";
    // The running-configuration template of the device kind must be there.
    const std::string key = "show " + templateCategory(s) + " running-config";
    bool templateFound = false;
    {
        std::ifstream in(appFolder(lab()) / "showcommands.txt", std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line == key) {
                templateFound = true;
                break;
            }
        }
    }
    if (!templateFound) {
        out.message = "%Error: \"" + key + "\" is missing in showcommands.txt";
        out.nextMode = Mode::Privileged;
        return;
    }
    // The device's configuration now, as its listing prints it after the
    // heading's own "!".
    if (const auto& listing = engineOf(lab()).services.deviceConfiguration) {
        const std::string listed = listing(lab(), s.deviceName);
        config += CRLF + (listed.starts_with("!" + CRLF) ? listed.substr(1 + CRLF.size()) : listed);
    }
    const std::string address = workStationAddress(true).value_or(std::string());
    const std::string head4 = "!!" + CRLF + CRLF + "1030 bytes copied in 2.489 secs(395 bytes/sec)" + CRLF
                            + "Address or name of remote host[]:" + address + CRLF;
    std::string failure;
    if (writeLocalCopy(*local, fileName, head4 + "Destination filename:" + fileName + CRLF + config + CRLF, failure)) {
        out.message = "!!" + CRLF + "1030 bytes copied in 2.489 secs(395 bytes/sec)";
        out.nextMode = Mode::Privileged;
    } else if (!failure.empty()) {
        out.message = failure;
        out.nextMode = Mode::Privileged;
    }
    // The server's copy is written whatever became of the local one; a
    // failure ends the dialog with its reason.
    std::error_code ec;
    if (!platform::files::writeFileAtomic(appFolder(lab()) / kBackupFile, head4 + config + CRLF, ec)) {
        const std::string backupFailure = writeFailure("tftp://backup_cfg_for_router", reasonOf(ec));
        out.message = failure.empty() ? backupFailure : failure + CRLF + backupFailure;
        out.nextMode = Mode::Privileged;
    }
}

void ConsoleModel::copyTftpRestore(Outcome& out)
{
    auto& s = session();
    s.typedLine = copyAnswer();
    const std::string address = workStationAddress(false).value_or(std::string());
    const std::string fileName = s.typedLine + ".txt";
    auto local = localCopyPath(lab(), s.typedLine);
    if (!local) {
        out.message = writeFailure(fileName, invalidNameReason(s.typedLine));
        out.nextMode = Mode::Privileged;
        return;
    }
    auto backup = platform::files::readFile(appFolder(lab()) / kBackupFile);
    if (!backup) {
        out.message = "%Error opening tftp://backup_cfg_for_router (No such file or directory)";
        out.nextMode = Mode::Privileged;
        return;
    }
    std::string failure;
    if (writeLocalCopy(*local, fileName, *backup, failure)) {
        out.message = "Accessing tftp://backup_cfg_for_router..." + CRLF + "Loading backup_cfg_for_router from "
                      + address + "(via FastEthernet0/0):" + CRLF + "1030 bytes copied in 9.612 secs(107 bytes/sec)";
        out.nextMode = Mode::Privileged;
    } else if (!failure.empty()) {
        out.message = failure;
        out.nextMode = Mode::Privileged;
    }
    // The restored text: every line of the backup preceded by a line break.
    std::string restored;
    {
        std::string content = *backup;
        std::size_t start = 0;
        while (start < content.size()) {
            std::size_t nl = content.find('\n', start);
            std::string line = content.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            restored += CRLF + line;
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
    }
    // It becomes the device's saved configuration: the record its listing
    // gives the device, with the text as restored, so that a reload restarts
    // from what show startup-config prints.
    const DeviceRecord record = recordOfListing(lab(), s.deviceName, restored);
    keepSavedRecord(lab(), s.deviceName, record, restored);
}

} // namespace kestrun
