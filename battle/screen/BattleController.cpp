/*
 * Runs one battle from placing the ships to leaving the screen. start() places the player's fleet
 * and then sets up the enemies, at once or, for a contract battle, after a server reply has filled
 * battleModel. When the overlay text has played its last step the fight begins, and from then on
 * the ship events drive the attack count, the bars and the win check. The end passes through flags
 * that must be set in order: battleIsFinished (decided), finished (result applied) and left
 * (screen being torn down). Steps that could arrive late test these flags and return.
 */
#include "battle/screen/BattleController.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <string>

#include "battle/arena/Dock.h"
#include "battle/arena/DocksController.h"
#include "battle/combatant/HealthBar.h"
#include "battle/combatant/Spaceship.h"
#include "battle/screen/BattleBackground.h"
#include "battle/screen/BattleLoading.h"
#include "battle/screen/BattleOver.h"
#include "battle/screen/BattleScreenTemplates.h"
#include "battle/weapons/Weapon.h"
#include "data/Analytics.h"
#include "data/GameConstants.h"
#include "data/GlobalConstants.h"
#include "data/TextFormat.h"
#include "data/User.h"
#include "data/DataContext.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/core/Random.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "server/ServerCalls.h"
#include "server/BattleApiCalls.h"
#include "server/wire/BattleFindContractEnemyResponse.h"
#include "server/wire/WireJson.h"
#include "shell/GameController.h"
#include "shell/IBattleFinishHandler.h"
#include "shell/IUnitEventHandler.h"
#include "shell/MenuController.h"
#include "shell/Translations.h"
#include "shell/widgets/AnimationCurves.h"

