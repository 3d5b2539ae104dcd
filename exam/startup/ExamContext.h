#pragma once
// What every window of the program works with: the question bank, the
// session (who is logged in, which test runs and in which view), the settings
// store, the maker of simulator controls and the relayout records of the
// resizable windows. The program makes one at start and
// hands it to each window it registers; a test makes its own.
#include "bank/Connection.h"
#include "registry/Registry.h"
#include "startup/AppState.h"
#include "startup/Relayout.h"
#include "startup/SimControl.h"

#include <functional>

namespace quillor::startup {

// How the program ends on Exit: at once, unless a test has put a hook of its
// own in place (which returns); how many times Exit ran.
struct ProgramEnd {
    std::function<void(int code)> hook;
    int count = 0;
};

struct ExamContext {
    ExamContext(bank::Connection& bank, platform::Registry& settings) : bank(bank), settings(settings) {}
    ExamContext(const ExamContext&) = delete;
    ExamContext& operator=(const ExamContext&) = delete;

    // The open bank; throws platform::db::DbError when none is open.
    platform::db::Database& db() const { return bank.db(); }

    bank::Connection& bank;
    platform::Registry& settings;
    AppState session;
    // Makes the simulator controls of the windows: the control library's
    // (installKestrunControl), or a test's fake; empty, the null control.
    SimControlFactory simControls;
    // The first geometry of every resizable window opened with this context.
    Relayout relayout;
    ProgramEnd programEnd;

    // A simulator control for a window, made by `simControls`.
    std::unique_ptr<SimControl> makeSimControl() const { return startup::makeSimControl(simControls); }
};

} // namespace quillor::startup
