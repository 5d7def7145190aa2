// The pop-up that lists the player's spaceships and the types still for
// sale. Opened for a docked spaceship it changes it for another (change
// mode), for an empty bought dock it docks the picked one (add mode), and
// from the hangar's overview button it only browses. In every mode a type
// for sale can be bought from the server.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/SpaceshipModel.h"
#include "data/SpaceshipTemplateModel.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "shell/IPopUpEvents.h"

namespace engine {
class ScrollView;
class Text;
}  // namespace engine

namespace game {

class DetailsController;
class GameController;
class PUCSCard;
class PUCSSpaceship;

class PopUpUpgradeChangeSpaceship : public engine::Behaviour, public IPopUpEvents {
 public:
  static constexpr const char* ROW_TEMPLATE_PATH = "Prefabs/Hangar/ChangeSpaceshipRow";
  static constexpr const char* TILE_TEMPLATE_PATH = "Prefabs/Hangar/ChangeSpaceshipTile";
  static constexpr float POPUP_WIDTH = 1742.0f;
  static constexpr float POPUP_HEIGHT = 941.0f;
  // The card panel's rectangle reaches 450 units in behind the list, which
  // is drawn before it; its cards and background fill only the column right
  // of the list (442 or 810 units), so the list's tiles stay tappable.
  static constexpr float SINGLE_CARD_PANEL_WIDTH = 892.0f;
  static constexpr float DOUBLE_CARD_PANEL_WIDTH = 1260.0f;
  static constexpr float PANEL_BEHIND_LIST = 450.0f;
  static constexpr float SINGLE_CARD_COLUMN = SINGLE_CARD_PANEL_WIDTH - PANEL_BEHIND_LIST;
  static constexpr float DOUBLE_CARD_COLUMN = DOUBLE_CARD_PANEL_WIDTH - PANEL_BEHIND_LIST;
  static constexpr float PANEL_GAP = 15.0f;
  static inline const engine::Vec2 FINGER_POSITION{440, -373};
  static constexpr float FINGER_ROTATION = 110.0f;
  // How far the finger's tip reaches in over the right edge of what it points at.
  static constexpr float FINGER_TIP_INSET = 16.0f;

  engine::Handle<engine::GameObject> cardPanel;
  engine::Handle<engine::ScrollView> spaceshipList;
  engine::Handle<engine::GameObject> spaceshipListContent;
  engine::Handle<PUCSCard> leftCard;
  engine::Handle<PUCSCard> rightCard;
  engine::Handle<engine::GameObject> okButton;
  engine::Handle<engine::GameObject> cancelButton;
  engine::Handle<engine::Text> okButtonText;
  engine::Handle<engine::Text> cancelButtonText;
  engine::Handle<engine::GameObject> introductionFinger;

  // Set by the opener before the first frame.
  bool isOverviewMode = false;
  int createModeSpaceshipIndex = -1;
  std::optional<SpaceshipModel> spaceshipModel;
  int dockNumber = -1;
  DetailsController* detailsController = nullptr;

  void start() override;
  // The first frame after the list is laid out: the introduction finger goes
  // to the tile the player has to tap.
  void update(float deltaTime) override;
  // The element the introduction finger first points at: the first spaceship
  // waiting in the hangar, else the buy button of the first type the player
  // can afford, else the first tile; none without tiles.
  engine::GameObject* introductionTarget() const;

  void setupOverviewContent();
  void setupAddContent();
  void setupChangeContent();
  void setupSpacehipRows();
  engine::GameObject* addNewRow(const std::string& label);
  void addSpaceshipToRow(engine::GameObject& row, const std::optional<SpaceshipModel>& model,
                         const std::optional<SpaceshipTemplateModel>& spaceshipTemplateModel, int column,
                         float spaceshipMargin);
  void showOkButtonClickable();
  void showOkButtonNotClickable();
  void onSpaceshipPurchased(int purchasedSpaceshipType);
  void onSpaceshipClicked(const std::optional<SpaceshipModel>& model,
                          const std::optional<SpaceshipTemplateModel>& spaceshipTemplateModel,
                          PUCSSpaceship* clickedSpaceship);
  void onOkButtonClicked();
  void onCancelButtonClicked();
  void onOverlayClicked() override;
  void onCloseButtonClicked() override;

  // Columns per row for a list width: never fewer than one.
  static int columnsFor(float listWidth, float outerMargin, float minMargin, float tileWidth);
  // The spacing between the tiles of a full row; 0 with one column.
  static float spacingFor(float listWidth, float outerMargin, float tileWidth, int columns);

  bool isAddMode() const { return isAddMode_; }
  float spaceshipListWidth() const { return spaceshipListWidth_; }
  float spaceshipWidth() const { return spaceshipWidth_; }
  const std::vector<engine::Handle<engine::GameObject>>& rows() const { return rows_; }
  std::vector<PUCSSpaceship*> tiles() const;
  const std::optional<SpaceshipModel>& selectedSpaceshipModel() const { return selectedSpaceshipModel_; }

 private:
  void setListWidth(float width, float cardPanelWidth);
  void pointFingerAt(engine::GameObject& target);
  bool fingerToPlace_ = false;
  void closePopUp();

  float spaceshipOuterMargin_ = 100.0f;
  float spaceshipMinMargin_ = 30.0f;
  engine::Handle<GameController> gameController_;
  bool isAddMode_ = false;
  engine::Handle<PUCSSpaceship> selectedSpaceship_;
  std::optional<SpaceshipModel> selectedSpaceshipModel_;
  float spaceshipListWidth_ = 0;
  float spaceshipWidth_ = 0;
  std::vector<engine::Handle<engine::GameObject>> rows_;
  std::vector<engine::Handle<engine::GameObject>> spaceships_;
};

}  // namespace game
