// The lab as it starts: the loaded lab read again from its file, and a
// device's configuration in a fresh copy of the lab.
#include "LabData.h"

#include "Engine.h"

#include "text/Text.h"

#include <filesystem>

namespace kestrun {

namespace {
// The loaded lab's file name inside "userconf_files" of the application
// folder; none for a lab outside it.
std::optional<std::string> labFileName(const Lab& lab)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(fs::path(lab.appPath) / "userconf_files", ec);
    const fs::path file = fs::weakly_canonical(fs::path(lab.labFile), ec);
    const fs::path rel = file.lexically_relative(folder);
    if (lab.appPath.empty() || rel.empty() || *rel.begin() == "..") return std::nullopt;
    return rel.generic_string();
}
} // namespace

// The loaded lab comes back exactly as its file gives it: the whole file is
// loaded again in one transaction, which empties every lab table first, so no
// row is doubled and none is left over from the running configuration. The
// console stays in its session on the device that was reloaded.
void reloadLoadedLab(SessionState& s, Lab& lab)
{
    const auto name = labFileName(lab);
    if (!name) {
        rereadLabHead(s, lab);   // a lab outside the folder: its head at least
        return;
    }
    const ConsoleState input = s.input;
    const std::string startPrompt = s.startPrompt;
    if (platform::text::iequals(std::filesystem::path(*name).extension().string(), ".exp"))
        loadExpLab(s, lab, lab.appPath, *name);
    else
        loadConLab(s, lab, lab.appPath, *name);
    s.input = input;
    s.startPrompt = startPrompt;
}

std::string labConfiguration(Lab& lab, const std::string& device)
{
    const auto& list = engineOf(lab).services.deviceConfiguration;
    if (!list) return {};
    Lab start;
    start.engine = lab.engine;
    SessionState session;
    initializeEngine(session, start, lab.appPath, lab.labSetInForce() ? LabFollows::Yes : LabFollows::No);
    start.appPath = lab.appPath;
    if (lab.labSetInForce()) {
        start.labFile = lab.labFile;
        reloadLoadedLab(session, start);
    }
    return list(start, device);
}

} // namespace kestrun
