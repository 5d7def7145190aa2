/*
 * Keeps a list of known motions and a copy of the one playing, with the time spent in it. play()
 * picks the motion and the starting time, update() moves the time on through advance(), and the
 * bob, tint and normalized time are worked out from it on request. A motion without a loop holds
 * its end and still counts as playing until stop() or another play().
 */
#include "engine/fx/MotionPlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr float kShortestLength = 0.01f;
}

void MotionPlayer::addMotion(Motion motion) {
  // Keeps the length above zero, since elapsed_ is divided by it.
  motion.length = std::max(motion.length, kShortestLength);
  for (auto& m : motions_) {
    if (m.name == motion.name) {
      m = motion;
      // current_ is a copy, so it must be refreshed too. The elapsed seconds stay: one second into
      // a length of 2 is 0.5, and becomes 0.25 when the new length is 4.
      if (playing_ && current_.name == motion.name) current_ = motion;
      return;
    }
  }
  motions_.push_back(std::move(motion));
}

bool MotionPlayer::hasMotion(std::string_view name) const { return find(name) != nullptr; }

// The pointer goes into motions_, so it is good only until the next addMotion; play() copies from
// it at once.
const MotionPlayer::Motion* MotionPlayer::find(std::string_view name) const {
  for (const auto& m : motions_)
    if (m.name == name) return &m;
  return nullptr;
}

void MotionPlayer::play(std::string_view name, std::optional<float> normalizedTime) {
  // This also covers a one-shot resting at its end: to run it again, pass a start time of 0.
  if (playing_ && current_.name == name && !normalizedTime) return;
  if (const Motion* m = find(name)) {
    current_ = *m;
  } else {
    if (!motions_.empty()) Log::warning("MotionPlayer: unknown motion \"" + std::string(name) + "\"");
    current_ = Motion{std::string(name)};
  }
  const float start = normalizedTime ? std::max(*normalizedTime, 0.0f) : 0.0f;
  // A start of 2.5 in a two-second loop gives 5 seconds, which keeps the two finished loops in the
  // count; without a loop it is cut to 2.
  elapsed_ = static_cast<double>(start) * current_.length;
  if (!current_.loop) elapsed_ = std::min(elapsed_, static_cast<double>(current_.length));
  playing_ = true;
}

void MotionPlayer::stop() {
  playing_ = false;
  current_ = Motion{};
  elapsed_ = 0.0;
}

void MotionPlayer::setSpeed(float speed) { speed_ = std::max(speed, 0.0f); }

const std::string& MotionPlayer::stateName() const {
  // A lasting empty string, so that a reference can be returned when nothing plays.
  static const std::string none;
  return playing_ ? current_.name : none;
}

float MotionPlayer::normalizedTime() const {
  if (!playing_) return 0.0f;
  return static_cast<float>(elapsed_ / current_.length);
}

Vec2 MotionPlayer::bobOffset() const {
  if (!playing_ || current_.bobHeight == 0.0f) return {};
  const double cycles = elapsed_ / current_.length;
  // Only the fraction of the cycle matters: 2.5 seconds into a length of 2 is 1.25 cycles, phase
  // 0.25, half the bob height.
  const double phase = cycles - std::floor(cycles);
  // Rises from rest to the full height at mid-cycle and back.
  const double y = current_.bobHeight * 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * phase));
  return {0.0f, static_cast<float>(y)};
}

Color MotionPlayer::tint() const { return playing_ ? current_.tint : Color::white(); }

void MotionPlayer::start() {
  if (!playing_ && !defaultMotion_.empty()) play(defaultMotion_);
}

void MotionPlayer::update(float deltaTime) { advance(deltaTime); }

void MotionPlayer::advance(float seconds) {
  // Written as a negated test so that NaN is turned away along with zero and negative times.
  if (!playing_ || !(seconds > 0.0f)) return;
  elapsed_ += static_cast<double>(seconds) * speed_;
  if (!current_.loop) elapsed_ = std::min(elapsed_, static_cast<double>(current_.length));
}

}  // namespace engine