namespace game {
namespace {

constexpr const char* kCaller = "BattleController";
// The name finishBattle is registered under in awake(); invoke and cancelInvoke must use the same
// one to reach it.
constexpr const char* kFinishBattle = "finishBattle";

std::string tr(const char* key) { return Translations::Instance().translate(key); }

// Keeps the order and drops the handles that no longer lead to a ship. A ship that is killed but
// still exists stays in, since only the handle is tested.
std::vector<engine::Handle<Spaceship>> live(const std::vector<engine::Handle<Spaceship>>& ships) {
  std::vector<engine::Handle<Spaceship>> out;
  for (const auto& s : ships)
    if (s) out.push_back(s);
  return out;
}

// Can any ship of `attackers` take health from any ship of `defenders`?
bool canDamage(const std::vector<engine::Handle<Spaceship>>& attackers,
               const std::vector<engine::Handle<Spaceship>>& defenders) {
  // Stops at the first pair that can do harm. Killed ships are skipped on both sides, so a ship
  // still playing its end neither threatens nor counts as a target, and an empty side gives false.
  for (const auto& a : attackers) {
    const Spaceship* attacker = a.get();
    if (!attacker || attacker->isKilled()) continue;
    for (const auto& w : attacker->weapons()) {
      const Weapon* weapon = w.get();
      if (!weapon) continue;
      for (const auto& d : defenders) {
        const Spaceship* defender = d.get();
        if (defender && !defender->isKilled() && defender->damageDealtBy(weapon->damage) > 0) return true;
      }
    }
  }
  return false;
}

}  // namespace

// A faster ship gets a shorter interval, on a straight line between the slowest and the fastest
// ship. With speeds from 100 to 200, speed 100 gives 2.5 s, 150 gives 1.75 s and 200 gives 1.0 s.
float BattleController::readyIntervalFor(std::uint32_t speed, std::uint32_t lowest, std::uint32_t highest,
                                         int shipCount) {
  // Used when all ships are equally fast and the division below would be by zero: the middle
  // value, 1.75 s.
  float u = 0.5f;
  // Both values become floats before the subtraction, so a speed below the lowest gives a negative
  // number, which the clamp turns into 0, instead of wrapping around as unsigned.
  if (highest > lowest)
    u = (static_cast<float>(speed) - static_cast<float>(lowest)) /
        (static_cast<float>(highest) - static_cast<float>(lowest));
  float interval = 2.5f - 1.5f * std::clamp(u, 0.0f, 1.0f);
  // With one or two ships in all nobody waits longer than 1.5 s; the slower ship of a duel gets
  // 1.5 s, not 2.5 s.
  if (shipCount < 3) interval = std::min(interval, 1.5f);
  // Large neighbouring speeds such as 16777216 and 16777217 become the same float, so u can be
  // 0/0. That NaN passes through clamp and min unchanged and is caught only here.
  if (!std::isfinite(interval)) interval = 1.75f;
  return std::clamp(interval, 1.0f, 2.5f);
}

// Registered by name so that validateGameWonLost can run it after a delay and the close button can
// cancel that delay.
void BattleController::awake() { registerMethod(kFinishBattle, [this] { finishBattle(); }); }

void BattleController::setText(const engine::Handle<engine::Text>& text, const std::string& value) const {
  if (engine::Text* t = text.get()) t->setText(value);
}

// Looked up anew on each call; null when the result object is gone or carries no BattleOver, so
// callers test it.
BattleOver* BattleController::battleOver() const {
  engine::GameObject* o = over.get();
  return o ? o->getComponent<BattleOver>() : nullptr;
}

void BattleController::start() {
  engine::Scene& s = scene();
  // The battle's own seed: its course follows from it alone, whatever was
  // drawn before, and its draws leave the gameplay stream to what comes after.
  const std::uint64_t battleSeed = DataContext::gameplayRandom().nextU64();
  engine::Random::seedCombat(battleSeed);
  engine::Log::info("battle: seed " + std::to_string(battleSeed));
  const float width = GlobalConstants::getScreenWidthInRatio();
  // The two info blocks sit a quarter of the screen width to either side: at width 1600 they are
  // at -400 and 400.
  if (engine::GameObject* info = userInfo.get()) engine::RectTransform::of(*info).setAnchoredPosition({-width * 0.25f, -53.0f});
  if (engine::GameObject* info = enemyInfo.get()) engine::RectTransform::of(*info).setAnchoredPosition({width * 0.25f, -53.0f});
  // On a screen narrower than the reference ratio each bar may take at most half the width.
  if (GlobalConstants::getScreenWidthDifferenceByRatio() < 0.0f) {
    engine::GameObject* bar = userBar.get();
    const float barWidth = bar ? engine::RectTransform::of(*bar).size().x : 0.0f;
    if (barWidth > 0.0f) {
      // Capped at 1, so a bar is shrunk but not enlarged. A bar of 600 on a screen 1000 wide gets
      // 500/600, about 0.83.
      const float scale = std::min((width / 2.0f) / barWidth, 1.0f);
      for (engine::GameObject* b : {userBar.get(), enemyBar.get()})
        if (b) b->transform().setLocalScale({scale, 1.0f});
      if (scale < 1.0f) {
        // Half of the width the bar lost, so the names move along with the narrower bars, in
        // opposite directions. In the example above, (600 - 500) * 0.5 = 50 units.
        const float x = (barWidth - width / 2.0f) * 0.5f;
        if (engine::Text* t = userNameText.get()) engine::RectTransform::of(t->gameObject()).setAnchoredPosition({x, -10.0f});
        if (engine::Text* t = enemyNameText.get()) engine::RectTransform::of(t->gameObject()).setAnchoredPosition({-x, -10.0f});
      }
    }
  }

  // The tag search is only the fallback for a controller that was not set beforehand. Without
  // docks neither fleet can be placed, and setupSpaceships then closes the battle.
  if (!docksController)
    if (engine::GameObject* d = s.findWithTag(GlobalConstants::TAG_DOCKS))
      if (auto* c = d->getComponent<DocksController>()) docksController = c->handle<DocksController>();
  DocksController* docks = docksController.get();
  if (docks) {
    docks->createDocks();
    docks->resetAttackingEnvironment();
    // A dock that yields no ship is skipped, so the list, and every count taken from it, holds
    // only ships that really stand on the arena.
    for (int dockNumber : SpaceshipStore::getAllUsedDockNumbers())
      if (Spaceship* ship = docks->createSpaceship(dockNumber)) {
        ship->setup();
        playerSpaceships.push_back(ship->handle<Spaceship>());
      }
  }

  if (engine::GameObject* m = s.findWithTag(GlobalConstants::TAG_MENUCONTROLLER)) {
    // Kept so that leaving the battle can find the menu again. Its parent is moved 5000 units
    // away, not deactivated, and onGameOverOkButtonClicked moves it back to 0, 0.
    menuControllerObject = m->handle();
    if (engine::GameObject* parent = m->parent()) engine::RectTransform::of(*parent).setAnchoredPosition({0.0f, 5000.0f});
  }

  if (engine::GameObject* parent = backgroundParent.get()) {
    if (engine::GameObject* b = engine::Templates::instantiate(BattleScreenTemplates::BATTLE_BACKGROUND, s, parent)) {
      b->setAsFirstSibling();
      if (auto* background = b->getComponent<BattleBackground>()) battleBackground = background->handle<BattleBackground>();
    }
  }

  setText(overlayText, tr("online_battle_battle_text"));
  setText(attackLabel, tr("online_battle_menu_attack_text_one"));
  setText(attackValueText, "-");
  const std::string name = gameController ? gameController->getUserName() : std::string();
  setText(userNameText, name.empty() ? tr("online_battle_menu_counter_player_label") : name);
  setText(userStrengthText, std::to_string(SpaceshipStore::getTotalStrengthFromPlayer()));
  setText(counterUserLabel, tr("online_battle_menu_counter_player_label"));
  setText(counterUserValue, std::to_string(playerSpaceships.size()));
  // Stands until setupSpaceships puts a better name in. A contract battle without an enemy name
  // keeps it.
  setText(enemyNameText, tr("online_battle_menu_counter_enemy_label"));
  setText(counterEnemyLabel, tr("online_battle_menu_counter_enemy_label"));

  // Measured once, before updateBar changes any fill, and used as the full size for both sides'
  // bars and dividers. It must be read before setupBarVerticalLines, which divides its width.
  if (engine::GameObject* status = userBarStatus.get()) barStatusFullSize = engine::RectTransform::of(*status).size();
  // The number at the start stays the divisor for the bar fill, however many ships are lost later.
  initialPlayerSpaceshipCount = static_cast<int>(playerSpaceships.size());
  setupBarVerticalLines(initialPlayerSpaceshipCount, userBarVerticalLines);

  // These events belong to the Spaceship class, not to one ship, so one subscription covers both
  // fleets and the handlers tell the sides apart by isPlayer.
  spaceshipEvents.push_back(
      Spaceship::eventOnAttackFinished().subscribe(whileAlive([this](Spaceship* ship) { onSpaceshipAttackFinished(ship); })));
  spaceshipEvents.push_back(
      Spaceship::eventOnBeforeKilled().subscribe(whileAlive([this](Spaceship* ship) { onSpaceshipBeforeKilled(ship); })));
  spaceshipEvents.push_back(
      Spaceship::eventOnKilled().subscribe(whileAlive([this](Spaceship* ship) { onSpaceshipKilled(ship); })));
  if (engine::GameObject* o = over.get()) o->setActive(false);
  if (engine::Button* close = closeButton.get())
    subscribe(close->onClick(), [this] { onCloseButtonClicked(); });

  if (engine::Text* text = overlayText.get()) {
    const engine::Vec2 p = engine::RectTransform::of(text->gameObject()).anchoredPosition();
    const float half = GlobalConstants::BASE_HEIGHT / 2.0f;
    // Six points make five moves, one per entry of overlayTextDurations: in from 540 above, past
    // the resting place by 80, back to it, a hold of 0.5 s between two equal points, up by 80, and
    // out to 540 below. Together they take 1.45 s. A new point needs a new duration as well.
    overlayTextPositions = {engine::Vec2{p.x, p.y + half}, engine::Vec2{p.x, p.y - 80.0f}, p, p,
                            engine::Vec2{p.x, p.y + 80.0f}, engine::Vec2{p.x, p.y - half}};
    engine::RectTransform::of(text->gameObject()).setAnchoredPosition(overlayTextPositions[0]);
  }

  // The enemies of a contract battle are not known yet; onContractEnemyFound fills battleModel and
  // then calls setupSpaceships itself.
  if (battleModel.battleType == GameConstants::BATTLE_TYPE_CONTRACT) {
    // The screen may be gone when the reply comes: the reply is then dropped.
    BattleApiCalls::findContractEnemy(whileAlive([this](bool error, const std::string& response, std::int32_t id) {
      onContractEnemyFound(error, response, id);
    }));
  } else {
    setupSpaceships();
  }

  // The handler is subscribed for later changes and also passed to the trigger call, so the close
  // button is not left waiting for the first rotation.
  if (gameController) {
    orientationEvent = GameController::eventOnOrientationChanged().subscribe(
        whileAlive([this](float canvasWidth, float ratio) { onOrientationChanged(canvasWidth, ratio); }));
    gameController->triggerOnOrientationChangedDelegate(
        whileAlive([this](float canvasWidth, float ratio) { onOrientationChanged(canvasWidth, ratio); }));
  }
}

// Needs a complete battleModel and must run once per battle, because it appends to enemies.
void BattleController::setupSpaceships() {
  DocksController* docks = docksController.get();
  if (docks) {
    for (const SpaceshipModel& model : SpaceshipStore::createBattleSpaceships(battleModel))
      if (Spaceship* ship = docks->createBattleEnemy(model.dockNumber, model, {})) {
        ship->setup();
        enemies.push_back(ship->handle<Spaceship>());
      }
  }
  // An empty enemy list would count as a victory in the win check, so the battle is closed before
  // it can start. The loading screen does this if it still exists, otherwise the battle leaves by
  // itself.
  if (enemies.empty()) {
    engine::Log::warning("no enemy spaceship could be placed; the battle is closed");
    if (BattleLoading* loading = battleLoading.get())
      loading->closeBattle();
    else
      onGameOverOkButtonClicked();
    return;
  }
  const std::uint8_t type = battleModel.battleType;
  // The start is reported only here, after the enemies stand, so a battle that was closed for lack
  // of them is not counted. The campaign level takes precedence over any enemyName in the model.
  if (type == GameConstants::BATTLE_TYPE_CAMPAIGN) {
    ServerCalls::put(kCaller, "/user/campaignstart", nullptr, false);
    setText(enemyNameText, TextFormat::format(tr("online_battle_menu_campaign_level"),
                                              gameController ? gameController->getCampaignLevel() : 0));
  } else if (!battleModel.enemyName.empty()) {
    setText(enemyNameText, battleModel.enemyName);
  } else if (type == GameConstants::BATTLE_TYPE_AREA) {
    // Area battle numbers count from 0 and are shown from 1: battleNumber 1 reads as 2. Mine
    // battles show the number unchanged.
    setText(enemyNameText, TextFormat::format(tr("online_battle_menu_area_battle"), battleModel.battleNumber + 1));
  } else if (type == GameConstants::BATTLE_TYPE_MINE) {
    setText(enemyNameText, TextFormat::format(tr("battle_menu_unit_popup_title_0"), battleModel.battleNumber));
  } else if (type == GameConstants::BATTLE_TYPE_MATERIAL_COLLECTOR) {
    setText(enemyNameText, tr("battle_menu_unit_popup_title_1"));
  } else if (type == GameConstants::BATTLE_TYPE_BOSS) {
    setText(enemyNameText, tr("battle_menu_unit_popup_title_3"));
  }
  setText(enemyStrengthText, std::to_string(SpaceshipStore::getTotalStrengthFromBattle(&battleModel)));
  setText(counterEnemyValue, std::to_string(enemies.size()));
  initialEnemySpaceshipCount = static_cast<int>(enemies.size());
  setupBarVerticalLines(initialEnemySpaceshipCount, enemyBarVerticalLines);
  // Comes last, when names, strengths, counters and dividers of both sides are in place.
  if (BattleLoading* loading = battleLoading.get()) loading->onBattleReady();
}

void BattleController::onContractEnemyFound(bool error, const std::string& responseString, std::int32_t /*id*/) {
  std::optional<BattleFindContractEnemyResponse> reply;
  // With an error the text is not parsed and reply stays empty, so transport errors, unreadable
  // replies and refusals all end in the one branch below.
  if (!error) reply = parseWire<BattleFindContractEnemyResponse>(responseString);
  if (!reply || !reply->success || !reply->data || !reply->data->battle) {
    engine::Log::warning("the contract enemy could not be found; the battle is closed");
    if (BattleLoading* loading = battleLoading.get())
      loading->closeBattle();
    else
      onGameOverOkButtonClicked();
    return;
  }
  const BattleADO& ado = *reply->data->battle;
  BattleModel model;
  // Whatever the server says, this stays a contract battle.
  model.battleType = GameConstants::BATTLE_TYPE_CONTRACT;
  model.battleNumber = ado.battleNumber;
  // A slot the tables do not know is left empty; a level outside the
  // tables is brought inside.
  const auto slot = [](std::int8_t type, std::uint16_t level, std::int8_t& outType, std::uint16_t& outLevel) {
    // Types 0 to 9 are known. Type 3 with level 0 becomes type 3, level 1; type 12 with level 5
    // becomes -1 with level 0 and a warning. Type -1 is the ordinary mark of an empty slot and
    // passes without one.
    const bool known = type >= 0 && type < 10;
    outType = known ? type : static_cast<std::int8_t>(-1);
    outLevel = known ? static_cast<std::uint16_t>(std::clamp<int>(level, 1, SpaceshipStore::MAX_LEVEL)) : 0;
    if (!known && type != -1) engine::Log::warning("contract enemy slot of unknown type " + std::to_string(type) + " skipped");
  };
  slot(ado.spaceship0Type, ado.spaceship0Level, model.spaceship0Type, model.spaceship0Level);
  slot(ado.spaceship1Type, ado.spaceship1Level, model.spaceship1Type, model.spaceship1Level);
  slot(ado.spaceship2Type, ado.spaceship2Level, model.spaceship2Type, model.spaceship2Level);
  slot(ado.spaceship3Type, ado.spaceship3Level, model.spaceship3Type, model.spaceship3Level);
  slot(ado.spaceship4Type, ado.spaceship4Level, model.spaceship4Type, model.spaceship4Level);
  model.enemyName = ado.enemyName.value_or("");
  model.attribute1 = ado.attribute1;
  model.attribute2 = ado.attribute2;
  // Replaced before setupSpaceships, which builds the ships from it; finishBattle later hands the
  // same model to the result panel.
  battleModel = model;
  setupSpaceships();
}

void BattleController::setupBarVerticalLines(int spaceshipCount,
                                             const std::vector<engine::Handle<engine::GameObject>>& lines) {
  const float fullWidth = barStatusFullSize.x;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    engine::GameObject* line = lines[i].get();
    if (!line) continue;
    // A bar for n ships needs n - 1 dividers, and one ship needs none. With 4 ships and a width of
    // 400 they stand at 100, 200 and 300, and the remaining lines are hidden.
    const bool shown = static_cast<int>(i) + 1 < spaceshipCount;
    line->setActive(shown);
    if (shown && spaceshipCount > 0)
      engine::RectTransform::of(*line).setAnchoredPosition(
          {fullWidth / static_cast<float>(spaceshipCount) * static_cast<float>(i + 1), 0.0f});
  }
}

