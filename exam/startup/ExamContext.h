#pragma once
// What every window of the program works with: the question bank, the
// session (who is logged in, which test runs and in which view), the settings
// store and the maker of simulator controls. The program makes one at start and
// hands it to each window it registers; a test makes its own.
#include "bank/Connection.h"
#include "registry/Registry.h"
#include "startup/AppState.h"
#include "startup/SimControl.h"

namespace quillor::startup {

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

    // A simulator control for a window, made by `simControls`.
    std::unique_ptr<SimControl> makeSimControl() const { return startup::makeSimControl(simControls); }
};

} // namespace quillor::startup
