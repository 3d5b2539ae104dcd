#include "UserControlSim.h"

#include "LabRestore.h"

#ifdef KESTRUN_WITH_CONSOLE
#include "AnswerCheck.h"
#endif

#include "Engine.h"
#include "LabData.h"
#include "files/Files.h"
#include "text/Text.h"

#include <algorithm>
#include <climits>

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <cstdlib>
#include <filesystem>

namespace kestrun {

// The engine parts built in their own folders attach themselves to the
// engine hooks; the build says which of them this library holds.
#ifdef KESTRUN_WITH_CONFIG
void installConfig(Engine& engine);
#endif
#ifdef KESTRUN_WITH_INTERPRETER
void installInterpreter(Engine& engine);
void installHandlerCheck(Engine& engine);
#endif
#ifdef KESTRUN_WITH_CONSOLE
void installConsoleHooks(Engine& engine);
#endif
#ifdef KESTRUN_WITH_PATHENGINE
void installPathEngine(Engine& engine);
#endif
#ifdef KESTRUN_WITH_SHOW
void installShow(Engine& engine);
#endif

using platform::dispatch::Args;
using platform::dispatch::MemberInfo;
using platform::dispatch::MemberKind;
using platform::dispatch::ParamInfo;
using platform::dispatch::Variant;

namespace {

// A section reader or head reader of the dispatch interface, by name and id.
struct ReaderEntry {
    platform::dispatch::DispId id;
    const char* name;
    void (*read)(Lab&, const std::string&);
};

const ReaderEntry kReaders[] = {
    {0x60030024, "net_des_fromfile", &readDescription},
    {0x60030025, "vlanadd_fromfile", &readVlans},
    {0x6003002B, "macadd_fromfile", &readMacAddresses},
    {0x6003002C, "port_security_fromfile", &readPortSecurity},
    {0x6003002D, "framemap_fromfile", &readFrameMaps},
    {0x6003002E, "intdev_fromfile", &readInterfaceDevices},
    {0x6003002F, "intdet_fromfile", &readInterfaceDetails},
    {0x60030030, "vlink_fromfile", &readVirtualLinks},
    {0x60030031, "nat_device_fromfile", &readNatDevices},
    {0x60030032, "natmap_fromfile", &readNatMappings},
    {0x60030033, "acclist_fromfile", &readAccessLists},
    {0x60030034, "ExtAclistfromfile", &readExtendedAccessLists},
    {0x60030035, "mac_add_from_fileforrouter", &readRouterMacAddresses},
    {0x60030036, "IPv6info_fromfile", &readIpv6Info},
    {0x60030037, "DHCPinfo_fromfile", &readDhcpInfo},
    {0x60030038, "bgpinfo_fromfile", &readBgpInterfaces},
    {0x60030039, "routeredistinfo_fromfile", &readRedistributions},
    {0x6003003A, "devcoordinates_fromconfigfile", &readConDeviceCoordinates},
    {0x6003003B, "bgpneginfo_fromfile", &readBgpNeighbors},
    {0x6003003C, "exppathfromfile", &readImageRecordPath},
    {0x6003003D, "natpool_fromfile", &readNatPools},
    {0x6003003E, "openfile", &readLabHead},
    {0x60030050, "subint_fromfile", &readSubinterfaces},
    {0x60030051, "spanningtreeswmacaddr_fromfile", &readSwitchBridgeAddresses},
    {0x60030052, "devcoordinates_fromfile", &readExpDeviceCoordinates},
};

MemberInfo method(platform::dispatch::DispId id, const char* name, std::function<Variant(Args&)> call,
                  std::vector<ParamInfo> params = {}, bool hasResult = false)
{
    MemberInfo m;
    m.id = id;
    m.name = name;
    m.kind = MemberKind::Method;
    m.params = std::move(params);
    m.hasResult = hasResult;
    m.call = std::move(call);
    return m;
}

// The library's engine, its parts installed when the first control is made.
std::shared_ptr<Engine> installedEngine()
{
    static const std::shared_ptr<Engine> installed = [] {
        auto engine = std::make_shared<Engine>();
#ifdef KESTRUN_WITH_CONSOLE
        installConsoleHooks(*engine);
        installLabRestore(*engine);
#endif
#ifdef KESTRUN_WITH_INTERPRETER
        installInterpreter(*engine);
#endif
#ifdef KESTRUN_WITH_CONFIG
        installConfig(*engine);
#endif
#ifdef KESTRUN_WITH_PATHENGINE
        installPathEngine(*engine);
#endif
#ifdef KESTRUN_WITH_SHOW
        installShow(*engine);
#endif
#ifdef KESTRUN_WITH_INTERPRETER
        installHandlerCheck(*engine);
#endif
        return engine;
    }();
    return installed;
}

// The lab the controls of the process share: held by each control, so it
// lives while one of them does and goes with the last; the first control made
// after that starts a lab of its own. It runs on the library's engine.
std::shared_ptr<Lab> sharedLab()
{
    static std::weak_ptr<Lab> current;
    if (auto lab = current.lock()) return lab;
    auto made = std::make_shared<Lab>();
    made->engine = installedEngine();
    current = made;
    return made;
}

#ifdef KESTRUN_WITH_CONSOLE
// The expected commands as the host passes them: one a line, the index, host
// name, mode prompt and command separated by tabs.
std::vector<ExpectedLine> expectedLinesOf(const std::string& text)
{
    std::vector<ExpectedLine> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const auto fields = platform::text::split(text.substr(start, end - start), '\t');
        start = end + 1;
        if (fields.size() != 4) continue;
        // The index as its leading number, 0 without one.
        const double index = std::clamp(platform::text::leadingNumber(fields[0]), double(INT_MIN), double(INT_MAX));
        lines.push_back({static_cast<int>(index), fields[1], fields[2], fields[3]});
    }
    return lines;
}

// The indexes found, separated by blanks.
std::string indexText(const std::vector<int>& indexes)
{
    std::string text;
    for (int i : indexes) text += (text.empty() ? "" : " ") + std::to_string(i);
    return text;
}
#endif

} // namespace

