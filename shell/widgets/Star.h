// A tinted star with a fill level, for spaceship star ranks and part levels:
// the colour image fills from the bottom by cropping its picture.
#pragma once

#include <string>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class RawImage;
}  // namespace engine

namespace game {

class SpritePart;

class Star : public engine::Behaviour {
 public:
  // Scene parts (set by the builder).
  engine::GameObject* shadow = nullptr;
  engine::RawImage* colorImage = nullptr;  // carries a SpritePart
  engine::GameObject* highglight = nullptr;

  // A star of the given size with the widget art, under `parent`.
  static Star* create(engine::GameObject* parent, engine::Vec2 size);

  void setTint(const std::string& htmlColor);
  // fraction 0 to 1 of the star's height, filled from the bottom.
  void showColorPercentage(float fraction);
  void setTintAndColorPercentage(const std::string& htmlColor, float fraction);

  engine::Vec2 colorImageFullSize() const { return colorImageFullSize_; }

 private:
  SpritePart* spritePart();
  engine::Vec2 colorImageFullSize_{};
  bool measured_ = false;
};

}  // namespace game
