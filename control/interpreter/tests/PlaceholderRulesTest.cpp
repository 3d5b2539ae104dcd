// The placeholder rules: one table of cases per family of rules, with the
// values each accepted word leaves for the handlers.
#include "TelnetSessions.h"
#include "SyntaxEvaluator.h"

#include "CommandHandler.h"
#include "InterpreterFixture.h"
#include "NamedInterface.h"
#include "PlaceholderCatalog.h"

#include <set>

namespace kestrun::test {
namespace {

class PlaceholderRules : public InterpreterFixture {
protected:
    void SetUp() override
    {
        InterpreterFixture::SetUp();
        useTree("");
        device(DeviceKind::Router, "R1");
    }

    bool eval(const std::string& placeholder, const std::string& word)
    {
        // As the walk does before each placeholder it tries.
        lineValues.readValue.reset();
        lineValues.readInteger.reset();
        lineValues.handsOver = false;
        return evalSyntax(commandTreeOf(lab()), session(), lineValues, lab(), placeholder, word);
    }

    // Evaluates the word and keeps what it read as the walk does when the
    // placeholder takes it: the rules of later words read it there.
    bool take(const std::string& placeholder, const std::string& word)
    {
        if (!eval(placeholder, word)) return false;
        lineValues.placeholders.push_back({placeholder, lineValues.placeholders.size(),
                                           lineValues.readValue.value_or(word), lineValues.readInteger,
                                           lineValues.handsOver, false});
        return true;
    }

    std::string recorded() const
    {
        // The value the last word checked hands over.
        return lineValues.handsOver ? lineValues.readValue.value_or("") : std::string();
    }

    void interfaces(const std::vector<std::string>& names)
    {
        db->execute("INSERT INTO int_device([index], dev_name) VALUES(1, 'R1')");
        for (const auto& n : names) db->execute("INSERT INTO int_det(int_name, ref) VALUES(?, 1)", {platform::db::Value(n)});
    }

