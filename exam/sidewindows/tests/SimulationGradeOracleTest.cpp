// The grade of every sample router simulation of the bank, against answers
// made at random from a seed: the task's own answer with harmless changes
// around it (other interfaces addressed or described, other host names,
// switch ports shut or moved, other VLANs, other devices, saves, shows) is
// correct; a wrong answer (the task on another interface or another device,
// a setting taken back, a save left out or made stale) is not.
#include "AnswerCheck.h"
#include "ConsoleModel.h"
#include "ControlInstance.h"
#include "DeviceVariables.h"
#include "Devices.h"
#include "Interfaces.h"
#include "LabData.h"
#include "NetDiagram.h"
#include "Vlans.h"
#include "WholeEngine.h"

#include "bank/SideWindowQueries.h"
#include "bank/testing/BankFixture.h"
#include "sidewindows/SimulationAnswer.h"
#include "text/Md5Crypt.h"
#include "text/Text.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace kestrun;
namespace qb = quillor::bank;

// A candidate's console on a fresh copy of a task's lab.
class Candidate {
public:
    explicit Candidate(const std::string& labFile)
    {
        inst_.lab = std::make_shared<Lab>();
        inst_.lab->engine = wholeEngine();
        inst_.appFolder = QUILLOR_APP_DIR;
        inst_.lab->appPath = QUILLOR_APP_DIR;
        initializeEngine(inst_.session, *inst_.lab, QUILLOR_APP_DIR);
        if (!labFile.empty()) {
            if (platform::text::iequals(labFile.substr(labFile.size() - 4), ".exp"))
                loadExpLab(inst_.session, *inst_.lab, QUILLOR_APP_DIR, labFile);
            else
                loadConLab(inst_.session, *inst_.lab, QUILLOR_APP_DIR, labFile);
        }
        console_ = std::make_unique<ConsoleModel>(inst_);
        console_->startBanner();
        console_->typeText("\n");
        settle();
    }

    ControlInstance& instance() { return inst_; }
    Lab& lab() { return *inst_.lab; }
    const SessionState& session() const { return inst_.session; }

    // Types a line and Enter, gives a password the device asks for and reads
    // a long output to its end.
    void type(const std::string& line)
    {
        console_->typeText(line + "\n");
        settle();
    }

    // Chooses a device in the diagram: the console stands at its first prompt.
    void choose(const std::string& device) { chooseHost(hostnameOfDevice(lab(), device)); }
    void chooseHost(const std::string& host)
    {
        ASSERT_TRUE(switchToHost(inst_.session, lab(), host)) << host;
        inst_.session.diagramPrompt = inst_.session.startPrompt;
        console_->afterDiagram();
        settle();
    }

private:
    void settle()
    {
        for (int guard = 0; guard < 200; ++guard) {
            auto& s = inst_.session;
            if (s.paused()) console_->typeKey(KeyStroke::character(' '));
            else if (s.input == ConsoleState::EnablePassword || s.input == ConsoleState::ConsolePassword)
                console_->typeText(s.expectedPassword + "\n");
            else return;
        }
    }

    ControlInstance inst_;
    std::unique_ptr<ConsoleModel> console_;
};

bool startsWith(const std::string& text, const char* head) { return text.rfind(head, 0) == 0; }

std::string squeezed(std::string name)
{
    std::erase(name, ' ');
    return platform::text::lower(name);
}

// A sample task and what its own answer touches, read from the record of
// its answer typed alone.
struct Task {
    int qid = 0;
    std::string lab;
    std::vector<ExpectedLine> expected;
    std::vector<std::string> rowDevice;                            // the device each row is typed on
    std::set<std::pair<std::string, std::string>> interfaces;      // (device, interface or port), squeezed
    bool setsHostName = false;
    bool saves = false;

    bool touches(const std::string& device) const
    {
        return std::find(rowDevice.begin(), rowDevice.end(), device) != rowDevice.end();
    }
    bool isSave(std::size_t row) const
    {
        return startsWith(expected[row].command, "copy running-config startup-config") ||
               startsWith(expected[row].command, "write");
    }
};

