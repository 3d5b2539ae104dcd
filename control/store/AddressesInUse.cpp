#include "LabDatabase.h"
#include "AddressesInUse.h"

#include <random>
#include <utility>

namespace kestrun {

using platform::db::quoteIdentifier;

bool addressInUse(const Lab& lab, const std::string& address)
{
    return !address.empty()
           && !database(lab).scalar("SELECT 1 FROM used_address WHERE address = ? LIMIT 1", {address}).isNull();
}

bool macAddressTaken(const Lab& lab, const std::string& mac)
{
    if (database(lab).scalar("SELECT 1 FROM free_mac_addr WHERE mac_addr = ?", {mac}).isNull()) return true;
    return !database(lab)
                .scalar("SELECT 1 FROM " + quoteIdentifier(lab.routerInterfaceTable) + " WHERE mac_addr = ? LIMIT 1",
                        {mac})
                .isNull();
}

std::optional<std::string> firstFreeMacAddress(const Lab& lab, const std::string& from, const std::string& to)
{
    const auto mac = database(lab).scalar(
        "SELECT min(f.mac_addr) FROM free_mac_addr f WHERE f.mac_addr >= ? AND f.mac_addr < ? AND NOT EXISTS "
        "(SELECT 1 FROM " + quoteIdentifier(lab.routerInterfaceTable) + " i WHERE i.mac_addr = f.mac_addr)",
        {from, to});
    if (mac.isNull()) return std::nullopt;
    return mac.toString();
}

std::vector<std::string> firstFreeMacAddresses(const Lab& lab, std::size_t count)
{
    std::vector<std::string> free;
    if (count == 0) return free;
    // The interfaces' addresses are read once for the whole walk (a list,
    // not a lookup per free address).
    auto rows = database(lab).query("SELECT mac_addr FROM free_mac_addr WHERE mac_addr NOT IN (SELECT mac_addr FROM "
                                   + quoteIdentifier(lab.routerInterfaceTable)
                                   + " WHERE mac_addr IS NOT NULL) ORDER BY mac_addr LIMIT ?",
                               {static_cast<long long>(count)});
    for (; !rows.eof(); rows.moveNext()) free.push_back(rows.text(0));
    return free;
}

namespace {

// One generator for the process, seeded once: MAC addresses made within the
// same second still differ.
std::mt19937& generator()
{
    static std::mt19937 gen{[] {
        std::random_device rd;
        std::seed_seq seq{rd(), rd(), rd(), rd()};
        return std::mt19937(seq);
    }()};
    return gen;
}

int draw(int range)
{
    std::uniform_int_distribution<int> dist(0, range - 1);
    return dist(generator());
}

// The generated hardware addresses: "02A0.c914." and a part of a letter a-f,
// a digit, a letter and a digit, 3600 in all, numbered in that order.
constexpr const char* kMacPrefix = "02A0.c914.";
constexpr int kMacParts = 6 * 10 * 6 * 10;

std::string macPartAt(int i)
{
    std::string part(4, ' ');
    part[3] = static_cast<char>('0' + i % 10);
    part[2] = static_cast<char>('a' + i / 10 % 6);
    part[1] = static_cast<char>('0' + i / 60 % 10);
    part[0] = static_cast<char>('a' + i / 600);
    return part;
}

} // namespace

std::string randomMacPart() { return macPartAt(draw(kMacParts)); }

std::vector<std::string> macAddressesFor(const Lab& lab, std::size_t count)
{
    std::vector<std::string> macs = firstFreeMacAddresses(lab, count);
    while (macs.size() < count) macs.push_back(kMacPrefix + randomMacPart());
    return macs;
}

std::string newMacAddress(Lab& lab)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::string mac = kMacPrefix + randomMacPart();
        if (!macAddressTaken(lab, mac)) return mac;
    }
    const std::string drawn = kMacPrefix + macPartAt(draw(kMacParts));
    // From the one drawn to the last, then from the first to the one drawn.
    for (const auto& [from, to] : {std::pair{drawn, std::string("02A0.c914/")}, std::pair{std::string(kMacPrefix), drawn}})
        if (auto mac = firstFreeMacAddress(lab, from, to)) return *mac;
    return drawn;
}

void rememberUsedAddress(Lab& lab, const std::string& address)
{
    database(lab).execute("INSERT INTO used_address (address) VALUES (?)", {address});
}

void forgetUsedAddress(Lab& lab, const std::string& address)
{
    database(lab).execute("DELETE FROM used_address WHERE rowid = "
                     "(SELECT rowid FROM used_address WHERE address = ? ORDER BY rowid LIMIT 1)",
                     {address});
}

} // namespace kestrun
