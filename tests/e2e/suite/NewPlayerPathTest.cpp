// A new player's first minutes, played by the game executable itself,
// headless against the local server and driven only by scripted taps: tap
// mine 1, let the production chain bring the first money, open the unit
// pop-up and upgrade mine 1 to level 10 through the introduction's states
// 7, 8 and 9. The server must hold every level and state the game sent, no
// call may be left in the queue, and the next start must show the same map.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "E2eTest.h"

namespace game::e2e {
namespace {

// Places in canvas units of the 1920x1080 reference, origin bottom-left.
struct Point {
  float x, y;
};
constexpr Point kMineOneButton{1048, 530};
// The unit pop-up's upgrade button and a spot on the dimmed overlay beside the frame.
constexpr Point kPopUpUpgradeButton{960, 447};
constexpr Point kOverlay{150, 540};

constexpr double kPlaySeconds = 230.0;

// Tap mine 1 once to start the introduction, then, every three seconds:
// close whatever pop-up is open, open mine 1's pop-up, tap its upgrade
// button. Taps before the chain has paid out, or without the money for the
// next level, change nothing.
std::string tapScript() {
  std::ostringstream out;
  out << "# new player: start the chain, then upgrade mine 1 again and again\n";
  out << "2.0 " << kMineOneButton.x << ' ' << kMineOneButton.y << '\n';
  for (double t = 4.0; t < kPlaySeconds - 5.0; t += 3.0) {
    out << t << ' ' << kOverlay.x << ' ' << kOverlay.y << '\n';
    out << t + 1.0 << ' ' << kMineOneButton.x << ' ' << kMineOneButton.y << '\n';
    out << t + 2.0 << ' ' << kPopUpUpgradeButton.x << ' ' << kPopUpUpgradeButton.y << '\n';
  }
  return out.str();
}

std::vector<std::string> readLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class NewPlayerPathTest : public E2eTest {
 protected:
  // The game executable on `install` for kPlaySeconds; its log lines.
  std::vector<std::string> playStaryard(const std::filesystem::path& install, const std::filesystem::path& taps) {
    const std::filesystem::path log = install.parent_path() / "staryard.log";
    // The game finds its data folder through the environment, as the play script sets it.
    ::setenv("GAME_DATA_DIR", install.c_str(), 1);
    ChildProcess game;
    std::string error;
    const bool started = game.start(E2E_STARYARD_EXE,
                                    {"--headless", "--seconds", std::to_string(kPlaySeconds), "--input", taps.string(),
                                     "--screenshot", (install.parent_path() / "new-player-end.png").string(),
                                     "--server", server().url() + "/v1", "--ca-file", server().caFile()},
                                    log, error);
    ::unsetenv("GAME_DATA_DIR");
    EXPECT_TRUE(started) << error;
    if (!started) return {};
    const auto status = game.wait(std::chrono::seconds(static_cast<int>(kPlaySeconds) + 120));
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "log: " << log;
    return readLines(log);
  }
};

TEST_F(NewPlayerPathTest, ScriptedTapsTakeMineOneToLevelTen) {
  const auto install = newInstall();
  std::filesystem::create_directories(install);
  std::filesystem::permissions(install, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  const auto taps = install.parent_path() / "new-player-taps.txt";
  std::ofstream(taps) << tapScript();

  const std::vector<std::string> log = playStaryard(install, taps);
  ASSERT_FALSE(log.empty());

  // What the game did, in its own words.
  const std::regex upgrade(R"(unit pop-up: unit 1 of type 0 upgraded by (\d+) to level (\d+) for (\S+); wallet (\S+))");
  const std::regex state(R"(unit pop-up: introduction state (\d+))");
  std::vector<int> levels;
  std::vector<int> states;
  std::string lastWallet;
  for (const std::string& line : log) {
    std::smatch m;
    if (std::regex_search(line, m, upgrade)) {
      levels.push_back(std::stoi(m[2]));
      lastWallet = m[4];
    } else if (std::regex_search(line, m, state)) {
      states.push_back(std::stoi(m[1]));
    }
  }
  std::string all;
  for (const std::string& line : log) all += line + '\n';
  ASSERT_FALSE(levels.empty()) << all;
  // One level a tap, none skipped, and the run got to level 10.
  for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i], static_cast<int>(i) + 2);
  ASSERT_GE(levels.back(), 10) << all;
  EXPECT_EQ(states, (std::vector<int>{7, 8, 9}));
  EXPECT_FALSE(lastWallet.empty());
  EXPECT_NE(lastWallet.front(), '-');

  // The server heard every level and every introduction step.
  ServerCounters c = counters();
  EXPECT_EQ(c.successesOf("/user/unitlevel"), levels.size());
  EXPECT_EQ(c.requestsTo("/user/unitlevel"), levels.size());
  // Start-up's state 1, the chain's 2 to 6, the pop-up's 7 to 9.
  EXPECT_EQ(c.successesOf("/user/tutorial"), 9u);

  // The next start shows the same map: the server's mine 1 and nothing left to send.
  Run next = runGame(install);
  ASSERT_TRUE(next.exitedWith(0)) << next.log.text();
  auto main = next.log.first("main-scene");
  ASSERT_TRUE(main) << next.log.text();
  EXPECT_EQ(main->number("mine1"), levels.back());
  EXPECT_EQ(main->number("queue"), 0);
  EXPECT_EQ(counters().successesOf("/user/unitlevel"), levels.size());
}

}  // namespace
}  // namespace game::e2e