std::vector<Task> sampleTasks()
{
    quillor::bank::testing::BankFixture bank(false);
    std::vector<Task> tasks;
    auto rs = bank.db().query("SELECT QId FROM Questions WHERE QType = 'SIM' ORDER BY QId");
    for (; !rs.eof(); rs.moveNext()) {
        Task t;
        t.qid = static_cast<int>(rs.integer(0));
        const auto task = qb::simulationTask(bank.db(), t.qid);
        if (!task) continue;
        t.lab = task->lab;
        for (const auto& l : quillor::sidewindows::expectedLines(qb::expectedCommands(bank.db(), t.qid)))
            t.expected.push_back({l.index, l.host, l.prompt, l.command});
        Candidate alone(t.lab);
        for (const ExpectedLine& row : t.expected) {
            if (alone.session().hostName != row.host) alone.chooseHost(row.host);
            t.rowDevice.push_back(alone.session().deviceName);
            alone.type(row.command);
        }
        for (const RecordedLine& line : alone.instance().record) {
            if (!line.context->interfaceName.empty())
                t.interfaces.emplace(line.device, squeezed(line.context->interfaceName));
            if (!line.context->switchPort.empty()) t.interfaces.emplace(line.device, squeezed(line.context->switchPort));
            if (!line.command.empty() && line.command[0] == "hostname") t.setsHostName = true;
        }
        for (std::size_t r = 0; r < t.expected.size(); ++r) t.saves = t.saves || t.isSave(r);
        tasks.push_back(std::move(t));
    }
    return tasks;
}

// The ports of a switch, as its configuration variables number them.
std::vector<int> switchPortNumbers(const Lab& lab, const std::string& device)
{
    std::vector<int> ports;
    for (int n = 1; variableCell(lab, "FastEthernet0/" + std::to_string(n) + "_vlan", device).columnExists(); ++n)
        ports.push_back(n);
    return ports;
}

template <typename T>
const T& pick(const std::vector<T>& from, std::mt19937& random)
{
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
}

// One random change that leaves every fact of the task as it is, typed from
// the privileged prompt of the device and ending there.
std::vector<std::string> harmlessChange(const Task& task, Lab& lab, const std::string& device, std::mt19937& random,
                                        int serial)
{
    const std::string n = std::to_string(serial);
    const bool mayRename = !(task.setsHostName && task.touches(device));
    std::vector<std::vector<std::string>> choices = {{"copy running-config startup-config"}};
    if (mayRename) choices.push_back({"configure terminal", "hostname Lab" + n, "end"});
    if (kindOfDevice(lab, device) == DeviceKind::Switch) {
        std::vector<std::string> ports;
        for (int p : switchPortNumbers(lab, device))
            if (!task.interfaces.count({device, "fastethernet0/" + std::to_string(p)}))
                ports.push_back("interface fastethernet 0/" + std::to_string(p));
        std::vector<long long> vlans = definedVlanNumbers(lab);
        if (vlans.empty()) vlans.push_back(1);
        choices.push_back({"show vlan"});
        choices.push_back({"vlan database", "vlan " + std::to_string(40 + serial % 50) + " name Spare" + n, "exit"});
        if (!ports.empty()) {
            choices.push_back({"configure terminal", pick(ports, random), "shutdown", "end"});
            choices.push_back({"configure terminal", pick(ports, random), "description spare" + n, "end"});
            choices.push_back({"configure terminal", pick(ports, random),
                               "switchport access vlan " + std::to_string(pick(vlans, random)), "end"});
        }
    } else {
        std::vector<std::string> free, unaddressed;
        for (const InterfaceRow& i : interfacesOf(lab, device)) {
            if (task.interfaces.count({device, squeezed(i.name)})) continue;
            free.push_back(i.name);
            if (!i.ip) unaddressed.push_back(i.name);
        }
        choices.push_back({"show ip interface brief"});
        if (!free.empty())
            choices.push_back({"configure terminal", "interface " + pick(free, random), "description note" + n, "end"});
        if (!unaddressed.empty())
            choices.push_back({"configure terminal", "interface " + pick(unaddressed, random),
                               "ip address 172." + std::to_string(16 + serial % 16) + "." + std::to_string(serial % 250) +
                                   ".1 255.255.255.0",
                               "no shutdown", "end"});
    }
    // An interface or port that faces one of the task's, shut down: its line
    // goes down, its configuration stays.
    for (const InterfaceRow& i : interfacesOf(lab, device))
        if (i.farEnd && task.interfaces.count({i.farEnd->device, squeezed(i.farEnd->interface)}) &&
            !task.interfaces.count({device, squeezed(i.name)}))
            choices.push_back({"configure terminal", "interface " + i.name, "shutdown", "end"});
    return pick(choices, random);
}

