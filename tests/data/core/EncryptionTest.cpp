#include <gtest/gtest.h>

#include <string>

#include "data/Encryption.h"

namespace game {
namespace {

// Computed once with independent tools: the key with python's hashlib
// (pbkdf2_hmac("sha1", password, salt, 1000, 8) = feb6ad7c4d6098fa), the
// cipher texts with `openssl enc -des-cbc -K feb6ad7c4d6098fa
// -iv 6b6e6e7976717372 -provider legacy -provider default -base64`.
constexpr const char* kPassword = "h2b1bzlozu5f1hw4uicjv";
constexpr const char* kSalt = "knnyvqsrrdxyq";

TEST(EncryptionTest, KnownAnswers) {
  const auto key = Encryption::deriveKey(kPassword, kSalt);
  const std::vector<std::uint8_t> expectedKey = {0xfe, 0xb6, 0xad, 0x7c, 0x4d, 0x60, 0x98, 0xfa};
  const std::vector<std::uint8_t> expectedIv = {'k', 'n', 'n', 'y', 'v', 'q', 's', 'r'};
  EXPECT_EQ(key.key, expectedKey);
  EXPECT_EQ(key.iv, expectedIv);
  struct Case {
    const char* plain;
    const char* cipher;
  };
  const Case cases[] = {
      {"", "7zz0oSK6sEo="},
      {"Money", "+uWeIjqnJzg="},
      {"120000000", "JIkAzMvYsi3AIuqpA1Zb4Q=="},
      {"IntroductionState", "mBYpD2HZB9gn+dSSY3CFMv1KuM7jPJ2q"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Encryption::encryptWith(key, c.plain), c.cipher) << c.plain;
    EXPECT_EQ(Encryption::decryptWith(key, c.cipher), std::optional<std::string>(c.plain)) << c.plain;
  }
}

TEST(EncryptionTest, RoundTripWithTheBuildKey) {
  const std::string texts[] = {"", "0", "-1", "1200000000", "https://localhost:3000/v1/user/unitlevel?x=1",
                               "{\"a\":1,\"b\":\"\xc3\xa4\xe2\x82\xac\"}", std::string(1000, 'z')};
  for (const auto& t : texts) {
    const std::string c = Encryption::Encrypt(t);
    EXPECT_EQ(c.size() % 4, 0u);
    EXPECT_EQ(Encryption::Decrypt(c), t);
    EXPECT_EQ(Encryption::Encrypt(t), c) << "the same text always gives the same cipher text";
  }
  EXPECT_EQ(Encryption::Encrypt("").size(), 12u);
  EXPECT_EQ(Encryption::Decrypt(Encryption::Encrypt("")), "");
}

TEST(EncryptionTest, InputThatDoesNotDecipherGivesNothing) {
  const auto key = Encryption::deriveKey(kPassword, kSalt);
  const std::string valid = Encryption::encryptWith(key, "Money");
  const std::string cases[] = {
      "",                     // no block at all
      "not base64!",          // outside the alphabet
      "+uWeIjqnJzg",          // bad length
      "+uWeIjqn",             // six bytes: not a whole block
      "AAAAAAAAAAA=",         // a whole block whose padding is wrong
      Encryption::encryptWith(Encryption::deriveKey("other", kSalt), "Money"),
  };
  for (const auto& c : cases) EXPECT_FALSE(Encryption::decryptWith(key, c)) << c;
  EXPECT_EQ(Encryption::Decrypt("not base64!"), "");
  EXPECT_TRUE(Encryption::decryptWith(key, valid));
}

TEST(EncryptionTest, DecipheredBytesThatAreNotUtf8AreRejected) {
  const auto key = Encryption::deriveKey(kPassword, kSalt);
  EXPECT_FALSE(Encryption::decryptWith(key, Encryption::encryptWith(key, std::string("\xff\xfe", 2))));
  EXPECT_FALSE(Encryption::decryptWith(key, Encryption::encryptWith(key, std::string("\xc3", 1))));
}

}  // namespace
}  // namespace game
