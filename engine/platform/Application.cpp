/*
 * Answers questions about the machine and passes on two requests, opening a link and ending the
 * app. Each query looks first in one process-wide state object for an override and only without
 * one asks the build macros, uname, the locale variables or the interface list. Answers taken from
 * the system are not cached, so a later call can differ. A link is checked first, then goes to the
 * installed hook or to a child process that a background thread waits for. A quit request is a
 * flag plus an event, and it stays set until the state is reset.
 */
#include "engine/platform/Application.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

// An empty optional means that no override is set and the real source is asked. An empty opener
// likewise means the desktop's handler.
struct AppState {
  std::optional<RuntimePlatform> platform;
  std::optional<std::string> operatingSystem;
  std::optional<std::string> language;
  std::optional<NetworkReachability> reachability;
  Application::UrlOpener opener;
  bool quitRequested = false;
  Event<> quitEvent;
};

// Built on first use and shared by all the static methods. Callers get a reference, so what one
// method writes the next one reads.
AppState& state() {
  static AppState s;
  return s;
}

// The Android test comes first because an Android build would otherwise end in the last branch and
// count as Linux. MacDevelopment and IPhone are not chosen here, so platform() gives them only
// through an override.
constexpr RuntimePlatform kBuiltFor =
#if defined(__ANDROID__)
    RuntimePlatform::Android;
#elif defined(__APPLE__)
    RuntimePlatform::MacPlayer;
#elif defined(_WIN32)
    RuntimePlatform::Windows;
#else
    RuntimePlatform::Linux;
#endif

struct LanguageCode {
  const char* code;
  const char* name;
};

// ISO 639-1 codes (and a few old ones) to the names of the translation files.
constexpr LanguageCode kLanguages[] = {
    {"af", "Afrikaans"},   {"ar", "Arabic"},     {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},   {"ca", "Catalan"},    {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},       {"en", "English"},    {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},     {"fr", "French"},     {"de", "German"},        {"el", "Greek"},
    {"he", "Hebrew"},      {"iw", "Hebrew"},     {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"},  {"in", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},      {"lv", "Latvian"},    {"lt", "Lithuanian"},    {"nb", "Norwegian"},
    {"nn", "Norwegian"},   {"no", "Norwegian"},  {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},    {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
    {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"},   {"sl", "Slovenian"},
    {"es", "Spanish"},     {"sv", "Swedish"},    {"th", "Thai"},          {"tr", "Turkish"},
    {"uk", "Ukrainian"},   {"vi", "Vietnamese"}, {"hi", "Hindi"},         {"zh", "ChineseSimplified"},
    {"ga", "Irish"},
};

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char above 0x7F can have.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// An unset variable and an empty one both give an empty string, so callers need a single test. The
// null check matters because a std::string must not be built from a null pointer.
std::string envText(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// Waits for the opener in the background, so no finished child is left behind.
void reapLater(pid_t pid) {
  // The thread is detached because waitpid blocks until the child ends, which may be long after
  // openURL has returned. The pid is captured by value since this function is gone by then.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait before the child has ended, so EINTR tries again. Any other
    // error ends the loop.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

bool spawnOpener(const std::string& url) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  // The child reads from /dev/null, so it cannot take input from the terminal the game was started
  // in.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::string program = "xdg-open";
  // argv needs writable char pointers, so program and URL are held in local strings that outlive
  // the spawn call. The URL is a single argument and no shell parses it.
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so the message is made from rc and not from
  // errno.
  const int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    Log::warning(std::string("Application: cannot start xdg-open: ") + std::strerror(rc));
    return false;
  }
  // Only reached after a successful spawn, when pid names a real child. The true that follows says
  // that the opener started, not that it managed to show the link.
  reapLater(pid);
  return true;
}

}  // namespace

RuntimePlatform Application::platform() { return state().platform.value_or(kBuiltFor); }

// Follows platform(), so an override changes the name too. The switch has no default, which lets a
// compiler warn when an enumerator is added without a name; a value outside the enum falls through
// to "Unknown".
std::string Application::platformName() {
  switch (platform()) {
    case RuntimePlatform::MacDevelopment: return "MacDevelopment";
    case RuntimePlatform::Windows: return "Windows";
    case RuntimePlatform::Linux: return "Linux";
    case RuntimePlatform::MacPlayer: return "MacPlayer";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhone: return "IPhone";
  }
  return "Unknown";
}

bool Application::isMobilePlatform() {
  const RuntimePlatform p = platform();
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhone;
}

void Application::setPlatformOverride(std::optional<RuntimePlatform> platform) { state().platform = platform; }

std::string Application::operatingSystem() {
  if (state().operatingSystem) return *state().operatingSystem;
  struct utsname u{};
  if (uname(&u) != 0) return "Unknown";
  // The first field is wrapped in a std::string so that + joins text; the utsname fields are plain
  // char arrays.
  return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

void Application::setOperatingSystemOverride(std::optional<std::string> text) {
  state().operatingSystem = std::move(text);
}

std::string Application::languageFromLocale(std::string_view locale) {
  // language[_TERRITORY][.codeset][@modifier], or a tag like "zh-Hant-TW".
  locale = locale.substr(0, locale.find_first_of(".@"));
  // "de_DE.UTF-8" has already been cut to "de_DE"; here it splits into code "de" and rest "de",
  // and the table gives "German". Without a separator the whole text is the code, so "C" becomes
  // "c" and ends as "Unknown".
  const std::size_t cut = locale.find_first_of("_-");
  const std::string code = lower(locale.substr(0, cut));
  const std::string rest = cut == std::string_view::npos ? std::string() : lower(locale.substr(cut + 1));
  // Chinese is settled before the table because the code alone cannot tell the scripts apart.
  // "zh_TW" and "zh-Hant-TW" give ChineseTraditional, while "zh_Hans_HK" gives ChineseSimplified,
  // since its rest "hans_hk" neither contains "hant" nor starts with a listed territory.
  if (code == "zh") {
    const bool traditional = rest.find("hant") != std::string::npos || rest.starts_with("tw") ||
                             rest.starts_with("hk") || rest.starts_with("mo");
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
  }
  for (const auto& l : kLanguages)
    if (code == l.code) return l.name;
  return "Unknown";
}

std::string Application::systemLanguage() {
  if (state().language) return *state().language;
  // The same precedence as the C library gives the message catalogues.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string value = envText(name);
    // The first variable that is not empty decides, even when its language is unknown: LC_ALL=C
    // with LANG=de_DE gives "Unknown".
    if (!value.empty()) return languageFromLocale(value);
  }
  return "Unknown";
}

void Application::setSystemLanguageOverride(std::optional<std::string> language) {
  state().language = std::move(language);
}

NetworkReachability Application::internetReachability() {
  if (state().reachability) return *state().reachability;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  NetworkReachability result = NetworkReachability::NotReachable;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    // getifaddrs may list an interface without an address, and reading its family would then
    // dereference null.
    if (!i->ifa_addr) continue;
    const int family = i->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = i->ifa_flags;
    // One running interface that is not loopback is enough. It shows a link, not that a distant
    // host answers, and the scan does not tell a carrier network from a local one.
    if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
      result = NetworkReachability::ViaLocalAreaNetwork;
      // Leaves the loop instead of returning, so that the list is still freed below.
      break;
    }
  }
  freeifaddrs(list);
  return result;
}

