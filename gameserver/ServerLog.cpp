/*
 * Sends each level through one helper that adds the prefix and holds one process-wide lock while
 * engine::Log writes, so calls through here never overlap.
 */
#include "gameserver/ServerLog.h"

#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace gameserver {
namespace {

std::mutex& logMutex() {
  // Built on first use, so logging also works during static initialisation.
  static std::mutex m;
  return m;
}

void write(engine::LogLevel level, std::string_view message) {
  std::lock_guard<std::mutex> lock(logMutex());
  engine::Log::write(level, std::string("gameserver: ").append(message));
}

}  // namespace

void ServerLog::info(std::string_view message) { write(engine::LogLevel::Info, message); }
void ServerLog::warning(std::string_view message) { write(engine::LogLevel::Warning, message); }
void ServerLog::error(std::string_view message) { write(engine::LogLevel::Error, message); }

}  // namespace gameserver
