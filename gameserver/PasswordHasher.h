// Stores passwords as salted PBKDF2-HMAC-SHA256 digests, so the database never
// holds a password in the clear. The stored text names its own iteration
// count: "pbkdf2-sha256$<iterations>$<salt hex>$<digest hex>".
#pragma once

#include <cstdint>
#include <string>

namespace gameserver {

class PasswordHasher {
 public:
  // Empty when the random source or the digest failed.
  static std::string hash(const std::string& password, std::uint32_t iterations);
  // False for a wrong password and for a stored text of any other form.
  static bool verify(const std::string& password, const std::string& stored);
};

}  // namespace gameserver
