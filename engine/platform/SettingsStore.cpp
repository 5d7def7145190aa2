#include "engine/platform/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {

bool SettingsStore::isValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int length = 0;
    std::uint32_t code = 0, min = 0;
    if ((c & 0xe0) == 0xc0) {
      length = 2, code = c & 0x1fu, min = 0x80;
    } else if ((c & 0xf0) == 0xe0) {
      length = 3, code = c & 0x0fu, min = 0x800;
    } else if ((c & 0xf8) == 0xf0) {
      length = 4, code = c & 0x07u, min = 0x10000;
    } else {
      return false;
    }
    if (end - p < length) return false;
    for (int i = 1; i < length; ++i) {
      if ((p[i] & 0xc0) != 0x80) return false;
      code = (code << 6) | (p[i] & 0x3fu);
    }
    if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
    p += length;
  }
  return true;
}

bool SettingsStore::acceptable(std::string_view key, std::string_view value) {
  if (isValidUtf8(key) && isValidUtf8(value)) return true;
  // Neither key nor value is logged: they may be a player's data.
  Log::error("Settings entry refused: its key or value is not valid UTF-8");
  return false;
}

std::optional<std::string> MemorySettingsStore::get(std::string_view key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

bool MemorySettingsStore::set(std::string_view key, std::string_view value) {
  if (!acceptable(key, value)) return false;
  entries_.insert_or_assign(std::string(key), std::string(value));
  return true;
}

bool MemorySettingsStore::remove(std::string_view key) {
  auto it = entries_.find(key);
  if (it != entries_.end()) entries_.erase(it);
  return true;
}

namespace {

// Detects a line cut short or overwritten by a crash; it need not stand
// against deliberate edits, which the cipher of the values already spoils.
std::uint64_t checksum(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

constexpr std::size_t kChecksumDigits = 16;

using EntryMap = std::map<std::string, std::string, std::less<>>;

std::optional<EntryMap> entriesOf(const nlohmann::json& doc) {
  if (!doc.is_object()) return std::nullopt;
  EntryMap entries;
  for (auto& [k, v] : doc.items()) {
    if (!v.is_string()) return std::nullopt;
    entries.insert_or_assign(k, v.get<std::string>());
  }
  return entries;
}

// "<16 hexadecimal digits of the checksum> <JSON object>\n"
std::string makeRecord(const EntryMap& entries) {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [k, v] : entries) doc[k] = v;
  // The store refuses invalid UTF-8; replacing keeps a write from throwing
  // should one ever get through.
  const std::string json = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  char digits[kChecksumDigits + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(checksum(json)));
  std::string record;
  record.reserve(kChecksumDigits + json.size() + 2);
  record.append(digits, kChecksumDigits);
  record += ' ';
  record += json;
  record += '\n';
  return record;
}

std::optional<EntryMap> parseRecord(std::string_view line) {
  if (line.size() < kChecksumDigits + 3 || line[kChecksumDigits] != ' ') return std::nullopt;
  std::uint64_t expected = 0;
  const auto [ptr, ec] = std::from_chars(line.data(), line.data() + kChecksumDigits, expected, 16);
  if (ec != std::errc() || ptr != line.data() + kChecksumDigits) return std::nullopt;
  const std::string_view json = line.substr(kChecksumDigits + 1);
  if (checksum(json) != expected) return std::nullopt;
  const auto doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded()) return std::nullopt;
  return entriesOf(doc);
}

bool writeAll(int fd, std::string_view data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::filesystem::path path) : path_(std::move(path)) { load(); }

FileSettingsStore::~FileSettingsStore() {
  flush();
  {
    std::lock_guard<std::mutex> lock(syncMutex_);
    stopping_ = true;
  }
  syncWake_.notify_all();
  if (syncThread_.joinable()) syncThread_.join();
  closeFile();
}

std::uint64_t FileSettingsStore::backgroundSyncs() const {
  std::lock_guard<std::mutex> lock(syncMutex_);
  return backgroundSyncs_;
}

void FileSettingsStore::noteUnsynced() {
  {
    std::lock_guard<std::mutex> lock(syncMutex_);
    if (appended_ == synced_) firstUnsyncedAt_ = std::chrono::steady_clock::now();
    ++appended_;
    // Started with the first append: a store that is only read needs none.
    if (!syncThread_.joinable()) syncThread_ = std::thread([this] { syncLoop(); });
  }
  syncWake_.notify_all();
}

void FileSettingsStore::noteSynced() {
  std::lock_guard<std::mutex> lock(syncMutex_);
  synced_ = appended_;
}

void FileSettingsStore::syncLoop() {
  std::unique_lock<std::mutex> lock(syncMutex_);
  for (;;) {
    syncWake_.wait(lock, [this] { return stopping_ || appended_ != synced_; });
    if (stopping_) return;
    // Within a second of the first change not yet synced, and a second
    // after the last sync at the earliest.
    const auto due = std::max(firstUnsyncedAt_, lastSyncAt_ + kSyncInterval);
    if (syncWake_.wait_until(lock, due, [this] { return stopping_; })) return;
    if (appended_ == synced_) continue;  // flushed meanwhile
    const std::uint64_t appended = appended_;
    // A copy of the descriptor, so the game's thread may close or replace
    // its own while this one syncs, without waiting for the disk.
    const int fd = fd_ >= 0 ? ::dup(fd_) : -1;
    lock.unlock();
    const bool ok = fd >= 0 && ::fdatasync(fd) == 0;
    const int error = errno;
    if (fd >= 0) ::close(fd);
    lock.lock();
    lastSyncAt_ = std::chrono::steady_clock::now();
    ++backgroundSyncs_;
    if (ok) {
      synced_ = std::max(synced_, appended);
    } else if (fd_ >= 0) {
      Log::error("Settings file could not be synced: " + std::string(std::strerror(error)));
    } else {
      synced_ = std::max(synced_, appended);  // the file was rewritten, which syncs
    }
  }
}

std::optional<std::string> FileSettingsStore::get(std::string_view key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

bool FileSettingsStore::set(std::string_view key, std::string_view value) {
  if (!acceptable(key, value)) return false;
  entries_.insert_or_assign(std::string(key), std::string(value));
  return save();
}

bool FileSettingsStore::setMany(const Entries& entries) {
  if (!std::all_of(entries.begin(), entries.end(), [](const auto& e) { return acceptable(e.first, e.second); })) {
    return false;
  }
  for (const auto& [k, v] : entries) entries_.insert_or_assign(k, v);
  return save();
}

bool FileSettingsStore::remove(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return true;
  entries_.erase(it);
  return save();
}

bool FileSettingsStore::flush() {
  std::uint64_t appended = 0;
  {
    std::lock_guard<std::mutex> lock(syncMutex_);
    if (appended_ == synced_ || fd_ < 0) return true;
    appended = appended_;
  }
  // Only this thread changes fd_, so it stays valid without the lock.
  if (::fdatasync(fd_) != 0) {
    Log::error("Settings file could not be flushed: " + std::string(std::strerror(errno)));
    return false;
  }
  std::lock_guard<std::mutex> lock(syncMutex_);
  synced_ = std::max(synced_, appended);
  return true;
}

void FileSettingsStore::closeFile() {
  std::lock_guard<std::mutex> lock(syncMutex_);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void FileSettingsStore::load() {
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) {
    Log::info("Settings file " + path_.filename().string() + " not found; starting with the defaults");
    return;
  }
  std::ifstream in(path_, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();

  bool found = false;
  bool broken = false;
  if (in.good() || in.eof()) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && text[first] == '{') {
      // The earlier layout: the whole file is one JSON object. The next
      // change rewrites it in the current one.
      const auto doc = nlohmann::json::parse(text, nullptr, false);
      if (!doc.is_discarded()) {
        if (auto entries = entriesOf(doc)) {
          entries_ = std::move(*entries);
          found = true;
        }
      }
      broken = true;
    } else {
      // The last line that checks out is the state; anything after it is a
      // change that a crash cut short.
      std::size_t end = text.size();
      if (end > 0 && text[end - 1] == '\n') {
        --end;
      } else {
        broken = true;
      }
      while (!text.empty()) {
        const std::size_t newline = end == 0 ? std::string::npos : text.rfind('\n', end - 1);
        const std::size_t begin = newline == std::string::npos ? 0 : newline + 1;
        if (auto entries = parseRecord(std::string_view(text).substr(begin, end - begin))) {
          entries_ = std::move(*entries);
          found = true;
          break;
        }
        broken = true;
        if (newline == std::string::npos) break;
        end = newline;
      }
      if (found && broken) {
        Log::warning("Settings file " + path_.filename().string() +
                     " ends in an incomplete change; using the last complete one");
      }
    }
  }
  if (found) {
    fileSize_ = text.size();
    rewriteNext_ = broken;
    return;
  }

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

bool FileSettingsStore::save() {
  const std::string record = makeRecord(entries_);
  if (!rewriteNext_ && fileSize_ + record.size() <= kCompactionSize && appendRecord(record)) return true;
  return rewrite(record);
}

bool FileSettingsStore::appendRecord(const std::string& record) {
  if (fd_ < 0) {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return false;
    std::lock_guard<std::mutex> lock(syncMutex_);
    fd_ = fd;
  }
  if (!writeAll(fd_, record)) {
    // Part of the line may have reached the file: never append after it.
    rewriteNext_ = true;
    return false;
  }
  fileSize_ += record.size();
  noteUnsynced();
  return true;
}

// The durable path: a new file with the latest state only, flushed to disk
// before it is renamed over the old one, so that no crash or power cut can
// leave less than one whole state behind.
bool FileSettingsStore::rewrite(const std::string& record) {
  rewriteNext_ = true;
  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  auto temp = path_;
  temp += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::error("Settings file could not be written: " + std::string(std::strerror(errno)));
    return false;
  }
  bool ok = writeAll(fd, record);
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), path_.c_str()) != 0) ok = false;
  if (!ok) {
    Log::error("Settings file could not be written: " + std::string(std::strerror(errno)));
    ::unlink(temp.c_str());
    return false;
  }
  closeFile();
  // Make the rename itself durable.
  if (path_.has_parent_path()) {
    const int dir = ::open(path_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  fileSize_ = record.size();
  rewriteNext_ = false;
  noteSynced();
  return true;
}

}  // namespace engine
