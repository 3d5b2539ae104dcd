#pragma once
// Interface and address configuration: the handlers that turn a recognised
// configuration command into rows of the simulator database. They read the
// command from the console session they are given (typed line, expanded
// words, recorded values, device and interface context), write the lab they
// are given and answer through the outcome of the line only.
#include "Lab.h"
#include "CommandHandlers.h"
#include "DeviceVariables.h"
#include "Outcome.h"
#include "SessionState.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrun {

struct Engine;

// ---- configuration variables --------------------------------------------
// The variables a tree row names (its set(...)), as the current device keeps
// them, one key a name (none for a name that is no variable): interface and
// line variables are the mode's context's (unless `prefixed` is false); the
// switch's management interface keeps its state under FastEthernet1.
using VariableKeys = std::vector<std::optional<VariableKey>>;
VariableKeys variableKeys(const SessionState& s, const std::vector<std::string>& params, bool prefixed = true);
// Writes the line's recorded values into the keyed variables of the current
// device: key k takes value k while the values run.
void writeVariables(SessionState& s, Lab& lab, const MatchedLine& m, const VariableKeys& keys);
// The handlers that write the variables their row's set(...) names (each
// name one variableKeyNamed knows).
bool writesNamedVariables(std::string_view handler);
// "no ip address" on a switch's management interface or a work station.
Outcome removeHostAddress(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out);
// The handlers of the commands that write variables, and of a router's
// interface and subinterface commands.
void installConfigVariables(Engine& engine);
void installRouterInterfaces(Engine& engine);
// Whether the handler of that name writes the interface settings that its
// command's set(...) names (InterfaceWrites.h: interfaceSettingNamed).
bool writesInterfaceSettings(std::string_view handler);
// Entering an interface's mode, the ARP cache, a subinterface's address removal.
void installInterfaceModes(Engine& engine);

// "no ip address" on an interface: address and mask back to none, the peer's
// next hop cleared, the address freed, its segment rows dropped.
void noIpAddress(SessionState& s, Lab& lab, const std::string& devName, const std::string& intName);

// ---- addresses, MAC addresses, ARP ----------------------------------------
void assignIntAddress(Lab& lab, const std::string& address, const std::string& mask,
                                 const std::string& devName, const std::string& intName);
bool checkIpDuplicate(SessionState& s, Lab& lab, const std::string& address, const std::string& devName,
                                 const std::string& intName);
void clearArpCache(SessionState& s, Lab& lab);
// True when the address is in the used-address list.
bool addressListed(Lab& lab, const std::string& address);

// ---- DHCP -------------------------------------------------------------------
// The first host address of a pool's subnet (never the network or broadcast
// address) that is not in the used-address list; none when every one is
// taken or the pool is not an address and mask.
std::optional<std::string> freePoolAddress(Lab& lab, const std::string& network, const std::string& mask);

// ---- subinterfaces ----------------------------------------------------------
// True when the interface in the session refuses a subinterface: it has an address or a frame-relay map of its own.
bool subinterfaceRefused(SessionState& s, Lab& lab);
void createSubInt(SessionState& s, Lab& lab);
bool checkSubIntIpDuplicate(SessionState& s, Lab& lab, const std::string& address);
void ipAddressSubInt(SessionState& s, Lab& lab, const std::string& address, const std::string& mask, Outcome& outcome);
void noIpAddressSubInt(SessionState& s, Lab& lab);

// ---- frame relay -------------------------------------------------------------
// "frame-relay map PROTOCOL ADDRESS DLCI [broadcast] [ietf|cisco]".
void frameRelayMap(SessionState& s, Lab& lab, const MatchedLine& m, bool broadcast, Outcome& outcome);
void noFrameRelayMap(SessionState& s, Lab& lab, const MatchedLine& m);
void frameRelayInterfaceDlci(SessionState& s, Lab& lab, int dlci, Outcome& outcome);

// ---- layer-2 readiness (run when an interface mode is left) -----------------
void setIsdnL2Status(SessionState& s, Lab& lab);
void setFrameL2Status(SessionState& s, Lab& lab);
// The handler the console runs when an interface mode is left.
void installLayer2Readiness(Engine& engine);

// ---- derived tables -----------------------------------------------------------
void buildEthIplist(Lab& lab);
void addSwitchEthIplist(Lab& lab, const std::string& address, const std::string& mask);
// The switch attachments a lab's cabling gives, entered where they are not
// recorded yet. They are derived from the lab, so entering them changes
// nothing a reader of the lab could tell: it is done on a const lab.
void buildSwRiplist(const Lab& lab);
// The switch attachments from scratch, as the lab's cabling and addresses are
// now; they are then current until the next write to the lab. The rows are
// written quietly: what is derived from the lab stays, having read (through
// switchAttachmentsUpToDate) what the rebuild writes.
void rebuildSwitchAttachments(const Lab& lab);
// Whether the switch attachments are as a rebuild would make them now: built
// since the last write to the lab, or kept in step by it.
bool switchAttachmentsCurrent(const Lab& lab);
// Before a read of the switch attachments: built again unless current.
void rebuildSwitchAttachmentsIfStale(const Lab& lab);
// Around writes that keep the switch attachments in step themselves (an
// address given to an interface, whose attachments take the address): the
// attachments stay current when they were current before the writes.
class AttachmentsKeptInStep {
public:
    explicit AttachmentsKeptInStep(Lab& lab);
    // The writes are done: the attachments are current as the lab is now.
    void done();

private:
    Lab& lab_;
    bool current_;
};

// ---- interface ranges ----------------------------------------------------------
// "interface range <type> 0/a - b": the ports a to b of the type word as the
// tree spells it, by the numbers the line's ports read.
void parseInterfaceRange(ModeContext& range, long long first, long long last, const std::string& typeWord);

// ---- used by the variable handlers ---------------------------
void resetPortSecurity(SessionState& s, Lab& lab, const VariableKeys& keys, const std::string& column);
// Removes the static routes of the current device that the typed
// "no ip route <address> <mask> [<next hop>]" names.
void noIpRoute(SessionState& s, Lab& lab, const MatchedLine& m);

} // namespace kestrun
