#include "app/AppRunner.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/ScriptedInput.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/WindowBackend.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiEventSystem.h"

namespace game {

int AppRunner::run(const AppOptions& options, const Setup& setup) {
  engine::Engine& engine = engine::Engine::instance();
  engine.reset();
  // One seed gives one run: the same taps on the same server state play the
  // same game. Logged, so a run seen once can be played again.
  const std::uint64_t seed = options.seed ? *options.seed : engine::Random::systemSeed();
  engine::Random::seedBuiltInStreams(seed);
  engine::Log::info("random seed " + std::to_string(seed) + (options.seed ? " (from --seed)" : ""));
  engine::UiEventSystem::install();
  engine::Physics2D::ensureStageRegistered();

  std::unique_ptr<engine::Backend> backend;
  if (options.headless) {
    auto headless = std::make_unique<engine::HeadlessBackend>(options.width > 0 ? options.width : 1920,
                                                              options.height > 0 ? options.height : 1080);
    // A headless game still talks to a real server: its seconds are real
    // ones, unless the run asks to go as fast as the server answers.
    headless->setPacing(options.fast ? engine::HeadlessBackend::Pacing::Fast : engine::HeadlessBackend::Pacing::Paced);
    backend = std::move(headless);
  } else {
    auto window = std::make_unique<engine::WindowBackend>();
    engine::WindowOptions wo;
    if (options.width > 0) wo.width = options.width;
    if (options.height > 0) wo.height = options.height;
    if (!window->open(wo)) {
      engine::Log::error("no window could be opened; run with --headless where there is no display");
      return 1;
    }
    backend = std::move(window);
  }

  const int drawn = engine::ArtRegistry::drawAll();
  engine::Log::info("art: " + std::to_string(drawn) + " sprites drawn");
  if (setup && !setup(options)) {
    engine::Log::error("start-up failed");
    return 1;
  }

  const auto clock = options.headless ? ScriptedInput::Clock::GameTime : ScriptedInput::Clock::RealTime;
  if (!options.inputFile.empty() && !ScriptedInput::play(options.inputFile, clock)) return 1;
  if (!options.recordFile.empty() && !ScriptedInput::record(options.recordFile, clock)) return 1;

  backend->run(options.seconds);
  ScriptedInput::stop();

  int code = 0;
  if (!options.screenshot.empty() && !engine::Backend::saveScreenshot(options.screenshot)) code = 1;
  // Behaviours hear of the end as they would on a real quit.
  engine.quit();
  // The scene goes now, while every module's registries still exist; left
  // to the static destructors it would outlive some of them.
  engine.reset();
  engine::Font::closeAll();
  return code;
}

int AppRunner::main(int argc, const char* const* argv, const Setup& setup) {
  const std::string program = argc > 0 && argv[0] ? argv[0] : "staryard";
  AppOptions options;
  std::string error;
  if (!CommandLine::parse(argc, argv, &options, &error)) {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), error.c_str(), CommandLine::usage(program).c_str());
    return 2;
  }
  if (options.showHelp) {
    std::fputs(CommandLine::usage(program).c_str(), stdout);
    return 0;
  }
  return run(options, setup);
}

}  // namespace game
