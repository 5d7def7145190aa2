/*
 * Each update runs simulate(), which ages and moves the living particles first and then emits new
 * ones, so a newborn stays at its starting point until the next step. Two flags steer it:
 * emitting_ says the cycle still runs, while playing_ stays set until a one-shot's last particle
 * is gone. The setters keep duration and lifetime above zero, which the divisions in simulate()
 * rely on. Random draws are made only in spawn().
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Numeric.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Also bounds how many cycles fit in a step, as the emission loop passes through them one at a
// time.
constexpr float kShortestDuration = 0.05f;
constexpr float kShortestLifetime = 0.001f;
// A frame longer than this many cycles emits only the last ones; nothing
// would see the rest before it died anyway.
constexpr int kMostCyclesPerStep = 64;

// Positive angles turn counter-clockwise with y up: (1, 0) by 90 degrees gives (0, 1).
Vec2 rotate(Vec2 v, float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void ParticleSystem::setDuration(float seconds) {
  // std::max alone would let infinity through, so values that are not finite take the shortest
  // duration.
  duration_ = std::isfinite(seconds) ? std::max(seconds, kShortestDuration) : kShortestDuration;
  // A shorter duration can leave the clock past the new end; without this the span up to the
  // cycle's end would be negative.
  time_ = std::min(time_, duration_);
}

void ParticleSystem::setStartLifetime(float seconds) {
  startLifetime_ = std::isfinite(seconds) ? std::max(seconds, kShortestLifetime) : kShortestLifetime;
}

void ParticleSystem::setSimulationSpeed(float speed) { simulationSpeed_ = std::isfinite(speed) ? std::max(speed, 0.0f) : 0.0f; }

void ParticleSystem::setColorOverLifetime(Gradient gradient) {
  colorOverLifetime_ = std::move(gradient);
  colorOverLifetimeEnabled_ = true;
}

void ParticleSystem::setRateOverTime(float perSecond) {
  rateOverTime_ = std::isfinite(perSecond) ? std::max(perSecond, 0.0f) : 0.0f;
}

void ParticleSystem::setBursts(std::vector<Burst> bursts) {
  bursts_ = std::move(bursts);
  std::stable_sort(bursts_.begin(), bursts_.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
}

void ParticleSystem::setDirection(Vec2 localDirection) {
  const Vec2 n = localDirection.normalized();
  // A zero vector has no direction, so straight up is used instead.
  direction_ = (n.x == 0.0f && n.y == 0.0f) ? Vec2{0.0f, 1.0f} : n;
}

void ParticleSystem::play() {
  // A one-shot that has finished emitting but still has particles passes this test: its cycle
  // starts again and the old particles live on beside the new ones.
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0.0f;
  rateCarry_ = 0.0f;
}

void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  emitting_ = false;
  if (clearParticles) particles_.clear();
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count) {
  // A zero or negative count adds nothing.
  for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::onEnable() {
  if (!playOnAwake_) return;
  // Becoming active starts the effect afresh, as if just placed.
  stop(true);
  play();
}

void ParticleSystem::update(float deltaTime) { simulate(deltaTime); }

Vec2 ParticleSystem::worldPosition(const Particle& particle) const {
  if (space_ == SimulationSpace::World) return particle.position;
  return gameObject().transform().worldMatrix().apply(particle.position);
}

void ParticleSystem::spawn() {
  // At the limit new particles are dropped, not queued, and no random numbers are drawn for them.
  if (particles_.size() >= maxParticles_) return;
  Random& random = Random::cosmetic();
  Vec2 dir = direction_;
  // The angle is the full opening, so 30 degrees turns the direction by -15 to 15.
  if (spreadAngle_ != 0.0f) dir = rotate(dir, random.range(-spreadAngle_ * 0.5f, spreadAngle_ * 0.5f));
  Vec2 pos{};
  if (emitRadius_ > 0.0f) pos = random.insideUnitCircle() * emitRadius_;

  Particle p;
  if (space_ == SimulationSpace::World) {
    const Affine2 m = gameObject().transform().worldMatrix();
    p.position = m.apply(pos);
    // Normalized after the transform, so the object turns the direction but its scale does not
    // change the speed. World particles keep this velocity when the object later moves.
    p.velocity = m.applyVector(dir).normalized() * startSpeed_;
  } else {
    p.position = pos;
    p.velocity = dir * startSpeed_;
  }
  p.size = startSize_;
  p.startColor = startColor_;
  // Set here because the particle can be drawn before simulate() first recolours it.
  p.color = colorOverLifetimeEnabled_ ? multiply(startColor_, colorOverLifetime_.evaluate(0.0f)) : startColor_;
  p.age = 0.0f;
  p.lifetime = startLifetime_;
  particles_.push_back(p);
}

void ParticleSystem::emitBursts(float from, float to) {
  // The start counts and the end does not, so a burst on the border of two steps fires once. A
  // step never reaches past the cycle's end, so a burst timed exactly at the duration does not
  // fire.
  for (const Burst& b : bursts_)
    if (b.time >= from && b.time < to) emit(b.count);
}

void ParticleSystem::simulate(float seconds) {
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
  const float dt = seconds * simulationSpeed_;
  // A simulation speed of 0 freezes ageing, movement and emission alike.
  if (!(dt > 0.0f)) return;

  // Existing particles age, move and fade; the dead ones go.
  std::erase_if(particles_, [dt](Particle& p) {
    // The test runs once for each particle, so it can do the ageing as well. Survivors are younger
    // than their lifetime, which keeps the fraction passed to the gradient below 1.
    p.age += dt;
    return p.age >= p.lifetime;
  });
  for (Particle& p : particles_) {
    p.position += p.velocity * dt;
    if (colorOverLifetimeEnabled_) p.color = multiply(p.startColor, colorOverLifetime_.evaluate(p.age / p.lifetime));
  }

  if (emitting_) {
    float remaining = dt;
    const int cycles = std::isfinite(dt / duration_) ? saturatingCast<int>(dt / duration_) : kMostCyclesPerStep;
    // With a duration of 0.05 and a dt of 10, about 200 cycles shrink to 64, or 3.2 seconds. The
    // fmod part keeps the place in the cycle where the full run would have ended.
    if (looping_ && cycles > kMostCyclesPerStep) remaining = std::fmod(dt, duration_) + duration_ * kMostCyclesPerStep;
    // Splits the step at cycle ends. With a duration of 5, a clock at 4.9 and a dt of 0.3, the
    // first pass covers 0.1 and the second covers 0.2 of the next cycle.
    while (remaining > 0.0f) {
      float end, span;
      if (time_ + remaining < duration_) {
        end = time_ + remaining;
        span = remaining;
        remaining = 0.0f;
      } else {
        end = duration_;
        span = duration_ - time_;
        remaining -= span;
      }
      // The fraction carries over, or low rates would never emit: at 10 per second and steps of
      // 0.016, each adds 0.16, and the seventh reaches 1.12, emitting one and keeping 0.12.
      rateCarry_ += rateOverTime_ * span;
      const float whole = std::floor(rateCarry_);
      rateCarry_ -= whole;
      emit(saturatingCast<int>(whole));
      emitBursts(time_, end);
      time_ = end;
      if (time_ >= duration_) {
        if (!looping_) {
          // The rest of the step is dropped; playing_ stays set while particles live.
          emitting_ = false;
          break;
        }
        time_ = 0.0f;
      }
    }
  }

  // A finished one-shot effect stops once its last particle is gone.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
