// An interface typed in any letter case or abbreviation is one interface with
// one name: what the router lists (its interface table, running
// configuration, routing table) spells a subinterface or
// loopback the way the router spells its interfaces, "Serial0.201" and
// "Loopback3", whether it was typed "interface serial 0.201", "int s0.201",
// "INTERFACE SERIAL0.201" or "interface Serial 0.201".
#include "TypedConsole.h"

#include "text/Text.h"

#include <gtest/gtest.h>

namespace kestrun::test {
namespace {

// Every spelling of `name` in `text` other than `name` itself, letter case ignored.
std::vector<std::string> otherSpellings(const std::string& text, const std::string& name)
{
    std::vector<std::string> found;
    const std::string lowerText = platform::text::lower(text);
    const std::string lowerName = platform::text::lower(name);
    for (auto at = lowerText.find(lowerName); at != std::string::npos; at = lowerText.find(lowerName, at + 1))
        if (text.compare(at, name.size(), name) != 0) found.push_back(text.substr(at, name.size()));
    return found;
}

TEST(TypedInterfaceNames, ASubinterfaceOrLoopbackIsListedByItsOwnNameHoweverTyped)
{
    // The default lab's R1-R2 cable in frame relay: a map on R1's Serial0,
    // the subinterface on R2 entered as typed below.
    const char* const kR1Map = "configure terminal\ninterface serial 0\nencapsulation frame-relay\n"
                               "ip address 10.1.1.1 255.255.255.0\nframe-relay map ip 10.1.1.2 102 broadcast\nno shutdown\nend\n";
    struct Typed {
        const char* parent;        // enters R2's Serial0
        const char* subinterface;  // enters Serial0.201
        const char* loopback;      // enters Loopback3
    };
    const Typed forms[] = {
        {"interface serial 0", "interface serial 0.201 point-to-point", "interface loopback 3"},
        {"int s0", "int s0.201 point-to-point", "int lo3"},
        {"INTERFACE SERIAL0", "INTERFACE SERIAL0.201 POINT-TO-POINT", "INTERFACE LOOPBACK3"},
        {"interface Serial 0", "interface Serial 0.201 point-to-point", "interface Loopback 3"},
        {"interface serial 0", "interface serial 0.0201 point-to-point", "interface loopback 03"},
    };
    // The shows that print an interface's name, and a line each must hold.
    struct Show {
        const char* command;
        const char* line;
    };
    const Show shows[] = {
        {"show ip interface brief", "\nSerial0.201 "},
        {"show ip interface brief", "\nLoopback3 "},
        {"show running-config", "interface Serial0.201 point-to-point"},
        {"show running-config", "interface Loopback3"},
        {"show ip route", "10.1.1.0 is directly connected, Serial0.201"},
        {"show ip route", "172.16.3.0 is directly connected, Loopback3"},
    };
    for (const auto& f : forms) {
        TypedConsole c;
        c.type("R1", kR1Map);
        c.type("R2", std::string("configure terminal\n") + f.parent + "\nencapsulation frame-relay\nno shutdown\nexit\n"
                         + f.subinterface + "\nip address 10.1.1.2 255.255.255.0\nframe-relay interface-dlci 201\nexit\n"
                         + f.loopback + "\nip address 172.16.3.1 255.255.255.0\nexit\nend\n");
        for (const auto& s : shows) {
            const std::string text = c.type("R2", std::string(s.command) + "\n");
            EXPECT_NE(text.find(s.line), std::string::npos) << f.subinterface << " / " << s.command << ": no [" << s.line << "]\n" << text;
            for (const char* name : {"Serial0.201", "Loopback3"})
                EXPECT_EQ(otherSpellings(text, name), std::vector<std::string>{}) << f.subinterface << " / " << s.command << "\n" << text;
        }
        // The subinterface carries, whichever way it was typed.
        EXPECT_TRUE(c.ping("R2", "10.1.1.1")) << f.subinterface;
        EXPECT_TRUE(c.traced("R1", "10.1.1.2")) << f.subinterface;
    }
}

} // namespace
} // namespace kestrun::test
