// The two lab loaders. A load runs in one transaction and keeps a copy of the
// lab variables it changes: when a step fails, the database, the table-name
// set and the current device are exactly as before the load.
#include "LabData.h"

#include "EngineHooks.h"
#include "ModRoutSim.h"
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

    static std::array<std::string*, 14> tableRefs(ModRoutSim& s)
    {
        return {&s.gstrVarTbl,     &s.gstrRoutDevTbl,  &s.gstrRouteIpTbl,  &s.gstrOspfDevTbl, &s.gstrOspfIpTbl,
                &s.gstrEigrpDevTbl, &s.gstrEigrpIpTbl, &s.gstrBgpDevTbl,   &s.gstrBgpIpTbl,   &s.gstrNatDevTbl,
                &s.gstrNatInoutTbl, &s.gstrFrameDeviceTbl, &s.gstrFrameIpTbl, &s.gstrFrameMapTbl};
    }
    static LabState save(ModRoutSim& s)
    {
        LabState st;
        auto refs = tableRefs(s);
        for (std::size_t i = 0; i < refs.size(); ++i) st.tables[i] = *refs[i];
        st.labName = s.gstrLabName;
        st.labFile = s.gstrLabFile;
        st.netDesc = s.gstrNetDesc;
        st.imageRecFile = s.gstrImageRecFile;
        st.picPath = s.gstrPicPath;
        st.hostName = s.gstrHostName;
        st.devName = s.gstrDevName;
        st.devCat = s.gstrDevCat;
        st.mode = s.mode;
        st.startPrompt = s.gstrStartPrompt;
        st.devType = s.gintDevType;
        return st;
    }
    void restore(ModRoutSim& s) const
    {
        auto refs = tableRefs(s);
        for (std::size_t i = 0; i < refs.size(); ++i) *refs[i] = tables[i];
        s.gstrLabName = labName;
        s.gstrLabFile = labFile;
        s.gstrNetDesc = netDesc;
        s.gstrImageRecFile = imageRecFile;
        s.gstrPicPath = picPath;
        s.gstrHostName = hostName;
        s.gstrDevName = devName;
        s.gstrDevCat = devCat;
        s.mode = mode;
        s.gstrStartPrompt = startPrompt;
        s.gintDevType = devType;
    }
};

void consoleToStartState()
{
    auto& s = sim();
    s.resetConsoleInput();
    s.gblnStartState = true;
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
        s.gstrLabName = expconf;
        s.gstrNetDesc.clear();
        s.gstrLabFile = path;
        UserControlSim_SetLabTables();
        UserControlSim_ClearLabTables();
        s.db().execute("DELETE FROM " + platform::db::quoteIdentifier(s.gstrFrameMapTbl));
        UserControlSim_CreateVarTable();
        delcolumn();
        openfile(text);
        device_id_populate();
        UserControlSim_SelectFirstDevice();
        net_des_fromfile(text);
        vlanadd_fromfile(text);
        macadd_fromfile(text);
        port_security_fromfile(text);
        framemap_fromfile(text);
        ModRoutSim_DeleteNonRouterInts();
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
        UserControlSim_EigrpAsnumFromFile(text);
        exppathfromfile(text);
        s.gstrImageRecFile = path;
        natpool_fromfile(text);
        ModRoutSim_RebuildLabEthIplist();
        buildSwRiplist();
        UserControlSim_PicPathFromFile(path);
    });
}

void reloadLabHead()
{
    auto& s = sim();
    const std::string path = s.gstrLabFile;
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
        s.gstrLabName.clear();
        s.gstrImageRecFile = path;
        s.gstrLabFile = path;
        s.gstrNetDesc = " ";
        UserControlSim_SetLabTables();
        UserControlSim_ClearLabTables();
        UserControlSim_CreateVarTable();
        delcolumn();
        openfile(text);
        device_id_populate();
        UserControlSim_NetDesFromExpFile(text);
        subint_fromfile(text);
        spanningtreeswmacaddr_fromfile(text);
        devcoordinates_fromfile(text);
        UserControlSim_PicPathFromFile(path);
        UserControlSim_SelectFirstDevice();
        ModRoutSim_StationInterfacesUp();
        UserControlSim_ArpFromInterfaces();
        ModRoutSim_DeleteNonRouterInts();
        ModRoutSim_RebuildLabEthIplist();
        buildSwRiplist();
        UserControlSim_FillBgpTables();
    });
}

} // namespace kestrun
