// The root of the battle screen: places both fleets on the arena, shows the
// two sides' names, strengths, ship counters and fill bars, plays the start
// text, starts the fight, counts attacks and kills, decides won or lost,
// reports campaign starts and losses to the server, tells the two result
// receivers, and opens the result panel.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/BattleModel.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class BattleBackground;
class BattleLoading;
class BattleOver;
class DocksController;
class GameController;
class IBattleFinishHandler;
class IUnitEventHandler;
class Spaceship;

class BattleController : public engine::Behaviour {
 public:
  // Screen parts set by the template.
  engine::Handle<engine::GameObject> menu;
  engine::Handle<engine::GameObject> startButton;
  engine::Handle<engine::Text> overlayText;
  engine::Handle<engine::Text> attackLabel;
  engine::Handle<engine::Text> attackValueText;
  engine::Handle<engine::GameObject> userInfo;
  engine::Handle<engine::GameObject> userBar;
  engine::Handle<engine::GameObject> userBarStatus;
  std::vector<engine::Handle<engine::GameObject>> userBarVerticalLines;
  engine::Handle<engine::Text> userNameText;
  engine::Handle<engine::Text> userStrengthText;
  engine::Handle<engine::GameObject> enemyInfo;
  engine::Handle<engine::GameObject> enemyBar;
  engine::Handle<engine::GameObject> enemyBarStatus;
  std::vector<engine::Handle<engine::GameObject>> enemyBarVerticalLines;
  engine::Handle<engine::Text> enemyNameText;
  engine::Handle<engine::Text> enemyStrengthText;
  engine::Handle<engine::Text> counterUserLabel;
  engine::Handle<engine::Text> counterUserValue;
  engine::Handle<engine::Text> counterEnemyLabel;
  engine::Handle<engine::Text> counterEnemyValue;
  engine::Handle<engine::Button> closeButton;
  engine::Handle<engine::GameObject> over;
  // Where the backdrop is built (the screen's first layer).
  engine::Handle<engine::GameObject> backgroundParent;
  engine::Handle<DocksController> docksController;

  // Handed over by the loading screen.
  engine::Handle<BattleLoading> battleLoading;
  IUnitEventHandler* unitEventHandler = nullptr;
  IBattleFinishHandler* battleFinishHandler = nullptr;
  GameController* gameController = nullptr;
  BattleModel battleModel;

  static constexpr std::array<float, 5> overlayTextDurations{0.3f, 0.15f, 0.5f, 0.3f, 0.2f};
  static constexpr float BAR_ANIMATION_DURATION = 0.7f;
  static constexpr float FINISH_DELAY = 0.2f;

  // The ready interval of a ship of `speed` among ships from `lowest` to
  // `highest` speed, `shipCount` ships in all; always within 1.0 .. 2.5 s.
  static float readyIntervalFor(std::uint32_t speed, std::uint32_t lowest, std::uint32_t highest, int shipCount);

  void awake() override;
  void start() override;
  void update(float deltaTime) override;
  void onDestroy() override;

  void setupSpaceships();
  void onContractEnemyFound(bool error, const std::string& responseString, std::int32_t storedCallID);
  void setupBarVerticalLines(int spaceshipCount, const std::vector<engine::Handle<engine::GameObject>>& lines);
  void onPrepareForStartBattle() { animateOverlayText = true; }
  void onStartButtonClicked();
  void setupSpaceshipSpeeds(const std::vector<engine::Handle<Spaceship>>& spaceships, std::uint32_t lowestSpeed,
                            std::uint32_t highestSpeed);
  void onSpaceshipAttackFinished(Spaceship* spaceship);
  void onSpaceshipBeforeKilled(Spaceship* spaceship);
  void onSpaceshipKilled(Spaceship* spaceship);
  void validateGameWonLost();
  void finishBattle();
  void onGameOverOkButtonClicked();
  // The close button: the battle is given up and left as lost.
  void onCloseButtonClicked();
  void destroySpaceships();
  void onOrientationChanged(float mainCanvasWidth, float widthRatio);

  // For the battle's observers and tests.
  bool isFinished() const { return battleIsFinished; }
  bool hasFinishedBattle() const { return finished; }
  bool isFighting() const { return fighting; }
  bool isWon() const { return won; }
  bool hasLeft() const { return left; }
  int getAttackCount() const { return attackCount; }
  const std::vector<engine::Handle<Spaceship>>& getPlayerSpaceships() const { return playerSpaceships; }
  const std::vector<engine::Handle<Spaceship>>& getEnemies() const { return enemies; }
  BattleOver* battleOver() const;

 private:
  void setText(const engine::Handle<engine::Text>& text, const std::string& value) const;
  void updateOverlayText(float deltaTime);
  void updateBar(float deltaTime);
  // True when neither side can take health from the other any more.
  bool isStalemate() const;
  void runLostCalls();

  std::vector<engine::Handle<Spaceship>> playerSpaceships;
  engine::Handle<engine::GameObject> menuControllerObject;
  engine::Handle<BattleBackground> battleBackground;
  engine::Vec2 barStatusFullSize{};
  std::vector<engine::Handle<Spaceship>> enemies;
  int initialPlayerSpaceshipCount = 0;
  int initialEnemySpaceshipCount = 0;
  bool battleIsFinished = false;
  int attackCount = 0;
  bool animateBar = false;
  float barLerpTime = 0.0f;
  float barStartPercentage = 0.0f;
  float barEndPercentage = 0.0f;
  engine::Handle<engine::GameObject> barAnimationBar;
  bool animateOverlayText = false;
  float overlayTextLerpTime = 0.0f;
  int overlayTextState = 0;
  std::array<engine::Vec2, 6> overlayTextPositions{};
  std::vector<engine::Subscription> spaceshipEvents;
  engine::Subscription orientationEvent;
  bool fighting = false;
  bool finished = false;
  bool won = false;
  bool left = false;
  bool lostCallsDone = false;
};

}  // namespace game
