/*
 * Recomputes the key for the claimed call time and compares it with the one received; no state is
 * kept between calls.
 */
#include "gameserver/RequestSignature.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "gameserver/SecureRandom.h"

namespace gameserver {

std::string RequestSignature::apiKey(const std::string& callTime, const std::string& salt) {
  std::string text = callTime + salt;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
  return SecureRandom::toHex(digest, length);
}

bool RequestSignature::verify(const std::string& callTime, const std::string& apiKey,
                              const std::string& salt) {
  if (callTime.empty() || callTime.size() > 20) return false;
  for (char c : callTime) {
    if (c < '0' || c > '9') return false;
  }
  std::string expected = RequestSignature::apiKey(callTime, salt);
  // A failed digest gives an empty string, which must not match an empty key. Equal sizes also
  // keep the comparison below within both buffers.
  if (expected.empty() || apiKey.size() != expected.size()) return false;
  return CRYPTO_memcmp(expected.data(), apiKey.data(), expected.size()) == 0;
}

}  // namespace gameserver
