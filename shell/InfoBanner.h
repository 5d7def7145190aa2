// A short message (not enough cash and the like) that pops up, rises and
// vanishes by itself, so it never needs a tap to go away. GameController
// creates it from TEMPLATE under its info-banner layer and sets infoText
// before the banner's first frame.
#pragma once

#include <string>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class InfoBanner : public engine::Behaviour {
 public:
  static constexpr const char* TEMPLATE = "Prefabs/InfoBanner";
  static constexpr float ZOOM_IN_DURATION = 0.3f;
  static constexpr float MOVEMENT_DURATION = 1.2f;
  static constexpr float ZOOM_OUT_DURATION = 0.2f;
  static constexpr float ZOOM_OUT_DELAY = 1.0f;
  static constexpr float RISE = 80.0f;  // reference units
  // Width of the banner around its text, in reference units.
  static constexpr float PADDING = 48.0f;
  static constexpr float MIN_WIDTH = 420.0f;
  static constexpr float MAX_WIDTH = 1600.0f;

  engine::Handle<engine::Text> textObject;
  // Already translated. Shown as rich text: a caller that puts player or
  // server text into it escapes that part (engine::Text::escape).
  std::string infoText;

  // Builds a banner from TEMPLATE under `overlay` showing `text`; nullptr
  // (with a log line) when the template is missing.
  static InfoBanner* create(engine::GameObject& overlay, const std::string& text);

  void awake() override;
  void start() override;
  void update(float deltaTime) override;
  // Starts the shrinking (its own delayed call).
  void startZoomOutAnimation();

  bool zoomingIn() const { return animateZoomIn_; }
  bool moving() const { return animateMovement_; }
  bool zoomingOut() const { return animateZoomOut_; }

 private:
  bool animateZoomIn_ = true;
  float zoomInLerpTime_ = 0.0f;
  bool animateMovement_ = true;
  float movementLerpTime_ = 0.0f;
  engine::Vec2 movementStartPosition_;
  engine::Vec2 movementEndPosition_;
  bool animateZoomOut_ = false;
  float zoomOutLerpTime_ = 0.0f;
};

}  // namespace game
