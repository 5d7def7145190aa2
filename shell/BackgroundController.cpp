/*
 * Runs once at start: it scales the backdrop, works out how much is cut off on each axis, then
 * shifts the parts by that amount.
 */
#include "shell/BackgroundController.h"

#include <algorithm>

#include "engine/platform/Screen.h"

namespace game {

namespace {
void moveBy(const engine::Handle<engine::GameObject>& part, engine::Vec2 delta) {
  if (engine::GameObject* go = part.get()) go->transform().setLocalPosition(go->transform().localPosition() + delta);
}
}  // namespace

void BackgroundController::start() {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // The larger ratio fills both axes, while the smaller would leave bars. At 2400 x 1080 it is
  // max(1.25, 1) = 1.25, so the picture is 2400 x 1350, ex is 0 and ey is 135.
  const float b = std::max(w / BASE_WIDTH, h / BASE_HEIGHT);
  gameObject().transform().setLocalScale({b, b});

  const float ex = (b * BASE_WIDTH - w) / 2.0f;  // cut off on each side
  if (ex > 0) {
    moveBy(sun, {ex, 0});
    moveBy(earth, {ex, 0});
    moveBy(dark, {-ex, 0});
  }
  const float ey = (b * BASE_HEIGHT - h) / 2.0f;  // cut off at top and bottom
  if (ey > 0) {
    moveBy(sun, {0, -ey});
    moveBy(clouds, {0, ey});
  }
}

}  // namespace game