void Application::setReachabilityOverride(std::optional<NetworkReachability> reachability) {
  state().reachability = reachability;
}

bool Application::isAcceptableUrl(std::string_view url) {
  // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":" and something after it.
  const std::size_t colon = url.find(':');
  // The colon may be neither absent, nor first, nor last: ":x" and "mailto:" are both refused.
  if (colon == std::string_view::npos || colon == 0 || colon + 1 >= url.size()) return false;
  // As the first character must be a letter, an accepted link cannot start with "-" and be read as
  // an option by the opener.
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  for (const char ch : url) {
    const unsigned char c = static_cast<unsigned char>(ch);
    // Refuses blanks, control characters and DEL anywhere in the link. Bytes above 0x7F pass, so
    // unescaped UTF-8 is accepted.
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

bool Application::openURL(std::string_view url) {
  // The check runs before the hook is looked up, so a test hook sees the same links the desktop
  // would.
  if (!isAcceptableUrl(url)) {
    Log::warning("Application: refused to open a link that is not a plain URL");
    return false;
  }
  const std::string text(url);
  if (state().opener) return state().opener(text);
  return spawnOpener(text);
}

void Application::setUrlOpener(UrlOpener opener) { state().opener = std::move(opener); }

void Application::quit() {
  AppState& s = state();
  if (s.quitRequested) return;
  // The flag is set before the event is raised, so a listener already sees quitRequested() as
  // true, and one that calls quit() again returns at once instead of raising the event
  // recursively.
  s.quitRequested = true;
  s.quitEvent.raise();
}

bool Application::quitRequested() { return state().quitRequested; }

Event<>& Application::onQuitRequested() { return state().quitEvent; }

void Application::reset() {
  AppState& s = state();
  s.platform.reset();
  s.operatingSystem.reset();
  s.language.reset();
  s.reachability.reset();
  // An empty function sends openURL back to the desktop's handler.
  s.opener = nullptr;
  s.quitRequested = false;
  s.quitEvent.clear();
}

}  // namespace engine
