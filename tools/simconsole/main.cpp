// simconsole: drives the simulator control from the command line. It creates
// the control the way a host window does (application folder, InitializeControl,
// an optional lab), types standard input into its console as keys and prints
// the console text (copytofile) at the end. `simconsole --help` lists its
// options and key escapes.
#include "AnswerCheck.h"
#include "ConsoleModel.h"
#include "KeyScript.h"
#include "EngineHooks.h"
#include "ConsoleServices.h"
#include "UserControlSim.h"
#include "text/Text.h"
#include "ui/MessageBox.h"

#include "bank/SideWindowQueries.h"
#include "sidewindows/SimulationAnswer.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

using namespace kestrun;
using platform::dispatch::Args;
using platform::dispatch::Variant;
using platform::ui::MessageBoxScript;

namespace {

// The one full description of the tool's options and key escapes (the
// escapes from the table the key script is read by): its README and the
// testing guide point here.
std::string helpText()
{
    return "usage: simconsole [--app FOLDER] [--lab NAME | --question N] [--answer yes|no|cancel|ok]... [--raw] < keys\n"
           "       simconsole --help\n"
           "\n"
           "Creates the simulator control as a host window does (application folder,\n"
           "InitializeControl, a lab), types standard input into its console as keys and\n"
           "prints the console text when the input ends.\n"
           "\n"
           "Options:\n"
           "  --app FOLDER     the application folder (default: the build's app folder); the\n"
           "                   copy commands write their text files there\n"
           "  --lab NAME       loads the lab file NAME of the folder's userconf_files\n"
           "                   (loadconffile for .con, loadexpfile for .exp)\n"
           "  --question N     loads the lab of router-simulation question N of the folder's\n"
           "                   question bank (read from a private copy) and, after the console\n"
           "                   text, prints each expected command as found or missing and the\n"
           "                   verdict the Simulator window gives on Save and Close\n"
           "  --answer A       the answer to the next message box: yes, no, cancel or ok;\n"
           "                   repeat it for later boxes; a box without one gets its default\n"
           "                   button; every box shown is reported on standard error\n"
           "  --raw            prints the text exactly, with its CR LF line breaks\n"
           "  --help           prints this text\n"
           "\n"
           "Each input line is typed followed by Enter, unless it ends with a key escape.\n"
           "An empty line is a bare Enter. Key escapes:\n" +
           keyEscapeHelp();
}

int usage()
{
    std::cerr << helpText();
    return 2;
}

std::string lower(std::string s)
{
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A router-simulation question of the bank in the application folder: its
// lab and its expected commands.
struct Question {
    std::string lab;
    std::vector<kestrun::ExpectedLine> expected;
};

std::optional<Question> readQuestion(const std::string& appFolder, int qid)
{
    // A private copy: the tool never writes the bank.
    const auto bank = platform::db::Database::memoryCopyOf(appFolder + "/Tarvex-Prelo.mdb");
    const auto task = quillor::bank::simulationTask(*bank, qid);
    if (!task) return std::nullopt;
    Question q;
    q.lab = task->lab;
    for (const auto& e : quillor::sidewindows::expectedLines(quillor::bank::expectedCommands(*bank, qid)))
        q.expected.push_back({e.index, e.host, e.prompt, e.command});
    return q;
}

// Each expected command found or missing, judged on what the console's
// session did as the simulator window judges it on Save and Close, and the
// window's verdict: correct when every one is found.
void printCheck(ControlInstance& session, const Question& q)
{
    const auto found = commandsDoneInSession(session, q.lab, q.expected);
    for (const auto& e : q.expected) {
        const bool left = std::find(found.begin(), found.end(), e.index) != found.end();
        std::cout << (left ? "found   " : "missing ") << e.index << " " << e.host << e.prompt << e.command << "\n";
    }
    std::cout << "verdict: " << (found.size() == q.expected.size() ? "correct" : "incorrect") << " (" << found.size()
              << " of " << q.expected.size() << ")\n";
}

} // namespace

int main(int argc, char** argv)
{
    std::string appFolder = KESTRUN_APP_DIR;
    std::string lab;
    std::optional<int> questionId;
    bool raw = false;
    std::vector<platform::ui::BoxAnswer> answers;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << helpText();
            return 0;
        }
        if (a == "--app" && i + 1 < argc) appFolder = argv[++i];
        else if (a == "--lab" && i + 1 < argc) lab = argv[++i];
        else if (a == "--question" && i + 1 < argc) questionId = static_cast<int>(platform::text::wholeNumber(argv[++i], {.mostDigits = 9}).value_or(0));
        else if (a == "--raw") raw = true;
        else if (a == "--answer" && i + 1 < argc) {
            std::string v = lower(argv[++i]);
            if (v == "yes") answers.push_back(platform::ui::box::Yes);
            else if (v == "no") answers.push_back(platform::ui::box::No);
            else if (v == "cancel") answers.push_back(platform::ui::box::Cancel);
            else if (v == "ok") answers.push_back(platform::ui::box::Ok);
            else return usage();
        } else {
            return usage();
        }
    }

    if (questionId && !lab.empty()) return usage();
    std::optional<Question> question;
    if (questionId) {
        try {
            question = readQuestion(appFolder, *questionId);
        } catch (const std::exception& e) {
            std::cerr << "simconsole: the question bank cannot be read: " << e.what() << "\n";
            return 1;
        }
        if (!question) {
            std::cerr << "simconsole: question " << *questionId << " is no router simulation of the bank\n";
            return 1;
        }
        if (!question->lab.empty()) lab = question->lab;
    }

    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qapp(argc, argv);
    MessageBoxScript::enable();
    for (auto r : answers) MessageBoxScript::answer(r);

    // The control attaches the console, the interpreter and the handlers
    // itself when it is made (see control/library).

    // As a host window does: the control on the window, its folder, InitializeControl, the lab.
    QWidget host;
    UserControlSim control;
    control.widget(&host);
    auto check = [](const platform::dispatch::InvokeResult& r, const char* what) {
        if (r.ok()) return true;
        std::cerr << "simconsole: " << what << " failed: " << r.description << "\n";
        return false;
    };
    if (!check(control.put("SetStdExePath", Variant(appFolder)), "SetStdExePath")) return 1;
    if (!check(control.call("InitializeControl"), "InitializeControl")) return 1;
    if (!lab.empty()) {
        Args args{Variant(lab)};
        bool exp = lab.size() > 4 && lower(lab.substr(lab.size() - 4)) == ".exp";
        if (!check(control.call(exp ? "loadexpfile" : "loadconffile", args), "loading the lab")) return 1;
    }

    ConsoleModel& console = consoleOf(control.instance());
    std::string line;
    std::size_t boxesReported = 0;
    while (std::getline(std::cin, line)) {
        try {
            typeKeyLine(console, control, line, &std::cerr);
        } catch (const std::exception& e) {
            std::cerr << "simconsole: the key event failed: " << e.what() << "\n";
        }
        const auto& shown = MessageBoxScript::shown();
        for (; boxesReported < shown.size(); ++boxesReported)
            std::cerr << "[message box] " << shown[boxesReported].prompt.toStdString() << "\n";
    }

    auto r = control.call("copytofile");
    if (!check(r, "copytofile")) return 1;
    std::string text = r.value.toString();
    if (!raw) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
            out += text[i];
        }
        text = out;
    }
    std::cout << text;
    if (!raw && (text.empty() || text.back() != '\n')) std::cout << "\n";
    if (question) {
        try {
            printCheck(control.instance(), *question);
        } catch (const std::exception& e) {
            std::cerr << "simconsole: the answer cannot be checked: " << e.what() << "\n";
            return 1;
        }
    }
    return 0;
}
