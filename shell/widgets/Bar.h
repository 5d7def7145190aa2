// The card-count bar of a spaceship part: how many cards the player has
// against the count the next level needs, green with an arrow once enough
// are there. Laid out for its own width against a 196-unit design.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class RawImage;
class Text;
}  // namespace engine

namespace game {

class SpritePart;

class Bar : public engine::Behaviour {
 public:
  static constexpr float STATUS_IMAGE_MARGIN = 6.0f;
  static constexpr float DEFAULT_WIDTH = 196.0f;

  // Scene parts (set by the builder).
  engine::GameObject* statusImageGreen = nullptr;  // the full, green state
  engine::RawImage* statusImage = nullptr;         // the partial fill, with a SpritePart
  engine::GameObject* cardsIcon = nullptr;
  engine::GameObject* arrowIcon = nullptr;
  engine::Text* statusText = nullptr;

  // A bar of the given size with the widget art, under `parent`, laid out.
  static Bar* create(engine::GameObject* parent, engine::Vec2 size);

  // The creation step: fits insets, icons and text to the bar's width. Runs
  // once; showStatus runs it first when nobody did.
  void layout();
  // value of needed cards: a partial fill, or the green state at or above needed.
  void showStatus(int value, int needed);

  engine::Vec2 fullsizeBarStatusImage() const { return fullsizeBarStatusImage_; }

 private:
  engine::Vec2 fullsizeBarStatusImage_{};
  bool laidOut_ = false;
};

}  // namespace game
