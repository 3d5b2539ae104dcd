#pragma once
// The console commands over the packet path: ping, traceroute, telnet with
// its login, resume, the session and user lists, and the copy dialogs'
// reachability question. Each command computes the routing tables once from
// one snapshot of the lab and forwards its packets through them; it answers
// in the outcome, and telnet and resume also move the console's device context.
#include "Forwarding.h"

#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace kestrun {

struct Lab;
struct SessionState;

// What one command works with: the console, the tables read for it and the
// routing tables computed from them.
struct PathCommand {
    PathCommand(SessionState& session, const Lab& lab, const PathTables& tables)
        : session(session), lab(lab), tables(tables), interfaces(tables), routes(interfaces)
    {
    }
    // A command that may write to the lab (telnet records its sessions).
    PathCommand(SessionState& session, Lab& lab, const PathTables& tables) : PathCommand(session, std::as_const(lab), tables)
    {
        writableLab = &lab;
    }

    SessionState& session;
    const Lab& lab;
    Lab* writableLab = nullptr;   // none: the command only reads
    const PathTables& tables;
    LabInterfaces interfaces;
    RouteTables routes;
    // The verdict of the command: its target was reached and answered. It
    // goes with the command; the session keeps none.
    bool reached = false;
    // A telnet login reached a device that asks its vty password first (the
    // session's expected password).
    bool asksVtyPassword = false;
};

// The device whose host name is exactly `hostName`; "" when none.
std::string deviceOfHostname(const PathTables& tables, const std::string& hostName);

// The addresses a typed target stands for: the address itself, or the
// addresses of the device whose host name it is, in table order.
std::vector<std::string> targetAddresses(const PathTables& tables, const std::string& word);

// The first of the target's addresses whose round trip from the console's
// device succeeds, with the request's delivery; none when none does. Sets
// command.reached.
struct Reach {
    std::string address;
    Delivery delivery;
};
std::optional<Reach> reachTarget(PathCommand& command, const std::string& word, const std::string& traffic);

// The reply of ping for the typed word; the verdict is command.reached.
std::string ping(PathCommand& command, const std::string& word);
// Ping's success text for an address.
std::string pingSuccessText(const std::string& address);

// The reply of traceroute for the typed word; the verdict is command.reached.
std::string traceroute(PathCommand& command, const std::string& word);

// Telnet to the typed word: on success the console continues on the target
// (after its vty password, when it has one). Returns the reply, none when the
// login arrived; the verdict is command.reached.
std::optional<std::string> telnet(PathCommand& command, const std::string& word);
// Resume the telnet connection numbered `number`; false when none has it.
bool resume(SessionState& session, const Lab& lab, const std::string& number);

// Whether a packet from the console's device reaches the address now and is
// answered (the copy dialogs ask it for the work station's address).
bool isReachable(const SessionState& session, const Lab& lab, const std::string& address);

} // namespace kestrun
