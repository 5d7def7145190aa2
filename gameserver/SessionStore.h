// Login sessions: random 128-bit tokens, each valid until it has been idle for
// the configured time. A new login adds a session and leaves the user's older
// ones valid, so a request still carrying an earlier token is not refused.
// Kept in memory: after a restart every client logs in again.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace gameserver {

class SessionStore {
 public:
  explicit SessionStore(std::uint32_t idleSeconds) : idleSeconds_(idleSeconds) {}

  // A new token for userId (32 lowercase hex digits); empty when the OS
  // random source failed.
  std::string create(std::uint32_t userId, std::uint32_t now);
  // The user of a live token, which then counts as used now.
  std::optional<std::uint32_t> use(const std::string& token, std::uint32_t now);
  std::size_t size() const;

 private:
  struct Session {
    std::uint32_t userId = 0;
    std::uint32_t lastUsed = 0;
  };
  void dropExpired(std::uint32_t now);
  bool expired(const Session& s, std::uint32_t now) const;

  std::uint32_t idleSeconds_;
  mutable std::mutex mutex_;
  std::map<std::string, Session> sessions_;
};

}  // namespace gameserver
