#include "gameserver/CallDigest.h"

#include <openssl/evp.h>

#include <memory>

#include "gameserver/SecureRandom.h"

namespace gameserver {

std::string CallDigest::of(std::string_view method, std::string_view path, std::string_view body) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return {};
  // Method and path never hold a line break, so these separators cannot
  // make two different calls read alike.
  const std::string_view parts[] = {method, "\n", path, "\n", body};
  for (std::string_view part : parts) {
    if (EVP_DigestUpdate(ctx.get(), part.data(), part.size()) != 1) return {};
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) return {};
  return SecureRandom::toHex(digest, length);
}

}  // namespace gameserver
