/*
 * Runs the application headless from start to exit code, with a small scene in place of the game.
 * The set-up callback records the options it was given and loads a scene whose behaviour counts
 * updates into a log held by the fixture. The tests then compare exit codes, that log and the
 * saved PNG's size, and check that a failed set-up or a command line that stops early runs no
 * frames.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Camera.h"

using game::AppOptions;
using game::AppRunner;

namespace {

namespace fs = std::filesystem;

// Kept in the fixture and reached by pointer, so the counts can still be read after the run has
// destroyed the scene.
struct RunLog {
  int updates = 0;
  bool quitHeard = false;
  AppOptions seen;
};

class Counter : public engine::Behaviour {
 public:
  RunLog* log = nullptr;
  void update(float) override { ++log->updates; }
  void onApplicationQuit() override { log->quitHeard = true; }
};

// Width and height from a PNG's header chunk; 0x0 when the file is no PNG.
std::pair<std::uint32_t, std::uint32_t> pngSize(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The 24 bytes are the signature (8), the chunk length (4), the type "IHDR" (4), the width (4)
  // and the height (4). The size test comes first, since the later ones read at fixed offsets.
  if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin()) ||
      std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR")
    return {0, 0};
  // PNG stores numbers with the high byte first: 00 00 01 40 is 1 * 256 + 64 = 320.
  auto word = [&](std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           std::uint32_t{bytes[at + 3]};
  };
  return {word(16), word(20)};
}

class AppRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test and process: ctest runs the tests side by side.
    dir = fs::temp_directory_path() / ("app_runner_test_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // The engine is one shared instance, so it is reset here to keep a scene or setting from
    // reaching the next test in the process.
    engine::Engine::instance().reset();
    fs::remove_all(dir);
  }

  // A scene with a camera and one counting behaviour, loaded by the set-up.
  AppRunner::Setup sceneSetup(bool succeeds = true) {
    // The result is returned after the scene is loaded, so with `succeeds` false a scene with a
    // counter exists and zero updates really means that no frame ran.
    return [this, succeeds](const AppOptions& options) {
      log.seen = options;
      auto& scenes = engine::SceneManager::instance();
      scenes.registerScene(0, [this](engine::Scene& s) {
        s.createObject("camera")->addComponent<engine::Camera>();
        s.createObject("counter")->addComponent<Counter>()->log = &log;
      });
      scenes.loadScene(0);
      return succeeds;
    };
  }

  AppOptions headless(double seconds, std::string screenshot = "") {
    AppOptions o;
    o.headless = true;
    o.seconds = seconds;
    o.width = 320;
    o.height = 180;
    o.screenshot = std::move(screenshot);
    return o;
  }

  fs::path dir;
  RunLog log;
};

TEST_F(AppRunnerTest, HeadlessRunStepsTheSceneThenSavesTheScreenshot) {
  const fs::path shot = dir / "shot.png";
  EXPECT_EQ(AppRunner::run(headless(0.25, shot.string()), sceneSetup()), 0);
  // A quarter second is 15 frames of 1/60 s, each with an update.
  EXPECT_EQ(log.updates, 15);
  EXPECT_TRUE(log.quitHeard);
  EXPECT_EQ(log.seen.screenshot, shot.string());
  EXPECT_EQ(engine::Screen::width(), 320);
  ASSERT_TRUE(fs::exists(shot));
  EXPECT_EQ(pngSize(shot), (std::pair<std::uint32_t, std::uint32_t>{320, 180}));
  // The run tears its scene down, so nothing outlives it.
  EXPECT_EQ(engine::SceneManager::instance().currentOrNull(), nullptr);
}

TEST_F(AppRunnerTest, FailuresGiveANonZeroExitCode) {
  // Captures the log so that the failed write's message can be checked below.
  engine::LogCapture quiet;
  // A set-up that fails runs no frame and saves nothing.
  const fs::path shot = dir / "never.png";
  EXPECT_EQ(AppRunner::run(headless(0.1, shot.string()), sceneSetup(false)), 1);
  EXPECT_EQ(log.updates, 0);
  EXPECT_FALSE(fs::exists(shot));
  // The frames ran, but the screenshot could not be written.
  EXPECT_EQ(AppRunner::run(headless(0.05, (dir / "missing" / "shot.png").string()), sceneSetup()), 1);
  // The first run left the count at 0, so these updates come from the second. Its exit code 1 is
  // therefore due to the screenshot, whose folder "missing" was never created.
  EXPECT_GT(log.updates, 0);
  EXPECT_TRUE(quiet.contains("shot.png"));
}

TEST_F(AppRunnerTest, MainParsesTheCommandLineBeforeRunning) {
  bool ran = false;
  // The assignment is also the return value: the set-up notes that it was called and reports
  // success.
  auto setup = [&](const AppOptions&) { return ran = true; };
  const std::string shot = (dir / "main.png").string();
  {
    const char* argv[] = {"game", "--headless", "--bogus"};
    // A bad command line gives 2, distinct from the 1 of a failed run; help gives 0. Neither may
    // reach the set-up, which `ran` checks after both.
    EXPECT_EQ(AppRunner::main(3, argv, setup), 2);
  }
  {
    const char* argv[] = {"game", "--help"};
    EXPECT_EQ(AppRunner::main(2, argv, setup), 0);
  }
  EXPECT_FALSE(ran);
  // 64x48 differs from the 320x180 of the other tests, so the PNG's size shows that the parsed
  // option reached the renderer.
  const char* argv[] = {"game", "--headless", "--seconds", "0.05", "--size", "64x48", "--screenshot", shot.c_str()};
  EXPECT_EQ(AppRunner::main(8, argv, sceneSetup()), 0);
  EXPECT_EQ(pngSize(shot), (std::pair<std::uint32_t, std::uint32_t>{64, 48}));
}

}  // namespace
