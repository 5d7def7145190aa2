// The persistent key-value store of strings that the game keeps its player
// settings in. The file version writes a complete image of every entry on
// each change, as one record that a crash leaves either whole or detectably
// broken, so the file always yields a consistent set of entries, never a mix
// of old and new; the memory version is for tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The stored value, or nothing when the key is absent.
  virtual std::optional<std::string> get(std::string_view key) const = 0;
  // Stores the value; false when it could not be made persistent (the value
  // is still kept in memory for this run).
  virtual bool set(std::string_view key, std::string_view value) = 0;
  // Removes the key; false when it could not be made persistent.
  virtual bool remove(std::string_view key) = 0;
  virtual bool has(std::string_view key) const { return get(key).has_value(); }
  // Stores several entries as one change: the file store writes them in one
  // atomic write, so entries that belong together (a value and its exponent)
  // can never be found half updated.
  using Entries = std::vector<std::pair<std::string, std::string>>;
  virtual bool setMany(const Entries& entries) {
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

  // Past this size the next change rewrites the file with the latest state only.
  static constexpr std::uint64_t kCompactionSize = 1u << 20;

 private:
  void load();
  // Appends the current state, or rewrites the file when it is due.
  bool save();
  bool appendRecord(const std::string& record);
  bool rewrite(const std::string& record);
  void closeFile();

  std::filesystem::path path_;
  std::map<std::string, std::string, std::less<>> entries_;
  int fd_ = -1;
  std::uint64_t fileSize_ = 0;
  // The file is missing, of the earlier layout, or ends in a broken line:
  // the next change must rewrite it rather than append.
  bool rewriteNext_ = true;
  bool unflushed_ = false;
};

}  // namespace engine
