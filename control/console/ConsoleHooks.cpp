// Wiring of the console into the control class: one console per control
// instance, created with the instance's window and reached through the hooks
// of the engine the control runs on.
#include "ConsoleModel.h"
#include "ConsoleWidget.h"
#include "Engine.h"
#include "NetworkDiagramWindow.h"

#include <QApplication>
#include <QPointer>


namespace kestrun {

namespace {
struct ConsoleParts {
    explicit ConsoleParts(ControlInstance& inst) : model(inst) {}
    ConsoleModel model;
    QPointer<ConsoleWidget> widget;
};

ConsoleParts& partsOf(ControlInstance& inst)
{
    if (!inst.console) inst.console = new ConsoleParts(inst);
    return *static_cast<ConsoleParts*>(inst.console);
}
} // namespace

ConsoleModel& consoleOf(ControlInstance& instance) { return partsOf(instance).model; }

void installConsoleHooks(Engine& engine)
{
    auto& h = engine.hooks;
    h.createConsole = [](ControlInstance& inst, void* parentWidget) -> void* {
        auto& parts = partsOf(inst);
        // The text box needs the application object; without one the console
        // works on its text alone.
        if (!parts.widget && qApp)
            parts.widget = new ConsoleWidget(parts.model, static_cast<QWidget*>(parentWidget));
        return parts.widget.data();
    };
    h.destroyConsole = [](ControlInstance& inst) {
        if (!inst.console) return;
        auto* parts = static_cast<ConsoleParts*>(inst.console);
        delete parts->widget.data();
        delete parts;
        inst.console = nullptr;
    };
    h.startBanner = [](ControlInstance& inst) { consoleOf(inst).startBanner(); };
    h.Dispshans = [](ControlInstance& inst, const std::string& s) { consoleOf(inst).Dispshans(s); };
    h.DispSimufcont = [](ControlInstance& inst, const std::string& s) { consoleOf(inst).DispSimufcont(s); };
    h.cleartextcontent = [](ControlInstance& inst) { consoleOf(inst).cleartextcontent(); };
    h.copytofile = [](ControlInstance& inst) { return consoleOf(inst).copytofile(); };
    h.loadexhibit = [](ControlInstance& inst) { loadexhibit(consoleOf(inst)); };
    h.labLoadFailed = [](ControlInstance& inst, const std::string& message) { consoleOf(inst).labLoadFailed(message); };
    h.labRestarted = [](ControlInstance& inst) { consoleOf(inst).labRestarted(); };
}

} // namespace kestrun
