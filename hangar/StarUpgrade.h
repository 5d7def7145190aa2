// The dialog that shows a spaceship's star rank now and after one more star,
// with the growth of each statistic. Nothing in the game opens it yet; it is
// kept complete so the star rank can be offered once the rules say how.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "data/SpaceshipModel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Text;
}

namespace game {

class Card;
class DetailsController;
class Star;

class StarUpgrade : public engine::Behaviour {
 public:
  DetailsController* detailsController = nullptr;
  std::optional<SpaceshipModel> spaceshipModel;
  std::function<void()> onUpgradeCallback;

  engine::Handle<engine::Text> nameText;
  engine::Handle<Card> card;
  engine::Handle<engine::Text> descriptionText;
  std::array<engine::Handle<Star>, 5> currentStars;
  std::array<engine::Handle<Star>, 5> newStars;
  engine::Handle<engine::Text> currentHealthText, currentShieldText, currentDamageText, currentSpeedText;
  engine::Handle<engine::Text> newHealthText, newShieldText, newDamageText, newSpeedText;
  engine::Handle<engine::Text> cancelButtonText, okButtonText;

  void start() override;
  void onCancelClicked();
  void onOkClicked();

  // "+ 5.0%" for 0.05: the factor as a percentage with one decimal.
  static std::string formatIncreaseFactor(float factor);
};

}  // namespace game
