// The two lab loaders. A load runs in one transaction and keeps a copy of the
// lab variables it changes: when a step fails, the database, the table-name
// set and the current device are exactly as before the load.
#include "LabData.h"

#include "EngineHooks.h"
#include "LabInternal.h"
#include "StepReplay.h"
#include "files/Files.h"

#include <filesystem>
#include <typeinfo>

namespace kestrun {

namespace {

// The lab and session variables a load changes.
struct LabState {
    std::array<std::string, 14> tables;
    std::string labName, labFile, netDesc, imageRecFile, picPath;
    std::string hostName, devName, devCat, startPrompt;
    Mode mode = Mode::User;
    int devType = 0;

    static LabState save(const SessionState& s, Lab& lab)
    {
        LabState st;
        auto refs = tableNames(lab);
        for (std::size_t i = 0; i < refs.size(); ++i) st.tables[i] = *refs[i];
        st.labName = lab.labName;
        st.labFile = lab.labFile;
        st.netDesc = lab.networkDescription;
        st.imageRecFile = lab.imageRecordFile;
        st.picPath = lab.picturePath;
        st.hostName = s.hostName;
        st.devName = s.deviceName;
        st.devCat = s.deviceModel;
        st.mode = s.mode;
        st.startPrompt = s.startPrompt;
        st.devType = s.deviceKind;
        return st;
    }
    void restore(SessionState& s, Lab& lab) const
    {
        auto refs = tableNames(lab);
        for (std::size_t i = 0; i < refs.size(); ++i) *refs[i] = tables[i];
        lab.labName = labName;
        lab.labFile = labFile;
        lab.networkDescription = netDesc;
        lab.imageRecordFile = imageRecFile;
        lab.picturePath = picPath;
        s.hostName = hostName;
        s.deviceName = devName;
        s.deviceModel = devCat;
        s.mode = mode;
        s.startPrompt = startPrompt;
        s.deviceKind = devType;
    }
    // The fields whose value before a load can show after it. A load reads none
    // of them and sets every other one whatever it was: the table names
    // (setLabTables), the lab's name, file, description, image file and picture,
    // and the current device's name, host name, mode and prompt
    // (selectFirstDevice); the device's kind and model only when it has a row.
    void addLeftFieldsTo(detail::ReplayKey& key) const { key.add(devCat).add(devType); }
};

// Loads kept for the next load of the same file onto the same database content
// (see StepReplay.h): a few labs, each from the freshly initialised database
// and perhaps from another lab's.
detail::StepReplay<LabState>& keptLoads()
{
    static detail::StepReplay<LabState> kept(16);
    return kept;
}

// Everything a successful load's outcome depends on besides the database: which
// loader, the file's name, path and text, the variables it may leave as they
// were and the engine hook it calls.
detail::ReplayKey loadKey(const char* loader, const std::string& name, const std::string& path,
                          const std::string& content, const LabState& before)
{
    detail::ReplayKey key;
    key.add(loader).add(name).add(path).add(content);
    before.addLeftFieldsTo(key);
    const auto& hook = engineHooks().buildSwRiplist;
    key.add(hook ? hook.target_type().name() : "");
    return key;
}

void consoleToStartState(SessionState& s)
{
    s.resetConsoleInput();
    s.startState = true;
}

void buildSwRiplist(Lab& lab)
{
    if (engineHooks().buildSwRiplist) engineHooks().buildSwRiplist(lab);
}

// Runs the steps of a load in one transaction; on failure puts everything back
// and throws a LabError that names the file and the reason. A load that ran
// before on the same database content with the same inputs is copied in from
// its kept outcome instead; a load that is not yet kept is kept once it has
// succeeded. Inside a transaction of the caller's, loads are neither kept nor
// copied (a copy would replace the database under the caller's transaction).
template <class Steps>
void runLoad(SessionState& s, Lab& lab, const char* loader, const std::string& name, const std::string& path,
             const std::string& content, Steps steps)
{
    auto& db = lab.db();
    LabState before = LabState::save(s, lab);
    bool replayable = !db.inTransaction();
    detail::ReplayKey key;
    std::string image;
    std::shared_ptr<const detail::StepReplay<LabState>::Outcome> kept;
    if (replayable) {
        key = loadKey(loader, name, path, content, before);
        // An image that cannot be read only means the load is read from the file.
        try {
            kept = detail::findKept(keptLoads(), key, db, image);
        } catch (const std::exception&) {
            replayable = false;
        }
        if (kept) {
            try {
                detail::StepReplay<LabState>::restore(*kept, db);
            } catch (const std::exception& e) {
                throw LabError("The lab file \"" + name + "\" could not be loaded: " + e.what());
            }
            kept->state.restore(s, lab);
            consoleToStartState(s);
            return;
        }
    }
    platform::db::Transaction tx(db);
    try {
        steps();
        tx.commit();
    } catch (const std::exception& e) {
        before.restore(s, lab);
        throw LabError("The lab file \"" + name + "\" could not be loaded: " + e.what());
    }
    if (replayable) {
        // Keeping is only a saving for later loads: a failure to keep changes nothing.
        try {
            keptLoads().keep(key, std::move(image), db, LabState::save(s, lab));
        } catch (const std::exception&) {
        }
    }
    consoleToStartState(s);
}

} // namespace

std::string labFilePath(const std::string& appFolder, const std::string& name)
{
    if (appFolder.empty()) throw LabError("The lab file \"" + name + "\" cannot be found: no application folder is set");
    std::filesystem::path folder = std::filesystem::path(appFolder) / "userconf_files";
    auto path = platform::files::confine(folder, name);
    if (!path || name.empty())
        throw LabError("The lab file \"" + name + "\" is not inside the folder userconf_files");
    if (!std::filesystem::is_regular_file(*path))
        throw LabError("The lab file \"" + name + "\" does not exist in the folder userconf_files");
    // A symbolic link may lead anywhere: the file it reaches must still lie
    // inside the application folder.
    std::error_code fileError, folderError;
    const auto real = std::filesystem::canonical(*path, fileError);
    const auto base = std::filesystem::canonical(appFolder, folderError);
    const auto inside = real.lexically_relative(base);
    if (fileError || folderError || inside.empty() || *inside.begin() == "..")
        throw LabError("The lab file \"" + name + "\" is not inside the folder userconf_files");
    return path->string();
}

void loadConLab(SessionState& s, Lab& lab, const std::string& appFolder, const std::string& expconf)
{
    const std::string path = labFilePath(appFolder, expconf);
    const std::string content = LabText::content(path);
    runLoad(s, lab, "con", expconf, path, content, [&] {
        const LabText text = LabText::fromString(path, content);
        lab.labName = expconf;
        lab.networkDescription.clear();
        lab.labFile = path;
        setLabTables(lab);
        clearLabTables(lab);
        lab.db().execute("DELETE FROM " + platform::db::quoteIdentifier(lab.frameMapTable));
        dropVariablesTable(lab);
        dropDeviceColumns(lab);
        readLabHeadIntoNewVariablesTable(lab, text);
        fillOspfRouterIds(lab);
        selectFirstDevice(s, lab);
        readDescription(lab, text);
        readVlans(lab, text);
        readMacAddresses(lab, text);
        readPortSecurity(lab, text);
        readFrameMaps(lab, text);
        deleteNonRouterInterfaces(lab);
        readInterfaceDevices(lab, text);
        readInterfaceDetails(lab, text);
        readVirtualLinks(lab, text);
        readNatDevices(lab, text);
        readNatMappings(lab, text);
        readAccessLists(lab, text);
        readExtendedAccessLists(lab, text);
        readRouterMacAddresses(lab, text);
        readIpv6Info(lab, text);
        readDhcpInfo(lab, text);
        readBgpInterfaces(lab, text);
        readBgpNeighbors(lab, text);
        readRedistributions(lab, text);
        readConDeviceCoordinates(lab, text);
        readEigrpAsNumbers(lab, text);
        readImageRecordPath(lab, text);
        lab.imageRecordFile = path;
        readNatPools(lab, text);
        rebuildLabEthIplist(lab);
        buildSwRiplist(lab);
        setPicturePathFrom(lab, path);
    });
}

void rereadLabHead(SessionState& s, Lab& lab)
{
    const std::string path = lab.labFile;
    const LabText text = LabText::read(path);
    auto& db = lab.db();
    LabState before = LabState::save(s, lab);
    platform::db::Transaction tx(db);
    try {
        dropDeviceColumns(lab);
        readLabHead(lab, text);
        tx.commit();
    } catch (const std::exception& e) {
        before.restore(s, lab);
        throw LabError("The lab file \"" + path + "\" could not be read again: " + e.what());
    }
}

void loadExpLab(SessionState& s, Lab& lab, const std::string& appFolder, const std::string& expf)
{
    const std::string path = labFilePath(appFolder, expf);
    const std::string content = LabText::content(path);
    runLoad(s, lab, "exp", expf, path, content, [&] {
        const LabText text = LabText::fromString(path, content);
        lab.labName.clear();
        lab.imageRecordFile = path;
        lab.labFile = path;
        lab.networkDescription = " ";
        setLabTables(lab);
        clearLabTables(lab);
        dropVariablesTable(lab);
        dropDeviceColumns(lab);
        readLabHeadIntoNewVariablesTable(lab, text);
        fillOspfRouterIds(lab);
        readExpDescription(lab, text);
        readSubinterfaces(lab, text);
        interfaceStatesFromRouting(lab);
        readSwitchBridgeAddresses(lab, text);
        readExpDeviceCoordinates(lab, text);
        setPicturePathFrom(lab, path);
        selectFirstDevice(s, lab);
        stationInterfacesUp(lab);
        arpFromInterfaces(lab);
        deleteNonRouterInterfaces(lab);
        rebuildLabEthIplist(lab);
        buildSwRiplist(lab);
        fillBgpTables(lab);
    });
}

std::size_t replayedLabSteps() { return detail::replayedSteps(); }

void forgetLabSteps()
{
    keptLoads().clear();
    detail::forgetKeptResets();
}

} // namespace kestrun
