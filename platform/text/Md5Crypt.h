#pragma once
// MD5 (RFC 1321) and the "$1$" password hash built on it, the form in which
// routers list an enable secret ("enable secret 5 $1$salt$hash").
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::text {

using Md5Digest = std::array<std::uint8_t, 16>;

class Md5 {
public:
    Md5();
    Md5& add(std::string_view bytes);
    Md5& add(const Md5Digest& bytes);
    Md5Digest digest();   // ends the hash; the object is not used after

private:
    void block(const std::uint8_t* p);

    std::array<std::uint32_t, 4> state_;
    std::array<std::uint8_t, 64> pending_{};
    std::uint64_t length_ = 0;   // bytes added so far
};

Md5Digest md5(std::string_view bytes);

// The 64 characters of salts and hashes in the "$1$" form.
inline constexpr std::string_view kCryptAlphabet =
    "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// "$1$" & salt & "$" & the hash of the password, in the crypt alphabet. The
// salt is at most 8 characters (a longer one is cut) and stops at a "$".
std::string md5Crypt(std::string_view password, std::string_view salt);

// A text of that form: "$1$", a salt of 1 to 8 characters, "$", 22 hash
// characters, all of the crypt alphabet.
bool isMd5CryptHash(std::string_view text);

// The password hashes to the given "$1$" text under its own salt.
bool md5CryptMatches(std::string_view password, std::string_view hash);

} // namespace platform::text