UserControlSim::UserControlSim()
{
    inst_.lab = sharedLab();
    inst_.lab->engine->controls.push_back(&inst_);
    buildTypeInfo();
}

SessionState& UserControlSim::session() { return inst_.session; }

UserControlSim::~UserControlSim()
{
    // The console parts exist once the control has been initialised, whether
    // or not the host ever asked for the widget: they go with the control.
    auto& engine = *inst_.lab->engine;
    if (inst_.console && engine.hooks.destroyConsole) engine.hooks.destroyConsole(inst_);
    std::erase(engine.controls, &inst_);
    if (widget_) delete widget_.data();
}

void UserControlSim::buildTypeInfo()
{
    platform::dispatch::TypeInfo members;
    const auto& hooks = engineOf(lab()).hooks;
    auto none = [](auto f) { return [f](Args&) { f(); return Variant(); }; };

    members.add(method(dispid::InitializeControl, "InitializeControl", none([this] { InitializeControl(); })));
    members.add(method(dispid::set_default, "set_default", none([this] {
        resetDefaultLab(session(), lab());
        inst_.record.clear();
    })));
    {
        MemberInfo get;
        get.id = dispid::SetStdExePath;
        get.name = "SetStdExePath";
        get.kind = MemberKind::PropertyGet;
        get.hasResult = true;
        get.call = [this](Args&) { return Variant(inst_.appFolder); };
        members.add(get);
        MemberInfo let;
        let.id = dispid::SetStdExePath;
        let.name = "SetStdExePath";
        let.kind = MemberKind::PropertyPut;
        let.params = {{"SetStdExePath", false}};
        let.call = [this](Args& a) {
            inst_.appFolder = a[0].toString();
            lab().appPath = inst_.appFolder;
            return Variant();
        };
        members.add(let);
    }
    members.add(method(dispid::loadexhibit, "loadexhibit", [this, &hooks](Args&) {
        // Wired by the console: the network diagram window.
        if (hooks.loadexhibit) hooks.loadexhibit(inst_);
        return Variant();
    }));
    members.add(method(
        dispid::loadconffile, "loadconffile", [this](Args& a) { loadLab(a[0].toString(), false); return Variant(); },
        {{"expconf", true}}));
    for (const auto& r : kReaders) {
        auto read = r.read;
        members.add(method(
            r.id, r.name, [this, read](Args& a) { read(lab(), readerPath(a[0].toString())); return Variant(); },
            {{"fname", true}}));
        if (r.id == 0x60030025) {
            members.add(method(0x60030028, "delcolumn", none([this] { dropDeviceColumns(lab()); })));
            members.add(method(0x60030029, "device_id_populate", none([this] { fillOspfRouterIds(lab()); })));
        }
        if (r.id == 0x6003003E)
            members.add(method(
                dispid::loadexpfile, "loadexpfile",
                [this](Args& a) { loadLab(a[0].toString(), true); return Variant(); }, {{"expf", true}}));
    }

    // Display members: wired by the console; without it they act on the text alone.
    members.add(method(
        dispid::Dispshans, "Dispshans",
        [this, &hooks](Args& a) {
            if (hooks.Dispshans) hooks.Dispshans(inst_, a[0].toString());
            else { inst_.consoleText = a[0].toString(); showText(); }
            return Variant();
        },
        {{"strcont", true}}));
    members.add(method(dispid::cleartextcontent, "cleartextcontent", [this, &hooks](Args&) {
        if (hooks.cleartextcontent) hooks.cleartextcontent(inst_);
        else {
            inst_.consoleText = kStartBanner;
            session().input = ConsoleState::Banner;
            showText();
        }
        return Variant();
    }));
    members.add(method(
        dispid::DispSimufcont, "DispSimufcont",
        [this, &hooks](Args& a) {
            if (hooks.DispSimufcont) hooks.DispSimufcont(inst_, a[0].toString());
            else { inst_.consoleText = a[0].toString(); showText(); }
            return Variant();
        },
        {{"strcont", true}}));
    members.add(method(
        dispid::copytofile, "copytofile",
        [this, &hooks](Args&) { return Variant(hooks.copytofile ? hooks.copytofile(inst_) : inst_.consoleText); }, {},
        true));
#ifdef KESTRUN_WITH_CONSOLE
    // The expected commands that this console's session left done in the
    // lab it ran on, judged against the model answer on a private copy of
    // the task's lab: the lab of the consoles is only listed.
    members.add(method(
        dispid::checkanswer, "checkanswer",
        [this](Args& a) { return Variant(indexText(commandsDoneInSession(inst_, a[0].toString(), expectedLinesOf(a[1].toString())))); },
        {{"labfile", true}, {"expected", true}}, true));
    // What the console's session wrote since the control started it, the
    // text the host stores as what was typed: the host's own texts shown
    // over it (an answer, an emptied console) are no part of it.
    members.add(method(
        dispid::sessiontranscript, "sessiontranscript", [this](Args&) { return Variant(sessionTranscript(inst_)); }, {},
        true));
#endif
    for (auto m : members.members()) type_.add(std::move(m));
}

