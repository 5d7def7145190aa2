// Scripted taps: the file form, its command-line flags, and a headless run
// whose script taps a button through the same input path as the mouse.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppRunner.h"
#include "app/CommandLine.h"
#include "app/ScriptedInput.h"
#include "app/TapScript.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/platform/Screen.h"

using game::AppOptions;
using game::Tap;
using game::TapScript;

namespace {

namespace fs = std::filesystem;

TEST(TapScriptTest, ReadsTapsSkipsCommentsAndNamesBadLines) {
  const std::string text =
      "# seconds x y\n"
      "1.5 960 540\n"
      "\n"
      "0.25 10.5 20   # an early tap\n"
      "2 100\n"
      "three 1 2\n"
      "-1 5 5\n"
      "4 1 2 3\n"
      "5\t7\t8\r\n";
  std::vector<std::string> problems;
  const auto taps = TapScript::parse(text, &problems);
  ASSERT_EQ(taps.size(), 3u);
  EXPECT_DOUBLE_EQ(taps[0].seconds, 0.25) << "sorted by time";
  EXPECT_FLOAT_EQ(taps[0].x, 10.5f);
  EXPECT_FLOAT_EQ(taps[1].y, 540.0f);
  EXPECT_FLOAT_EQ(taps[2].x, 7.0f) << "tabs and a carriage return are whitespace";
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_EQ(problems[0].rfind("line 5:", 0), 0u) << problems[0];
  EXPECT_EQ(problems[3].rfind("line 8:", 0), 0u) << problems[3];
  EXPECT_TRUE(TapScript::parse("", &problems).empty());
}

TEST(TapScriptTest, AFormattedTapReadsBack) {
  for (const Tap tap : {Tap{0.0, 0.0f, 0.0f}, Tap{12.345, 1919.5f, 1079.5f}, Tap{600.0, -3.0f, 2.5f}}) {
    const auto back = TapScript::parse(TapScript::format(tap), nullptr);
    ASSERT_EQ(back.size(), 1u) << TapScript::format(tap);
    EXPECT_NEAR(back[0].seconds, tap.seconds, 0.0005);
    EXPECT_NEAR(back[0].x, tap.x, 0.05f);
    EXPECT_NEAR(back[0].y, tap.y, 0.05f);
  }
}

TEST(TapScriptTest, CanvasUnitsFollowTheScreenHeight) {
  EXPECT_FLOAT_EQ(game::ScriptedInput::toScreen({960, 540}, 1080).x, 960.0f);
  EXPECT_FLOAT_EQ(game::ScriptedInput::toScreen({960, 540}, 1440).y, 720.0f);
  EXPECT_FLOAT_EQ(game::ScriptedInput::toCanvas({480, 90}, 180).x, 2880.0f) << "a wide screen has more canvas";
}

TEST(TapScriptTest, CommandLineTakesInputAndRecordFiles) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string input, record;
  };
  const Case cases[] = {
      {{"--headless", "--input", "taps.txt"}, true, "taps.txt", ""},
      {{"--input=play.txt"}, true, "play.txt", ""},
      {{"--record", "mine.txt"}, true, "", "mine.txt"},
      {{"--input"}, false, "", ""},
      {{"--record="}, false, "", ""},
      {{"--headless", "--record", "x.txt"}, false, "", ""},
  };
  for (const Case& c : cases) {
    AppOptions options;
    std::string error;
    EXPECT_EQ(game::CommandLine::parse(c.args, &options, &error), c.ok) << c.args.front();
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(options.inputFile, c.input);
    EXPECT_EQ(options.recordFile, c.record);
  }
}

class ScriptedRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("scripted_input_test_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    engine::Engine::instance().reset();
    fs::remove_all(dir);
  }
  fs::path dir;
  int clicks = 0;
  engine::Subscription clickSubscription;
};

TEST_F(ScriptedRunTest, AHeadlessRunTapsTheButtonTheScriptNames) {
  const fs::path script = dir / "taps.txt";
  // The button fills the middle of the reference canvas; the second tap misses it.
  std::ofstream(script) << "0.05 960 540\n0.15 40 40\nnot a tap\n";
  AppOptions options;
  options.headless = true;
  options.seconds = 0.3;
  options.width = 320;
  options.height = 180;
  options.inputFile = script.string();
  engine::LogCapture log;
  const int code = game::AppRunner::run(options, [this](const AppOptions&) {
    auto& scenes = engine::SceneManager::instance();
    scenes.registerScene(0, [this](engine::Scene& s) {
      s.createObject("camera")->addComponent<engine::Camera>();
      engine::GameObject* canvasObject = s.createObject("canvas");
      auto* canvas = canvasObject->addComponent<engine::Canvas>();
      canvas->setReferenceResolution({1920, 1080});
      canvas->setMatchWidthOrHeight(1.0f);
      engine::GameObject* buttonObject = s.createObject("button", canvasObject);
      auto* image = buttonObject->addComponent<engine::Image>();
      engine::RectTransform::of(*buttonObject).setSizeDelta({400, 300});
      auto* button = buttonObject->addComponent<engine::Button>();
      button->setTargetGraphic(image);
      clickSubscription = button->onClick().subscribe([this] { ++clicks; });
    });
    scenes.loadScene(0);
    return true;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.contains("line 3")) << "the bad line is named and skipped";
}

TEST_F(ScriptedRunTest, AnUnreadableScriptStopsTheRun) {
  AppOptions options;
  options.headless = true;
  options.seconds = 0.05;
  options.width = 64;
  options.height = 48;
  options.inputFile = (dir / "missing.txt").string();
  engine::LogCapture log;
  EXPECT_EQ(game::AppRunner::run(options, [](const AppOptions&) { return true; }), 1);
  EXPECT_TRUE(log.contains("missing.txt"));
}

TEST_F(ScriptedRunTest, RecordedTapsReadBackAsAScript) {
  const fs::path file = dir / "record.txt";
  engine::Engine& engine = engine::Engine::instance();
  engine.reset();
  engine::UiEventSystem::install();
  engine::Screen::setSize(640, 360);
  ASSERT_TRUE(game::ScriptedInput::record(file.string()));
  engine::Input::injectPointerDown({320, 180});
  engine.step(1.0f / 60.0f);
  engine::Input::injectPointerUp({320, 180});
  engine.step(1.0f / 60.0f);
  engine::Input::injectPointerDown({64, 36});
  engine.step(1.0f / 60.0f);
  game::ScriptedInput::stop();
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> problems;
  const auto taps = TapScript::parse(text.str(), &problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(taps.size(), 2u) << "one line per press, none for the release";
  EXPECT_FLOAT_EQ(taps[0].x, 960.0f) << "in canvas units of the reference height";
  EXPECT_FLOAT_EQ(taps[0].y, 540.0f);
  EXPECT_FLOAT_EQ(taps[1].x, 192.0f);
  EXPECT_LE(taps[0].seconds, taps[1].seconds);
}

}  // namespace
