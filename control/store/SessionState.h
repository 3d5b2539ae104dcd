#pragma once
// The state of one console session: the device it works on and its mode, the
// interface context, the typed line and the values its placeholders recorded,
// a paused output, history, password entry, help and completion, the copy
// dialogs' prompt, the telnet chain. Every control instance owns its own
// (ControlInstance::session), so two consoles of one process never change
// each other's prompt or device.
#include "Mode.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace kestrun {

struct SessionState {
    // ---- device context ---------------------------------------------------
    std::string deviceName;       // column name of the current device in the variables table
    std::string hostName;      // its host name
    Mode mode = Mode::User;        // the console's mode; its prompt text is promptOf(mode)
    std::string startPrompt;   // host name & prompt at session start
    int deviceKind = 0;           // 1 router, 2 switch, 3 work station
    std::string deviceModel;        // model text ("2501", "2950", ...) or "Router"/"Switch" for copy
    std::string interfaceName;       // interface of the interface modes
    std::string interfaceContext;
    std::string switchPort;
    std::string routerProtocol;
    int validatedSubinterface = 0;         // loopback or subinterface number of a validated interface
    std::string originHostName;  // where a telnet session started
    std::string originDeviceName;
    int telnetCount = 0;

    // ---- command line -------------------------------------------------------
    std::string typedLine;
    std::string commandWord;                 // full word of a one-word command
    std::array<std::string, 11> commandWords; // expanded words 0 to 10
    // Empties the expanded words (keeping their storage).
    void clearCommandWords()
    {
        for (auto& w : commandWords) w.clear();
    }

    // ---- values of the command being applied (interpreter -> handlers) -----
    // Recorded placeholder values, filled from entry 0 while a command is
    // recognised; matchCount of them belong to the current command.
    std::array<std::string, 7> paramValues;
    int matchCount = 0;
    // Number and port text of the current subinterface ("" when none).
    std::string subinterfaceNumber;
    std::string subinterfacePort;
    // Interface range of the switch's "(config-if-range)#" mode: entry n holds
    // the port name of port n (tree type word, "0/", n); "nill" outside it.
    std::array<std::string, 16> rangePorts;
    // Values that placeholders of the command tree leave for their handlers:
    // the normalised IPv6 prefix and the words of its check, the "ipv6" word
    // of show commands, the route-map name, and the IPv6 ping target.
    std::string ipv6Prefix;
    std::string ipv6Word;
    std::string ipv6PrefixLength;
    std::string ipv6Entered;
    std::string routeMapTag;
    std::string destinationAddress;
    int rangeFirst = 0;
    int rangeLast = 0;

    // ---- a pause behind "--MORE--" ------------------------------------------
    // A long output stopped behind "--MORE--": the lines not shown yet. The
    // pause stays open after its last line until a key ends it.
    bool paused = false;
    std::deque<std::string> linesLeft;

    // ---- console input state shared by all instances ----------------------
    std::vector<std::string> history;   // command history list
    bool startState = true;
    bool enablePasswordEntry = false;
    bool consolePasswordEntry = false;
    bool skipKey = false;
    bool needNewLine = false;
    bool checkingConsolePassword = false;
    bool vtyPasswordPrompt = false;
    bool passwordCharTyped = false;
    int passwordCharCount = 0;
    int passwordMaxLength = 0;
    std::vector<std::string> passwordChars;
    std::string expectedPassword;

    // ---- help and completion ----------------------------------------------
    std::string helpOutput;
    std::string helpLine;
    std::vector<std::string> helpWords;
    int helpWordCount = 0;
    std::string completion;
    std::string completionList;
    bool wordListShown = false;
    bool levelListShown = false;
    bool listShown = false;
    bool redrawAfterList = false;
    bool redrawAfterDoList = false;
    bool redrawAfterHelp = false;
    bool redrawAfterDoHelp = false;
    bool trailingBlank = false;

    // ---- network diagram and reachability ---------------------------------
    std::string diagramPrompt;
    bool diagramClosed = false;
    bool reachable = false;     // outcome of the last ping/traceroute/telnet

    // A new start of the console's input (a reset or load of the lab, a
    // device chosen in the diagram, the start banner): no password entry, no
    // pending output or pause, no key to skip.
    void resetConsoleInput()
    {
        enablePasswordEntry = false;
        consolePasswordEntry = false;
        passwordCharCount = 0;
        skipKey = false;
        paused = false;
        linesLeft.clear();
    }
};

} // namespace kestrun