void BattleController::update(float deltaTime) {
  updateOverlayText(deltaTime);
  updateBar(deltaTime);
}

void BattleController::updateOverlayText(float deltaTime) {
  if (!animateOverlayText) return;
  engine::Text* text = overlayText.get();
  // Counts the share of the current move, not seconds: a frame of 0.03 s in a move of 0.3 s adds
  // 0.1. The state indexes both the durations and the starting point.
  overlayTextLerpTime += deltaTime / overlayTextDurations[static_cast<std::size_t>(overlayTextState)];
  // Only the drawing depends on the text; if it is gone, the time still runs and the fight still
  // starts.
  if (text) {
    const float t = AnimationCurves::sinus(std::min(overlayTextLerpTime, 1.0f));
    engine::RectTransform::of(text->gameObject())
        .setAnchoredPosition(engine::Vec2::lerp(overlayTextPositions[static_cast<std::size_t>(overlayTextState)],
                                                overlayTextPositions[static_cast<std::size_t>(overlayTextState) + 1], t));
  }
  if (overlayTextLerpTime > 1.0f) {
    // Time beyond the end of a move is dropped, so each move starts exactly at its first point.
    overlayTextLerpTime = 0.0f;
    ++overlayTextState;
    // True at state 5, the last of the six points. There is no further move, and stopping here
    // keeps the index inside both arrays.
    if (static_cast<std::size_t>(overlayTextState) + 1 == overlayTextPositions.size()) {
      animateOverlayText = false;
      if (text) text->gameObject().setActive(false);
      onStartButtonClicked();
    }
  }
}

