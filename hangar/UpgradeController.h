// The hangar: the full-screen fleet screen the main menu opens. It shows one
// of the five dock positions at a time, with a large preview of the
// spaceship there and its captain, the spaceship's four totals, a mini map of
// all positions and the upgrade panel; the arrows step through the positions
// with a slide, and the overview and positioning buttons open the hangar's
// pop-ups. It lives until its own close button removes it.
#pragma once

#include <array>
#include <vector>

#include "data/CurrencyModel.h"
#include "engine/core/Sprite.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class Canvas;
class Image;
class Text;
}  // namespace engine

namespace game {

class DetailsController;
class MenuController;
class MiniMap;
class PlanetUpgradeArrow;
class SpaceshipPreview;

class UpgradeController : public engine::Behaviour {
 public:
  static constexpr int POSITIONS = 5;
  static constexpr float CLOSE_BUTTON_MIN_X = 28.0f;

  // Template references.
  // The screen's background, which reaches over the spacer bars to the
  // screen's edges on screens narrower than 16:9.
  engine::Handle<engine::GameObject> backdrop;
  engine::Handle<engine::GameObject> topQuadraticSpacer;
  engine::Handle<engine::GameObject> bottomQuadraticSpacer;
  engine::Handle<engine::GameObject> backgroundLeftSteel;
  engine::Handle<engine::GameObject> backgroundRightSteel;
  engine::Handle<engine::GameObject> previousSpaceship;  // the outgoing copy used by the slide
  engine::Handle<engine::Image> previousCreateImage;
  engine::Handle<engine::GameObject> closeButton;
  engine::Handle<engine::GameObject> closeButtonIntroductionFinger;
  engine::Handle<engine::GameObject> spaceship;  // the big preview
  engine::Handle<engine::GameObject> miniMapObject;
  engine::Handle<engine::GameObject> details;
  engine::Handle<engine::Image> createImage;
  std::array<engine::SpritePtr, POSITIONS> addCaptainSlotSprites;
  engine::Handle<engine::GameObject> positioningButton;
  engine::Handle<engine::GameObject> navigationLeftButton;
  engine::Handle<engine::GameObject> navigationRightButton;
  engine::Handle<engine::GameObject> overviewButton;
  engine::Handle<engine::Text> overviewButtonText;
  engine::Handle<engine::GameObject> spaceshipButtonArrow;
  engine::Handle<engine::Text> totalHealthText, totalShieldText, totalDamageText, totalSpeedText;

  // Set by the creator.
  MenuController* menuController = nullptr;

  // The creation step, once the references are set.
  void setup();
  void start() override;
  void onDestroy() override;

  void showSpaceship(int index, bool withAnimation, bool animateToRightSide);
  void spaceshipCreated(int index);
  void spaceshipChanged(int dockNumber);
  void spaceshipStatsChanged(int dockNumber);
  void spaceshipPositionsChanged();
  void reinitMiniMap();
  void buildSpaceshipsList();
  void setCurrentSpaceshipNumberToFirstSpaceship();
  void enableNavigation() { navigationAllowed_ = true; }
  void disableNavigation() { navigationAllowed_ = false; }
  void showCloseButtonIntroductionFinger();

  void onMoneyChanged(const CurrencyModel& money);
  void onOrientationChanged(float mainCanvasWidth, float widthRatio);

  void onCloseButtonClicked();
  void onPositioningButtonClicked();
  void onOverviewButtonClicked();
  void onNavigateLeftButtonClicked();
  void onNavigateRightButtonClicked();

  const std::vector<int>& dockNumbers() const { return dockNumbers_; }
  int currentSpaceshipNumber() const { return currentSpaceshipNumber_; }
  bool navigationAllowed() const { return navigationAllowed_; }
  bool needsToAdjustMainCanvas() const { return needsToAdjustMainCanvas_; }
  DetailsController* detailsController() const { return detailsController_.get(); }
  MiniMap* minimap() const { return minimap_.get(); }
  SpaceshipPreview* spaceshipPreview() const { return spaceshipPreview_.get(); }

 private:
  void showTotals(int dockNumber);
  engine::Canvas* mainCanvas() const;

  engine::Handle<engine::GameObject> mainCanvas_;
  engine::Handle<DetailsController> detailsController_;
  std::vector<int> dockNumbers_;
  engine::Handle<SpaceshipPreview> spaceshipPreview_;
  engine::Handle<SpaceshipPreview> previousSpaceshipPreview_;
  engine::Handle<MiniMap> minimap_;
  engine::Handle<PlanetUpgradeArrow> spaceshipButtonArrowComponent_;
  int currentSpaceshipNumber_ = 0;
  int previousShowSpaceshipIndex_ = -1;
  bool navigationAllowed_ = true;
  bool needsToAdjustMainCanvas_ = false;
  engine::Vec2 closeButtonInitPosition_{};
  bool setupDone_ = false;
};

}  // namespace game
