/*
 * Fills the five map positions from a list of dock numbers and marks one of them. Both operations
 * first reset every position and then apply the new state, so they can be repeated in any order.
 * Filling does not touch the rings or tints; the mark changes only through highlightSpaceship().
 */
#include "hangar/MiniMap.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hangar/HangarUi.h"
#include "hangar/SpaceshipPreview.h"

namespace game {

SpaceshipPreview* MiniMap::getSpaceshipPreview(int index) const {
  if (index < 0 || index >= POSITIONS) return nullptr;
  return previews[static_cast<std::size_t>(index)].get();
}

engine::Image* MiniMap::getAddImage(int index) const {
  if (index < 0 || index >= POSITIONS) return nullptr;
  return addImages[static_cast<std::size_t>(index)].get();
}

// An entry of 0 or more shows the spaceship of that dock, -1 shows the add picture, and other
// negative values show neither. With {0, -1}, position 0 gets dock 0, position 1 the add picture,
// and the rest stay reset. Entries past the fifth are ignored.
void MiniMap::initSpaceships(const std::vector<int>& dockNumbers) {
  for (int i = 0; i < POSITIONS; ++i) {
    if (SpaceshipPreview* p = getSpaceshipPreview(i)) p->showSpaceshipInPreview(-1, false);
    if (engine::Image* add = getAddImage(i)) add->gameObject().setActive(false);
  }
  for (std::size_t i = 0; i < dockNumbers.size() && i < POSITIONS; ++i) {
    const int index = static_cast<int>(i);
    if (engine::Image* add = getAddImage(index)) {
      // The width follows the sprite's proportions at the fixed height: 120 x 100 becomes 60 x 50.
      if (const auto& sprite = add->sprite(); sprite && sprite->rect.height > 0)
        add->rectTransform().setSizeDelta(
            {sprite->rect.width * ADD_IMAGE_HEIGHT / sprite->rect.height, ADD_IMAGE_HEIGHT});
      if (dockNumbers[i] == -1) add->gameObject().setActive(true);
    }
    if (dockNumbers[i] >= 0)
      if (SpaceshipPreview* p = getSpaceshipPreview(index)) p->showSpaceshipInPreview(dockNumbers[i], false);
  }
}

void MiniMap::highlightSpaceship(int index, bool highlightAddImage) {
  const engine::Color normal = HangarUi::html(NORMAL_COLOR);
  for (int i = 0; i < POSITIONS; ++i) {
    if (SpaceshipPreview* p = getSpaceshipPreview(i)) p->highlightWithColor(normal);
    if (engine::Image* add = getAddImage(i)) add->setColor(normal);
    if (engine::Image* ring = highlightRings[static_cast<std::size_t>(i)].get()) ring->gameObject().setActive(false);
  }
  // An index out of range leaves every position unmarked, because the reset above has already run.
  if (index < 0 || index >= POSITIONS) return;
  const engine::Color red = HangarUi::html(HIGHLIGHT_COLOR);
  if (engine::Image* ring = highlightRings[static_cast<std::size_t>(index)].get()) {
    ring->setColor(red);
    ring->gameObject().setActive(true);
  }
  if (highlightAddImage)
    if (engine::Image* add = getAddImage(index)) add->setColor(red);
}

}  // namespace game
