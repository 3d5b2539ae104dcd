#pragma once
// The state of one console session: the device it works on and its mode, the
// interface context, the typed line and the values its placeholders recorded,
// output and paging, history, password entry, help and completion, the copy
// dialogs' prompt, the telnet chain. Every control instance keeps its own
// (ControlInstance::session); the session of the instance being served stands
// in the shared state while it runs (activateSession), so two consoles of one
// process never change each other's prompt or device.
#include "Mode.h"

#include <array>
#include <string>
#include <vector>

namespace kestrun {

struct SessionState {
    // ---- device context ---------------------------------------------------
    std::string gstrDevName;       // column name of the current device in the variables table
    std::string gstrHostName;      // its host name
    Mode mode = Mode::User;        // the console's mode; its prompt text is promptOf(mode)
    std::string gstrStartPrompt;   // host name & prompt at session start
    int gintDevType = 0;           // 1 router, 2 switch, 3 work station
    std::string gstrDevCat;        // model text ("2501", "2950", ...) or "Router"/"Switch" for copy
    std::string gstrIntName;       // interface of the interface modes
    std::string gstrIntContext;
    std::string gstrSwitchPort;
    std::string gstrRouterProto;
    int gintSubIntNum = 0;         // loopback or subinterface number of a validated interface
    std::string gstrOrigHostName;  // where a telnet session started
    std::string gstrOrigDevName;
    int gintTelnetCount = 0;

    // ---- command line -------------------------------------------------------
    std::string gstrCmdLine;
    std::string gstrCmdWord;                 // full word of a one-word command
    std::array<std::string, 11> gstrCmdWords; // expanded words 0 to 10

    // ---- values of the command being applied (interpreter -> handlers) -----
    // Recorded placeholder values, filled from entry 0 while a command is
    // recognised; gintMatchCount of them belong to the current command.
    std::array<std::string, 7> gstrParamValues;
    int gintMatchCount = 0;
    // Number and port text of the current subinterface ("" when none).
    std::string gstrSubIntNum;
    std::string gstrSubIntPort;
    // Interface range of the switch's "(config-if-range)#" mode: entry n holds
    // the port name of port n (tree type word, "0/", n); "nill" outside it.
    std::array<std::string, 16> gstrRangePorts;
    // Values that placeholders of the command tree leave for their handlers:
    // the normalised IPv6 prefix and the words of its check, the "ipv6" word
    // of show commands, the route-map name, and the IPv6 ping target.
    std::string gstrIpv6Prefix;
    std::string gstrIpv6Word;
    std::string gvarIpv6PrefixLen;
    std::string gstrIpv6Entered;
    std::string gstrRouteMapTag;
    std::string gstrDestAddr;
    int gintRangeFirst = 0;
    int gintRangeLast = 0;

    // ---- reply, output and paging -----------------------------------------
    std::string gstrOutputBuf;
    bool gblnOutputReady = false;
    bool gblnPaging = false;
    int gintPagesLeft = 0;
    std::vector<std::string> gstrPageLines;

    // ---- console input state shared by all instances ----------------------
    std::vector<std::string> gstrHistory;   // command history list
    bool gblnStartState = true;
    bool gblnPwdEntry = false;
    bool gblnConsolePwdEntry = false;
    bool gblnSkipKey = false;
    bool gblnNeedNewLine = false;
    bool gblnEnablePassword = false;
    bool gblnVtyPwdPrompt = false;
    bool gblnPwdCharTyped = false;
    int gintPwdCharCount = 0;
    int gintPwdMaxLen = 0;
    std::vector<std::string> gstrPwdChars;
    std::string gstrExpectedPassword;

    // ---- help and completion ----------------------------------------------
    std::string gstrHelpOutput;
    std::string gstrHelpLine;
    std::vector<std::string> gstrHelpWords;
    int gintHelpWordCount = 0;
    std::string gstrCompletion;
    std::string gstrCompletionList;
    bool gblnWordListShown = false;
    bool gblnLevelListShown = false;
    bool gblnListShown = false;
    bool gblnRedrawAfterList = false;
    bool gblnRedrawAfterDoList = false;
    bool gblnRedrawAfterHelp = false;
    bool gblnRedrawAfterDoHelp = false;
    bool gblnTrailingBlank = false;

    // ---- network diagram and reachability ---------------------------------
    std::string gstrDiagramPrompt;
    bool gblnDiagramClosed = false;
    bool gblnReachable = false;     // outcome of the last ping/traceroute/telnet

    // A new start of the console's input (a reset or load of the lab, a
    // device chosen in the diagram, the start banner): no password entry, no
    // pending output or pause, no key to skip.
    void resetConsoleInput()
    {
        gblnPwdEntry = false;
        gblnConsolePwdEntry = false;
        gintPwdCharCount = 0;
        gblnSkipKey = false;
        gblnPaging = false;
        gblnOutputReady = false;
        gstrOutputBuf.clear();
    }
};

struct ControlInstance;
// Puts the instance's session in force (the previous instance's session goes
// back to its owner). An instance whose session has not started yet takes the
// one in force as its start.
void activateSession(ControlInstance& instance);
// The instance goes away: its session is no longer in force for it.
void releaseSession(ControlInstance& instance);

} // namespace kestrun