void BattleController::updateBar(float deltaTime) {
  if (!animateBar) return;
  barLerpTime += deltaTime / BAR_ANIMATION_DURATION;
  // The share is capped at 1 for drawing, while barLerpTime itself may run past it. The frame that
  // passes 1 therefore draws the end value before the animation is switched off.
  const float t = AnimationCurves::easeOutBounce(std::min(barLerpTime, 1.0f));
  HealthBar::showFill(barAnimationBar.get(), barStatusFullSize,
                      barStartPercentage + (barEndPercentage - barStartPercentage) * t);
  if (barLerpTime > 1.0f) animateBar = false;
}

void BattleController::onStartButtonClicked() {
  // The end of the overlay text leads here too, so a second call must do nothing, nor may a fight
  // begin after the screen was left.
  if (fighting || left) return;
  fighting = true;
  if (engine::GameObject* b = startButton.get()) b->destroy();
  animateOverlayText = false;
  if (engine::Text* text = overlayText.get()) text->gameObject().setActive(false);
  // The speed loop below uses the handles without testing them, so those without a ship must be
  // dropped first.
  playerSpaceships = live(playerSpaceships);
  enemies = live(enemies);
  // Starts at the opposite extremes so that the first ship sets both. The range spans both fleets,
  // which makes the intervals comparable between the sides.
  std::uint32_t lowest = std::numeric_limits<std::uint32_t>::max();
  std::uint32_t highest = 0;
  for (const auto* side : {&playerSpaceships, &enemies})
    for (const auto& s : *side) {
      lowest = std::min(lowest, s->getSpeed());
      highest = std::max(highest, s->getSpeed());
    }
  if (lowest > highest) lowest = 0;  // no ship at all
  // The intervals are set before any ship is made ready, because they depend on the whole field.
  setupSpaceshipSpeeds(playerSpaceships, lowest, highest);
  setupSpaceshipSpeeds(enemies, lowest, highest);
  // Copies: a ship without health leaves its side while being made ready.
  const auto players = playerSpaceships;
  const auto foes = enemies;
  for (const auto& s : players)
    if (Spaceship* ship = s.get()) ship->setReadyForBattle(true);
  for (const auto& s : foes)
    if (Spaceship* ship = s.get()) ship->setReadyForBattle(true);
  // A side may already be empty, or neither may be able to hurt the other. No kill would then come
  // to trigger the check, so it is made once here.
  validateGameWonLost();
}

