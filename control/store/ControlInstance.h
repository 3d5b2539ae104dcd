#pragma once
// State of one control instance (one UserControlSim on one host window). The
// console keeps its own text and positions here, and its session while another
// instance's session is in force (SessionState.h).
#include "SessionState.h"

#include <string>

namespace kestrun {

struct ControlInstance {
    ControlInstance() = default;
    ControlInstance(const ControlInstance&) = default;
    ControlInstance& operator=(const ControlInstance&) = default;
    ~ControlInstance() { releaseSession(*this); }

    // This instance's console session while another one is in force.
    SessionState session;
    bool sessionStarted = false;

    // Application folder given by the host, without a trailing separator.
    std::string SetStdExePath;

    // The console text (Text1) and caret position. The console folder keeps
    // its widget in step with these; without a console they are the text.
    std::string consoleText;
    int caret = 0;

    // Console state owned by the console; InitializeControl resets it.
    int mintMoreLine = 19;       // line index of the "--MORE--" pause
    int mintHistCount = 1;       // position in the history
    int mintHistState = 0;
    int mintHistCursor = 0;
    bool mblnSessionEnded = false;
    bool mblnEnablePwdSet = false;
    bool mblnEscapeArmed = false;
    bool mblnCompletionUsed = false;
    bool mblnLineOpen = false;
    bool mblnPageLineOpen = false;
    bool mblnIgnoreDown = false;
    bool mblnIgnoreUpAfterDown = false;
    std::string mstrEnablePwd;
    int mintEnablePwdLen = 0;

    // Opaque per-instance object of the console folder (its model/widget);
    // created and destroyed through EngineHooks.
    void* console = nullptr;
};

} // namespace kestrun
