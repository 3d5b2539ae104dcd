#pragma once
// The console commands over the packet path: ping, traceroute, telnet with
// its login, resume, the session and user lists, and the copy dialogs'
// reachability question. Each command computes the routing tables once from
// one snapshot of the lab and forwards its packets through them; it answers
// in the outcome, and telnet and resume also move the console's device context.
#include "Forwarding.h"
#include "SessionState.h"

#include <memory>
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
    // Over tables read for this command alone: their line states and routes
    // are computed for it.
    PathCommand(SessionState& session, const Lab& lab, const PathTables& tables)
        : PathCommand(session, lab, tables, std::make_shared<const Computed>(tables))
    {
    }
    // Over the lab's derived state as it is now (derivedLab), shared with
    // the commands and shows before and after it while nothing changes.
    PathCommand(SessionState& session, const Lab& lab, std::shared_ptr<const DerivedLab> derived)
        : derived_(std::move(derived)), session(session), lab(lab), tables(derived_->tables),
          interfaces(derived_->interfaces), routes(derived_->routes)
    {
    }

private:
    // The line states and routes of tables read for one command.
    struct Computed {
        explicit Computed(const PathTables& tables) : interfaces(tables), routes(interfaces) {}
        const LabInterfaces interfaces;
        const RouteTables routes;
    };
    PathCommand(SessionState& session, const Lab& lab, const PathTables& tables, std::shared_ptr<const Computed> own)
        : own_(std::move(own)), session(session), lab(lab), tables(tables), interfaces(own_->interfaces),
          routes(own_->routes)
    {
    }
    std::shared_ptr<const Computed> own_;
    std::shared_ptr<const DerivedLab> derived_;

public:
    SessionState& session;
    const Lab& lab;
    const PathTables& tables;
    const LabInterfaces& interfaces;
    const RouteTables& routes;
    // The verdict of the command: its target was reached and answered. It
    // goes with the command; the session keeps none.
    bool reached = false;
    // A telnet login reached a device that asks its vty password first (the
    // expected password of the login's device context).
    bool asksVtyPassword = false;
    // Where a telnet login moves the console: the device with its telnet
    // chain, and the mode it arrives in; none: it stays.
    struct Login {
        DeviceContext device;
        Mode mode;
    };
    std::optional<Login> login;
};

// The device whose host name is exactly `hostName`; "" when none.
std::string deviceOfHostname(const PathTables& tables, const std::string& hostName);

// The addresses a typed target stands for: the address itself, or the
// addresses of the device whose host name it is, in table order.
std::vector<std::string> targetAddresses(const PathTables& tables, const std::string& word);

// The addresses of a device, in table order: a switch's management address,
// the addressed interfaces of a router or work station.
std::vector<std::string> deviceAddresses(const PathTables& tables, const std::string& device);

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
// (after its vty password, when it has one), as command.login says. Returns
// the reply, none when the login arrived; the verdict is command.reached.
std::optional<std::string> telnet(PathCommand& command, const std::string& word);
// The address a telnet session from `origin` arrives from at `device`: the
// source its packets carry there (translated where address translation
// says), by the first of the device's addresses the origin reaches now; none
// when it reaches none.
std::optional<std::string> telnetArrivalAddress(const Lab& lab, const std::string& origin, const std::string& device);
// Where resuming the telnet session numbered `number` that the console's
// device holds moves the console: that session's device, at ">" (a work
// station at its own prompt); none when the device holds no such session.
struct ResumedSession {
    DeviceContext device;
    Mode mode = Mode::User;
    int number = 0;
};
std::optional<ResumedSession> resume(const SessionState& session, const Lab& lab, const std::string& number);

// Whether a packet from the console's device reaches the address now and is
// answered (the copy dialogs ask it for the work station's address).
bool isReachable(const SessionState& session, const Lab& lab, const std::string& address);

} // namespace kestrun
