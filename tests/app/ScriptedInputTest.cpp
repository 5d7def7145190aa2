// Scripted taps: the file form, its command-line flags, and a headless run
// whose script taps a button through the same input path as the mouse.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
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
#include "engine/core/Random.h"
#include "engine/scene/Time.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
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
  // The tolerances below leave the writer room to round to a thousandth of a second and a tenth of
  // a unit. The last tap has a negative x on purpose: a coordinate may lie below zero, a time may
  // not.
  for (const Tap tap : {Tap{0.0, 0.0f, 0.0f}, Tap{12.345, 1919.5f, 1079.5f}, Tap{600.0, -3.0f, 2.5f}}) {
    const auto back = TapScript::parse(TapScript::format(tap), nullptr);
    ASSERT_EQ(back.size(), 1u) << TapScript::format(tap);
    EXPECT_NEAR(back[0].seconds, tap.seconds, 0.0005);
    EXPECT_NEAR(back[0].x, tap.x, 0.05f);
    EXPECT_NEAR(back[0].y, tap.y, 0.05f);
  }
}

// Both axes scale by the screen height over 1080, and the width plays no part. At 1440 high, y 540
// becomes 540 * 1440 / 1080 = 720; the other way, at 180 high, x 480 becomes 480 * 1080 / 180 =
// 2880, well past the reference width of 1920.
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
  // A value may come as the next argument or after an equals sign, and leaving it out is refused
  // in both forms. Headless goes together with playing a script but not with recording one.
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
    // A refusal must come with an error text. What the options hold after it is not pinned down
    // here.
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
    // The process id and the test name make the directory unique, so test processes running side
    // by side do not delete each other's scripts. SetUp still clears it first, in case an earlier
    // process with the same id left files behind.
    dir = fs::temp_directory_path() / ("scripted_input_test_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // The engine is one instance shared by the tests of this process, and the scenes and stages
    // set up in it hold callbacks into the fixture or into locals of a test. Resetting it here
    // keeps them from reaching into the next test.
    engine::Engine::instance().reset();
    fs::remove_all(dir);
  }
  fs::path dir;
  int clicks = 0;
  // Kept in the fixture because the function that subscribes returns long before the script's
  // first tap is played.
  engine::Subscription clickSubscription;
};

TEST_F(ScriptedRunTest, AHeadlessRunTapsTheButtonTheScriptNames) {
  // The script is written through a temporary stream that closes at the end of its statement, so
  // the file is complete before the run opens it.
  const fs::path script = dir / "taps.txt";
  // The button fills the middle of the reference canvas; the second tap misses it.
  std::ofstream(script) << "0.05 960 540\n0.15 40 40\nnot a tap\n";
  AppOptions options;
  options.headless = true;
  // Long enough for both taps, at 0.05 and 0.15 seconds, to be played before the run ends.
  options.seconds = 0.3;
  // At 180 high the script scales by 180 / 1080 = 1/6, so the tap at (960, 540) lands on pixel
  // (160, 90), the middle of the screen.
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
      // A match of 1 ties the canvas scale to the height alone, the same rule the script's units
      // follow, so script coordinates and canvas positions agree.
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
  // The malformed third line does not change the exit code: a bad line costs that line, while a
  // file that cannot be read costs the whole run.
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
  // The setup reports success, so the exit code 1 can come only from the missing script.
  EXPECT_EQ(game::AppRunner::run(options, [](const AppOptions&) { return true; }), 1);
  EXPECT_TRUE(log.contains("missing.txt"));
}

