// The request signature, password storage, session tokens and the TLS
// certificate the server makes for itself.
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <cstdio>
#include <set>

#include "ServerFixture.h"
#include "gameserver/CommandLine.h"
#include "gameserver/PasswordHasher.h"
#include "gameserver/SessionStore.h"
#include "gameserver/TlsCertificate.h"

namespace gameserver::testing {
namespace {

// These tests call the server's building blocks directly, without a running server: request
// signing, password hashing, session tokens, the certificate maker and the flag parser. Time and
// iteration counts are passed in as arguments, so nothing has to wait and hashing stays quick.
// Most checks pair an accepted input with near misses that differ in one detail, so that a failure
// shows which rule broke.
TEST(RequestSignatureTest, ApiKeyIsTheMd5OfCallTimeAndSalt) {
  // Known MD5 vectors: "" and "abc" split between call time and salt.
  EXPECT_EQ(RequestSignature::apiKey("", ""), "d47674ac2c7e54972b55dccb0338e717");
  // The hashed text is the call time followed directly by the salt, with no separator, so "a" and
  // "bc" give the MD5 of "abc".
  EXPECT_EQ(RequestSignature::apiKey("a", "bc"), "9098b617171e5464c43a69093fed6963");
  EXPECT_EQ(RequestSignature::apiKey("1700000000", "salt"),
            RequestSignature::apiKey("1700000000sa", "lt"));
}

TEST(RequestSignatureTest, VerifyNeedsADecimalTimeAndTheExactKey) {
  std::string key = RequestSignature::apiKey("1700000000", "salt");
  EXPECT_TRUE(RequestSignature::verify("1700000000", key, "salt"));
  EXPECT_FALSE(RequestSignature::verify("1700000000", key, "other"));
  EXPECT_FALSE(RequestSignature::verify("1700000001", key, "salt"));
  EXPECT_FALSE(RequestSignature::verify("1700000000", key.substr(1), "salt"));
  // This key and the next one are correctly computed for their times, so only the form of the
  // time, a minus sign or 21 digits, can cause the refusal.
  EXPECT_FALSE(RequestSignature::verify("-1", RequestSignature::apiKey("-1", "salt"), "salt"));
  EXPECT_FALSE(RequestSignature::verify(std::string(21, '1'),
                                        RequestSignature::apiKey(std::string(21, '1'), "salt"), "salt"));
}

TEST(PasswordHasherTest, HashesAreSaltedAndVerifyOnlyTheirPassword) {
  std::string a = PasswordHasher::hash("correct horse", 2000);
  std::string b = PasswordHasher::hash("correct horse", 2000);
  ASSERT_FALSE(a.empty());
  // The same password gives two different texts, yet both verify below, because the salt is stored
  // inside the text.
  EXPECT_NE(a, b) << "each hash has its own salt";
  // Scheme and iteration count lead the stored text, so a hash still verifies after the server's
  // configured count has changed.
  EXPECT_EQ(a.rfind("pbkdf2-sha256$2000$", 0), 0u);
  EXPECT_EQ(a.find("correct horse"), std::string::npos);
  EXPECT_TRUE(PasswordHasher::verify("correct horse", a));
  EXPECT_TRUE(PasswordHasher::verify("correct horse", b));
  EXPECT_FALSE(PasswordHasher::verify("correct horsE", a));
  EXPECT_FALSE(PasswordHasher::verify("", a));
}

TEST(PasswordHasherTest, MalformedStoredTextsNeverVerify) {
  std::string good = PasswordHasher::hash("pw", 1000);
  // The texts are empty, unstructured, of another scheme, with zero iterations, cut short by two
  // characters, and with a count that is no number.
  for (std::string stored : {std::string(), std::string("pw"), std::string("md5$1$00$00"),
                             std::string("pbkdf2-sha256$0$00$00"), good.substr(0, good.size() - 2),
                             std::string("pbkdf2-sha256$x$00$00")}) {
    EXPECT_FALSE(PasswordHasher::verify("pw", stored)) << stored;
  }
  // Zero iterations give an empty text as the sign of failure. The first case above makes sure
  // that such a text lets nobody in.
  EXPECT_TRUE(PasswordHasher::hash("pw", 0).empty());
}

TEST(SessionStoreTest, TokensAreRandomAndExpireWhenIdle) {
  SessionStore store(100);
  std::set<std::string> tokens;
  for (int i = 0; i < 50; ++i) tokens.insert(store.create(7, 1000));
  // The set drops duplicates, so 50 entries prove that 50 sessions of one user got different
  // tokens.
  EXPECT_EQ(tokens.size(), 50u);
  std::string t = *tokens.begin();
  // The limit is 100 idle seconds, inclusive. Each use moves the mark, from 1000 to 1100 to 1200,
  // so 1301 is 101 seconds idle and fails.
  EXPECT_EQ(store.use(t, 1100), 7u);
  EXPECT_EQ(store.use(t, 1200), 7u) << "use keeps it alive";
  EXPECT_FALSE(store.use(t, 1301));
  EXPECT_FALSE(store.use("unknown", 1000));
  store.create(8, 5000);
  // Creating a session also clears out the expired ones, the 49 tokens never used included, so
  // only user 8 remains.
  EXPECT_EQ(store.size(), 1u) << "expired sessions are dropped";
}

TEST(TlsCertificateTest, MadeForLocalhostWithAPrivateKey) {
  std::filesystem::path dir = makeTempDir("gameserver-cert");
  std::string cert = (dir / "c.pem").string(), key = (dir / "k.pem").string();
  ASSERT_TRUE(TlsCertificate::ensure(cert, key));
  struct stat st{};
  ASSERT_EQ(::stat(key.c_str(), &st), 0);
  // Only the file's owner may read or write the private key.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  FILE* f = std::fopen(cert.c_str(), "r");
  ASSERT_TRUE(f);
  X509* x = PEM_read_X509(f, nullptr, nullptr, nullptr);
  std::fclose(f);
  ASSERT_TRUE(x);
  // OpenSSL answers 1 for a match and other values for a mismatch or an error, so the foreign name
  // below is checked as "not 1".
  EXPECT_EQ(X509_check_host(x, "localhost", 0, 0, nullptr), 1);
  EXPECT_EQ(X509_check_ip_asc(x, "127.0.0.1", 0), 1);
  EXPECT_NE(X509_check_host(x, "example.com", 0, 0, nullptr), 1);
  X509_free(x);
  std::filesystem::remove_all(dir);
}

TEST(CommandLineTest, ParsesTheFlags) {
  std::string error;
  auto o = CommandLine::parse({"--port", "3000", "--data-dir", "d", "--resources", "r", "--test-control"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->port, 3000);
  EXPECT_EQ(o->dataDir, "d");
  EXPECT_EQ(o->resourcesDir, "r");
  EXPECT_TRUE(o->testControl);
  auto defaults = CommandLine::parse({"--data-dir", "d"}, error);
  ASSERT_TRUE(defaults);
  // Port 0 stands for no port given, which leaves the choice to the server.
  EXPECT_EQ(defaults->port, 0);
  EXPECT_FALSE(defaults->testControl);
}

TEST(CommandLineTest, RefusesBadArguments) {
  // In order: no data folder, twice; a flag without its value; ports above 65535, below 0 and with
  // trailing letters; an unknown flag.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--port", "3000"},
      {"--data-dir"},
      {"--data-dir", "d", "--port", "70000"},
      {"--data-dir", "d", "--port", "-1"},
      {"--data-dir", "d", "--port", "30x"},
      {"--data-dir", "d", "--verbose"},
  };
  for (const auto& args : cases) {
    // A fresh string for each case, so a message left by an earlier case cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(CommandLine::parse(args, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace gameserver::testing
