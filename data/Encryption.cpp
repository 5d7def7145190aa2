/*
 * Encrypts text with DES in CBC mode and carries the result as base64; decryption reverses the
 * steps and yields nothing when one of them fails. The functions taking a key work with any pair
 * from deriveKey, while the others share the one derived from the build's password and salt.
 */
#include "data/Encryption.h"

#include "engine/platform/Crypto.h"
#include "game/BuildConfig.h"

namespace game {

namespace {

// Part of the key derivation: another count gives another key, and text encrypted before could no
// longer be read.
constexpr unsigned kIterations = 1000;

const Encryption::Key& buildKey() {
  // Derived once per process: PBKDF2 with 1000 rounds is too slow to repeat
  // for every settings read.
  static const Encryption::Key key = Encryption::deriveKey(buildconfig::CIPHER_PASSWORD, buildconfig::CIPHER_SALT);
  return key;
}

bool isUtf8(const std::vector<std::uint8_t>& bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::uint8_t b = bytes[i];
    std::size_t extra;
    std::uint32_t cp;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      cp = b & 0x07;
    } else {
      return false;
    }
    if (i + extra >= bytes.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (bytes[i + k] & 0x3F);
    }
    // Smallest code point for each number of continuation bytes, to reject overlong forms: C1 81
    // decodes to 0x41, below 0x80, and fails, while C3 A9 gives 0xE9 and passes.
    static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

Encryption::Key Encryption::deriveKey(std::string_view password, std::string_view salt) {
  Key k;
  const auto saltBytes = engine::Crypto::bytesOf(salt);
  k.key = engine::Crypto::pbkdf2HmacSha1(password, saltBytes, kIterations, 8);
  // The IV is the first eight bytes of the salt; a shorter salt is filled up with zeros, so three
  // bytes get five zeros.
  k.iv.assign(saltBytes.begin(), saltBytes.begin() + std::min<std::size_t>(8, saltBytes.size()));
  k.iv.resize(8, 0);
  return k;
}

std::string Encryption::encryptWith(const Key& key, std::string_view plainText) {
  return engine::Crypto::base64Encode(engine::Crypto::desCbcEncrypt(key.key, key.iv, engine::Crypto::bytesOf(plainText)));
}

std::optional<std::string> Encryption::decryptWith(const Key& key, std::string_view cipherText) {
  auto bytes = engine::Crypto::base64Decode(cipherText);
  if (!bytes) return std::nullopt;
  auto plain = engine::Crypto::desCbcDecrypt(key.key, key.iv, *bytes);
  // Bytes that decrypt but are not valid UTF-8 count as a failure too, since a wrong key can yield
  // garbage without an error.
  if (!plain || !isUtf8(*plain)) return std::nullopt;
  return std::string(plain->begin(), plain->end());
}

std::string Encryption::Encrypt(std::string_view plainText) { return encryptWith(buildKey(), plainText); }

// A failure gives the empty string, which looks the same as an empty plain text; tryDecrypt keeps
// the two apart.
std::string Encryption::Decrypt(std::string_view cipherText) { return tryDecrypt(cipherText).value_or(std::string()); }

std::optional<std::string> Encryption::tryDecrypt(std::string_view cipherText) { return decryptWith(buildKey(), cipherText); }

}  // namespace game
