// One tab of the upgrade panel: tab 0 for the spaceship's body, one per part
// slot after it. The panel creates only the body tab, hidden, and shows the
// body content through it; part tabs are built for the parts panel.
#pragma once

#include <optional>

#include "data/PartModel.h"
#include "data/SpaceshipModel.h"
#include "engine/core/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class DetailsController;

class Tab : public engine::Behaviour {
 public:
  static constexpr const char* GLASS_COLOR = "#0000004C";

  engine::SpritePtr glassSprite;
  engine::Handle<engine::GameObject> backgroundImage;
  engine::Handle<engine::Image> glassCircleImage;
  engine::Handle<engine::Image> preview;
  engine::Handle<engine::Text> addText;
  engine::Handle<engine::Text> numberText;
  engine::SpritePtr spaceshipClassSprite;
  engine::SpritePtr spaceshipActiveSprite;

  int number = 0;
  DetailsController* detailsController = nullptr;
  std::optional<SpaceshipModel> spaceshipModel;
  std::optional<PartModel> partModel;

  // Takes the background's image and its picture (the creation step).
  void setup();
  void start() override;

  void onTabClicked();
  void showGlassSprite();

  bool needsToShowSpaceshipActiveSprite() const { return needsToShowSpaceshipActiveSprite_; }

 private:
  void showBackground(const engine::SpritePtr& sprite);

  engine::Image* backgroundImageComponent_ = nullptr;
  engine::SpritePtr activeSprite_;
  bool needsToShowSpaceshipActiveSprite_ = true;
};

}  // namespace game
