// The persistent key-value store of strings that the game keeps its player
// settings in. The file version writes the whole file atomically on every
// change (temporary file, flush to disk, rename), so a crash leaves either
// the old or the new set of entries, never a mix; the memory version is for
// tests.
#pragma once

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

class FileSettingsStore final : public SettingsStore {
 public:
  // Loads the file when it exists. A file that cannot be read as a settings
  // file is moved aside (kept under a name with a time stamp), logged, and
  // the store starts empty.
  explicit FileSettingsStore(std::filesystem::path path);

  std::optional<std::string> get(std::string_view key) const override;
  bool set(std::string_view key, std::string_view value) override;
  bool remove(std::string_view key) override;
  bool setMany(const Entries& entries) override;

  const std::filesystem::path& path() const { return path_; }

 private:
  void load();
  bool save() const;

  std::filesystem::path path_;
  std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace engine
