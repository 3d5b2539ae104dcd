// A placeholder that takes one of a few fixed words reads the word as the
// command language spells it, however it was typed: the device lists the
// word so, and the listing types back to itself.
#include "ShowFixture.h"

namespace kestrun::show {
namespace {

class KeywordValues : public ConfiguredShowEngine {};

TEST_F(KeywordValues, ATypedKeywordIsListedAsTheLanguageSpellsIt)
{
    const struct {
        const char* device;
        const char* typed;
        const char* listed;
    } cases[] = {
        {"R1", "interface serial 0\r\n ENCAPSULATION FRAME-RELAY\r\n FRAME MAP IP 10.9.9.1 102 BROADCAST\r\n",
         " frame-relay map ip 10.9.9.1 102 broadcast\r\n"},
        {"R1", "interface serial 0\r\n encapsulation frame-relay\r\n frame-relay map Ip 10.9.9.1 102\r\n",
         " frame-relay map ip 10.9.9.1 102\r\n"},
        {"R1", "interface serial 0\r\n encapsulation frame-relay\r\n FRAME-RELAY LMI-TYPE ANSI\r\n",
         " frame-relay lmi-type ansi\r\n"},
        {"R1", "DIALER-LIST 1 PROTOCOL IP permit\r\n", "dialer-list 1 protocol ip permit\r\n"},
        {"R1", "interface serial 0\r\n ENCAPSULATION PPP\r\n", " encapsulation ppp\r\n"},
        {"SW1", "interface fastethernet 0/3\r\n DUPLEX FULL\r\n", " duplex full\r\n"},
        {"SW1", "interface fastethernet 0/3\r\n switchport port-security violation RESTRICT\r\n",
         " switchport port-security violation restrict\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        freshLab();
        configure(c.device, c.typed);
        const std::string listed = deviceConfiguration(state(), c.device);
        EXPECT_NE(listed.find(c.listed), std::string::npos) << listed;
        freshLab();
        EXPECT_EQ(typeConfiguration(state(), c.device, listed), std::vector<std::string>{});
        EXPECT_EQ(deviceConfiguration(state(), c.device), listed);
    }
}

} // namespace
} // namespace kestrun::show
