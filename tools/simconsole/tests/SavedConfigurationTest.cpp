// The saved configuration is one record: what show startup-config prints is
// what a reload starts from, after a save, an erase or a TFTP restore; and an
// erase takes a switch's configuration, never its VLAN database (its VLANs
// with their names, its VTP domain, mode and password), so the listing it
// saved types back onto it. One row per case, typed through simconsole on a
// fresh copy of the application folder; each row names the console lines
// that must appear, in this order (each a whole line of the transcript), and
// texts that must appear nowhere.
#include "SimconsoleRun.h"

#include <string>
#include <vector>

namespace {

using namespace simconsoletest;

using Row = TranscriptRow;

// A VLAN row of show vlan without member ports: the number, four blanks, the
// name padded to 36 characters, "active" and two blanks.
std::string vlanRow(const std::string& number, const std::string& name, const std::string& ports = "")
{
    return number + "    " + name + std::string(36 - name.size(), ' ') + "active  " + ports;
}

const char* const kVlanRefused = "This Vlan number doesn't exist,so you cant assign this no. to a port";

const std::vector<Row>& savedRows()
{
    static const std::vector<Row> table = {
        // A restore from the TFTP server is the saved configuration: show
        // startup-config prints it and a reload answered No starts from it.
        {"ATftpRestoreIsWhatTheReloadStartsFrom", "--lab lab-ospf.con --answer ok --answer no",
         "{DIAGRAM R3}\nenable\nping 192.168.1.10\nconfigure terminal\nhostname ONE\nend\ncopy running-config tftp:\n"
         "192.168.1.10\nonecfg\nconfigure terminal\nhostname TWO\nend\ncopy tftp: startup-config\n192.168.1.10\n"
         "onecfg\ntwocfg\nshow startup-config\n{SPACE}\nreload\nenable\nshow running-config\n",
         {"TWO#show startup-config", "Current Configuration: 500 bytes", "hostname ONE", "end",
          "Simulated Bootstrap, Version 5.0, RELEASE SOF", "ONE>enable", "ONE#show running-config", "hostname ONE"},
         {"R3>enable\r\nR3#show running-config"}},
        // A VLAN saved on a switch is there after an erase and a reload, and
        // the saved listing's port line types back.
        {"AnErasedSwitchKeepsTheVlanItSavedAndTakesItsListingBack", "--answer no",
         "{DIAGRAM SW1}\nenable\nvlan database\nvlan 30\nexit\nconfigure terminal\ninterface fastethernet 0/5\n"
         "switchport access vlan 30\nend\ncopy running-config startup-config\nwrite erase\nreload\nenable\nshow vlan\n"
         "configure terminal\ninterface FastEthernet0/5\n switchport access vlan 30\nend\nshow vlan\n",
         {"Simulated Bootstrap, Version 5.0, RELEASE SOF", "SW1>enable", "SW1#show vlan", vlanRow("30", "VLAN0030"),
          "SW1(config-if)# switchport access vlan 30", "SW1(config-if)#end", "SW1#show vlan",
          vlanRow("30", "VLAN0030", "fa0/5")},
         {kVlanRefused}},
        // A server's own saved VLAN and the lab's VLAN both stay.
        {"AnErasedServerKeepsTheLabsVlanAndTheOneItSaved", "--lab lab-vtp.con --answer no",
         "{DIAGRAM SW1}\nenable\nvlan database\nvlan 30 name STAFF\nexit\ncopy running-config startup-config\n"
         "write erase\nreload\nenable\nshow vlan\n",
         {"SW1>enable", "SW1#show vlan", vlanRow("10", "SALES"), vlanRow("30", "STAFF")},
         {}},
        // A client keeps its mode and its domain.
        {"AnErasedClientKeepsItsModeAndDomain", "--lab lab-vtp.con --answer no",
         "{DIAGRAM SW3}\nenable\nwrite erase\nreload\nenable\nshow vtp status\n",
         {"SW3>enable", "SW3#show vtp status", "VTP Operating Mode              : client",
          "VTP Domain Name                 : CORP"},
         {}},
        // A switch saved in transparent mode comes back transparent and may
        // make VLANs.
        {"AnErasedSwitchKeepsTheTransparentModeItSaved", "--answer no",
         "{DIAGRAM SW1}\nenable\nvlan database\nvtp transparent\nexit\ncopy running-config startup-config\n"
         "write erase\nreload\nenable\nshow vtp status\nvlan database\nvlan 40\nexit\n",
         {"SW1>enable", "SW1#show vtp status", "VTP Operating Mode              : transparent", "SW1(vlan)#vlan 40",
          "VLAN  40  added", "    Name: VLAN0040"},
         {"switch should be either in server or transparent mode to configure vlan"}},
        // An erased switch is still cabled and up: its router still sees it.
        {"AnErasedSwitchStaysTheRoutersCdpNeighbour", "--lab lab-ospf.con --answer no",
         "{DIAGRAM SW1}\nenable\nwrite erase\nreload\n{DIAGRAM R1}\nenable\ntvpwd\nshow cdp neighbors\n",
         {"R1#show cdp neighbors", "SW1            FastEthernet0/1       180        R             KS-12      FastEthernet0/1"},
         {}},
        // Without a save a reload brings back the lab's VLANs alone.
        {"AReloadWithoutASaveBringsBackTheLabsVlans", "--lab lab-vtp.con --answer no",
         "{DIAGRAM SW1}\nenable\nvlan database\nvlan 30 name STAFF\nexit\nreload\nenable\nshow vlan\n",
         {"SW1>enable", "SW1#show vlan", vlanRow("10", "SALES", "fa0/2")},
         {vlanRow("30", "STAFF")}},
    };
    return table;
}

using SavedConfiguration = SimconsoleTest<Row>;

TEST_P(SavedConfiguration, IsOneRecord)
{
    const Row& row = GetParam();
    expectTranscript(row.args, row.keys, row.lines, row.absent);
}

INSTANTIATE_TEST_SUITE_P(Saved, SavedConfiguration, ::testing::ValuesIn(savedRows()),
                         [](const auto& info) { return info.param.name; });

} // namespace
