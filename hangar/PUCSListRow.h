// One row of the change pop-up's list, striped in two shades, optionally
// headed by a label ("your spaceships", "for sale").
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class PUCSListRow : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> labelPanel;
  engine::Handle<engine::Image> textBackground;
  engine::Handle<engine::Text> labelText;

  void showLabel(const std::string& label);
};

}  // namespace game
