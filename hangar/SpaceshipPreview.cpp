/*
 * Lays a spaceship out in the native pixels of its hull picture and then scales the whole widget
 * once. showSpaceshipInPreview finds the spaceship by its dock, sets the hull, places the captain,
 * rebuilds the slots and sets the scale last. Each early way out, such as an empty dock or a
 * missing hull picture, goes through clear, so no earlier spaceship stays visible. addSlot appends
 * hidden slots and equipSlot reveals them, so the slots must exist before the parts are put in.
 */
#include "hangar/SpaceshipPreview.h"

#include <algorithm>
#include <string>

#include "fleet/SpaceshipAssets.h"
#include "data/rules/PartStore.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SpaceshipPreview::clearSlots() {
  for (auto& slot : slots_)
    if (engine::GameObject* s = slot.get()) s->destroy();
  slots_.clear();
}

// Leaves targetSize_ alone, so the next spaceship is still fitted into the box measured first.
void SpaceshipPreview::clear() {
  if (engine::Image* body = preview.get()) {
    body->setSprite(nullptr);
    body->rectTransform().setSizeDelta({0, 0});
    body->setEnabled(false);
  }
  if (engine::Image* c = captain.get()) c->gameObject().setActive(false);
  clearSlots();
}

void SpaceshipPreview::showSpaceshipInPreview(int dockNumber, bool showCaptain) {
  if (dockNumber < 0) {
    clear();
    return;
  }
  if (dockNumber > SpaceshipStore::MAX_DOCK) {
    engine::Log::warning("SpaceshipPreview: dock " + std::to_string(dockNumber) + " does not exist; nothing drawn");
    clear();
    return;
  }
  engine::RectTransform& own = engine::RectTransform::of(gameObject());
  // Measured on the first call with a dock number in range, even if no spaceship stands there, and
  // never again, so all hulls are fitted into the same box.
  if (!targetSizeInitialized_) {
    targetSize_ = own.size();
    targetSizeInitialized_ = true;
  }
  own.setSizeDelta(targetSize_);
  own.setLocalScale({1, 1});

  const auto ship = SpaceshipStore::getSpaceshipByDockNumber(dockNumber);
  if (!ship) {
    clear();
    return;
  }
  const SpaceshipAssets& assets = SpaceshipAssets::Instance();
  const engine::SpritePtr hull = assets.getSpaceshipSprite(ship->type);
  engine::Image* body = preview.get();
  // The size test also protects the divisions that work out the scale at the end.
  if (!hull || !body || hull->rect.width <= 0 || hull->rect.height <= 0) {
    engine::Log::warning("SpaceshipPreview: no hull picture for spaceship type " + std::to_string(ship->type));
    clear();
    return;
  }
  body->setEnabled(true);
  body->setSprite(hull);
  body->setNativeSize();

  if (engine::Image* c = captain.get()) {
    const engine::SpritePtr face = assets.getCaptainSprite(dockNumber);
    c->gameObject().setActive(showCaptain && face != nullptr);
    if (showCaptain && face) {
      c->setSprite(face);
      c->setNativeSize();
      c->rectTransform().setAnchoredPosition(assets.getCaptainPosition(ship->type));
    }
  }

  // Old slots have to go first: new ones would be appended behind them, and a part's slot number
  // would pick a slot of the previous hull.
  clearSlots();
  for (const engine::Vec2& position : assets.getPartPositions(ship->type)) addSlot(position);
  for (const PartModel& part : PartStore::getUsedPartsForSpaceshipByType(ship->type)) equipSlot(part);

  // The smaller ratio makes the hull fit both ways. A hull of 400 x 500 in a box of 300 x 200
  // gives min(0.75, 0.4) = 0.4 and appears as 160 x 200; captain and slots shrink with it.
  const float k = std::min(targetSize_.x / hull->rect.width, targetSize_.y / hull->rect.height);
  own.setLocalScale({k, k});
}

void SpaceshipPreview::highlightWithColor(engine::Color color) {
  if (engine::Image* body = preview.get()) body->setColor(color);
  for (auto& slot : slots_)
    if (engine::GameObject* s = slot.get())
      if (auto* img = s->getComponent<engine::Image>()) img->setColor(color);
}

void SpaceshipPreview::addSlot(engine::Vec2 position) {
  engine::GameObject* parent = slotsParent.get();
  if (!parent) return;
  engine::GameObject* slot = engine::Templates::instantiate(SLOT_TEMPLATE_PATH, scene(), parent);
  if (!slot) return;
  engine::RectTransform::of(*slot).setAnchoredPosition(position);
  // Hidden until equipSlot gives it a picture, so a mount without a part shows nothing.
  slot->setActive(false);
  slots_.push_back(slot->handle());
}

// The slot number indexes slots_ in the order of the hull's part positions. With three slots 0 to
// 2 are valid; a part for slot 3 is logged and left out, and the others are still drawn.
void SpaceshipPreview::equipSlot(const PartModel& part) {
  if (part.slot < 0 || part.slot >= static_cast<int>(slots_.size())) {
    engine::Log::warning("SpaceshipPreview: part slot " + std::to_string(part.slot) + " is not on this hull");
    return;
  }
  engine::GameObject* slot = slots_[static_cast<std::size_t>(part.slot)].get();
  const engine::SpritePtr picture = SpaceshipAssets::Instance().getPartSprite(part.type);
  if (!slot || !picture) return;
  if (auto* img = slot->getComponent<engine::Image>()) {
    img->setSprite(picture);
    img->setNativeSize();
  }
  slot->setActive(true);
}

}  // namespace game
