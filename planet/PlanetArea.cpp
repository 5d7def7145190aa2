/*
 * Places and words one cloud from per-area tables, then waits for the events that change or remove
 * it. start() fills the parts and asks the controller how far the map is open; an area that is
 * already open is destroyed there and subscribes to nothing. Otherwise a won campaign battle of a
 * high enough level removes the cloud and tells the controller. removed_ is set before the object
 * is destroyed, and the handlers test it first.
 */
#include "planet/PlanetArea.h"

#include <array>
#include <string>

#include "art/PlanetArt.h"
#include "data/Analytics.h"
#include "data/GameConstants.h"
#include "data/TextFormat.h"
#include "data/User.h"
#include "engine/core/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "planet/PlanetController.h"
#include "planet/PlanetUi.h"
#include "shell/MenuController.h"
#include "shell/Translations.h"

namespace game {
namespace {
constexpr std::array<engine::Vec2, 4> kLockPositions{engine::Vec2{-152, -19}, engine::Vec2{100, 40}, engine::Vec2{50, 8},
                                                     engine::Vec2{30, 37}};
constexpr std::array<engine::Vec2, 4> kGoalTextPositions{engine::Vec2{-152, -34}, engine::Vec2{-50, 121},
                                                         engine::Vec2{-130, -14}, engine::Vec2{50, 60}};
// Each cloud covers the slots and markers of its area (see the map's tables).
constexpr std::array<engine::Vec2, 4> kCloudSizes{engine::Vec2{720, 660}, engine::Vec2{1280, 820}, engine::Vec2{1040, 760},
                                                  engine::Vec2{680, 1180}};
// Cloud 3 sits right of its area's point, clear of the factory.
constexpr std::array<engine::Vec2, 4> kCloudOffsets{engine::Vec2{0, 0}, engine::Vec2{0, 0}, engine::Vec2{0, 0},
                                                    engine::Vec2{110, 0}};
constexpr std::array<const char*, 4> kAreaSprites{planetart::CLOUD_0, planetart::CLOUD_1, planetart::CLOUD_2,
                                                  planetart::CLOUD_3};
}  // namespace

void PlanetArea::start() {
  // Only the table lookups use this clamped value; the level lookup and the comparisons take index
  // as it is.
  const auto i = static_cast<std::size_t>(index < 0 || index > 3 ? 0 : index);
  if (auto* text = goalText.get()) {
    const std::string level = std::to_string(PlanetController::getRequiredCampaignLevelForArea(index));
    text->setRichText(true);
    text->setText(Translations::Instance().translate("battle_menu_area_text") + "<color=#6A7380>" +
                  Translations::Instance().translate("battle_menu_area_level") + level + "</color>");
    PlanetUi::setPosition(text->gameObject(), kGoalTextPositions[i]);
  }
  if (auto* cloud = cloudImage.get()) {
    cloud->setSprite(engine::SpriteRegistry::get(kAreaSprites[i]));
    PlanetUi::setSize(cloud->gameObject(), kCloudSizes[i]);
    PlanetUi::setPosition(cloud->gameObject(), kCloudOffsets[i]);
  }
  if (auto* lock = lockImage.get()) PlanetUi::setPosition(*lock, kLockPositions[i]);
  // Without a controller, -1 stands for nothing open, so areas 0 to 3 all stay closed.
  setupVisibility(planetController ? planetController->getUnlockedAreaIndex() : -1);
  if (removed_) return;
  if (index == 0) {
    introductionSubscription_ = User::eventOnIntroductionStateChanged().subscribe(
        whileAlive([this](std::int32_t state) { onIntroductionStateChanged(state); }));
    // Applies the state already reached. The subscription is made before this call, because the
    // call itself may reset it.
    onIntroductionStateChanged(User::getIntroductionState());
  }
  campaignSubscription_ = MenuController::eventOnCampaignBattleWon().subscribe(
      whileAlive([this](std::uint16_t level) { onCampaignBattleWon(level); }));
}

void PlanetArea::onDestroy() {
  introductionSubscription_.reset();
  campaignSubscription_.reset();
}

void PlanetArea::showGoal(bool shown) {
  if (auto* text = goalText.get()) text->gameObject().setActive(shown);
  if (auto* lock = lockImage.get()) lock->setActive(!shown);
}

// Area 2, for example, is removed at an unlocked index of 2 or more, names its level at 1 and
// shows the padlock at 0 or -1. Area 0 has no area before it, so its goal follows the introduction
// state instead.
void PlanetArea::setupVisibility(int unlockedAreaIndex) {
  if (removed_) return;
  if (index <= unlockedAreaIndex) {
    remove();
    return;
  }
  if (index >= 1) showGoal(unlockedAreaIndex >= index - 1);
}

void PlanetArea::onIntroductionStateChanged(int state) {
  if (removed_) return;
  const bool complete = state == GameConstants::INTROSTATE__11__CAMPAIGN_COMPLETE_FIRST_BATTLE;
  showGoal(complete);
  // Nothing hides the first area's goal again, so later states need no handling.
  if (complete) introductionSubscription_.reset();
}

// A level above the required one opens the area as well, not just an exact match.
void PlanetArea::onCampaignBattleWon(std::uint16_t campaignLevel) {
  if (removed_ || campaignLevel < PlanetController::getRequiredCampaignLevelForArea(index)) return;
  // Removed first, so the map's pass over the areas skips this one.
  remove();
  if (planetController) planetController->areaUnlocked(index);
  // The reported number is two above the index: cloud 0 is sent as area 2.
  Analytics::track(TextFormat::format(Analytics::EVENT_AREA_UNLOCKED, {std::to_string(index + 2)}));
}

// The subscriptions end here instead of waiting for onDestroy(), so that no further event reaches
// an area already given up.
void PlanetArea::remove() {
  removed_ = true;
  introductionSubscription_.reset();
  campaignSubscription_.reset();
  gameObject().destroy();
}

}  // namespace game
