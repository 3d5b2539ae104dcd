// The two lab loaders. A load runs in one transaction and keeps a copy of the
// lab variables it changes: when a step fails, the database, the table-name
// set and the current device are exactly as before the load.
#include "LabData.h"
#include "StoredText.h"

#include "Engine.h"
#include "LabInternal.h"
#include "LabTransaction.h"
#include "files/Files.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

namespace kestrun {

namespace {

// The lab and session variables a load changes: the session is kept whole,
// so a load that fails leaves it exactly as it was.
struct LabState {
    std::vector<std::string> tables;
    std::string labName, labFile, netDesc, imageRecFile, picturePath;
    int vtpRevision = 0;
    TelnetSessionList telnetSessions;
    SessionState session;

    static LabState save(const SessionState& s, Lab& lab)
    {
        LabState st;
        auto refs = tableNames(lab);
        for (const std::string* name : refs) st.tables.push_back(*name);
        st.labName = lab.labName;
        st.labFile = lab.labFile;
        st.netDesc = lab.networkDescription;
        st.imageRecFile = lab.imageRecordFile;
        st.picturePath = lab.picturePath;
        st.vtpRevision = lab.vtpRevision;
        st.telnetSessions = lab.telnetSessions;
        st.session = s;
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
        lab.picturePath = picturePath;
        lab.vtpRevision = vtpRevision;
        lab.telnetSessions = telnetSessions;
        s = session;
    }
};

void consoleToStartState(SessionState& s)
{
    s.resetConsoleInput();
    s.input = ConsoleState::Banner;
}

// A load begins where a start leaves the lab and the session, so that it
// leaves nothing of the lab before it, whichever that was and whatever was
// typed in it: no mode, telnet session or session number of it either.
void startFromReset(SessionState& s, Lab& lab)
{
    restartSession(s);
    lab.telnetSessions = {};
    detail::resetDefaultLabTables(s, lab);
}

void buildSwRiplist(Lab& lab)
{
    if (const auto& build = engineOf(lab).hooks.buildSwRiplist) build(lab);
}

// Runs the steps of a load in one transaction; on failure puts everything back
// and throws a LabError that names the file and the reason.
template <class Steps>
void runLoad(SessionState& s, Lab& lab, const std::string& name, Steps steps,
             std::function<std::shared_ptr<const LabRecords>()> records)
{
    LabState before = LabState::save(s, lab);
    // A load creates the variables table anew: column lists read before it are stale.
    lab.columnLists.clear();
    LabTransaction tx(lab, LabTransaction::Scope::Own);
    try {
        // The file's markers for "no value" are written as NULL where it is read.
        steps();
        tx.commit();
    } catch (const std::exception& e) {
        lab.columnLists.clear();
        before.restore(s, lab);
        throw LabError("The lab file \"" + name + "\" could not be loaded: " + e.what());
    }
    // What the file gave is each device's own configuration, recorded when a
    // restart first asks for it.
    recordLabConfigurationsLater(lab, std::move(records));
    consoleToStartState(s);
}

enum class LabFormat { Con, Exp };

void loadText(SessionState& s, Lab& lab, const std::string& appFolder, const std::string& name,
              const std::string& path, std::shared_ptr<const LabText> text, LabFormat format);

// The devices' records of a lab as its file's text loads them, on a copy of
// the database of their own: the working lab may have changed since.
std::function<std::shared_ptr<const LabRecords>()> recordsOf(const Lab& lab, const std::string& appFolder,
                                                              const std::string& name, const std::string& path,
                                                              std::shared_ptr<const LabText> text, LabFormat format)
{
    return [engine = lab.engine, appFolder, name, path, text, format] {
        Lab copy;
        copy.engine = engine;
        copy.appPath = appFolder;
        SessionState session;
        initializeEngine(session, copy, appFolder, LabFollows::Yes);
        loadText(session, copy, appFolder, name, path, text, format);
        recordLabConfigurations(copy);
        return copy.labRecords;
    };
}

} // namespace

std::string labFilePath(const std::string& appFolder, const std::string& name)
{
    if (appFolder.empty()) throw LabError("The lab file \"" + name + "\" cannot be found: no application folder is set");
    std::filesystem::path folder = std::filesystem::path(appFolder) / "userconf_files";
    auto path = platform::files::confine(folder, name);
    if (!path || name.empty())
        throw LabError("The lab file \"" + name + "\" is not inside the folder userconf_files");
    std::error_code statusError;
    const auto status = std::filesystem::status(*path, statusError);
    if (statusError == std::errc::too_many_symbolic_link_levels)
        throw LabError("The lab file \"" + name + "\" cannot be reached: its symbolic links lead round in a circle");
    if (status.type() == std::filesystem::file_type::directory)
        throw LabError("The lab file \"" + name + "\" is a folder, not a lab file");
    if (std::filesystem::exists(status) && status.type() != std::filesystem::file_type::regular)
        throw LabError("The lab file \"" + name + "\" is not an ordinary file, so it cannot be read as a lab");
    if (status.type() != std::filesystem::file_type::regular)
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

namespace {

void loadConText(SessionState& s, Lab& lab, const std::string& appFolder, const std::string& expconf, const std::string& path,
          const std::shared_ptr<const LabText>& shared)
{
    const LabText& text = *shared;
    runLoad(s, lab, expconf, [&] {
        startFromReset(s, lab);
        lab.labName = expconf;
        lab.networkDescription.clear();
        lab.labFile = path;
        setLabTables(lab);
        clearLabTables(lab);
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
        const detail::LabInterfaces interfaces = detail::LabInterfaces::of(lab);
        detail::readInterfaceDetails(lab, text, interfaces);
        readVirtualLinks(lab, text);
        readNatDevices(lab, text);
        readNatMappings(lab, text);
        readAccessLists(lab, text);
        readExtendedAccessLists(lab, text);
        detail::readRouterMacAddresses(lab, text, interfaces);
        detail::readIpv6Info(lab, text, interfaces);
        detail::readDhcpInfo(lab, text, interfaces);
        detail::readBgpInterfaces(lab, text, interfaces);
        readBgpNeighbors(lab, text);
        readRedistributions(lab, text);
        readConDeviceCoordinates(lab, text);
        readEigrpAsNumbers(lab, text);
        readImageRecordPath(lab, text);
        lab.imageRecordFile = path;
        readNatPools(lab, text);
        completeProtocolTables(lab);
        statementsFromMarks(lab);
        arpFromInterfaces(lab);
        rebuildLabEthIplist(lab);
        buildSwRiplist(lab);
        setPicturePathFrom(lab, path);
    }, recordsOf(lab, appFolder, expconf, path, shared, LabFormat::Con));
}

} // namespace

void loadConLab(SessionState& s, Lab& lab, const std::string& appFolder, const std::string& expconf)
{
    const std::string path = labFilePath(appFolder, expconf);
    loadConText(s, lab, appFolder, expconf, path, std::make_shared<const LabText>(LabText::read(path)));
}

void rereadLabHead(SessionState& s, Lab& lab)
{
    const std::string path = lab.labFile;
    const LabText text = LabText::read(path);
    LabState before = LabState::save(s, lab);
    lab.columnLists.clear();
    LabTransaction tx(lab, LabTransaction::Scope::Own);
    try {
        dropDeviceColumns(lab);
        readLabHead(lab, text);
        clearMarkers(lab);
        tx.commit();
    } catch (const std::exception& e) {
        lab.columnLists.clear();
        before.restore(s, lab);
        throw LabError("The lab file \"" + path + "\" could not be read again: " + e.what());
    }
}

namespace {

void loadExpText(SessionState& s, Lab& lab, const std::string& appFolder, const std::string& expf, const std::string& path,
          const std::shared_ptr<const LabText>& shared)
{
    const LabText& text = *shared;
    runLoad(s, lab, expf, [&] {
        startFromReset(s, lab);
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
        readExpImageRecords(lab, text);
        setPicturePathFrom(lab, path);
        selectFirstDevice(s, lab);
        stationInterfacesUp(lab);
        arpFromInterfaces(lab);
        deleteNonRouterInterfaces(lab);
        rebuildLabEthIplist(lab);
        buildSwRiplist(lab);
        completeProtocolTables(lab);
        statementsFromMarks(lab);
    }, recordsOf(lab, appFolder, expf, path, shared, LabFormat::Exp));
}

} // namespace

void loadExpLab(SessionState& s, Lab& lab, const std::string& appFolder, const std::string& expf)
{
    const std::string path = labFilePath(appFolder, expf);
    loadExpText(s, lab, appFolder, expf, path, std::make_shared<const LabText>(LabText::read(path)));
}

namespace {

void loadText(SessionState& s, Lab& lab, const std::string& appFolder, const std::string& name,
              const std::string& path, std::shared_ptr<const LabText> text, LabFormat format)
{
    if (format == LabFormat::Exp) loadExpText(s, lab, appFolder, name, path, text);
    else loadConText(s, lab, appFolder, name, path, text);
}

} // namespace

} // namespace kestrun
