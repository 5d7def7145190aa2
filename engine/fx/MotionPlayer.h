// Plays the named motions of a figure (walk, idle, carry, work) at a speed
// that can be changed while it runs. There are no animation clips: a motion
// is a name with a length, a loop flag and a simple look (a vertical bob and
// a tint) that the renderer applies to the object, so what plays can be seen
// and tested. A name that was never added still plays, as a one-second loop
// with no look; when the player does know motions, it is logged as unknown.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

class MotionPlayer : public Behaviour {
 public:
  struct Motion {
    std::string name;
    float length = 1.0f;  // seconds at speed 1
    bool loop = true;
    float bobHeight = 0.0f;  // local units, up and down once per cycle
    Color tint = Color::white();
  };

  // Replaces a motion of the same name.
  void addMotion(Motion motion);
  bool hasMotion(std::string_view name) const;
  // Played at start when nothing was played before.
  void setDefaultMotion(std::string name) { defaultMotion_ = std::move(name); }

  // Plays the motion. Playing the one already running carries on unless a
  // normalized start time is given.
  void play(std::string_view name, std::optional<float> normalizedTime = std::nullopt);
  void stop();

  float speed() const { return speed_; }
  void setSpeed(float speed);  // negative: 0

  bool isPlaying() const { return playing_; }
  bool isPlaying(std::string_view name) const { return playing_ && current_.name == name; }
  // Empty when nothing plays.
  const std::string& stateName() const;
  // Cycles through the motion: the whole part counts loops; a motion that
  // does not loop stops at 1.
  float normalizedTime() const;

  // The look of the current moment, for the renderer.
  Vec2 bobOffset() const;
  Color tint() const;

  void start() override;
  void update(float deltaTime) override;
  // Advances by `seconds` of game time (before the speed), as update does.
  void advance(float seconds);

 private:
  const Motion* find(std::string_view name) const;

  std::vector<Motion> motions_;
  std::string defaultMotion_;
  Motion current_;
  bool playing_ = false;
  double elapsed_ = 0.0;  // seconds into the motion at speed 1
  float speed_ = 1.0f;
};

}  // namespace engine
