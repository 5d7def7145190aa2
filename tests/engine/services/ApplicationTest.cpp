/*
 * Checks the static Application services: language lookup, platform identity, reachability, links
 * and quitting. Their state belongs to the process and not to an object, so the fixture resets it
 * before and after a test, and ScopedEnv puts changed environment variables back. The link tests
 * either install a hook that collects the URLs or put a folder on PATH and let the default opener
 * look there for xdg-open. Where a log message matters, the capture is created before the call
 * that writes it.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the lifetime of the guard.
class ScopedEnv {
 public:
  // The old value is copied into a string before the change, since the pointer from getenv may not
  // survive setenv or unsetenv. Passing nullopt removes the variable, which is not the same as
  // setting it to an empty text.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  // Guards on the same variable have to end in reverse order of creation, which nested blocks
  // ensure; otherwise an older value would overwrite the right one.
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Just the pointer is kept, so the name must outlive the guard. String literals do.
  const char* name_;
  // Stays empty when the variable was not set, which tells the destructor to remove it again.
  std::optional<std::string> old_;
};

class ApplicationTest : public ::testing::Test {
 protected:
  // Resetting here too keeps a test independent of state left by code that ran outside this
  // fixture.
  void SetUp() override { Application::reset(); }
  void TearDown() override { Application::reset(); }
};

TEST_F(ApplicationTest, LanguageNamesFromLocales) {
  struct Case {
    const char* locale;
    const char* language;
  };
  // The region or script decides only for Chinese: CN gives the simplified form, TW and Hant the
  // traditional one. Both separators, suffixes such as .UTF-8 and @euro, and swapped letter case
  // (DE_de) must not disturb the lookup.
  const Case cases[] = {
      {"en_US.UTF-8", "English"},      {"de_DE.UTF-8", "German"},  {"fr_FR@euro", "French"},
      {"es", "Spanish"},               {"pt-BR", "Portuguese"},    {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh_TW.UTF-8", "ChineseTraditional"}, {"zh-Hant-HK", "ChineseTraditional"},
      {"nb_NO.UTF-8", "Norwegian"},    {"C", "Unknown"},           {"POSIX", "Unknown"},
      {"C.UTF-8", "Unknown"},          {"", "Unknown"},            {"xx_YY", "Unknown"},
      {"DE_de", "German"},
  };
  for (const auto& c : cases) EXPECT_EQ(Application::languageFromLocale(c.locale), c.language) << c.locale;
}

TEST_F(ApplicationTest, DeviceLanguageFollowsTheLocaleVariablesInOrder) {
  // LC_ALL outranks the other two variables, so one set on the host would hide them unless it is
  // removed first.
  ScopedEnv all("LC_ALL", std::nullopt);
  ScopedEnv messages("LC_MESSAGES", "fr_FR.UTF-8");
  ScopedEnv lang("LANG", "de_DE.UTF-8");
  EXPECT_EQ(Application::systemLanguage(), "French");
  {
    // When this block ends, the guard removes LC_ALL again, so the next block starts from the
    // outer setup.
    ScopedEnv allSet("LC_ALL", "it_IT.UTF-8");
    EXPECT_EQ(Application::systemLanguage(), "Italian");
  }
  {
    // With LC_ALL and LC_MESSAGES both gone, LANG is the one left: de_DE gives German.
    ScopedEnv noMessages("LC_MESSAGES", std::nullopt);
    EXPECT_EQ(Application::systemLanguage(), "German");
  }
  // LC_MESSAGES is back at fr_FR here, so Spanish shows that the override beats the environment.
  Application::setSystemLanguageOverride("Spanish");
  EXPECT_EQ(Application::systemLanguage(), "Spanish");
}

TEST_F(ApplicationTest, PlatformAndOperatingSystem) {
  EXPECT_EQ(Application::platform(), RuntimePlatform::Linux);
  EXPECT_FALSE(Application::isMobilePlatform());
  EXPECT_TRUE(Application::operatingSystem().starts_with("Linux "));

  Application::setPlatformOverride(RuntimePlatform::Android);
  Application::setOperatingSystemOverride("Android OS 13 / API-33 (TQ3A)");
  EXPECT_TRUE(Application::isMobilePlatform());
  EXPECT_EQ(Application::platformName(), "Android");
  EXPECT_EQ(Application::operatingSystem(), "Android OS 13 / API-33 (TQ3A)");
  // Pins the number behind the enumerator, so inserting another one before it fails here.
  EXPECT_EQ(static_cast<int>(RuntimePlatform::MacDevelopment), 0);
}

TEST_F(ApplicationTest, ReachabilityCanBeOverridden) {
  Application::setReachabilityOverride(NetworkReachability::NotReachable);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
  Application::setReachabilityOverride(NetworkReachability::ViaLocalAreaNetwork);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ViaLocalAreaNetwork);
}

TEST_F(ApplicationTest, LinksGoToTheOpenerHook) {
  std::vector<std::string> opened;
  // The hook refers to a local vector. It must not be called after the test body ends; TearDown
  // resets Application before another test runs.
  Application::setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  const char* good[] = {
      "https://www.example.com/privacypolicy.html",
      "mailto:feedback@example.com?subject=Feedback&body=",
      "market://details?id=com.example.game",
  };
  for (const char* url : good) EXPECT_TRUE(Application::openURL(url)) << url;
  // Comparing the whole list shows that each link arrives once, unchanged and in order.
  EXPECT_EQ(opened, (std::vector<std::string>(std::begin(good), std::end(good))));
}

TEST_F(ApplicationTest, LinksThatAreNotPlainUrlsAreRefused) {
  std::vector<std::string> opened;
  Application::setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // These are std::string so that one can hold a NUL. Its length of 21 is 20 characters of URL
  // plus the NUL; without the length, construction would stop at the NUL and leave an ordinary
  // link.
  const std::string bad[] = {
      "",
      "--help",                               // would be read as an option
      "/etc/passwd",                          // a local path, no scheme
      "www.example.com",                      // no scheme
      "https://example.com/a b",              // blank
      "https://example.com/\nsecond",         // control character
      std::string("https://example.com/\0x", 21),
      "1http://example.com",                  // a scheme starts with a letter
      "ht tp://example.com",
      "https:",                               // nothing after the scheme
  };
  LogCapture capture;
  for (const auto& url : bad) EXPECT_FALSE(Application::openURL(url)) << url;
  // The hook would have returned true, so this separates a refusal before the opener from a
  // failure inside it.
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(capture.contains("refused"));
}

TEST_F(ApplicationTest, OpenerStartsWithoutAShell) {
  // A stand-in opener on PATH records its arguments. The link carries shell
  // syntax that would create files if anything had run it through a shell.
  const fs::path dir = fs::temp_directory_path() / ("open-url-test-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path record = dir / "record.txt";
  const fs::path marker = dir / "marker";
  {
    // The block closes the stream, so the script is fully written before it is made executable and
    // started.
    std::ofstream script(dir / "xdg-open");
    // The script writes to a .tmp file and then renames it. The record therefore appears in one
    // step, and the wait loop below cannot read half of it.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << record.string() << ".tmp\"\nmv \""
           << record.string() << ".tmp\" \"" << record.string() << "\"\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  // The test folder comes first so that its xdg-open is found before an installed one. The rest of
  // PATH stays because the script itself needs mv.
  ScopedEnv path("PATH", dir.string() + ":" + (oldPath ? oldPath : "/usr/bin:/bin"));

  const std::string m = marker.string();
  // ${IFS} stands where a shell command needs a blank, because openURL refuses URLs with blanks.
  const std::string url = "https://example.com/?a=1;echo>" + m + "&b=$(touch${IFS}" + m + ")&c=`touch${IFS}" + m +
                          "`|tee${IFS}" + m;
  ASSERT_TRUE(Application::openURL(url));

  // The script runs in its own process and may finish after openURL has returned, so the record is
  // polled for up to 20 seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fs::exists(record) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::exists(record));
  std::ifstream in(record);
  std::stringstream text;
  text << in.rdbuf();
  // The leading 1 is the script's argument count: the whole link came through as one argument.
  EXPECT_EQ(text.str(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(marker));
  fs::remove_all(dir);
}

TEST_F(ApplicationTest, MissingOpenerIsReported) {
  // PATH is replaced and not extended, so an xdg-open installed on the host cannot be found.
  ScopedEnv path("PATH", "/nonexistent-folder");
  LogCapture capture;
  EXPECT_FALSE(Application::openURL("https://example.com"));
  EXPECT_TRUE(capture.contains("cannot start xdg-open"));
}

TEST_F(ApplicationTest, QuitIsRequestedOnce) {
  int raised = 0;
  // The subscription is kept in a variable so that it lasts over both quit calls; the second call
  // must not raise the event again.
  auto sub = Application::onQuitRequested().subscribe([&] { ++raised; });
  EXPECT_FALSE(Application::quitRequested());
  Application::quit();
  Application::quit();
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace engine