// The line that takes a setting back, typed at the setting's prompt.
std::string takenBack(const std::string& command)
{
    const auto words = platform::text::split(command, ' ');
    if (startsWith(command, "no ")) return command.substr(3);
    if (words[0] == "vlan") return "no vlan " + words[1];
    if (words[0] == "hostname") return "hostname Other";
    if (words[0] == "version") return words[1] == "1" ? "version 2" : "version 1";
    if (words[0] == "description") return "no description";
    if (words[0] == "ip" || words[0] == "enable") return "no " + words[0] + " " + words[1];
    return "no " + command;
}

// Commands that leave the same fact (or look at the same thing) typed
// another way: a row of the task that begins with `command` may be typed as
// `other` gives it. An enable secret in its listed form is the secret
// encrypted with a salt of its own.
struct EquivalentCommand {
    const char* command;
    std::string (*other)(const std::string& row);
};

const std::vector<EquivalentCommand>& equivalentCommands()
{
    static const std::vector<EquivalentCommand> table = {
        {"show running-config", [](const std::string&) { return std::string("write terminal"); }},
        {"copy running-config startup-config", [](const std::string&) { return std::string("write memory"); }},
        {"enable secret ",
         [](const std::string& row) {
             const std::string secret = row.substr(std::string("enable secret ").size());
             return "enable secret 5 " + platform::text::md5Crypt(secret, "Qz9x");
         }},
    };
    return table;
}

// The equivalent a row may be typed as; none when the table has no entry for it.
const EquivalentCommand* equivalentOf(const std::string& row)
{
    for (const EquivalentCommand& e : equivalentCommands())
        if (startsWith(row, e.command)) return &e;
    return nullptr;
}

// The devices a harmless change may go to: routers and switches.
std::vector<std::string> configurableDevices(const Lab& lab)
{
    std::vector<std::string> devices;
    for (const DeviceRow& d : allDevices(lab))
        if (d.kind == DeviceKind::Router || d.kind == DeviceKind::Switch) devices.push_back(d.name);
    return devices;
}

class SimulationGradeOracle : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        platform::ui::MessageBoxScript::enable();
        tasks_ = new std::vector<Task>(sampleTasks());
    }
    static void TearDownTestSuite()
    {
        delete tasks_;
        tasks_ = nullptr;
        platform::ui::MessageBoxScript::clear();
    }

    static const std::vector<Task>& tasks() { return *tasks_; }

    // Types a harmless change on the device, from its first prompt.
    static void typeHarmless(Candidate& c, const Task& task, const std::string& device, std::mt19937& random,
                             int& serial, bool thenSave)
    {
        c.choose(device);
        c.type("enable");
        for (const std::string& line : harmlessChange(task, c.lab(), device, random, ++serial)) c.type(line);
        if (thenSave) c.type("copy running-config startup-config");
    }

    // The rows of the task typed on their devices (or on `elsewhere`), each
    // after `before` ran at its prompt.
    template <typename Before>
    static void typeAnswer(Candidate& c, const Task& task, const std::vector<std::string>& rows,
                           const std::string& elsewhere, Before before)
    {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::string device = elsewhere.empty() ? task.rowDevice[r] : elsewhere;
            if (c.session().deviceName != device || r == 0) c.choose(device);
            before(r);
            if (!rows[r].empty()) c.type(rows[r]);
        }
    }

    static std::size_t found(Candidate& c, const Task& task)
    {
        return commandsDoneInSession(c.instance(), task.lab, task.expected).size();
    }

    static std::vector<Task>* tasks_;
};

