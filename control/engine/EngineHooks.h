#pragma once
// Calls from the control class into the console and the interpreter, which are
// built in their own folders; an Engine holds them. The library leaves these
// empty and falls back to plain behaviour on ControlInstance::consoleText (so
// the engine works and is tested without a console); the console and
// interpreter set them when they are installed into the engine. No link
// dependency runs from store/ or labdata/ to them.
#include "ControlInstance.h"
#include "Lab.h"

#include <functional>
#include <string>

namespace kestrun {

// The derived-table hooks (Lab.h: DerivedTableHooks) are the configuration
// handlers'.
struct EngineHooks : DerivedTableHooks {
    // ---- console (one per control instance) -----------------------------
    // Creates the console of a new instance as a child of the given parent
    // widget (a QWidget*, passed opaquely); returns the console's widget
    // (QWidget*) and stores its own object in ControlInstance::console.
    std::function<void*(ControlInstance&, void* parentWidget)> createConsole;
    // Destroys what createConsole made.
    std::function<void(ControlInstance&)> destroyConsole;
    // InitializeControl: the start banner goes in front of the console text,
    // the console state is reset and the caret moves to the end of the line.
    std::function<void(ControlInstance&)> startBanner;
    // Host display members.
    std::function<void(ControlInstance&, const std::string&)> Dispshans;
    std::function<void(ControlInstance&, const std::string&)> DispSimufcont;
    std::function<void(ControlInstance&)> cleartextcontent;
    std::function<std::string(ControlInstance&)> copytofile;
    // Shows the network diagram window modally.
    std::function<void(ControlInstance&)> loadexhibit;
    // A lab load failed: shows which file and why in the console.
    std::function<void(ControlInstance&, const std::string& message)> labLoadFailed;
    // The lab was started or loaded through another instance, and this
    // instance's session is about to start afresh as that one's did: the
    // console lets go of what it showed of the session before (a pause) and
    // shows the start banner on a line of its own.
    std::function<void(ControlInstance&)> labRestarted;

    // ---- interpreter -----------------------------------------------------
    // Called at the end of every successful InitializeControl (e.g. to load
    // the command tree from the fresh connection into the lab).
    std::function<void(Lab&)> afterInitialize;
};

} // namespace kestrun
