#pragma once
// The console commands over the path search: ping, traceroute, telnet with
// its login, resume, the session and user lists, and the copy dialogs'
// reachability question. Each command loads the tables it needs once
// (LabSnapshot) and answers in the outcome; telnet and resume also move the
// console's device context.
#include "PathSearch.h"

#include <functional>
#include <string>

namespace kestrun {

struct Lab;
struct SessionState;

// What one command works with: the console, the tables read for it, and the
// search state it keeps from one search to the next.
struct PathCommand {
    PathCommand(SessionState& session, const Lab& lab, const PathTables& tables)
        : session(session), lab(lab), tables(tables)
    {
    }

    SessionState& session;
    const Lab& lab;
    const PathTables& tables;
    SearchState search;
    // The command sending the packets: "ping", "traceroute" or "telnet".
    std::string traffic = "ping";
    // The verdict of the command: its target was reached. It goes with the
    // command; the session keeps none.
    bool reached = false;
};

// ---- target resolution --------------------------------------------------------

// The device whose host name is exactly `hostName`; "" when none.
std::string deviceOfHostname(const PathTables& tables, const std::string& hostName);
// The console device's own address as a packet source: a switch's management
// address, a work station's first address; "" for a router.
std::string managementAddress(const PathTables& tables, const SessionState& session);
// The router addresses standing for an address on an Ethernet segment: those of
// routers without NAT or that do not translate the address, or of the start
// router itself.
std::vector<std::string> segmentRouterAddresses(const PathTables& tables, const std::string& address,
                                                const std::string& startRouter);
// The routers a switch or work station reaches through switches.
std::vector<std::string> switchUplinkRouters(const PathTables& tables, const std::string& device);

// The test a command makes of one address (the candidate itself or a router
// address standing for it) from one start router.
using ReachTest =
    std::function<bool(PathCommand&, const std::string& address, const std::string& candidate, const std::string& start)>;
// Called after the tests of one start router (traceroute's gateway block).
using AfterStartRouter = std::function<void(PathCommand&, const std::string& start, bool reached)>;

struct Resolution {
    bool reached = false;
    std::string replyAddress;  // the candidate under test when the search stopped
};

// Turns the typed word into candidate addresses and start routers and tests
// them in order until one is reached.
Resolution resolveTarget(PathCommand& command, const std::string& word, const ReachTest& test,
                         const AfterStartRouter& afterStart = {});

// The search request from a start router towards an address, with the start
// router's addressed interfaces; `candidate` is the address asked for, which
// the address may stand for.
SearchRequest requestFrom(const PathCommand& command, const std::string& address, const std::string& candidate,
                          const std::string& start);

// ---- commands -------------------------------------------------------------------

// The reply of ping for the typed word; the verdict is command.reached.
std::string ping(PathCommand& command, const std::string& word);
// Whether a ping of the address from the start router succeeds: a path to
// it exists now. `candidate` is the address the user asked for, which the
// tested address may stand for (a host behind a router interface).
bool pingPath(PathCommand& command, const std::string& address, const std::string& candidate,
              const std::string& start);
// Ping's success text for an address.
std::string pingSuccessText(const std::string& address);

// The reply of traceroute for the typed word; the verdict is command.reached.
std::string traceroute(PathCommand& command, const std::string& word);

// Telnet to the typed word: on success the console continues on the target
// (after its vty password, when it has one). Returns the reply ("nill" when
// none); the verdict is command.reached.
std::string telnet(PathCommand& command, const std::string& word);
// Resume the telnet connection numbered `number`; false when none has it.
bool resume(SessionState& session, const Lab& lab, const std::string& number);

// "show sessions" and "show users" of the console's device, lines joined by CR LF.
std::string sessionsText(const SessionState& session, const Lab& lab);
std::string usersText(const SessionState& session, const Lab& lab);

// Whether a path from the console's device to the address exists now (the
// copy dialogs ask it for the work station's address).
bool isReachable(const SessionState& session, const Lab& lab, const std::string& address);

} // namespace kestrun
