/*
 * Steps the engine with a fixed frame time and no window, for a given number of seconds or until
 * quit. The pacing decides only how frames relate to real time: held to the clock, run on once
 * requests are answered, or run straight through.
 */
#include "engine/render/HeadlessBackend.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"

namespace engine {

HeadlessBackend::HeadlessBackend(int width, int height, float frameTime)
    : frameTime_(frameTime > 0.0f ? frameTime : 1.0f / 60.0f) {
  Screen::setSize(width, height);
}

void HeadlessBackend::run(double seconds) {
  Engine& engine = Engine::instance();
  using Clock = std::chrono::steady_clock;
  // The small subtraction absorbs rounding: a quotient of 60.0000005 gives 60 frames, not 61,
  // while 60.5 gives 61. Zero seconds run no frame.
  const double frames = seconds >= 0.0 ? std::ceil(seconds / frameTime_ - 1e-6) : -1.0;
  const auto more = [&](double i) { return (frames < 0.0 || i < frames) && !engine.quitRequested(); };
  switch (pacing_) {
    case Pacing::Paced: {
      const auto frame = std::chrono::duration<double>(frameTime_);
      const auto start = Clock::now();
      for (double i = 0; more(i); i += 1.0) {
        engine.step(frameTime_);
        // Deadlines count from the start, so sleep errors do not add up and a late frame is caught
        // up.
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(frame * (i + 1.0)));
      }
      return;
    }
    case Pacing::Fast: {
      auto last = Clock::now();
      bool warned = false;
      for (double i = 0; more(i); i += 1.0) {
        // The wait comes before the test of warned, so each frame still waits but the warning is
        // logged once.
        if (HttpClient* client = HttpClient::current(); client && !client->awaitAnswers(ANSWER_WAIT_SECONDS) && !warned) {
          Log::warning("fast run: a request is still unanswered after " + std::to_string(ANSWER_WAIT_SECONDS) +
                       " s; stepping on");
          warned = true;
        }
        const auto now = Clock::now();
        engine.step(frameTime_, std::chrono::duration<double>(now - last).count());
        last = now;
      }
      return;
    }
    case Pacing::Unpaced:
      for (double i = 0; more(i); i += 1.0) engine.step(frameTime_);
      return;
  }
}

}  // namespace engine