std::vector<Task>* SimulationGradeOracle::tasks_ = nullptr;

constexpr int kAnswersPerTask = 12;

TEST_F(SimulationGradeOracle, TheRightAnswerAmongHarmlessChangesIsCorrect)
{
    ASSERT_GE(tasks().size(), 6u);
    for (const Task& task : tasks()) {
        for (int seed = 1; seed <= kAnswersPerTask; ++seed) {
            std::mt19937 random(static_cast<std::mt19937::result_type>(task.qid * 1000 + seed));
            Candidate c(task.lab);
            const std::vector<std::string> devices = configurableDevices(c.lab());
            int serial = 0;
            // Before the answer: any device.
            for (int k = std::uniform_int_distribution<int>(0, 2)(random); k > 0; --k)
                typeHarmless(c, task, pick(devices, random), random, serial, false);
            // Within it: on the device at its privileged prompt.
            std::vector<std::string> rows;
            for (const ExpectedLine& row : task.expected) rows.push_back(row.command);
            typeAnswer(c, task, rows, {}, [&](std::size_t r) {
                if (r > 0 && task.expected[r].prompt == "#" && c.session().mode == Mode::Privileged &&
                    random() % 2 == 0)
                    for (const std::string& line :
                         harmlessChange(task, c.lab(), c.session().deviceName, random, ++serial))
                        c.type(line);
            });
            // After it: any device; a task that saves has the change saved.
            for (int k = std::uniform_int_distribution<int>(1, 4)(random); k > 0; --k) {
                // The last on a device of the task, the others anywhere.
                const std::string device = k == 1 ? task.rowDevice.back() : pick(devices, random);
                typeHarmless(c, task, device, random, serial, task.saves && task.touches(device));
            }
            EXPECT_EQ(found(c, task), task.expected.size())
                << "question " << task.qid << ", seed " << seed << "\n"
                << c.instance().consoleText;
        }
    }
}

// The task's answer with every row that has an equivalent typed in that
// form, among harmless changes, is correct; every entry of the table is
// tried on some task.
TEST_F(SimulationGradeOracle, AnAnswerTypedInEquivalentFormsIsCorrect)
{
    std::set<std::string> tried;
    for (const Task& task : tasks()) {
        std::vector<std::string> rows;
        bool any = false;
        for (const ExpectedLine& row : task.expected) {
            const EquivalentCommand* e = equivalentOf(row.command);
            rows.push_back(e ? e->other(row.command) : row.command);
            if (e) tried.insert(e->command);
            any = any || e;
        }
        if (!any) continue;
        for (int seed = 1; seed <= kAnswersPerTask / 3; ++seed) {
            std::mt19937 random(static_cast<std::mt19937::result_type>(task.qid * 1000 + 900 + seed));
            Candidate c(task.lab);
            const std::vector<std::string> devices = configurableDevices(c.lab());
            int serial = 0;
            for (int k = std::uniform_int_distribution<int>(0, 2)(random); k > 0; --k)
                typeHarmless(c, task, pick(devices, random), random, serial, false);
            typeAnswer(c, task, rows, {}, [](std::size_t) {});
            EXPECT_EQ(found(c, task), task.expected.size())
                << "question " << task.qid << ", seed " << seed << "\n"
                << c.instance().consoleText;
        }
    }
    for (const EquivalentCommand& e : equivalentCommands()) EXPECT_TRUE(tried.count(e.command)) << e.command;
}