void BattleController::setupSpaceshipSpeeds(const std::vector<engine::Handle<Spaceship>>& spaceships,
                                             std::uint32_t lowestSpeed, std::uint32_t highestSpeed) {
  // Counts both fleets, not just the one passed in, since the shorter limit in readyIntervalFor is
  // meant for the whole battle.
  const int count = static_cast<int>(playerSpaceships.size() + enemies.size());
  for (const auto& s : spaceships)
    if (Spaceship* ship = s.get())
      ship->setEquipmentReadyDuration(readyIntervalFor(ship->getSpeed(), lowestSpeed, highestSpeed, count));
}

// The side is not checked, so the number shown covers the attacks of both fleets.
void BattleController::onSpaceshipAttackFinished(Spaceship* /*spaceship*/) {
  ++attackCount;
  setText(attackValueText, std::to_string(attackCount));
  setText(attackLabel, tr(attackCount == 1 ? "online_battle_menu_attack_text_one" : "online_battle_menu_attack_text"));
}

// Takes the ship off its side's list before onSpaceshipKilled reads the list sizes for the
// counters and the win check.
void BattleController::onSpaceshipBeforeKilled(Spaceship* spaceship) {
  if (!spaceship) return;
  const bool player = spaceship->isPlayer;
  auto& side = player ? playerSpaceships : enemies;
  const int initial = player ? initialPlayerSpaceshipCount : initialEnemySpaceshipCount;
  const auto before = side.size();
  // Compares the bare pointer, as the ship is on its way out, and clears any dead handles at the
  // same time.
  std::erase_if(side, [&](const engine::Handle<Spaceship>& h) { return h.rawUnchecked() == spaceship || !h; });
  // If nothing was removed, the ship had already been taken off and the bar stays as it is. The
  // second test keeps the divisions below from dividing by zero.
  if (side.size() == before || initial <= 0) return;
  // With 4 ships at the start and the second one lost, the fill runs from 3/4 to 2/4.
  barStartPercentage = static_cast<float>(before) / static_cast<float>(initial);
  barEndPercentage = static_cast<float>(side.size()) / static_cast<float>(initial);
  barAnimationBar = player ? userBarStatus : enemyBarStatus;
  // Each bar animation starts from its beginning.
  barLerpTime = 0.0f;
  animateBar = true;
}

