/*
 * Maps random tokens to users under one mutex, judging age by the time callers pass in. Idle
 * sessions go when their token is presented or at the next create, so size may still count some.
 */
#include "gameserver/SessionStore.h"

#include "gameserver/SecureRandom.h"

namespace gameserver {

bool SessionStore::expired(const Session& s, std::uint32_t now) const {
  // The first test stops the unsigned difference wrapping when the clock steps back. With a limit
  // of 60 and last use at 100, 160 is still live and 161 is not.
  return now > s.lastUsed && now - s.lastUsed > idleSeconds_;
}

void SessionStore::dropExpired(std::uint32_t now) {
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    it = expired(it->second, now) ? sessions_.erase(it) : std::next(it);
  }
}

std::string SessionStore::create(std::uint32_t userId, std::uint32_t now) {
  std::string token = SecureRandom::hex(16);
  if (token.empty()) return {};
  std::lock_guard<std::mutex> lock(mutex_);
  dropExpired(now);
  sessions_[token] = Session{userId, now};
  return token;
}

std::optional<std::uint32_t> SessionStore::use(const std::string& token, std::uint32_t now) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = sessions_.find(token);
  if (it == sessions_.end()) return std::nullopt;
  if (expired(it->second, now)) {
    sessions_.erase(it);
    return std::nullopt;
  }
  if (now > it->second.lastUsed) it->second.lastUsed = now;
  return it->second.userId;
}

std::size_t SessionStore::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return sessions_.size();
}

}  // namespace gameserver