TEST_F(SimulationGradeOracle, AWrongAnswerIsIncorrect)
{
    enum Wrong { OtherInterface, OtherDevice, TakenBack, Unsaved, ChangedAfterSave };
    for (const Task& task : tasks()) {
        for (int seed = 1; seed <= kAnswersPerTask; ++seed) {
            std::mt19937 random(static_cast<std::mt19937::result_type>(task.qid * 1000 + 500 + seed));
            Candidate c(task.lab);
            const std::vector<std::string> devices = configurableDevices(c.lab());
            std::vector<std::string> others;
            for (const std::string& d : devices)
                if (!task.touches(d) && kindOfDevice(c.lab(), d) == kindOfDevice(c.lab(), task.rowDevice.front()))
                    others.push_back(d);
            std::vector<std::string> elsewhere;
            for (const std::string& d : devices)
                if (!task.touches(d)) elsewhere.push_back(d);

            std::vector<std::size_t> interfaceRows, settingRows;
            for (std::size_t r = 0; r < task.expected.size(); ++r) {
                const std::string& command = task.expected[r].command;
                if (startsWith(command, "interface ")) interfaceRows.push_back(r);
                else if (task.expected[r].prompt.find('(') != std::string::npos && !startsWith(command, "router ") &&
                         !startsWith(command, "exit") && !startsWith(command, "end"))
                    settingRows.push_back(r);
            }
            std::vector<Wrong> ways;
            if (!interfaceRows.empty()) ways.push_back(OtherInterface);
            if (!others.empty()) ways.push_back(OtherDevice);
            if (!settingRows.empty()) ways.push_back(TakenBack);
            if (task.saves) {
                ways.push_back(Unsaved);
                ways.push_back(ChangedAfterSave);
            }
            ASSERT_FALSE(ways.empty()) << task.qid;
            // Each way in turn, so that every one the task allows is tried.
            const Wrong way = ways[static_cast<std::size_t>(seed - 1) % ways.size()];

            int serial = 0;
            for (int k = std::uniform_int_distribution<int>(0, 2)(random); k > 0 && !elsewhere.empty(); --k)
                typeHarmless(c, task, pick(elsewhere, random), random, serial, false);
            std::vector<std::string> rows;
            for (const ExpectedLine& row : task.expected) rows.push_back(row.command);
            std::string device;
            std::size_t undone = task.expected.size();
            switch (way) {
            case OtherInterface: {
                const std::string& at = task.rowDevice[interfaceRows.front()];
                std::vector<std::string> free;
                for (const InterfaceRow& i : interfacesOf(c.lab(), at))
                    if (!task.interfaces.count({at, squeezed(i.name)})) free.push_back(i.name);
                ASSERT_FALSE(free.empty()) << task.qid;
                const std::string other = pick(free, random);
                for (std::size_t r : interfaceRows) rows[r] = "interface " + other;
                break;
            }
            case OtherDevice: device = pick(others, random); break;
            case TakenBack: undone = pick(settingRows, random); break;
            case Unsaved:
                for (std::size_t r = 0; r < rows.size(); ++r)
                    if (task.isSave(r)) rows[r].clear();
                break;
            case ChangedAfterSave: break;
            }
            typeAnswer(c, task, rows, device, [&](std::size_t r) {
                if (r == undone + 1) c.type(takenBack(task.expected[undone].command));
            });
            if (undone + 1 == task.expected.size()) c.type(takenBack(task.expected[undone].command));
            if (way == ChangedAfterSave) {
                c.choose(task.rowDevice.back());
                c.type("enable");
                c.type("configure terminal");
                c.type("hostname Changed");
                c.type("end");
            }
            for (int k = std::uniform_int_distribution<int>(0, 2)(random); k > 0 && !elsewhere.empty(); --k)
                typeHarmless(c, task, pick(elsewhere, random), random, serial, false);
            EXPECT_LT(found(c, task), task.expected.size())
                << "question " << task.qid << ", seed " << seed << ", wrong way " << way << "\n"
                << c.instance().consoleText;
        }
    }
}

} // namespace