void BattleController::onSpaceshipKilled(Spaceship* spaceship) {
  setText(counterUserValue, std::to_string(playerSpaceships.size()));
  setText(counterEnemyValue, std::to_string(enemies.size()));
  if (spaceship) {
    const auto& lines = spaceship->isPlayer ? userBarVerticalLines : enemyBarVerticalLines;
    // Searched from the back, so the divider nearest the end of the bar goes first. With 4 ships
    // the first loss brings the fill down to 3/4 and hides the line standing at 3/4.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
      engine::GameObject* line = it->get();
      if (line && line->activeSelf()) {
        line->setActive(false);
        break;
      }
    }
  }
  validateGameWonLost();
}

// Both directions must fail. If only one side can do damage, the fight can still end by kills.
bool BattleController::isStalemate() const {
  return !canDamage(playerSpaceships, enemies) && !canDamage(enemies, playerSpaceships);
}

void BattleController::validateGameWonLost() {
  if (battleIsFinished || left) return;
  // Before the fight only an empty side decides; the stalemate test waits for fighting.
  const bool decided = playerSpaceships.empty() || enemies.empty();
  // Ships that cannot hurt each other would fight for ever; the result rules
  // then decide as for any other end.
  if (!decided && !(fighting && isStalemate())) return;
  if (!decided) engine::Log::info("neither side can damage the other; the battle ends");
  // Set before the delayed call, so further kills during the 0.2 s do not schedule a second
  // finish.
  battleIsFinished = true;
  invoke(kFinishBattle, FINISH_DELAY);
}