    void words(std::initializer_list<const char*> w)
    {
        lineValues = LineValues{};
        std::size_t i = 0;
        for (const char* x : w) lineValues.commandWords[i++] = x;
    }
};

struct Case {
    const char* placeholder;
    const char* word;
    bool accepted;
    const char* recorded;   // values recorded by this one call
};

TEST_F(PlaceholderRules, ValueRules)
{
    static const std::string forty(40, 'a'), fortyOne(41, 'a');
    const Case cases[] = {
        {"<A.B.C.D>", "10.0.0.255", true, "10.0.0.255"},
        {"<A.B.C.D>", "010.1.1.1", true, "10.1.1.1"},      // recorded in its normal form
        {"<A.B.C.D>", "0010.1.1.1", false, ""},            // more than three digits
        {"<A.B.C.D>", "+10.1.1.1", false, ""},
        {"<A.B.C.D>", "10.1.1.+1", false, ""},
        {"<A.B.C.D>", "10.1.1.1.", false, ""},
        {"<A.B.C.D>", "10.0.0.256", false, ""},
        {"<A.B.C.D>", "10.0.0", false, ""},
        {"<A.B.C.D>", "10.0..1", false, ""},
        {"<A.B.C.D>", "a.b.c.d", false, ""},
        {"<NUMBER>", "1200", true, "1200"},
        {"<NUMBER>", "1199", false, ""},
        {"<NUMBER>", "1201", false, ""},
        {"<NUMBER>", "1200.0", true, "1200"},      // read as its whole number
        {"<NUMBER>", "01200", true, "1200"},
        {"<VLAN_NUM>", "10.9", false, ""},           // a number with a fraction is no whole number
        {"<VLAN_NUM>", "010", true, "10"},
        {"<PROC_ID>", "1", true, "1"},
        {"<PROC_ID>", "2", false, ""},
        {"<SECONDS>", "3599", true, "3599"},
        {"<SECONDS>", "0", true, "0"},
        {"<SECONDS>", "-5", true, "-5"},
        {"<SECONDS>", "3600", false, ""},
        {"<MINUTES>", "60", false, ""},
        {"<YEAR>", "2004", true, "2004"},
        {"<YEAR>", "2050", true, "2050"},
        {"<YEAR>", "2003", false, ""},
        {"<DLCI_NUM>", "16", true, "16"},
        {"<DLCI_NUM>", "1007", true, "1007"},
        {"<DLCI_NUM>", "15", false, ""},
        {"<DLCI_NUM>", "1008", false, ""},
        {"<CLOCK_RATE>", "299", false, ""},
        {"<CLOCK_RATE>", "8000001", false, ""},
        {"<NUMBER1>", "64", true, ""},            // accepted, not recorded
        {"<Cost>", "0", false, ""},
        {"<Switch_Priority>", "0", true, ""},
        {"<Switch_Priority>", "4096", true, ""},
        {"<Switch_Priority>", "8192", true, ""},
        {"<Switch_Priority>", "61440", true, ""},
        {"<Switch_Priority>", "100", false, ""},
        {"<Switch_Priority>", "4097", false, ""},
        {"<Switch_Priority>", "65536", false, ""},
        {"<Switch_Priority>", "08192", false, ""},
        {"<SPEED>", "10", true, "10"},
        {"<SPEED>", "100", true, "100"},
        {"<SPEED>", "AuTo", true, "auto"},
        {"<SPEED>", "1000", false, ""},
        {"<PPP/HDLC>", "ppp", true, "ppp"},
        {"<PPP/HDLC>", "HDLC", true, "hdlc"},   // as the language spells the word
        {"<PROTOCOL_NAME>", "IP", true, "ip"},
        {"<PROT_TYPE>", "tcp", true, ""},
        {"<WORD>", forty.c_str(), true, nullptr},
        {"<WORD>", fortyOne.c_str(), false, ""},
        {"<WORD>", "", false, ""},
        {"<WORD>", "R-1", false, ""},
        {"<WORD1>", "abc1", false, ""},
        {"<WORD1>", "abc", true, ""},
        {"<Domain_Name>", "lab.example", true, "lab.example"},
        {"<Domain_Name>", "lab_example", false, ""},   // a refused word hands nothing over
        {"<MAC_ADDR>", "02a0.c914.1234", true, "02a0.c914.1234"},
        {"<MAC_ADDR>", "02A0.c914.b3f7", true, "02A0.c914.b3f7"},
        {"<MAC_ADDR>", "00g0.c914.1234", false, ""},
        {"<MAC_ADDR>", "02a0.c914", false, ""},
        {"<HH:MM:SS>", "23:59:59", true, "23:59:59"},
        {"<HH:MM:SS>", "24:00:00", false, ""},
        {"<HH:MM:SS>", "12:30", false, ""},
        {"<SWITCH_TYPE>", "basic-5ess", true, "basic-5ess"},
        {"<SWITCH_TYPE>", "Basic-5ess", false, ""},
        {"<dotlq>", "DOT1Q", true, "dot1q"},
        {"<dotlq>", "802.1q", true, "802.1Q"},
        {"<SPID_NUM>", "123456789", true, "123456789"},
        {"<SPID_NUM>", "1234567890", false, ""},
        {"<DEST_PHONE>", "5551234", true, "5551234"},
        {"<DEST_PHONE>", "555-1234", false, ""},
        {"<DEST_PHONE>", "12345678901", false, ""},
        {"<D_LIST_NUM>", "0", false, ""},
        {"<D_LIST_NUM>", "100", false, ""},
        {"<D_LIST_NUM>", "1", true, "1"},
        {"<D_LIST_NUM>", "99", true, "99"},
        {"<BROADCAST>", "Broadcast", false, ""},
        {"<PERMIT_DENY>", "Permit", false, ""},
        {"<AUT_SYS>", "0", true, "0"},
        {"<AUT_SYS>", "65535", true, "65535"},
        {"<AUT_SYSNUM>", "64511", true, ""},
        {"<AUT_SYSNUM>", "64512", false, ""},
        {"<AUT_SYSNUM>", "0", false, ""},
        {"<LOOPBACK_NUM>", "9", true, ""},
        {"<LOOPBACK_NUM>", "10", false, ""},
        {"<LOOPBACK_NUM>", "x", false, ""},
        {"<VLAN_NUM>", "1005", true, "1005"},
        {"<VLAN_NUM>", "1e3", false, ""},           // not a plain number
        {"<a.b.c.d>", "10.0.0.1", false, ""},       // rule names are exact
        {"<HOSTNAME>", "R1", false, ""},            // no such rule
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eval(c.placeholder, c.word), c.accepted) << c.placeholder << " [" << c.word << "]";
        std::string expected = c.recorded ? c.recorded : std::string(c.word);
        EXPECT_EQ(recorded(), expected) << c.placeholder << " [" << c.word << "]";
    }
}

TEST(PlaceholderCatalogTest, SyntaxTableNamesExactlyTheRules)
{
    std::set<std::string> rules, catalog;
    for (const auto& n : placeholderRuleNames()) rules.insert(n);
    for (const auto& p : placeholderCatalog()) EXPECT_TRUE(catalog.insert(std::string(p.name)).second) << p.name;
    EXPECT_EQ(rules, catalog);
    // Each family's rules are those the catalog gives that family.
    for (PlaceholderFamily family : {PlaceholderFamily::Number, PlaceholderFamily::Keyword, PlaceholderFamily::Address,
                                     PlaceholderFamily::Name, PlaceholderFamily::LabValue, PlaceholderFamily::Interface}) {
        std::set<std::string> ofFamily, listed;
        for (const auto& n : placeholderRuleNames(family)) ofFamily.insert(n);
        for (const auto& p : placeholderCatalog())
            if (p.family == family) listed.insert(std::string(p.name));
        EXPECT_FALSE(ofFamily.empty()) << static_cast<int>(family);
        EXPECT_EQ(ofFamily, listed) << static_cast<int>(family);
    }
}

TEST_F(PlaceholderRules, LineAndBannerReadTheTypedLine)
{
    // The text runs to the end of the line.
    session().typedLine = "password secret more";
    EXPECT_TRUE(eval("<LINE>", "ignored"));
    EXPECT_EQ(recorded(), "secret more");

    struct Banner { const char* line; bool accepted; const char* value; };
    const Banner banners[] = {
        {"banner motd #Hello world#", true, "Hello world"},
        {"banner motd # Hi # trailing", true, "Hi"},
        {"banner motd ##", true, ""},
        {"banner motd #no end", false, nullptr},
        {"banner motd", false, nullptr},
    };
    for (const auto& b : banners) {
        session().typedLine = b.line;
        EXPECT_EQ(eval("<BANNER>", "x"), b.accepted) << b.line;
        if (b.value) EXPECT_EQ(recorded(), b.value) << b.line;
    }
}

// A map tag is only checked: the route-map command's handler takes the map
// of an accepted line into the mode's context.
TEST_F(PlaceholderRules, RouteMapTagIsOnlyChecked)
{
    words({"route-map"});
    session().routeMapTag = "old";
    EXPECT_TRUE(eval("<map-tag>", "MAPA"));
    EXPECT_TRUE(eval("<WORD1>", "other"));
    EXPECT_EQ(session().routeMapTag, "old");
}

// The AS number is checked here; the router-mode handler reads it from the
// accepted line. The evaluation changes no mode context.
TEST_F(PlaceholderRules, BgpAsNumberIsOnlyChecked)
{
    words({"router", "bgp"});
    EXPECT_TRUE(eval("<AUT_SYSNUM>", "100"));
    EXPECT_FALSE(eval("<AUT_SYSNUM>", "64512"));
    EXPECT_FALSE(eval("<AUT_SYSNUM>", "0"));
    EXPECT_TRUE(session().routerProcess == RouterProcess{});
}

// An IPv4 address is read in its normal form whatever its bits: whether it
// must be a mask is the tree's to say where it is typed (the walk checks it).
TEST_F(PlaceholderRules, AnAddressIsReadWhateverItsBits)
{
    for (const char* word : {"255.255.255.0", "255.0.255.0", "10.1.1.1"}) {
        EXPECT_TRUE(eval("<A.B.C.D>", word)) << word;
        EXPECT_EQ(lineValues.readValue, word) << word;
    }
    EXPECT_TRUE(eval("<A.B.C.D>", "255.255.240.001"));
    EXPECT_EQ(lineValues.readValue, "255.255.240.1");
}

// The line's mask is the value typed where the tree reads one, wherever it
// stands among the line's addresses; a line without one has none.
TEST(MatchedLineValues, TheMaskIsTheValueOfTheMarkedPosition)
{
    LineValues line;
    line.placeholders.push_back({"<A.B.C.D>", 2, "10.0.0.1", std::nullopt, true, false});
    line.placeholders.push_back({"<A.B.C.D>", 3, "255.255.255.0", std::nullopt, true, false});
    line.placeholders.push_back({"<A.B.C.D>", 4, "255.255.0.0", std::nullopt, true, true});
    EXPECT_EQ(MatchedLine({}, line).mask(), "255.255.0.0");
    line.placeholders.back().mask = false;
    EXPECT_EQ(MatchedLine({}, line).mask(), "");
}

// A line hands over every value its placeholders read, however many: the
// row's parameters take them in the order the line holds them.
TEST(MatchedLineValues, EveryHandedValueReachesTheHandler)
{
    LineValues line;
    for (std::size_t i = 0; i < 12; ++i)
        line.placeholders.push_back({"<A.B.C.D>", i, "10.0.0." + std::to_string(i), std::nullopt, i % 3 != 2});
    const MatchedLine m({}, line);
    EXPECT_EQ(m.value(0), "10.0.0.0");
    EXPECT_EQ(m.value(2), "10.0.0.3");   // the third word hands nothing over
    EXPECT_EQ(m.value(6), "10.0.0.9");
    EXPECT_EQ(m.value(7), "10.0.0.10");  // the eighth
    EXPECT_EQ(m.value(8), "");
}

TEST_F(PlaceholderRules, SwitchPortNumbers)
{
    words({"interface", "fastethernet"});
    EXPECT_TRUE(eval("<PNUM>", "0/12"));
    EXPECT_TRUE(eval("<PNUM>", "0/5"));
    words({"show", "interfaces"});
    EXPECT_TRUE(eval("<PNUM>", "0/1"));
    EXPECT_TRUE(calls.empty());
    for (const char* bad : {"0/13", "1/1", "0/1/1", "0/0"}) EXPECT_FALSE(eval("<PNUM>", bad)) << bad;

    // The port's number is kept for the handlers.
    for (const auto& [word, port] : {std::pair{"0/12", 12}, {"0/5", 5}, {"0/05", 5}, {"0/7.5", 7}}) {
        EXPECT_TRUE(eval("<PNUM>", word)) << word;
        EXPECT_EQ(lineValues.readInteger, port) << word;
    }

    // The last port of a range is compared with the first port the line's
    // "0/N" read, and kept.
    struct Range { const char* first; const char* last; bool accepted; long long number; };
    const Range ranges[] = {
        {"0/3", "3", true, 3},    {"0/3", "12", true, 12}, {"0/3", "2", false, 0},
        {"0/3", "13", false, 0},  {"0/10", "5", false, 0},  // the first port is 10, not 1
        {"0/10", "12", true, 12}, {"0/3", "x", false, 0},   {nullptr, "5", false, 0},
    };
    words({"interface", "range", "fastethernet"});
    for (const auto& r : ranges) {
        lineValues = LineValues{};
        if (r.first) ASSERT_TRUE(take("<PNUM>", r.first)) << r.first;
        const std::string shown = std::string(r.first ? r.first : "(none)") + " - " + r.last;
        EXPECT_EQ(eval("<PNUM1>", r.last), r.accepted) << shown;
        if (r.accepted) EXPECT_EQ(lineValues.readInteger, r.number) << shown;
    }
}

TEST_F(PlaceholderRules, VariableTableRules)
{
    lab().variablesTable = "routervariables";
    db->execute("ALTER TABLE routervariables ADD COLUMN R1 TEXT");
    db->execute("ALTER TABLE routervariables ADD COLUMN R2 TEXT");
    db->execute("INSERT INTO routervariables(Config_Variable, R1, R2) VALUES('accesslist_num', '10', '20')");
    db->execute("INSERT INTO routervariables(Config_Variable, R1, R2) VALUES('telnetsession_id', NULL, '2')");
    EXPECT_TRUE(eval("<AGNUM>", "10"));
    EXPECT_FALSE(eval("<AGNUM>", "20"));
    EXPECT_FALSE(eval("<AGNUM>", "010"));
    // The number of an open session, whichever device holds it.
    startTelnetSession(lab(), "R1", "R2");
    startTelnetSession(lab(), "R2", "R1");
    EXPECT_TRUE(eval("<TELNET_ID>", "2"));
    EXPECT_FALSE(eval("<TELNET_ID>", "nill"));
    EXPECT_FALSE(eval("<TELNET_ID>", "3"));
    EXPECT_FALSE(eval("<TELNET_ID>", "2x"));
    endTelnetSession(lab(), 2);
    EXPECT_FALSE(eval("<TELNET_ID>", "2"));
    // The row's name is no device's session number.
    EXPECT_FALSE(eval("<TELNET_ID>", "telnetsession_id"));
    lab().variablesTable = "routervariables; DROP TABLE int_det";   // a name that is not a table name
    EXPECT_FALSE(eval("<AGNUM>", "10"));
    EXPECT_TRUE(db->tableExists("int_det"));
}

TEST_F(PlaceholderRules, InterfaceForms)
{
    interfaces({"Serial0", "Ethernet0", "WAN Slot 0/Serial1", "FastEthernet0/0", "IsdnBri0"});
    // intName: the interface the handler of an accepted line resolves (NamedInterface.h).
    struct AppWindow { std::vector<const char*> words; const char* placeholder; const char* word; bool accepted; const char* intName; };
    const AppWindow forms[] = {
        {{"interface", "serial"}, "<PORT_NUMBER>", "0", true, "serial0"},
        {{"interface", "serial"}, "<PORT_NUMBER>", "1", false, "serial1"},
        {{"interface", "bri"}, "<PORT_NUMBER>", "0", true, "IsdnBri0"},
        {{"show", "interfaces", "serial"}, "<PORT_NUMBER>", "0", true, "serial0"},
        {{"show", "ip", "serial"}, "<PORT_NUMBER>", "0", false, "ip0"},
        {{"interface", "serial"}, "<PORT_NUMBER>.<SUBINT_NUM>", "0.1", true, "serial0"},
        {{"interface", "serial"}, "<PORT_NUMBER>.<SUBINT_NUM>", "0.0", false, "serial0"},
        {{"interface", "serial"}, "<PORT_NUMBER>.<SUBINT_NUM>", "0.1.2", false, nullptr},
        {{"interface", "serial"}, "<PORT_NUMBER>.<SUBINT_NUM>", "0/0.1", false, nullptr},
        {{"interface", "serial"}, "<PORT_NUMBER>.<SUBINT_NUM>", "0.x", false, "serial0"},
        {{"interface", "serial"}, "<PORT_NUMBER>.<SUBINT_NUM>", "0.429497293", true, "serial0"},
        {{"interface", "serial"}, "<PORT_NUMBER>.<SUBINT_NUM>", "0.429497294", false, "serial0"},
        {{"interface", "serial"}, "<SLOT_NUMBER>/<PORT_NUMBER>", "0/1", true, "WAN Slot 0/serial1"},
        {{"interface", "serial"}, "<SLOT_NUMBER>/<PORT_NUMBER>", "0/2", false, "WAN Slot 0/serial2"},
        {{"interface", "serial"}, "<SLOT_NUMBER1>/<PORT_NUMBER1>", "0/1", true, nullptr},
        {{"interface", "fastethernet"}, "<SLOT_NUMBER1>/<PORT_NUMBER1>", "0/0", true, "fastethernet0/0"},
        {{"interface", "fastethernet"}, "<SLOT_NUMBER1>/<PORT_NUMBER1>.<SUBINT_NUM1>", "0/0.5", true, "FastEthernet0/0"},
        {{"interface", "fastethernet"}, "<SLOT_NUMBER1>/<PORT_NUMBER1>.<SUBINT_NUM1>", "0/1.5", false, nullptr},   // no FastEthernet0/1
        {{"interface", "fastethernet"}, "<SLOT_NUMBER1>/<PORT_NUMBER1>.<SUBINT_NUM1>", "0/0.0", false, nullptr},
        {{"interface", "loopback"}, "<LOOPBACK_NUM>", "3", true, "Loopback3"},   // the stored spelling
    };
    for (const auto& f : forms) {
        lineValues = LineValues{};
        for (std::size_t i = 0; i < f.words.size(); ++i) lineValues.commandWords[i] = f.words[i];
        EXPECT_EQ(eval(f.placeholder, f.word), f.accepted) << f.placeholder << " " << f.word;
        if (!f.accepted || !f.intName) continue;
        const auto named = namedInterface(lab(), "R1", f.words.back(), f.word, lineValues.readInteger);
        ASSERT_TRUE(named) << f.placeholder << " " << f.word;
        EXPECT_EQ(named->name, f.intName) << f.placeholder << " " << f.word;
    }
    // An interface the router does not have resolves to none.
    for (const char* word : {"1", "0/2", "1/1.5", "2.1"}) EXPECT_FALSE(namedInterface(lab(), "R1", "serial", word, 1)) << word;
    // Serial 0/1 picks the first row that answers to it in its own naming;
    // "Serial0", which has no slot and port, is not one of them.
    lineValues = LineValues{};
    lineValues.commandWords[0] = "interface";
    lineValues.commandWords[1] = "serial";
    EXPECT_TRUE(eval("<SLOT_NUMBER1>/<PORT_NUMBER1>", "0/1"));
    EXPECT_EQ(namedInterface(lab(), "R1", "serial", "0/1", std::nullopt).value_or(NamedInterface{}).name, "WAN Slot 0/serial1");
    // On a router whose interfaces carry no "/", no slot and port name one.
    const auto onlyInterfaces = [&](const std::vector<std::string>& names) {
        db->execute("DELETE FROM int_det");
        db->execute("DELETE FROM int_device");
        interfaces(names);
    };
    onlyInterfaces({"Serial0", "Serial1", "Ethernet0"});
    for (const char* word : {"0/0", "0/1", "1/0"}) EXPECT_FALSE(eval("<SLOT_NUMBER1>/<PORT_NUMBER1>", word)) << word;
    onlyInterfaces({"Serial0", "Ethernet0", "WAN Slot 0/Serial1", "FastEthernet0/0", "IsdnBri0"});
    // The subinterface form names its parent's port and its own number.
    // The rule keeps the number, as a number ("0.07" is subinterface 7).
    for (const char* word : {"0.7", "0.07"}) {
        EXPECT_TRUE(eval("<PORT_NUMBER>.<SUBINT_NUM>", word));
        EXPECT_EQ(lineValues.readInteger, 7) << word;
        const auto sub = namedInterface(lab(), "R1", "serial", word, lineValues.readInteger).value_or(NamedInterface{});
        EXPECT_EQ(sub.name, "serial0");
        EXPECT_EQ(sub.subinterfacePort, "0");
        EXPECT_EQ(sub.subinterfaceNumber, 7);
    }
    // A device name with a quote is a value, not SQL.
    session().deviceName = "R1' OR '1'='1";
    EXPECT_FALSE(eval("<PORT_NUMBER>", "0"));
}

TEST_F(PlaceholderRules, Ipv6FormsLeaveTheNormalisedPrefix)
{
    EXPECT_TRUE(eval("<ipv6-address>", "::1"));
    EXPECT_FALSE(eval("<ipv6-address>", ""));
    EXPECT_TRUE(eval("<ipv6-address>", "2001:db8::1/64"));
    EXPECT_FALSE(eval("<ipv6-address>", "2001:db8::1/64 eui-64"));   // a blank after "/"
    EXPECT_TRUE(eval("<ipv6-prefix/prefixlength>", "2001:db8::/064"));
    EXPECT_EQ(lineValues.ipv6Prefix, "2001:0db8:0000:0000:0000:0000:0000:0000");
    EXPECT_EQ(lineValues.ipv6PrefixLength, "064");
    EXPECT_EQ(lineValues.ipv6Entered, lineValues.ipv6Prefix);
    EXPECT_TRUE(eval("<ipv6-prefix/prefixlength>", "2001::/64 eui-64"));
    EXPECT_EQ(lineValues.ipv6Prefix, "2001:0000:0000:0000");
    EXPECT_FALSE(eval("<ipv6-prefix/prefixlength>", "2001::"));   // no "/": no check
    EXPECT_EQ(lineValues.ipv6Prefix, "2001:0000:0000:0000");
    EXPECT_FALSE(eval("<ipv6-prefix/prefixlength>", "2001:db8::/48"));
    EXPECT_EQ(lineValues.ipv6Prefix, "");
}

} // namespace
} // namespace kestrun::test