namespace {

// A console's fresh start on the lab as a start or a load has just left it,
// in the session `fresh` (its own command history kept): no telnet session
// it went through and nothing it recorded of the lab before, its history
// position back at the newest line.
void startConsoleAfresh(ControlInstance& inst, const SessionState& fresh)
{
    if (&inst.session != &fresh) restartSessionAs(inst.session, fresh);
    inst.record.clear();
    inst.telnetHops.clear();
    inst.historyCount = 1;
}

} // namespace

void UserControlSim::InitializeControl()
{
    initializeEngine(session(), lab(), inst_.appFolder);
    startConsoleAfresh(inst_, session());
    // Copy dialogs killed while writing left their temporary copies behind.
    platform::files::removeWriteLeftovers(inst_.appFolder, ".txt");
    // The start banner in front of the console's text.
    const auto& hooks = engineOf(lab()).hooks;
    if (hooks.startBanner) {
        hooks.startBanner(inst_);
    } else {
        inst_.consoleText = kStartBanner + inst_.consoleText;
        inst_.caret = static_cast<int>(std::string(kStartBanner).size());
        showText();
    }
    restartOtherConsoles();
}

// The lab every control of the process shares has just started afresh (or
// loaded a lab) through this control: every other console on it starts
// afresh with it by the same fresh start, in the session this one starts
// with, its session text beginning at the banner it shows.
void UserControlSim::restartOtherConsoles()
{
    Engine& engine = *lab().engine;
    for (ControlInstance* other : engine.controls) {
        if (other == &inst_ || other->lab != inst_.lab) continue;
        if (other->console && engine.hooks.labRestarted) engine.hooks.labRestarted(*other);
        startConsoleAfresh(*other, inst_.session);
    }
}