TEST_F(ScriptedRunTest, RecordedTapsReadBackAsAScript) {
  const fs::path file = dir / "record.txt";
  engine::Engine& engine = engine::Engine::instance();
  // Recording starts from a fresh engine; the event system is then installed and the size set by
  // hand, since no AppRunner does it in this test.
  engine.reset();
  engine::UiEventSystem::install();
  engine::Screen::setSize(640, 360);
  ASSERT_TRUE(game::ScriptedInput::record(file.string()));
  engine::Input::injectPointerDown({320, 180});
  // One step per injected event gives the press, the release and the second press a frame each, so
  // they cannot merge into one.
  engine.step(1.0f / 60.0f);
  engine::Input::injectPointerUp({320, 180});
  engine.step(1.0f / 60.0f);
  engine::Input::injectPointerDown({64, 36});
  engine.step(1.0f / 60.0f);
  // Recording is ended before the file is read back. The second press is still down at this point
  // and must be in the file all the same, since a press is written without waiting for its
  // release.
  game::ScriptedInput::stop();
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> problems;
  const auto taps = TapScript::parse(text.str(), &problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(taps.size(), 2u) << "one line per press, none for the release";
  // The screen is 360 high, so pixels are multiplied by 1080 / 360 = 3: (320, 180) is written as
  // (960, 540), and x 64 as 192.
  EXPECT_FLOAT_EQ(taps[0].x, 960.0f) << "in canvas units of the reference height";
  EXPECT_FLOAT_EQ(taps[0].y, 540.0f);
  EXPECT_FLOAT_EQ(taps[1].x, 192.0f);
  EXPECT_LE(taps[0].seconds, taps[1].seconds);
}

}  // namespace

namespace {

TEST(TapScriptTest, ReadsDragsAndTexts) {
  const std::string text =
      "3 drag 0.5 100 200 300 400\n"
      "4 drag 1 900 500 700 500 1000 500 1200 500   # two fingers apart: a pinch\n"
      "5 text Captain Nova\n"
      "6 drag 1 1 2 3\n"
      "7 drag 1 1 2 3 4 5 6 7 8 9 10 11 12\n"
      "8 text   \n"
      "9 drag -1 1 2 3 4\n";
  std::vector<std::string> problems;
  const auto steps = TapScript::parse(text, &problems);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].kind, Tap::Kind::Drag);
  EXPECT_DOUBLE_EQ(steps[0].duration, 0.5);
  ASSERT_EQ(steps[0].fingers.size(), 1u);
  EXPECT_FLOAT_EQ(steps[0].fingers[0].toY, 400.0f);
  ASSERT_EQ(steps[1].fingers.size(), 2u);
  EXPECT_FLOAT_EQ(steps[1].fingers[1].fromX, 1000.0f);
  EXPECT_EQ(steps[2].kind, Tap::Kind::Text);
  // The text runs to the end of the line, so the space inside it belongs to the value.
  EXPECT_EQ(steps[2].text, "Captain Nova");
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_EQ(problems[0].rfind("line 4:", 0), 0u) << problems[0];
  EXPECT_EQ(problems[3].rfind("line 7:", 0), 0u) << problems[3];
  // Steps of these kinds must survive the writer too; the round trip compares the kind, the number
  // of fingers and the text.
  for (const Tap& step : steps) {
    const auto back = TapScript::parse(TapScript::format(step), nullptr);
    ASSERT_EQ(back.size(), 1u) << TapScript::format(step);
    EXPECT_EQ(back[0].kind, step.kind);
    EXPECT_EQ(back[0].fingers.size(), step.fingers.size());
    EXPECT_EQ(back[0].text, step.text);
  }
}

TEST(TapScriptTest, RefusesTimesBeyondADayAndCoordinatesBeyondAFloat) {
  const std::string text =
      "86400 1 1\n"
      "86400.5 1 1\n"
      "1e300 1 1\n"
      "1 1e39 1\n"
      "1 1 -1e39\n"
      "1 3.4e38 -3.4e38\n"
      "2 drag 90000 1 1 2 2\n"
      "2 drag 1 1 1 2 1e40\n";
  std::vector<std::string> problems;
  const auto steps = TapScript::parse(text, &problems);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_DOUBLE_EQ(steps[0].seconds, 1.0);
  EXPECT_TRUE(std::isfinite(steps[0].x));
  EXPECT_FLOAT_EQ(steps[0].y, -3.4e38f);
  EXPECT_DOUBLE_EQ(steps[1].seconds, 86400.0);
  ASSERT_EQ(problems.size(), 6u);
  for (const std::string& p : problems) EXPECT_NE(p.find("line "), std::string::npos);
}

