// The pop-up that announces the end of a championship
// ("BattleChampionshipFinished"): the league reached, the rank, a column of
// rewards and the picture of an unlocked item. No championship result exists
// in the game's data, so what it shows is fixed here; nothing opens it yet.
#pragma once

#include <cstdint>
#include <string>

#include "data/CurrencyModel.h"
#include "engine/core/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "shell/IPopUpEvents.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class PopUpBattleChampionshipFinished : public engine::Behaviour, public IPopUpEvents {
 public:
  static constexpr const char* REWARD_ROW_TEMPLATE = "Prefabs/PopUp/BattleChampionshipFinishedRewardRow";
  static constexpr const char* TITLE = "Gold - Meisterschaft beendet";
  static constexpr int LEAGUE = 5;
  static constexpr int RANK = 19;
  static constexpr std::uint32_t REWARD_VALUE = 30;
  static constexpr float LEFT_COLUMN_X = 20.0f;
  static constexpr float RIGHT_COLUMN_X = 245.0f;

  // Scene parts (set by the template).
  engine::Handle<engine::Text> leagueText;
  engine::Handle<engine::Text> rankText;
  engine::Handle<engine::GameObject> rewards;
  engine::Handle<engine::Image> unlockImage;
  engine::Handle<engine::Text> okButtonText;
  engine::SpritePtr rewardCoinSprite;
  engine::SpritePtr rewardDiamondSprite;

  void start() override;
  void createRewards();
  // A reward row at (x of its column, yPosition); returns its height.
  float createReward(float yPosition, bool showRight, int type, const CurrencyModel& value);
  void onOkButtonClicked();
  void onOverlayClicked() override;
  void onCloseButtonClicked() override;
  void onDestroy() override;

 private:
  // The fixed title is longer than the host's head fits: it is set smaller
  // while this pop-up is open, and the host gets its own size back after.
  void fitTitle();
  engine::Handle<engine::Text> headText_;
  int headFontSize_ = 0;
};

}  // namespace game
