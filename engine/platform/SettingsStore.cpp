#include "engine/platform/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {

std::optional<std::string> MemorySettingsStore::get(std::string_view key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

bool MemorySettingsStore::set(std::string_view key, std::string_view value) {
  entries_.insert_or_assign(std::string(key), std::string(value));
  return true;
}

bool MemorySettingsStore::remove(std::string_view key) {
  auto it = entries_.find(key);
  if (it != entries_.end()) entries_.erase(it);
  return true;
}

FileSettingsStore::FileSettingsStore(std::filesystem::path path) : path_(std::move(path)) { load(); }

std::optional<std::string> FileSettingsStore::get(std::string_view key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

bool FileSettingsStore::set(std::string_view key, std::string_view value) {
  entries_.insert_or_assign(std::string(key), std::string(value));
  return save();
}

bool FileSettingsStore::setMany(const Entries& entries) {
  for (const auto& [k, v] : entries) entries_.insert_or_assign(k, v);
  return save();
}

bool FileSettingsStore::remove(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return true;
  entries_.erase(it);
  return save();
}

void FileSettingsStore::load() {
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return;
  std::ifstream in(path_, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();

  bool good = in.good() || in.eof();
  if (good) {
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object()) {
      for (auto& [k, v] : parsed.items()) {
        if (!v.is_string()) {
          good = false;
          break;
        }
        entries_.insert_or_assign(k, v.get<std::string>());
      }
    } else {
      good = false;
    }
  }
  if (good) return;

  // Keep what is there for inspection rather than overwriting it on the next set.
  entries_.clear();
  auto aside = path_;
  aside += ".unreadable-" + std::to_string(UtcClock::current().nowSeconds());
  std::filesystem::rename(path_, aside, ec);
  if (ec) {
    Log::error("Settings file " + path_.filename().string() + " could not be read and not be moved aside; starting empty");
  } else {
    Log::error("Settings file " + path_.filename().string() + " could not be read; kept as " +
               aside.filename().string() + ", starting empty");
  }
}

bool FileSettingsStore::save() const {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [k, v] : entries_) doc[k] = v;
  // Invalid UTF-8 in a value is written replaced rather than failing the write.
  const std::string text = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);

  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  auto temp = path_;
  temp += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::error("Settings file could not be written: " + std::string(std::strerror(errno)));
    return false;
  }
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), path_.c_str()) != 0) ok = false;
  if (!ok) {
    Log::error("Settings file could not be written: " + std::string(std::strerror(errno)));
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  if (path_.has_parent_path()) {
    const int dir = ::open(path_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  return true;
}

}  // namespace engine
