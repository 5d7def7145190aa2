// The large card of the change pop-up: the spaceship on a dock now, or the
// one picked in the list (owned, or for sale at its level-200 values), with
// its rarity, hull, level, strength and statistics; empty until one is picked.
#pragma once

#include <optional>
#include <string>

#include "data/SpaceshipModel.h"
#include "data/SpaceshipTemplateModel.h"
#include "engine/core/Sprite.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class PUCSCard : public engine::Behaviour {
 public:
  engine::SpritePtr emptySprite;
  engine::SpritePtr fillSprite;
  engine::Handle<engine::Text> labelText;
  engine::Handle<engine::GameObject> checkmarkImage;
  engine::Handle<engine::Image> backgroundImage;
  engine::Handle<engine::Text> emptyText;
  engine::Handle<engine::GameObject> content;
  engine::Handle<engine::Text> rarityText;
  engine::Handle<engine::Image> preview;
  engine::Handle<engine::Text> levelText;
  engine::Handle<engine::Text> strengthText;
  engine::Handle<engine::Text> healthText, damageText, shieldText, speedText;

  // The preview's place and size on the template.
  void setup();
  void showModel(const std::optional<SpaceshipModel>& spaceshipModel,
                 const std::optional<SpaceshipTemplateModel>& spaceshipTemplateModel, bool allowShowCheckmark);
  void setLabelText(const std::string& text);
  void setEmptyText(const std::string& text);

 private:
  engine::Vec2 previewAnchoredPosition_{};
  engine::Vec2 previewSize_{};
  bool setupDone_ = false;
};

}  // namespace game