// Reached from a lost finish and from giving up; the flag keeps the report and the counters to one
// loss per battle.
void BattleController::runLostCalls() {
  if (lostCallsDone) return;
  lostCallsDone = true;
  if (battleModel.battleType == GameConstants::BATTLE_TYPE_CAMPAIGN) {
    ServerCalls::put(kCaller, "/user/campaignlost", nullptr, false);
    User::incrementCampaignBattleLostCounter();
  } else if (battleModel.battleType == GameConstants::BATTLE_TYPE_AREA) {
    User::incrementAreaBattleLostCounter();
    if (battleModel.battleNumber == 1)
      Analytics::track(SpaceshipStore::getAllUsedDockNumbers().size() == 1 ? "Area_2_Battle_1_Spaceship_Lost"
                                                                           : "Area_2_Battle_2_Spaceship_Lost");
  }
}

void BattleController::finishBattle() {
  // The delayed call and the close button both lead here; whichever comes first applies the
  // result.
  if (finished || left) return;
  finished = true;
  battleIsFinished = true;
  // Must be read before destroySpaceships, which would leave no enemies to find. Only the enemies
  // count: if both fleets are gone the battle is won, and a stalemate, where enemies remain, is
  // lost.
  won = live(enemies).empty();
  destroySpaceships();
  if (engine::GameObject* m = menu.get()) m->setActive(false);
  if (engine::GameObject* o = over.get()) o->setActive(true);
  if (BattleBackground* background = battleBackground.get()) background->stopAllAnimations();
  BattleOver* panel = battleOver();
  const std::uint8_t type = battleModel.battleType;
  // A lost battle ends here, so the two result receivers hear nothing until onBattleLeave.
  if (!won) {
    runLostCalls();
    if (panel) panel->gameOver();
    return;
  }
  if (type == GameConstants::BATTLE_TYPE_CAMPAIGN) {
    const int level = gameController ? gameController->getCampaignLevel() : 0;
    // The event carries the counters, so they are sent before being reset for the next level.
    Analytics::track(TextFormat::format("Campaign_{0}_Battle_Won", level),
                     {{"starts", static_cast<std::int64_t>(User::getCampaignBattleStartCounter())},
                      {"losts", static_cast<std::int64_t>(User::getCampaignBattleLostCounter())}});
    User::resetCampaignBattleStartCounter();
    User::resetCampaignBattleLostCounter();
  } else if (type == GameConstants::BATTLE_TYPE_AREA) {
    Analytics::track(TextFormat::format("Area_{0}_Battle_Won", battleModel.battleNumber + 1),
                     {{"starts", static_cast<std::int64_t>(User::getAreaBattleStartCounter())},
                      {"losts", static_cast<std::int64_t>(User::getAreaBattleLostCounter())}});
    User::resetAreaBattleStartCounter();
    User::resetAreaBattleLostCounter();
  }
  if (unitEventHandler) unitEventHandler->onBattleWon();
  bool showLoading = false;
  // The receiver gets the result panel before gameWon fills it, and its answer decides whether
  // gameWon is told to show loading.
  if (battleFinishHandler && panel) showLoading = battleFinishHandler->onBattleWon(*panel);
  if (panel) panel->gameWon(battleModel, showLoading);
}