TEST(TapScriptTest, TheWriterFormatsEveryValueTheReaderTakesAndLargerOnes) {
  // Written out in plain decimals this value has 39 digits before the point. The two-finger drag
  // below holds eight of them, over 300 characters, so the writer must not rely on a short line
  // buffer.
  const float big = std::numeric_limits<float>::max();
  Tap largest{TapScript::MAX_SECONDS, big, -big};
  const auto back = TapScript::parse(TapScript::format(largest), nullptr);
  ASSERT_EQ(back.size(), 1u) << TapScript::format(largest);
  EXPECT_FLOAT_EQ(back[0].x, big);
  EXPECT_FLOAT_EQ(back[0].y, -big);

  Tap drag;
  drag.seconds = TapScript::MAX_SECONDS;
  drag.kind = Tap::Kind::Drag;
  drag.duration = TapScript::MAX_SECONDS;
  drag.fingers = {{big, -big, big, -big}, {-big, big, -big, big}};
  EXPECT_EQ(TapScript::parse(TapScript::format(drag), nullptr).size(), 1u);

  // Beyond what a script may hold the line is still written whole, and refused on reading.
  for (double seconds : {1e300, 1e308, std::numeric_limits<double>::infinity()}) {
    // In plain decimals 1e308 alone takes 309 digits, and infinity is no decimal number at all.
    // Either way the writer must return some text, and the reader must refuse it with exactly one
    // problem.
    const std::string line = TapScript::format(Tap{seconds, big, big});
    EXPECT_FALSE(line.empty());
    std::vector<std::string> problems;
    EXPECT_TRUE(TapScript::parse(line, &problems).empty());
    EXPECT_EQ(problems.size(), 1u);
  }
}

TEST(TapScriptTest, CommandLineTakesFastAndSeed) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    bool fast;
    std::optional<std::uint64_t> seed;
  };
  // Fast is accepted only together with headless. A seed may be any unsigned 64-bit number:
  // 18446744073709551615 is 2^64 - 1 and passes, while one more, a minus sign or a trailing letter
  // is refused instead of being wrapped or cut short.
  const Case cases[] = {
      {{"--headless", "--fast"}, true, true, std::nullopt},
      {{"--headless", "--seed", "42"}, true, false, 42u},
      {{"--seed=18446744073709551615", "--headless", "--fast"}, true, true, 18446744073709551615u},
      {{"--fast"}, false, false, std::nullopt},
      {{"--headless", "--seed", "-1"}, false, false, std::nullopt},
      {{"--headless", "--seed", "18446744073709551616"}, false, false, std::nullopt},
      {{"--headless", "--seed", "4x"}, false, false, std::nullopt},
      {{"--headless", "--seed"}, false, false, std::nullopt},
  };
  for (const Case& c : cases) {
    AppOptions options;
    std::string error;
    ASSERT_EQ(game::CommandLine::parse(c.args, &options, &error), c.ok) << c.args.back();
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(options.fast, c.fast);
    // The seed is optional, so a run without the flag stays distinct from one that asks for seed
    // 0.
    EXPECT_EQ(options.seed, c.seed);
  }
}

// A scene of one button, one scroll view and one text input on the
// reference canvas, for the runs below.
struct ScriptScene {
  int clicks = 0;
  // Stays at -1 until the button is clicked, a value no game time of a run takes.
  double clickGameTime = -1.0;
  int maxTouches = 0;
  std::string entered;
  // Null until build has run, so a stage that reads it must check first.
  engine::RectTransform* content = nullptr;
  engine::TextInput* input = nullptr;
  std::vector<engine::Subscription> subscriptions;
  std::uint64_t firstGameplayDraw = 0;
  std::uint64_t firstCosmeticDraw = 0;

  // The returned function captures this object, so the object must stay alive and in place until
  // the run has ended. The draws come before the scene is built, so that nothing in the scene can
  // use up a number first; they show how the run seeded the two streams before calling the setup.
  game::AppRunner::Setup setup() {
    return [this](const AppOptions&) {
      firstGameplayDraw = engine::Random::gameplay().nextU64();
      firstCosmeticDraw = engine::Random::cosmetic().nextU64();
      auto& scenes = engine::SceneManager::instance();
      scenes.registerScene(0, [this](engine::Scene& s) { build(s); });
      scenes.loadScene(0);
      return true;
    };
  }

