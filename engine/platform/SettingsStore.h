// The persistent key-value store of strings that the game keeps its player
// settings in. The file version writes a complete image of every entry on
// each change, as one record that a crash leaves either whole or detectably
// broken, so the file always yields a consistent set of entries, never a mix
// of old and new; the memory version is for tests. Both refuse keys and
// values that are not valid UTF-8, which the file could not hold as given.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The stored value, or nothing when the key is absent.
  virtual std::optional<std::string> get(std::string_view key) const = 0;
  // Stores the value; false when it could not be made persistent (the value
  // is still kept in memory for this run), and false with nothing stored when
  // the key or the value is not valid UTF-8.
  virtual bool set(std::string_view key, std::string_view value) = 0;
  // Removes the key; false when it could not be made persistent.
  virtual bool remove(std::string_view key) = 0;
  virtual bool has(std::string_view key) const { return get(key).has_value(); }
  // Stores several entries as one change: the file store writes them in one
  // atomic write, so entries that belong together (a value and its exponent)
  // can never be found half updated.
  using Entries = std::vector<std::pair<std::string, std::string>>;
  virtual bool setMany(const Entries& entries) {
    for (const auto& [k, v] : entries) {
      if (!acceptable(k, v)) return false;  // none of them: they belong together
    }
    bool ok = true;
    for (const auto& [k, v] : entries) ok = set(k, v) && ok;
    return ok;
  }

  // Makes every change so far durable on disk (it survives a power cut, not
  // only a crash of the game). Meant for pause and quit; false on failure.
  virtual bool flush() { return true; }

  std::string getString(std::string_view key, std::string_view fallback) const {
    auto v = get(key);
    return v ? *v : std::string(fallback);
  }

  // Well-formed UTF-8: no stray continuation bytes, overlong forms,
  // surrogates or code points above U+10FFFF.
  static bool isValidUtf8(std::string_view text);

 protected:
  // True when key and value may be stored; logs the refusal otherwise.
  static bool acceptable(std::string_view key, std::string_view value);
};

class MemorySettingsStore final : public SettingsStore {
 public:
  std::optional<std::string> get(std::string_view key) const override;
  bool set(std::string_view key, std::string_view value) override;
  bool remove(std::string_view key) override;

  // Everything stored, for tests that look at the raw entries.
  const std::map<std::string, std::string, std::less<>>& entries() const { return entries_; }

 private:
  std::map<std::string, std::string, std::less<>> entries_;
};

// The file holds one line per change, each a checksum and a JSON object of
// every entry; the last line that checks out is the store's state. Appending
// a line costs far less than replacing the file, which matters because the
// game stores its money on every change of it. A line cut short by a crash
// or a power cut fails its checksum and the one before it counts, so a value
// is never found with the exponent of another. Once the file has grown, the
// latest state is written to a new file, flushed to disk and renamed over the
// old one. Files of the earlier layout, one JSON object, are read as well.
//
// An appended change reaches the page cache at once, so a crash of the game
// loses nothing; a background thread then syncs it to the disk within a
// second, at most once a second, so a power cut loses at most the last
// second. flush() (pause and quit) syncs at once.
class FileSettingsStore final : public SettingsStore {
 public:
  // Loads the file when it exists. A file that cannot be read as a settings
  // file is moved aside (kept under a name with a time stamp), logged, and
  // the store starts empty.
  explicit FileSettingsStore(std::filesystem::path path);
  ~FileSettingsStore() override;
  FileSettingsStore(const FileSettingsStore&) = delete;
  FileSettingsStore& operator=(const FileSettingsStore&) = delete;

  std::optional<std::string> get(std::string_view key) const override;
  bool set(std::string_view key, std::string_view value) override;
  bool remove(std::string_view key) override;
  bool setMany(const Entries& entries) override;
  bool flush() override;

  const std::filesystem::path& path() const { return path_; }
  // Syncs of appended changes made so far by the background thread (for tests).
  std::uint64_t backgroundSyncs() const;

  // The shortest time between two background syncs, and so the longest a
  // change waits for one.
  static constexpr std::chrono::milliseconds kSyncInterval{1000};

  // Past this size the next change rewrites the file with the latest state only.
  static constexpr std::uint64_t kCompactionSize = 1u << 20;

 private:
  void load();
  // Appends the current state, or rewrites the file when it is due.
  bool save();
  bool appendRecord(const std::string& record);
  bool rewrite(const std::string& record);
  void closeFile();
  // An append that is not on the disk yet; wakes the syncing thread.
  void noteUnsynced();
  // Everything appended so far is on the disk.
  void noteSynced();
  void syncLoop();

  std::filesystem::path path_;
  std::map<std::string, std::string, std::less<>> entries_;
  int fd_ = -1;  // changed by the game's thread under syncMutex_ only
  std::uint64_t fileSize_ = 0;
  // The file is missing, of the earlier layout, or ends in a broken line:
  // the next change must rewrite it rather than append.
  bool rewriteNext_ = true;

  mutable std::mutex syncMutex_;
  std::condition_variable syncWake_;
  std::thread syncThread_;
  bool stopping_ = false;
  std::uint64_t appended_ = 0;  // appends so far
  std::uint64_t synced_ = 0;    // appends known to be on the disk
  std::chrono::steady_clock::time_point firstUnsyncedAt_{};
  std::chrono::steady_clock::time_point lastSyncAt_{};
  std::uint64_t backgroundSyncs_ = 0;
};

}  // namespace engine