void BattleController::onCloseButtonClicked() {
  if (left) return;
  // Once the result is applied, closing just leaves. Before that there are two cases: a decided
  // battle still waiting out its delay is finished at once, an undecided one counts as lost.
  if (!finished) {
    if (battleIsFinished) {
      // Already decided: the result stands and is paid before leaving.
      cancelInvoke(kFinishBattle);
      finishBattle();
    } else {
      // Marks the battle as decided so that no later win check can schedule a finish.
      battleIsFinished = true;
      cancelInvoke(kFinishBattle);
      runLostCalls();
    }
  }
  onGameOverOkButtonClicked();
}

// The one way out, used by the close button, the result panel's path and battles that could not be
// set up. left makes it run once.
void BattleController::onGameOverOkButtonClicked() {
  if (left) return;
  left = true;
  // Unsubscribed before the ships are destroyed, so no ship event can reach the counters or the
  // win check during the teardown.
  spaceshipEvents.clear();
  if (engine::GameObject* m = menuControllerObject.get()) {
    if (engine::GameObject* parent = m->parent()) engine::RectTransform::of(*parent).setAnchoredPosition({0.0f, 0.0f});
    if (auto* menuController = m->getComponent<MenuController>()) menuController->needsToUpdateLootboxButton();
  }
  if (unitEventHandler) unitEventHandler->onBattleLeave();
  if (battleFinishHandler) battleFinishHandler->onBattleLeave();
  if (BattleBackground* background = battleBackground.get()) background->gameObject().destroy();
  destroySpaceships();
  // Last, because everything above still works through this object's handles.
  gameObject().destroy();
}

// Runs at the finish and again on leaving, so every handle is tested; ships or docks that are
// already gone are passed over.
void BattleController::destroySpaceships() {
  for (const auto* side : {&enemies, &playerSpaceships})
    for (const auto& s : *side)
      if (Spaceship* ship = s.get()) ship->gameObject().destroy();
  // Ships already out of the side lists (dying) go as well.
  if (DocksController* docks = docksController.get()) {
    for (int number = 9; number >= 0; --number)
      if (Dock* dock = docks->getDock(number))
        if (engine::GameObject* item = dock->item.get())
          for (engine::GameObject* child : item->children()) child->destroy();
    docks->resetAttackingEnvironment();
  }
}

void BattleController::onOrientationChanged(float /*mainCanvasWidth*/, float /*widthRatio*/) {
  engine::Button* close = closeButton.get();
  if (!close) return;
  const float x = engine::Screen::safeArea().x;
  // Turns screen pixels into the 1080-high units of the layout. An inset of 100 pixels on a screen
  // 2160 high becomes 50 units.
  const float scale = engine::Screen::height() > 0
                          ? GlobalConstants::BASE_HEIGHT / static_cast<float>(engine::Screen::height())
                          : 1.0f;
  auto& rect = engine::RectTransform::of(close->gameObject());
  const engine::Vec2 base = BattleScreenTemplates::CLOSE_BUTTON_POSITION;
  // Always computed from the fixed base position, so repeated rotations do not add up. Without an
  // inset the button returns to the base.
  rect.setAnchoredPosition(x > 0.0f ? engine::Vec2{base.x + x * scale, base.y} : base);
}

// The screen can also be destroyed without passing through onGameOverOkButtonClicked; clearing an
// already empty list again does no harm.
void BattleController::onDestroy() {
  spaceshipEvents.clear();
  orientationEvent.reset();
}

}  // namespace game
