/*
 * Computes MD5 over text fed in pieces and builds the salted "$1$" password hash on it. Md5::add
 * gathers bytes in pending_ and hands each full 64 to block, which folds them into state_; digest
 * sends its padding through the same path and reads state_ out, so an Md5 object serves for one
 * hash. md5Crypt chains many such hashes and writes the last in the crypt alphabet.
 * md5CryptMatches checks the stored text's form first, then hashes the password again under the
 * salt found there and compares the whole texts.
 */
#include "Md5Crypt.h"

#include <algorithm>
#include <cstring>

namespace platform::text {

namespace {

constexpr std::string_view kMagic = "$1$";

constexpr std::array<std::uint32_t, 64> kSines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr std::array<int, 16> kShifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

// n must lie between 1 and 31, since a shift by 32 is undefined; kShifts holds 4 to 23.
std::uint32_t rotateLeft(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

} // namespace

Md5::Md5() : state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476} {}

// Reads exactly 64 bytes at p. The words are put together byte by byte, lowest first, so the
// result does not depend on the machine's byte order.
void Md5::block(const std::uint8_t* p)
{
    std::uint32_t m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = std::uint32_t(p[4 * i]) | std::uint32_t(p[4 * i + 1]) << 8 | std::uint32_t(p[4 * i + 2]) << 16
               | std::uint32_t(p[4 * i + 3]) << 24;
    // These are copies: state_ keeps the old values, to which the results are added at the end.
    auto [a, b, c, d] = state_;
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        std::uint32_t f;
        int g;
        // Each round reads all sixteen words once, in an order of its own: step 17 is in round 1
        // and takes word (5 * 17 + 1) % 16 = 6.
        switch (round) {
        case 0: f = (b & c) | (~b & d); g = i; break;
        case 1: f = (d & b) | (~d & c); g = (5 * i + 1) % 16; break;
        case 2: f = b ^ c ^ d; g = (3 * i + 5) % 16; break;
        default: f = c ^ (b | ~d); g = (7 * i) % 16; break;
        }
        const std::uint32_t next = b + rotateLeft(a + f + kSines[i] + m[g], kShifts[round * 4 + i % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

Md5& Md5::add(std::string_view bytes)
{
    auto p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t n = bytes.size();
    // The fill of pending_ is not stored but follows from length_, so it must be read before
    // length_ grows: after 70 bytes, 6 are waiting.
    std::size_t used = length_ % 64;
    length_ += n;
    while (n > 0) {
        // With 60 bytes waiting and 10 new ones, 4 complete the block and the other 6 start the
        // next.
        const std::size_t take = std::min(n, 64 - used);
        std::memcpy(pending_.data() + used, p, take);
        used += take;
        p += take;
        n -= take;
        if (used == 64) {
            block(pending_.data());
            used = 0;
        }
    }
    return *this;
}

Md5& Md5::add(const Md5Digest& bytes)
{
    return add(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Md5Digest Md5::digest()
{
    // The padding in one piece: 0x80, zeros up to 56 bytes into a block, then
    // the length in bits, least significant byte first.
    const std::uint64_t bits = length_ * 8;
    // For 3 bytes this gives 52 zeros, and 3 + 1 + 52 + 8 = 64. For 56 bytes the length no longer
    // fits in the block: 63 zeros fill up to 128. That is the longest padding, 72 bytes, the size
    // of the array.
    const std::size_t zeros = (64 + 55 - length_ % 64) % 64;
    std::array<char, 72> padding{};
    padding[0] = '\x80';
    for (int i = 0; i < 8; ++i) padding[1 + zeros + i] = static_cast<char>(bits >> (8 * i));
    add(std::string_view(padding.data(), 1 + zeros + 8));
    Md5Digest out;
    for (int i = 0; i < 16; ++i) out[i] = static_cast<std::uint8_t>(state_[i / 4] >> (8 * (i % 4)));
    return out;
}

Md5Digest md5(std::string_view bytes) { return Md5().add(bytes).digest(); }

std::string md5Crypt(std::string_view password, std::string_view salt)
{
    // Without a "$" find gives npos, and the minimum is 8; substr takes a shorter salt whole.
    salt = salt.substr(0, std::min(salt.find('$'), std::size_t{8}));

    Md5Digest alternate = Md5().add(password).add(salt).add(password).digest();
    Md5 first;
    first.add(password).add(kMagic).add(salt);
    // Adds as many digest bytes as the password has, repeating the digest: 20 characters take 16
    // bytes, then 4.
    for (std::size_t left = password.size(); left > 0; left -= std::min<std::size_t>(left, 16))
        first.add(std::string_view(reinterpret_cast<const char*>(alternate.data()), std::min<std::size_t>(left, 16)));
    // Walks the bits of the length from the lowest: a length of 5 (binary 101) adds a zero byte,
    // the first character, a zero byte. The zero byte needs its explicit size, as a view made from
    // "\0" alone would be empty.
    for (std::size_t i = password.size(); i != 0; i >>= 1)
        first.add((i & 1) ? std::string_view("\0", 1) : password.substr(0, 1));
    Md5Digest hash = first.digest();

    // A thousand rounds, each mixing password, salt and the previous hash.
    for (int i = 0; i < 1000; ++i) {
        Md5 round;
        if (i & 1) round.add(password);
        else round.add(hash);
        // Round 0 hashes only the previous hash and the password; round 1 takes password, salt,
        // password, hash.
        if (i % 3) round.add(salt);
        if (i % 7) round.add(password);
        if (i & 1) round.add(hash);
        else round.add(password);
        hash = round.digest();
    }

    std::string out = std::string(kMagic) + std::string(salt) + "$";
    // Writes the lowest six bits first. Five groups of 4 characters and a last one of 2 make the
    // 22 that isMd5CryptHash asks for.
    auto encode = [&](std::uint32_t v, int chars) {
        for (; chars > 0; --chars, v >>= 6) out += kCryptAlphabet[v & 0x3f];
    };
    // The order is part of the format: byte 5 closes the last group and byte 11 stands alone.
    // Another order would match no stored hash.
    static constexpr int kOrder[5][3] = {{0, 6, 12}, {1, 7, 13}, {2, 8, 14}, {3, 9, 15}, {4, 10, 5}};
    for (const auto& o : kOrder) encode(std::uint32_t(hash[o[0]]) << 16 | std::uint32_t(hash[o[1]]) << 8 | hash[o[2]], 4);
    encode(hash[11], 2);
    return out;
}

bool isMd5CryptHash(std::string_view text)
{
    if (!text.starts_with(kMagic)) return false;
    const std::string_view rest = text.substr(kMagic.size());
    const std::size_t end = rest.find('$');
    // npos is ruled out before the subtraction uses end. A further "$" fails in the loop below,
    // because the alphabet has none.
    if (end == std::string_view::npos || end == 0 || end > 8 || rest.size() - end - 1 != 22) return false;
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != end && kCryptAlphabet.find(rest[i]) == std::string_view::npos) return false;
    return true;
}

bool md5CryptMatches(std::string_view password, std::string_view hash)
{
    if (!isMd5CryptHash(hash)) return false;
    const std::string_view rest = hash.substr(kMagic.size());
    return md5Crypt(password, rest.substr(0, rest.find('$'))) == hash;
}

} // namespace platform::text
