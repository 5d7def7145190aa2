// The drawing of one docked spaceship: its hull, the captain of its dock and
// the mounts of its parts, fitted into the box the widget had when it first
// drew a spaceship, so a preview keeps its place on the screen whatever hull
// it shows. Used by the hangar's big preview, its mini map and the
// positioning pop-up.
#pragma once

#include <vector>

#include "data/PartModel.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
}

namespace game {

class SpaceshipPreview : public engine::Behaviour {
 public:
  // The template of one part slot (an image), built under slotsParent.
  static constexpr const char* SLOT_TEMPLATE_PATH = "Prefabs/Hangar/PartSlot";

  engine::Handle<engine::Image> preview;  // the hull; its parent is this widget
  engine::Handle<engine::Image> captain;  // under the hull, placed in hull pixels
  engine::Handle<engine::GameObject> slotsParent;  // under the hull, centred

  // dockNumber below 0 (or one no spaceship stands on) clears the widget.
  void showSpaceshipInPreview(int dockNumber, bool showCaptain);
  // Tints the hull and every part slot.
  void highlightWithColor(engine::Color color);
  void addSlot(engine::Vec2 position);
  void equipSlot(const PartModel& part);

  bool targetSizeInitialized() const { return targetSizeInitialized_; }
  engine::Vec2 targetSize() const { return targetSize_; }
  const std::vector<engine::Handle<engine::GameObject>>& slots() const { return slots_; }

 private:
  void clear();
  void clearSlots();

  bool targetSizeInitialized_ = false;
  engine::Vec2 targetSize_{};
  std::vector<engine::Handle<engine::GameObject>> slots_;
};

}  // namespace game