void UserControlSim::loadLab(const std::string& name, bool exp)
{
    try {
        if (exp) loadExpLab(session(), lab(), inst_.appFolder, name);
        else loadConLab(session(), lab(), inst_.appFolder, name);
    } catch (const std::exception& e) {
        // The console says which file failed and why; the host's call fails too.
        const auto& hooks = engineOf(lab()).hooks;
        if (hooks.labLoadFailed) {
            hooks.labLoadFailed(inst_, e.what());
        } else {
            inst_.consoleText += std::string("\r\n") + e.what();
            showText();
        }
        throw;
    }
    // The console starts afresh on the lab loaded, and so does every other
    // console on it: they leave the devices of the lab that was in force.
    startConsoleAfresh(inst_, session());
    restartOtherConsoles();
}

// Readers take the lab file's path; it must lie in "userconf_files" of this
// instance's application folder (a bare name is taken from that folder).
std::string UserControlSim::readerPath(const std::string& fname) const
{
    namespace fs = std::filesystem;
    fs::path folder = fs::path(inst_.appFolder) / "userconf_files";
    std::string name = fname;
    fs::path given(fname);
    if (given.is_absolute()) {
        std::error_code ec;
        fs::path canonFolder = fs::weakly_canonical(folder, ec);
        fs::path canonFile = fs::weakly_canonical(given, ec);
        auto rel = canonFile.lexically_relative(canonFolder);
        if (rel.empty() || *rel.begin() == "..")
            throw LabError("The lab file \"" + fname + "\" is not inside the folder userconf_files");
        name = rel.string();
    }
    return labFilePath(inst_.appFolder, name);
}

QWidget* UserControlSim::widget(QWidget* parent)
{
    if (widget_) {
        if (parent && widget_->parentWidget() != parent) widget_->setParent(parent);
        return widget_;
    }
    const auto& hooks = engineOf(lab()).hooks;
    if (hooks.createConsole) {
        widget_ = static_cast<QWidget*>(hooks.createConsole(inst_, parent));
        consoleMade_ = true;
    }
    if (!widget_) {
        // Without the console: the console text shown as it stands.
        auto* box = new QWidget(parent);
        box->setObjectName("UserControlSim");
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* text = new QPlainTextEdit(box);
        text->setObjectName("Text1");
        text->setReadOnly(true);
        layout->addWidget(text);
        widget_ = box;
        showText();
    }
    return widget_;
}

void UserControlSim::showText()
{
    if (!widget_ || consoleMade_) return;
    if (auto* text = widget_->findChild<QPlainTextEdit*>("Text1"))
        text->setPlainText(QString::fromStdString(inst_.consoleText));
}

} // namespace kestrun
