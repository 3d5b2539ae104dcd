#pragma once
// A console on the whole engine (interpreter, configuration, shows, path), on
// the default lab or a shipped lab file, driven as a candidate drives it:
// moved between devices as the network diagram does, typed into, and asked
// for a ping's verdict.
#include "PathCommands.h"

#include "ConsoleModel.h"
#include "ControlInstance.h"
#include "Lab.h"
#include "LabData.h"
#include "NetDiagram.h"
#include "SessionState.h"
#include "ui/MessageBox.h"

#include <memory>
#include <string>

namespace kestrun {
void installInterpreter();
void installConfig();
void installShow();
void installPathEngine();
} // namespace kestrun

namespace kestrun::test {

class TypedConsole {
public:
    explicit TypedConsole(const std::string& labFile = {})
    {
        platform::ui::MessageBoxScript::enable();
        installInterpreter();
        installConfig();
        installShow();
        installPathEngine();
        inst.lab = std::make_shared<kestrun::Lab>();
        initializeEngine(inst.session, *inst.lab, QUILLOR_APP_DIR);
        if (!labFile.empty()) loadConLab(inst.session, *inst.lab, QUILLOR_APP_DIR, labFile);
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

    ControlInstance inst;
    std::unique_ptr<ConsoleModel> console;
};

} // namespace kestrun::test