  // Positions are offsets from the canvas centre (960, 540), with y pointing up. The view at
  // (-480, 0) thus covers x 30 to 930 and y 40 to 1040 in script units, the button is centred on
  // (1440, 810) and the input on (1440, 270).
  void build(engine::Scene& s) {
    s.createObject("camera")->addComponent<engine::Camera>();
    engine::GameObject* canvasObject = s.createObject("canvas");
    auto* canvas = canvasObject->addComponent<engine::Canvas>();
    canvas->setReferenceResolution({1920, 1080});
    canvas->setMatchWidthOrHeight(1.0f);
    // Left half: a scroll view; right top: the button; right bottom: the input.
    engine::GameObject* view = s.createObject("view", canvasObject);
    view->addComponent<engine::Image>();
    auto& viewRect = engine::RectTransform::of(*view);
    viewRect.setAnchoredPosition({-480, 0});
    viewRect.setSizeDelta({900, 1000});
    auto* scroll = view->addComponent<engine::ScrollView>();
    engine::GameObject* contentObject = s.createObject("content", view);
    content = &engine::RectTransform::of(*contentObject);
    content->setSizeDelta({3000, 3000});
    scroll->setContent(content);
    // Without inertia the content stops when the finger does, and without clamping its way is not
    // cut at an edge. The distance it moves can then be compared with the length of the drag.
    scroll->setInertia(false);
    scroll->setClamped(false);

    engine::GameObject* buttonObject = s.createObject("button", canvasObject);
    auto* image = buttonObject->addComponent<engine::Image>();
    engine::RectTransform::of(*buttonObject).setAnchoredPosition({480, 270});
    engine::RectTransform::of(*buttonObject).setSizeDelta({400, 300});
    auto* button = buttonObject->addComponent<engine::Button>();
    button->setTargetGraphic(image);
    subscriptions.push_back(button->onClick().subscribe([this] {
      ++clicks;
      clickGameTime = engine::Time::time();
    }));

    engine::GameObject* inputObject = s.createObject("input", canvasObject);
    inputObject->addComponent<engine::Image>();
    engine::RectTransform::of(*inputObject).setAnchoredPosition({480, -270});
    engine::RectTransform::of(*inputObject).setSizeDelta({400, 100});
    engine::GameObject* textObject = s.createObject("text", inputObject);
    auto* text = textObject->addComponent<engine::Text>();
    input = inputObject->addComponent<engine::TextInput>();
    input->setTextComponent(text);
    // Filled when editing ends, not while characters arrive, so a value here shows that the text
    // was also finished.
    subscriptions.push_back(input->onEndEdit().subscribe([this](const std::string& value) { entered = value; }));

    // The touch count drops back once the fingers lift, so the highest value is collected frame by
    // frame; a look after the run would miss the pinch.
    engine::Engine::instance().addStage(engine::FrameStage::Input, [this](float) {
      maxTouches = std::max(maxTouches, engine::Input::touchCount());
    });
  }
};

// The order of the steps matters: the tap at second 24 focuses the input, and the text at second
// 25 goes to whatever has the focus. The drags stay inside the scroll view, so the button gets
// just the one click from second 20.
TEST_F(ScriptedRunTest, AFastRunPlaysTheScriptOnGameTimeWithoutWaiting) {
  const fs::path script = dir / "steps.txt";
  // Button at canvas (1440, 810); scroll view on the left; input at (1440, 270).
  std::ofstream(script) << "20 1440 810\n"
                           "21 drag 1 400 540 100 540\n"
                           "23 drag 0.5 300 300 200 200 600 600 700 700\n"
                           "24 1440 270\n"
                           "25 text Nova\n";
  ScriptScene sceneUnderTest;
  AppOptions options;
  options.headless = true;
  options.fast = true;
  options.seconds = 30.0;
  // At 360 high one canvas unit is a third of a pixel, so the tap at (1440, 810) lands on pixel
  // (480, 270).
  options.width = 640;
  options.height = 360;
  options.inputFile = script.string();
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(game::AppRunner::run(options, sceneUnderTest.setup()), 0);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A run tied to the wall clock would need 30 seconds, so half of that tells the two apart and
  // still leaves a slow machine plenty of time.
  EXPECT_LT(wall, 15.0) << "30 s of game time do not wait for the wall clock";
  EXPECT_EQ(sceneUnderTest.clicks, 1);
  EXPECT_NEAR(sceneUnderTest.clickGameTime, 20.0, 0.1) << "the tap came at game second 20";
  EXPECT_EQ(sceneUnderTest.maxTouches, 2) << "the pinch put two fingers down";
  EXPECT_EQ(sceneUnderTest.entered, "Nova") << "typed into the focused input, ended by Return";
}

