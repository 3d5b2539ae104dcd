#pragma once
// A console on the whole engine (interpreter, configuration, shows, path), on
// the default lab or a shipped lab file (.con or .exp), driven as a candidate drives it:
// moved between devices as the network diagram does, typed into, and asked
// for a ping's verdict.
#include "PathCommands.h"

#include "ConsoleModel.h"
#include "ControlInstance.h"
#include "Engine.h"
#include "Lab.h"
#include "LabData.h"
#include "NetDiagram.h"
#include "SessionState.h"
#include "ui/MessageBox.h"

#include <memory>
#include <string>

namespace kestrun {
void installInterpreter(Engine& engine);
void installConfig(Engine& engine);
void installShow(Engine& engine);
void installPathEngine(Engine& engine);
} // namespace kestrun

namespace kestrun::test {

class TypedConsole {
public:
    explicit TypedConsole(const std::string& labFile = {})
    {
        platform::ui::MessageBoxScript::enable();
        auto engine = std::make_shared<Engine>();
        installInterpreter(*engine);
        installConfig(*engine);
        installShow(*engine);
        installPathEngine(*engine);
        inst.lab = std::make_shared<kestrun::Lab>();
        inst.lab->engine = engine;
        initializeEngine(inst.session, *inst.lab, QUILLOR_APP_DIR);
        if (labFile.size() > 4 && labFile.substr(labFile.size() - 4) == ".exp")
            loadExpLab(inst.session, *inst.lab, QUILLOR_APP_DIR, labFile);
        else if (!labFile.empty())
            loadConLab(inst.session, *inst.lab, QUILLOR_APP_DIR, labFile);
        console = std::make_unique<ConsoleModel>(inst);
        console->startBanner();
        console->typeText("\n");
    }

    // Moves the console to a device as the network diagram does.
    void on(const std::string& device)
    {
        switchToHost(inst.session, *inst.lab, device);
        inst.session.diagramPrompt = inst.session.startPrompt;
        console->afterDiagram();
    }

    // A ping as the device sends it.
    bool ping(const std::string& device, const std::string& target)
    {
        on(device);
        const LabSnapshot tables(*inst.lab);
        PathCommand command{inst.session, *inst.lab, tables};
        kestrun::ping(command, target);
        return command.reached;
    }

    // Whether a traceroute reached its target (its last hop is the target).
    bool traced(const std::string& device, const std::string& target)
    {
        on(device);
        const LabSnapshot tables(*inst.lab);
        PathCommand command{inst.session, *inst.lab, tables};
        kestrun::traceroute(command, target);
        return command.reached;
    }

    // Types the lines on the device (a router's or switch's lines from its
    // privileged prompt, after the enable password when the lab has one) and
    // returns what the console showed for them, pages continued.
    std::string type(const std::string& device, const std::string& lines)
    {
        on(device);
        if (inst.session.deviceKind != DeviceKind::WorkStation)
            console->typeText(enablePassword.empty() ? std::string("enable\n") : "enable\n" + enablePassword + "\n");
        const std::size_t from = console->text().size();
        console->typeText(lines);
        auto paused = [&] {
            const std::string& text = console->text();
            const auto at = text.rfind("--MORE--");
            return at != std::string::npos && at >= from && text.find_first_not_of(" \r\n", at + 8) == std::string::npos;
        };
        for (int page = 0; page < 20 && paused(); ++page) console->typeText(" ");
        return console->text().substr(from);
    }

    ControlInstance inst;
    std::unique_ptr<ConsoleModel> console;
    std::string enablePassword;  // the enable password of the lab's devices
};

} // namespace kestrun::test
