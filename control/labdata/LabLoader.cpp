// The two lab loaders. A load runs in one transaction and keeps a copy of the
// lab variables it changes: when a step fails, the database, the table-name
// set and the current device are exactly as before the load.
#include "LabData.h"

#include "EngineHooks.h"
#include "SimulatorState.h"
#include "files/Files.h"

#include <filesystem>

namespace kestrun {

namespace {

// The shared variables a load changes.
struct LabState {
    std::array<std::string, 14> tables;
    std::string labName, labFile, netDesc, imageRecFile, picPath;
    std::string hostName, devName, devCat, startPrompt;
    Mode mode = Mode::User;
    int devType = 0;

    static std::array<std::string*, 14> tableRefs(SimulatorState& s)
    {
        return {&s.variablesTable,     &s.routerDeviceTable,  &s.routerInterfaceTable,  &s.ospfDeviceTable, &s.ospfInterfaceTable,
                &s.eigrpDeviceTable, &s.eigrpInterfaceTable, &s.bgpDeviceTable,   &s.bgpInterfaceTable,   &s.natDeviceTable,
                &s.natInOutTable, &s.frameDeviceTable, &s.frameInterfaceTable, &s.frameMapTable};
    }
    static LabState save(SimulatorState& s)
    {
        LabState st;
        auto refs = tableRefs(s);
        for (std::size_t i = 0; i < refs.size(); ++i) st.tables[i] = *refs[i];
        st.labName = s.labName;
        st.labFile = s.labFile;
        st.netDesc = s.networkDescription;
        st.imageRecFile = s.imageRecordFile;
        st.picPath = s.picturePath;
        st.hostName = s.hostName;
        st.devName = s.deviceName;
        st.devCat = s.deviceModel;
        st.mode = s.mode;
        st.startPrompt = s.startPrompt;
        st.devType = s.deviceKind;
        return st;
    }
    void restore(SimulatorState& s) const
    {
        auto refs = tableRefs(s);
        for (std::size_t i = 0; i < refs.size(); ++i) *refs[i] = tables[i];
        s.labName = labName;
        s.labFile = labFile;
        s.networkDescription = netDesc;
        s.imageRecordFile = imageRecFile;
        s.picturePath = picPath;
        s.hostName = hostName;
        s.deviceName = devName;
        s.deviceModel = devCat;
        s.mode = mode;
        s.startPrompt = startPrompt;
        s.deviceKind = devType;
    }
};

void consoleToStartState()
{
    auto& s = sim();
    s.resetConsoleInput();
    s.startState = true;
}

void buildSwRiplist()
{
    if (engineHooks().buildSwRiplist) engineHooks().buildSwRiplist();
}

// Runs the steps of a load in one transaction; on failure puts everything back
// and throws a LabError that names the file and the reason.
template <class Steps>
void runLoad(const std::string& name, Steps steps)
{
    auto& s = sim();
    auto& db = s.db();
    LabState before = LabState::save(s);
    platform::db::Transaction tx(db);
    try {
        steps();
        tx.commit();
    } catch (const std::exception& e) {
        before.restore(s);
        throw LabError("The lab file \"" + name + "\" could not be loaded: " + e.what());
    }
    consoleToStartState();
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
    return path->string();
}

void loadconffile(const std::string& appFolder, const std::string& expconf)
{
    const std::string path = labFilePath(appFolder, expconf);
    const LabText text = LabText::read(path);
    runLoad(expconf, [&] {
        auto& s = sim();
        s.labName = expconf;
        s.networkDescription.clear();
        s.labFile = path;
        setLabTables();
        clearLabTables();
        s.db().execute("DELETE FROM " + platform::db::quoteIdentifier(s.frameMapTable));
        createVarTable();
        delcolumn();
        openfile(text);
        device_id_populate();
        selectFirstDevice();
        net_des_fromfile(text);
        vlanadd_fromfile(text);
        macadd_fromfile(text);
        port_security_fromfile(text);
        framemap_fromfile(text);
        deleteNonRouterInts();
        intdev_fromfile(text);
        intdet_fromfile(text);
        vlink_fromfile(text);
        nat_device_fromfile(text);
        natmap_fromfile(text);
        acclist_fromfile(text);
        ExtAclistfromfile(text);
        mac_add_from_fileforrouter(text);
        IPv6info_fromfile(text);
        DHCPinfo_fromfile(text);
        bgpinfo_fromfile(text);
        bgpneginfo_fromfile(text);
        routeredistinfo_fromfile(text);
        devcoordinates_fromconfigfile(text);
        eigrpAsnumFromFile(text);
        exppathfromfile(text);
        s.imageRecordFile = path;
        natpool_fromfile(text);
        rebuildLabEthIplist();
        buildSwRiplist();
        picPathFromFile(path);
    });
}

void reloadLabHead()
{
    auto& s = sim();
    const std::string path = s.labFile;
    const LabText text = LabText::read(path);
    auto& db = s.db();
    LabState before = LabState::save(s);
    platform::db::Transaction tx(db);
    try {
        delcolumn();
        openfile(text);
        tx.commit();
    } catch (const std::exception& e) {
        before.restore(s);
        throw LabError("The lab file \"" + path + "\" could not be read again: " + e.what());
    }
}

void loadexpfile(const std::string& appFolder, const std::string& expf)
{
    const std::string path = labFilePath(appFolder, expf);
    const LabText text = LabText::read(path);
    runLoad(expf, [&] {
        auto& s = sim();
        s.labName.clear();
        s.imageRecordFile = path;
        s.labFile = path;
        s.networkDescription = " ";
        setLabTables();
        clearLabTables();
        createVarTable();
        delcolumn();
        openfile(text);
        device_id_populate();
        netDesFromExpFile(text);
        subint_fromfile(text);
        spanningtreeswmacaddr_fromfile(text);
        devcoordinates_fromfile(text);
        picPathFromFile(path);
        selectFirstDevice();
        stationInterfacesUp();
        arpFromInterfaces();
        deleteNonRouterInts();
        rebuildLabEthIplist();
        buildSwRiplist();
        fillBgpTables();
    });
}

} // namespace kestrun
