// What the game asks of the device it runs on: which platform, the
// operating-system text, the device language, whether the network is
// reachable, opening a web or mail link, and asking the app to quit. Each
// answer can be overridden so that tests (and the shell's own tests of, say,
// the mobile rows of a table) need no particular machine.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

// Code 0 is the macOS development host, as the game's tables number it.
enum class RuntimePlatform { MacDevelopment = 0, Windows, Linux, MacPlayer, Android, IPhone };

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

class Application {
 public:
  static RuntimePlatform platform();
  // "Linux", "Android", ... (the platform's own name).
  static std::string platformName();
  static bool isMobilePlatform();
  static void setPlatformOverride(std::optional<RuntimePlatform> platform);

  // From uname: system name, release and machine, e.g. "Linux 6.1.0-18-amd64 x86_64".
  static std::string operatingSystem();
  static void setOperatingSystemOverride(std::optional<std::string> text);

  // The device language named as the translation resources are ("English",
  // "German", "ChineseSimplified", ...), from LC_ALL, LC_MESSAGES, then LANG;
  // "Unknown" when none names a language this list knows.
  static std::string systemLanguage();
  static void setSystemLanguageOverride(std::optional<std::string> language);
  // The language name for a locale text such as "de_DE.UTF-8" or "pt-BR".
  static std::string languageFromLocale(std::string_view locale);

  // Any network interface besides loopback that is up with an address.
  static NetworkReachability internetReachability();
  static void setReachabilityOverride(std::optional<NetworkReachability> reachability);

  // Opens the link in the desktop's handler, started directly (never through
  // a shell) as `xdg-open <url>`. Refuses, with a log line, anything that is
  // not a URL with a scheme (such as "https:" or "mailto:") or that holds
  // blanks or control characters. True when the opener was started.
  static bool openURL(std::string_view url);
  // Tests: links go to the hook instead of the desktop (empty: the desktop).
  // Refused links never reach it. The hook's result is openURL's.
  using UrlOpener = std::function<bool(const std::string& url)>;
  static void setUrlOpener(UrlOpener opener);
  static bool isAcceptableUrl(std::string_view url);

  // The game asks to end; the back end sees it and closes at the end of the frame.
  static void quit();
  static bool quitRequested();
  static Event<>& onQuitRequested();

  // Tests: drop every override, hook and quit request.
  static void reset();
};

}  // namespace engine
