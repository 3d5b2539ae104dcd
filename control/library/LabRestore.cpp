// The lab restore of "reload": the console's way back to the lab as its file
// or the default reset gives it; the control wires it in.
#include "LabRestore.h"

#include "Engine.h"
#include "LabData.h"

#include "text/Text.h"

#include <cctype>
#include <filesystem>

namespace kestrun {

namespace {
// The loaded lab comes back exactly as its file gives it: the whole file is
// loaded again in one transaction, which empties every lab table first, so no
// row is doubled and none is left over from the running configuration. The
// console stays in its session on the device that was reloaded.
void reloadLoadedLab(SessionState& s, Lab& lab)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(fs::path(lab.appPath) / "userconf_files", ec);
    const fs::path file = fs::weakly_canonical(fs::path(lab.labFile), ec);
    const fs::path rel = file.lexically_relative(folder);
    if (lab.appPath.empty() || rel.empty() || *rel.begin() == "..") {
        rereadLabHead(s, lab);   // a lab outside the folder: its head at least
        return;
    }
    const ConsoleState input = s.input;
    const std::string startPrompt = s.startPrompt;
    const std::string ext = platform::text::lower(file.extension().string());
    if (ext == ".exp") loadExpLab(s, lab, lab.appPath, rel.generic_string());
    else loadConLab(s, lab, lab.appPath, rel.generic_string());
    s.input = input;
    s.startPrompt = startPrompt;
}
} // namespace

void installLabRestore(Engine& engine)
{
    auto& h = engine.services;
    h.resetDefaultLab = [](SessionState& s, Lab& lab) { resetDefaultLab(s, lab); };
    h.reloadLab = reloadLoadedLab;
}

} // namespace kestrun
