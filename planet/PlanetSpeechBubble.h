// The speech bubble of the introduction's figures on the map (mine 1,
// transporter 1, the money carriers, the boss): it sizes itself to its text
// and can pulse to draw the eye. Its owners hide and remove it.
#pragma once

#include <string>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Text;
}

namespace game {

class PlanetSpeechBubble : public engine::Behaviour {
 public:
  static constexpr const char* TEMPLATE_PATH = "Prefabs/Planet/SpeechBubble";
  // Room around the text, width and height.
  static constexpr engine::Vec2 TEXT_MARGIN{35.0f, 40.0f};
  static constexpr float MIN_TEXT_HEIGHT = 30.0f;
  static constexpr float PULSE_DURATION = 0.7f;
  static constexpr float PULSE_SCALE = 1.1f;

  // Scene reference (set by the template).
  engine::Handle<engine::Text> text;

  // Notes the initial scale.
  void awake() override;
  void update(float deltaTime) override;
  void onDisable() override;

  // Shows value at the initial scale, the bubble sized to it.
  void showText(const std::string& value);
  // showText, then pulses between 1 and 1.1 of the size until hidden.
  void showTextAnimated(const std::string& value);

  bool isAnimating() const { return animate_; }
  engine::Vec2 initialScale() const { return initialScale_; }

 private:
  engine::Vec2 initialScale_{1.0f, 1.0f};
  bool animate_ = false;
  float lerpTime_ = 0.0f;
  engine::Vec2 startScale_{};
  engine::Vec2 endScale_{};
};

}  // namespace game
