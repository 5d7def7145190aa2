/*
 * Turns a relative name into a file under the resources folder and reads it whole. A path is first
 * checked as text, then joined to the root and looked up on disk. locate() itself refuses nothing,
 * so readText() and exists() must both make the check before calling it. The root is worked out
 * again on each lookup, so a new override applies from the next call.
 */
#include "engine/platform/ResourceFiles.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "game/BuildConfig.h"

namespace engine {
namespace {

// Built on first use, so it is ready even if another file's static initialiser calls setRoot().
std::optional<std::filesystem::path>& rootOverride() {
  static std::optional<std::filesystem::path> root;
  return root;
}

bool isRegularFile(const std::filesystem::path& p) {
  std::error_code ec;
  // The error_code form does not throw; a path that cannot be examined counts as no file.
  return std::filesystem::is_regular_file(p, ec);
}

// The file a safe relative path names, trying the text extensions when the
// path has none and names nothing as it is.
std::optional<std::filesystem::path> locate(std::string_view relativePath) {
  const std::filesystem::path full = ResourceFiles::root() / std::filesystem::path(std::string(relativePath));
  if (isRegularFile(full)) return full;
  // Anything after a dot in the last part counts as an extension: "notes.v2" is not tried as
  // "notes.v2.xml".
  if (full.has_extension()) return std::nullopt;
  for (const char* ext : {".xml", ".txt", ".json"}) {
    std::filesystem::path candidate = full;
    // Appends to the file name itself; /= would add a new path part.
    candidate += ext;
    if (isRegularFile(candidate)) return candidate;
  }
  return std::nullopt;
}

// The path as it may be shown in a log line: control characters masked.
std::string printable(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return out;
}

}  // namespace

std::filesystem::path ResourceFiles::root() {
  if (rootOverride()) return *rootOverride();
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("GAME_RESOURCES_DIR"); env && *env) return std::filesystem::path(env);
  return std::filesystem::path(buildconfig::RESOURCES_DIR);
}

void ResourceFiles::setRoot(std::optional<std::filesystem::path> folder) { rootOverride() = std::move(folder); }

bool ResourceFiles::isSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
  std::size_t start = 0;
  // The <= lets a trailing slash be seen: for "a/" the second pass starts at 2, the size, finds an
  // empty part and refuses the path.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

bool ResourceFiles::exists(std::string_view relativePath) {
  return isSafeRelativePath(relativePath) && locate(relativePath).has_value();
}

std::optional<std::string> ResourceFiles::readText(std::string_view relativePath) {
  if (!isSafeRelativePath(relativePath)) {
    Log::warning("ResourceFiles: refused path \"" + printable(relativePath) + "\" (must stay inside the resources)");
    return std::nullopt;
  }
  const auto file = locate(relativePath);
  if (!file) {
    Log::warning("ResourceFiles: no resource \"" + std::string(relativePath) + "\"");
    return std::nullopt;
  }
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    Log::warning("ResourceFiles: cannot open resource \"" + std::string(relativePath) + "\"");
    return std::nullopt;
  }
  // An empty file gives an empty string, not nullopt.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Log::warning("ResourceFiles: cannot read resource \"" + std::string(relativePath) + "\"");
    return std::nullopt;
  }
  return text;
}

}  // namespace engine
