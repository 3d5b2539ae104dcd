#include "PathCommands.h"

#include "Lab.h"
#include "SessionState.h"

namespace kestrun {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kHopTiming = "1000 msec 8 msec 4 msec";

std::string traceGroup(const std::string& address, const std::string& timing)
{
    return std::string(kCrLf) + "Type escape sequence to abort." + kCrLf + "Tracing route to  " + address + " " + timing;
}

} // namespace

std::string traceroute(PathCommand& command, const std::string& word)
{
    const auto reach = reachTarget(command, word, "traceroute");
    if (!reach) return std::string(kCrLf) + "Trying " + word + kCrLf + "% Destination unreachable; gateway or host down";
    const auto& hops = reach->delivery.hops;
    const bool fromHost = command.session.deviceKind != DeviceKind::Router;
    // A device's own address, or a neighbour on a work station's own segment: one hop.
    if (hops.empty() || (fromHost && hops.size() == 1 && hops.front().arrivalAddress == reach->address))
        return traceGroup(word, kHopTiming);
    // Each hop names the interface the packet leaves by and the one it
    // arrives on; a work station's or switch's own address is no hop.
    std::vector<std::string> addresses;
    for (std::size_t k = 0; k < hops.size(); ++k) {
        if (!(fromHost && k == 0)) addresses.push_back(hops[k].exitAddress);
        addresses.push_back(hops[k].arrivalAddress);
    }
    std::string text;
    for (std::size_t k = 0; k < addresses.size(); ++k)
        if (k == 0 || addresses[k] != addresses[k - 1]) text += traceGroup(addresses[k], std::string(kHopTiming) + " ");
    if (addresses.back() != reach->address) text += traceGroup(reach->address, kHopTiming);
    if (word != reach->address) text += traceGroup(word, kHopTiming);
    // From a switch or work station the ping of its gateway comes first.
    if (fromHost) text = pingSuccessText(hops.front().arrivalAddress) + kCrLf + kCrLf + text + kCrLf;
    return text;
}

} // namespace kestrun
