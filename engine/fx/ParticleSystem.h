// Particle effects (engine jets, bullet trails, explosions), simulated on
// game time scaled by the simulation speed, with the cosmetic random stream
// (Random::cosmetic(), the installed one) so that effects never shift game
// results. Sizes, speeds and World-space positions are in world units, which
// under a canvas are screen pixels; there the system draws in its place in
// the canvas's hierarchy order. Particles start at the object's
// origin (within the emission radius), fly along the emission direction
// (spread by a cone) and fade through the colour over lifetime; the renderer
// reads them through particles() and worldPosition().
//
// Emission runs in cycles of `duration` seconds (repeated when looping): a
// steady rate per second plus bursts at given times of each cycle. A system
// set to play on awake (the default) starts whenever its object becomes
// active.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/fx/Gradient.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleSystem : public Behaviour {
 public:
  enum class SimulationSpace { Local, World };

  struct Particle {
    Vec2 position;  // in the simulation space
    Vec2 velocity;  // units per second, in the simulation space
    float size = 1.0f;
    Color startColor;
    Color color;  // start colour times the colour over lifetime
    float age = 0.0f;
    float lifetime = 1.0f;
  };

  struct Burst {
    float time;  // seconds into the cycle
    int count;
  };

  // Main settings.
  float duration() const { return duration_; }
  void setDuration(float seconds);  // at least 0.05 s
  bool looping() const { return looping_; }
  void setLooping(bool looping) { looping_ = looping; }
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool play) { playOnAwake_ = play; }
  float startLifetime() const { return startLifetime_; }
  void setStartLifetime(float seconds);
  float startSpeed() const { return startSpeed_; }
  void setStartSpeed(float speed) { startSpeed_ = speed; }
  float startSize() const { return startSize_; }
  void setStartSize(float size) { startSize_ = size; }
  Color startColor() const { return startColor_; }
  void setStartColor(Color color) { startColor_ = color; }
  float simulationSpeed() const { return simulationSpeed_; }
  void setSimulationSpeed(float speed);  // negative: 0
  SimulationSpace simulationSpace() const { return space_; }
  void setSimulationSpace(SimulationSpace space) { space_ = space; }
  std::size_t maxParticles() const { return maxParticles_; }
  void setMaxParticles(std::size_t count) { maxParticles_ = count; }

  // Colour over lifetime (off until a gradient is set).
  bool colorOverLifetimeEnabled() const { return colorOverLifetimeEnabled_; }
  void setColorOverLifetimeEnabled(bool enabled) { colorOverLifetimeEnabled_ = enabled; }
  const Gradient& colorOverLifetime() const { return colorOverLifetime_; }
  void setColorOverLifetime(Gradient gradient);  // also enables it

  // Emission.
  float rateOverTime() const { return rateOverTime_; }
  void setRateOverTime(float perSecond);  // negative: 0
  const std::vector<Burst>& bursts() const { return bursts_; }
  void setBursts(std::vector<Burst> bursts);

  // Shape: a cone about `direction` (local space) with the full opening
  // angle in degrees, from a disc of `radius` about the origin.
  Vec2 direction() const { return direction_; }
  void setDirection(Vec2 localDirection);
  float spreadAngle() const { return spreadAngle_; }
  void setSpreadAngle(float degrees) { spreadAngle_ = degrees; }
  float emitRadius() const { return emitRadius_; }
  void setEmitRadius(float radius) { emitRadius_ = radius; }

  // Playback. play() restarts a stopped system from the cycle's start and
  // carries on a playing one; stop() ends emission and lets the particles
  // live out (or clears them); clear() removes the particles.
  void play();
  void stop(bool clearParticles = false);
  void clear();
  // Adds `count` particles now (even when stopped).
  void emit(int count);
  // Advances the simulation by `seconds` of game time (before the
  // simulation speed), as update does.
  void simulate(float seconds);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  // Playing or particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  // Seconds into the current cycle.
  float time() const { return time_; }
  std::size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  Vec2 worldPosition(const Particle& particle) const;

  void onEnable() override;
  void update(float deltaTime) override;

 private:
  void spawn();
  void emitBursts(float from, float to);

  float duration_ = 5.0f;
  bool looping_ = true;
  bool playOnAwake_ = true;
  float startLifetime_ = 5.0f;
  float startSpeed_ = 5.0f;
  float startSize_ = 1.0f;
  Color startColor_ = Color::white();
  float simulationSpeed_ = 1.0f;
  SimulationSpace space_ = SimulationSpace::Local;
  std::size_t maxParticles_ = 1000;
  bool colorOverLifetimeEnabled_ = false;
  Gradient colorOverLifetime_;
  float rateOverTime_ = 10.0f;
  std::vector<Burst> bursts_;
  Vec2 direction_{0.0f, 1.0f};
  float spreadAngle_ = 25.0f;
  float emitRadius_ = 0.0f;

  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0.0f;
  float rateCarry_ = 0.0f;
  std::vector<Particle> particles_;
};

}  // namespace engine
