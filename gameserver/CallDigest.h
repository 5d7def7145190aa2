// What identifies a stored call's content: a digest of its method, path and
// body text, kept with its call id, so that the same id arriving with other
// content (only a faulty client sends that) is told from a true repeat.
#pragma once

#include <string>
#include <string_view>

namespace gameserver {

class CallDigest {
 public:
  // 64 lowercase hex digits of SHA-256; empty when the digest failed.
  static std::string of(std::string_view method, std::string_view path, std::string_view body);
};

}  // namespace gameserver
