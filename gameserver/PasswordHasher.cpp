/*
 * Derives a digest from a password and a random salt, and checks a password by deriving it again.
 * hash() draws a new salt on every call, so the same password gives a different text each time.
 * verify() takes the salt and iteration count from the stored text, so texts made with another
 * count still match. Both apply the same iteration limits, so hash() writes no count that verify()
 * would refuse.
 */
#include "gameserver/PasswordHasher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <charconv>
#include <vector>

#include "gameserver/SecureRandom.h"

namespace gameserver {
namespace {

constexpr const char* kScheme = "pbkdf2-sha256";
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kDigestBytes = 32;
// Bounds the work one stored text can demand, and keeps the cast to int in derive() in range.
constexpr std::uint32_t kMaxIterations = 10000000;

bool derive(const std::string& password, const std::vector<unsigned char>& salt,
            std::uint32_t iterations, unsigned char* out) {
  return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                           static_cast<int>(salt.size()), static_cast<int>(iterations),
                           EVP_sha256(), static_cast<int>(kDigestBytes), out) == 1;
}

bool fromHex(const std::string& text, std::vector<unsigned char>& out) {
  if (text.empty() || text.size() % 2 != 0) return false;
  out.clear();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
    // Both digits must be consumed: "4g" stops after the 4 and is refused.
    if (ec != std::errc() || end != text.data() + i + 2) return false;
    out.push_back(static_cast<unsigned char>(value));
  }
  return true;
}

}  // namespace

std::string PasswordHasher::hash(const std::string& password, std::uint32_t iterations) {
  if (iterations == 0 || iterations > kMaxIterations) return {};
  std::vector<unsigned char> salt(kSaltBytes);
  if (!SecureRandom::bytes(salt.data(), salt.size())) return {};
  unsigned char digest[kDigestBytes];
  if (!derive(password, salt, iterations, digest)) return {};
  return std::string(kScheme) + "$" + std::to_string(iterations) + "$" +
         SecureRandom::toHex(salt.data(), salt.size()) + "$" +
         SecureRandom::toHex(digest, kDigestBytes);
}

bool PasswordHasher::verify(const std::string& password, const std::string& stored) {
  std::size_t a = stored.find('$');
  if (a == std::string::npos || stored.compare(0, a, kScheme) != 0) return false;
  std::size_t b = stored.find('$', a + 1);
  if (b == std::string::npos) return false;
  std::size_t c = stored.find('$', b + 1);
  if (c == std::string::npos) return false;
  std::uint32_t iterations = 0;
  auto [end, ec] = std::from_chars(stored.data() + a + 1, stored.data() + b, iterations);
  if (ec != std::errc() || end != stored.data() + b || iterations == 0 ||
      iterations > kMaxIterations) {
    return false;
  }
  std::vector<unsigned char> salt, expected;
  if (!fromHex(stored.substr(b + 1, c - b - 1), salt)) return false;
  // The size check also guarantees that the comparison below has kDigestBytes bytes to read.
  if (!fromHex(stored.substr(c + 1), expected) || expected.size() != kDigestBytes) return false;
  unsigned char digest[kDigestBytes];
  if (!derive(password, salt, iterations, digest)) return false;
  // CRYPTO_memcmp takes the same time wherever the first difference lies, so timing does not show
  // how much matched.
  return CRYPTO_memcmp(digest, expected.data(), kDigestBytes) == 0;
}

}  // namespace gameserver
