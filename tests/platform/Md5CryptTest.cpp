// MD5 against the test suite of its definition, and the "$1$" hash against
// values computed by the system's own crypt() for passwords and salts of the
// lengths that matter (empty, one 16-byte block and more, salts cut at 8).
#include "text/Md5Crypt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using platform::text::md5;
using platform::text::md5Crypt;

std::string hex(const platform::text::Md5Digest& d)
{
    std::string out;
    char two[3];
    for (auto b : d) {
        std::snprintf(two, sizeof two, "%02x", b);
        out += two;
    }
    return out;
}

TEST(Md5, DigestsOfTheReferenceSuite)
{
    const struct {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(hex(md5(c.text)), c.digest) << '"' << c.text << '"';
}

// The padding (0x80, zeros, the length in 8 bytes) just fits the last block
// at 55 bytes, spills into a block of its own at 56 to 63, and starts a block
// at 64; the same again one block later. Digests of n times "a", computed by
// another implementation.
TEST(Md5, DigestsWherePaddingMeetsABlocksEnd)
{
    const struct {
        std::size_t length;
        const char* digest;
    } cases[] = {
        {55, "ef1772b6dff9a122358552954ad0df65"},  {56, "3b0c8ac703f828b04c6c197006d17218"},
        {63, "b06521f39153d618550606be297466d5"},  {64, "014842d480b571495a4a0363793f7367"},
        {119, "8a7bd0732ed6a28ce75f6dabc90e1613"}, {120, "5f61c0ccad4cac44c75ff505e1f1e537"},
    };
    for (const auto& c : cases) EXPECT_EQ(hex(md5(std::string(c.length, 'a'))), c.digest) << c.length;
}

TEST(Md5, AddingInPiecesGivesTheSameDigest)
{
    const std::string text(200, 'x');
    for (std::size_t cut : {0u, 1u, 55u, 56u, 63u, 64u, 65u, 199u}) {
        platform::text::Md5 h;
        h.add(std::string_view(text).substr(0, cut)).add(std::string_view(text).substr(cut));
        EXPECT_EQ(hex(h.digest()), hex(md5(text))) << cut;
    }
}

TEST(Md5Crypt, MatchesTheSystemsCrypt)
{
    const struct {
        const char* password;
        const char* salt;
        const char* hash;
    } cases[] = {
        {"tvpass", "mERr", "$1$mERr$FXHERCwZSJFPpgHu4C3WJ0"},
        {"", "mERr", "$1$mERr$tmUg7hRVlDjfNDqoWVXLY."},
        {"", "", "$1$$qRPK7m23GJusamGpoGLby/"},
        {"a", "xyz", "$1$xyz$r2NBTbk2gPEph8n88/DeR1"},
        {"class", "abcdefgh", "$1$abcdefgh$Bed38C4GoC5jJ8E1sg68f."},
        {"class", "abcdefghij", "$1$abcdefgh$Bed38C4GoC5jJ8E1sg68f."},
        {"class", "xyz$rest", "$1$xyz$B4X.qRPKKc/1lovzpLb021"},
        {"12345678901234567", "mERr", "$1$mERr$uNdxnESUIU2LvCYqE8DJ00"},
        {"a much longer password of forty characters!!", "abcdefgh", "$1$abcdefgh$834fRFz1dUvqdEZIlcZWn."},
    };
    for (const auto& c : cases) EXPECT_EQ(md5Crypt(c.password, c.salt), c.hash) << c.password << " / " << c.salt;
}

} // namespace