TEST_F(ScriptedRunTest, ADragMovesTheScrollViewByItsWay) {
  const fs::path script = dir / "drag.txt";
  std::ofstream(script) << "1 drag 1 400 540 100 540\n";
  ScriptScene sceneUnderTest;
  AppOptions options;
  options.headless = true;
  options.fast = true;
  options.seconds = 3.0;
  // At this size one canvas unit is one pixel, so the drag from x 400 to x 100 is a way of -300 in
  // both.
  options.width = 1920;
  options.height = 1080;
  options.inputFile = script.string();
  float before = 0.0f;
  float after = 0.0f;
  const auto setup = sceneUnderTest.setup();
  ASSERT_EQ(game::AppRunner::run(options,
                                 [&](const AppOptions& o) {
                                   const bool ok = setup(o);
                                   // The stage is added after the scene's own setup and samples
                                   // the content in the Draw stage. The drag runs from second 1 to
                                   // second 2: the last sample before 0.5 is the resting place,
                                   // and the last sample of the 3 second run is the final one.
                                   engine::Engine::instance().addStage(engine::FrameStage::Draw, [&](float) {
                                     if (!sceneUnderTest.content) return;
                                     const float x = sceneUnderTest.content->anchoredPosition().x;
                                     if (engine::Time::time() < 0.5) before = x;
                                     after = x;
                                   });
                                   return ok;
                                 }),
            0);
  // Less the small dead zone a drag must pass before it scrolls.
  EXPECT_LT(after - before, -250.0f);
  // The content may not travel further than the finger's 300 units; the extra unit allows for
  // rounding.
  EXPECT_GT(after - before, -301.0f);
}

TEST_F(ScriptedRunTest, TheSeedSetsBothStreamsAndIsLogged) {
  // Each call builds a new scene object and captures its own log, so the draws and the text of one
  // run cannot mix with those of another.
  auto runWith = [&](std::optional<std::uint64_t> seed, std::string* logText) {
    ScriptScene sceneUnderTest;
    AppOptions options;
    options.headless = true;
    options.fast = true;
    options.seconds = 0.05;
    options.width = 64;
    options.height = 48;
    options.seed = seed;
    engine::LogCapture log;
    EXPECT_EQ(game::AppRunner::run(options, sceneUnderTest.setup()), 0);
    *logText = log.text();
    return std::pair{sceneUnderTest.firstGameplayDraw, sceneUnderTest.firstCosmeticDraw};
  };
  std::string log1, log2, log3, log4;
  const auto a = runWith(42u, &log1);
  const auto b = runWith(42u, &log2);
  // Both runs happen in one process, so equal draws mean that the second run seeded the streams
  // anew instead of carrying on where the first had stopped.
  EXPECT_EQ(a, b);
  // The gameplay stream takes the given seed unchanged, so a plain generator with seed 42 yields
  // the same first number.
  EXPECT_EQ(a.first, engine::Random(42).nextU64());
  EXPECT_NE(a.first, a.second) << "two streams, not one";
  EXPECT_NE(log1.find("random seed 42"), std::string::npos) << log1;
  const auto c = runWith(std::nullopt, &log3);
  const auto d = runWith(std::nullopt, &log4);
  EXPECT_NE(c, d) << "without --seed every run draws other numbers";
  EXPECT_NE(c.first, engine::Random(0x5EED0001ull).nextU64()) << "not the fixed stream of old";
  // A seed the run chose for itself is logged as well, so the number needed to repeat the run can
  // be read from its log.
  EXPECT_NE(log3.find("random seed "), std::string::npos);
}

}  // namespace
