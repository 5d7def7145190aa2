/*
 * Wraps nettle's digest, key derivation, DES-CBC and Base64 calls in functions that take views and
 * return owned strings or byte vectors. No state is kept between calls: each sets up its own
 * context on the stack. The DES pair shares one key setup and adds or strips the padding itself,
 * because nettle's CBC functions work on whole blocks only. Decryption and Base64 decoding report
 * bad input as an empty optional, which stays distinct from a valid empty result.
 */
#include "engine/platform/Crypto.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/md5.h>
#include <nettle/pbkdf2.h>

namespace engine {

std::string Crypto::md5Hex(std::string_view data) {
  md5_ctx ctx;
  md5_init(&ctx);
  md5_update(&ctx, data.size(), reinterpret_cast<const std::uint8_t*>(data.data()));
  std::uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&ctx, sizeof digest, digest);
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * MD5_DIGEST_SIZE);
  for (std::uint8_t b : digest) {
    // High half first, so the byte 0x3f is written as "3f".
    out += hex[b >> 4];
    out += hex[b & 0x0f];
  }
  return out;
}

Crypto::Bytes Crypto::pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt,
                                     unsigned iterations, std::size_t length) {
  // The buffer is sized first because nettle fills exactly as many bytes as it is told to, here
  // out.size().
  Bytes out(length);
  if (length == 0 || iterations == 0) return out;
  pbkdf2_hmac_sha1(password.size(), reinterpret_cast<const std::uint8_t*>(password.data()), iterations,
                   salt.size(), salt.data(), out.size(), out.data());
  return out;
}

namespace {

// DES keys carry parity bits that nettle insists on; the cipher ignores them,
// so fixing them first accepts every 8-byte key as other DES implementations do.
bool setKey(des_ctx* ctx, std::span<const std::uint8_t> key) {
  // Reads exactly DES_KEY_SIZE bytes, so callers must check the key's length first. The copy is
  // needed because the parity fix writes to the key and the caller's span is read-only.
  std::uint8_t k[DES_KEY_SIZE];
  for (std::size_t i = 0; i < DES_KEY_SIZE; ++i) k[i] = key[i];
  des_fix_parity(DES_KEY_SIZE, k, k);
  // A weak key still enciphers correctly; nettle only reports it.
  des_set_key(ctx, k);
  return true;
}

}  // namespace

Crypto::Bytes Crypto::desCbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                    std::span<const std::uint8_t> plain) {
  // The only case with an empty result: padding makes every successful one at least a block long.
  if (key.size() != DES_KEY_SIZE || iv.size() != DES_BLOCK_SIZE) return {};
  des_ctx ctx;
  setKey(&ctx, key);
  // The padding is 1 to 8 bytes long, each holding that count. Five bytes of text get three bytes
  // of 3; eight bytes get a whole extra block of 8s, so that decryption can always read a count
  // from the last byte.
  const std::size_t pad = DES_BLOCK_SIZE - plain.size() % DES_BLOCK_SIZE;
  Bytes data(plain.begin(), plain.end());
  data.insert(data.end(), pad, static_cast<std::uint8_t>(pad));
  std::uint8_t vector[DES_BLOCK_SIZE];
  // cbc_encrypt overwrites the vector as it goes, so it works on a copy of the caller's.
  for (std::size_t i = 0; i < DES_BLOCK_SIZE; ++i) vector[i] = iv[i];
  Bytes out(data.size());
  cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE, vector, data.size(),
              out.data(), data.data());
  return out;
}

std::optional<Crypto::Bytes> Crypto::desCbcDecrypt(std::span<const std::uint8_t> key,
                                                   std::span<const std::uint8_t> iv,
                                                   std::span<const std::uint8_t> cipher) {
  if (key.size() != DES_KEY_SIZE || iv.size() != DES_BLOCK_SIZE) return std::nullopt;
  // Refusing empty input here also guarantees that out.back() below has a byte to read.
  if (cipher.empty() || cipher.size() % DES_BLOCK_SIZE != 0) return std::nullopt;
  des_ctx ctx;
  setKey(&ctx, key);
  std::uint8_t vector[DES_BLOCK_SIZE];
  for (std::size_t i = 0; i < DES_BLOCK_SIZE; ++i) vector[i] = iv[i];
  Bytes out(cipher.size());
  cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE, vector, cipher.size(),
              out.data(), cipher.data());
  const std::uint8_t pad = out.back();
  // The output holds at least one block, so a count of at most 8 keeps the subtraction below from
  // wrapping around.
  if (pad == 0 || pad > DES_BLOCK_SIZE) return std::nullopt;
  for (std::size_t i = out.size() - pad; i < out.size(); ++i) {
    if (out[i] != pad) return std::nullopt;
  }
  // A text that was all padding leaves an empty vector, which still counts as success.
  out.resize(out.size() - pad);
  return out;
}

std::string Crypto::base64Encode(std::span<const std::uint8_t> data) {
  // Every group of up to three bytes becomes four characters, so 4 bytes need 8.
  std::string out(BASE64_ENCODE_RAW_LENGTH(data.size()), '\0');
  if (!data.empty()) base64_encode_raw(out.data(), data.size(), data.data());
  return out;
}

std::optional<Crypto::Bytes> Crypto::base64Decode(std::string_view text) {
  // Standard alphabet with padding only: the length must be whole quads.
  if (text.size() % 4 != 0) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    // "=" may stand only in the last two places, and in the last but one only when another
    // follows: "QQ==" passes, "QQ=A" and "Q===" do not. The loop is stricter than nettle, which
    // skips white space.
    const bool padding = c == '=' && i + 2 >= text.size() && (i + 1 == text.size() || text[i + 1] == '=');
    if (!alpha && !padding) return std::nullopt;
  }
  base64_decode_ctx ctx;
  base64_decode_init(&ctx);
  // The macro gives an upper bound. The extra byte keeps the buffer non-empty for empty text; the
  // resize below cuts it to the decoded length.
  Bytes out(BASE64_DECODE_LENGTH(text.size()) + 1);
  std::size_t length = out.size();
  if (!base64_decode_update(&ctx, &length, out.data(), text.size(), text.data())) return std::nullopt;
  if (!base64_decode_final(&ctx)) return std::nullopt;
  out.resize(length);
  return out;
}

}  // namespace engine
