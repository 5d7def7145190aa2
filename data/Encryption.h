// The fixed symmetric cipher over everything the game keeps in the settings
// store and over the stored server calls: DES-CBC with PKCS7 padding, its key
// derived once per process with PBKDF2-HMAC-SHA1 from the build's password
// and salt, the cipher bytes carried as Base64. The same text always gives
// the same cipher text, which is what lets an enciphered key name find its
// entry again. It keeps casual readers and editors out; it is not meant to
// stand against a determined attacker holding the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class Encryption {
 public:
  struct Key {
    std::vector<std::uint8_t> key;  // 8 bytes
    std::vector<std::uint8_t> iv;   // 8 bytes
  };

  static std::string Encrypt(std::string_view plainText);
  // The empty text when the input does not decipher.
  static std::string Decrypt(std::string_view cipherText);
  // Nothing when the input is not Base64, not whole blocks, badly padded or not UTF-8.
  static std::optional<std::string> tryDecrypt(std::string_view cipherText);

  // The key and vector for a password and salt: key = first 8 bytes of
  // PBKDF2-HMAC-SHA1(password, salt, 1000), vector = first 8 bytes of salt.
  static Key deriveKey(std::string_view password, std::string_view salt);
  static std::string encryptWith(const Key& key, std::string_view plainText);
  static std::optional<std::string> decryptWith(const Key& key, std::string_view cipherText);
};

}  // namespace game
