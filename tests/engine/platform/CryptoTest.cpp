/*
 * Compares the digest, key derivation, Base64 and DES-CBC functions with fixed answers, then feeds
 * the decoders malformed input. Binary results pass through a small hex helper so that they can be
 * compared with the text in the tables. The cipher tests also decrypt what they encrypted, so both
 * directions are held to the same key, IV and padding.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Crypto.h"

namespace engine {
namespace {

Crypto::Bytes bytes(std::string_view s) { return Crypto::Bytes(s.begin(), s.end()); }

// Writes the high four bits first and always two digits per byte, so 0x0c becomes "0c" and keeps
// its leading zero.
std::string hex(const Crypto::Bytes& b) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  for (auto v : b) {
    out += digits[v >> 4];
    out += digits[v & 15];
  }
  return out;
}

TEST(CryptoTest, Md5KnownAnswers) {
  struct Case {
    const char* input;
    const char* digest;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Crypto::md5Hex(c.input), c.digest) << c.input;
}

TEST(CryptoTest, Pbkdf2HmacSha1KnownAnswers) {
  struct Case {
    const char* password;
    const char* salt;
    unsigned iterations;
    std::size_t length;
    const char* key;
  };
  // RFC 6070.
  const Case cases[] = {
      {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
  };
  // Twenty bytes is exactly one SHA-1 output, so these rows exercise a single derived block and
  // differ only in the iteration count.
  for (const auto& c : cases) {
    EXPECT_EQ(hex(Crypto::pbkdf2HmacSha1(c.password, Crypto::bytesOf(c.salt), c.iterations, c.length)), c.key);
  }
}

TEST(CryptoTest, Base64KnownAnswers) {
  struct Case {
    const char* plain;
    const char* text;
  };
  // RFC 4648.
  const Case cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Crypto::base64Encode(Crypto::bytesOf(c.plain)), c.text);
    // The decoder's result equals the bytes only if it holds a value, so this also proves that
    // decoding succeeded.
    EXPECT_EQ(Crypto::base64Decode(c.text), bytes(c.plain)) << c.text;
  }
}

TEST(CryptoTest, Base64RejectsMalformedText) {
  // Covers lengths that are not a multiple of four, too much padding, padding at the front or
  // before more data, a character outside the alphabet, and whitespace. "Z===" has a valid length,
  // but its one symbol carries 6 bits, less than a byte.
  const char* cases[] = {"Zg=", "Zm9", "Z===", "Zm9v!A==", "=Zm9", "Zg=a", "Zm 9v", "Zm9v\n"};
  for (const char* c : cases) EXPECT_FALSE(Crypto::base64Decode(c)) << c;
}

TEST(CryptoTest, DesCbcKnownAnswers) {
  // openssl enc -des-cbc -K 0123456789abcdef -iv 1234567890abcdef -provider legacy -provider default
  const Crypto::Bytes key = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
  const Crypto::Bytes iv = {0x12, 0x34, 0x56, 0x78, 0x90, 0xab, 0xcd, 0xef};
  struct Case {
    const char* plain;
    const char* cipher;
  };
  const Case cases[] = {
      {"", "c21106448c1e13c5"},
      {"Now is the time for all ", "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f662c16a27e4fcf277"},
      {"12345678", "c95f06a20fb4e48bd2d01d7c4b9f2f07"},
  };
  // Padding adds 1 to 8 bytes, so a plaintext that already fills its blocks grows by a whole one:
  // the 8 bytes of "12345678" give 16 bytes of cipher text.
  for (const auto& c : cases) {
    const auto enc = Crypto::desCbcEncrypt(key, iv, Crypto::bytesOf(c.plain));
    EXPECT_EQ(hex(enc), c.cipher) << c.plain;
    EXPECT_EQ(Crypto::desCbcDecrypt(key, iv, enc), bytes(c.plain));
  }
}

TEST(CryptoTest, DesCbcRoundTripsEveryPaddingLength) {
  const Crypto::Bytes key = {1, 2, 3, 4, 5, 6, 7, 8};
  const Crypto::Bytes iv = {8, 7, 6, 5, 4, 3, 2, 1};
  for (std::size_t n = 0; n <= 17; ++n) {
    // The fill byte equals the length, so at n = 4 the data and the padding are both bytes of
    // value 4. Unpadding must remove the stated count, not every equal byte at the end.
    const Crypto::Bytes plain(n, static_cast<std::uint8_t>(n));
    const auto enc = Crypto::desCbcEncrypt(key, iv, plain);
    // There is always one block more than the full ones: 7 bytes give 8, 8 give 16 and 17 give 24.
    EXPECT_EQ(enc.size(), (n / 8 + 1) * 8);
    EXPECT_EQ(Crypto::desCbcDecrypt(key, iv, enc), plain) << n;
  }
}

TEST(CryptoTest, DesCbcRejectsBadInput) {
  const Crypto::Bytes key = {1, 2, 3, 4, 5, 6, 7, 8};
  const Crypto::Bytes iv = {8, 7, 6, 5, 4, 3, 2, 1};
  auto enc = Crypto::desCbcEncrypt(key, iv, Crypto::bytesOf("hello"));
  EXPECT_FALSE(Crypto::desCbcDecrypt(key, iv, Crypto::Bytes(enc.begin(), enc.begin() + 5)));  // partial block
  EXPECT_FALSE(Crypto::desCbcDecrypt(key, iv, Crypto::Bytes{}));
  EXPECT_FALSE(Crypto::desCbcDecrypt(Crypto::Bytes(7, 1), iv, enc));  // short key
  // Encryption reports a wrong IV size with an empty result, which no success can produce since
  // even empty input yields a block.
  EXPECT_TRUE(Crypto::desCbcEncrypt(key, Crypto::Bytes(9, 0), Crypto::bytesOf("x")).empty());
  // Damaging the last block breaks the padding.
  enc.back() ^= 0x5a;
  // A garbled block can still end in valid padding by chance, about once in 256, so changing the
  // key, IV, text or flipped bits may turn this result around.
  EXPECT_FALSE(Crypto::desCbcDecrypt(key, iv, enc));
}

}  // namespace
}  // namespace engine
