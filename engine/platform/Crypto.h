// The cryptographic primitives the game needs: MD5 for the request
// signature, PBKDF2-HMAC-SHA1 and DES-CBC for the settings cipher, Base64 for
// carrying cipher bytes in text. Thin wrappers over nettle, so that no game
// header names a nettle type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Crypto {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // MD5 digest as 32 lowercase hexadecimal digits.
  static std::string md5Hex(std::string_view data);

  // PBKDF2 with HMAC-SHA1; `length` bytes of derived key.
  static Bytes pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt,
                              unsigned iterations, std::size_t length);

  // DES in CBC mode with PKCS7 padding. Key and vector are 8 bytes each; a
  // key or vector of another length gives an empty result (encrypt) or
  // nothing (decrypt).
  static Bytes desCbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                             std::span<const std::uint8_t> plain);
  // Nothing when the cipher text is not a whole number of blocks or its
  // padding is not valid PKCS7.
  static std::optional<Bytes> desCbcDecrypt(std::span<const std::uint8_t> key,
                                            std::span<const std::uint8_t> iv,
                                            std::span<const std::uint8_t> cipher);

  // Standard Base64 with padding.
  static std::string base64Encode(std::span<const std::uint8_t> data);
  // Nothing on any character outside the alphabet, a wrong length or bad padding.
  static std::optional<Bytes> base64Decode(std::string_view text);

  static std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
  }
};

}  // namespace engine
