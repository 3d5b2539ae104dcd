#pragma once
// Configuration variables of one device that more than one part of the
// engine reads: its enable password or secret, and its saved configuration.
#include "Lab.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrun {

// Sets that cell; a missing row or column changes nothing.
void storeRouterVariable(Lab& lab, const std::string& configVariable, const std::string& deviceName,
                         const std::string& value);
// The devices that hold a saved configuration (their startup-config), with it.
std::vector<std::pair<std::string, std::string>> savedConfigurations(const Lab& lab);

// Takes back the settings that a device's listing names only while they are
// set (passwords, descriptions, access lists, static routes, NAT, BGP
// neighbours, route maps, RIPng processes, static MAC entries, port security
// and its sticky addresses, the dialer list),
// so that typing its listing afterwards gives the device exactly what the
// listing holds. Addresses, shutdowns and the rest are always listed.
void clearListedSettings(Lab& lab, const std::string& deviceName);

// An enable secret typed in its encrypted form ("enable secret 5 $1$...") is
// stored as "5 " and the hash; one typed in clear is stored as typed.
inline constexpr std::string_view kEncryptedSecretPrefix = "5 ";
// The typed password opens an enable password or secret as stored.
bool passwordMatches(const std::string& typed, const std::string& stored);

} // namespace kestrun
