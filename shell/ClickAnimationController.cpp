#include "shell/ClickAnimationController.h"

#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "shell/ClickIndicatorAnimation.h"
#include "shell/PressedButton.h"

namespace game {

void ClickAnimationController::awake() {
  clickIndicatorTemplate = [](engine::GameObject& parent) { return ClickIndicatorAnimation::create(parent); };
}

void ClickAnimationController::start() {
  const int h = engine::Screen::height();
  positionRatio_ = h > 0 ? 1080.0f / static_cast<float>(h) : 1.0f;
}

void ClickAnimationController::update(float /*deltaTime*/) {
  // Each press and release of the frame in order: a quick tap can put both
  // into one frame.
  for (const auto& e : engine::Input::pointerEvents()) {
    if (e.kind == engine::PointerInputEvent::Kind::Down) {
      sendRayCast(e.position, HANDLER_TYPE_DOWN);
    } else if (e.kind == engine::PointerInputEvent::Kind::Up) {
      sendRayCast(e.position, HANDLER_TYPE_UP);
      showClick(clickPosition(e.position));
    }
  }
  for (const auto& touch : engine::Input::touches()) {
    if (touch.phase == engine::TouchPhase::Began) {
      sendRayCast(touch.position, HANDLER_TYPE_DOWN);
    } else if (touch.phase == engine::TouchPhase::Ended) {
      sendRayCast(touch.position, HANDLER_TYPE_UP);
      showClick(clickPosition(touch.position));
    }
  }
}

engine::Vec2 ClickAnimationController::clickPosition(engine::Vec2 screen) const {
  // The offset from the screen's centre in pixels is the world point of a
  // camera that shows one unit per pixel (CameraOrthographicSize); measuring
  // it on the screen keeps the indicator under the finger when the planet's
  // camera has moved or zoomed.
  const engine::Vec2 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
  return (screen - centre) * positionRatio_;
}

void ClickAnimationController::sendRayCast(engine::Vec2 position, int handlerType) {
  for (engine::GameObject* hit : engine::UiEventSystem::raycastAll(position)) {
    auto* button = hit->getComponent<PressedButton>();
    if (!button) continue;
    if (handlerType == HANDLER_TYPE_DOWN)
      button->OnPointerDown();
    else
      button->OnPointerUp();
    return;
  }
}

void ClickAnimationController::showClick(engine::Vec2 position) {
  if (!clickIndicatorTemplate) return;
  engine::GameObject* indicator = clickIndicatorTemplate(gameObject());
  if (!indicator) return;
  if (auto* rect = indicator->getComponent<engine::RectTransform>()) rect->setAnchoredPosition(position);
}

}  // namespace game
