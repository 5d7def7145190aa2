/*
 * Builds the main menu in code, reveals it step by step as the introduction advances and keeps it
 * in step with the game state. build() creates the parts, hands their handles to the component and
 * runs setup(); start() then finds the game and the planet, shows current values and subscribes to
 * changes. Screens outside the menu are reached through the shared hooks, and a missing hook leads
 * to a log line or a hidden button. The menu is also the finish handler of campaign battles, where
 * winning advances the campaign and leaving may start the first mines' introduction.
 */
#include "shell/MenuController.h"

#include <optional>
#include <utility>

#include "art/MenuArt.h"
#include "data/Analytics.h"
#include "data/BattleModel.h"
#include "data/GameConstants.h"
#include "data/GlobalConstants.h"
#include "data/User.h"
#include "data/rules/CampaignStore.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "server/ServerCalls.h"
#include "server/wire/PutUserSetTutorialRequestACO.h"
#include "shell/BattleMenuIntroductionFinger.h"
#include "shell/CashController.h"
#include "shell/DiamondsController.h"
#include "shell/ElixirController.h"
#include "shell/GameController.h"
#include "shell/LeagueController.h"
#include "shell/MenuButtonEnableAnimation.h"
#include "shell/MenuIntroductionFinger.h"
#include "shell/PlanetUpgradeArrow.h"
#include "shell/PopUpController.h"
#include "shell/ScrewController.h"
#include "shell/StrengthController.h"
#include "data/TextFormat.h"
#include "shell/Translations.h"

namespace game {

namespace {

constexpr const char* kCaller = "MenuController";

std::string tr(const char* key) { return Translations::Instance().translate(key); }

// These helpers skip an empty handle, so the callers can run with parts of the menu absent.
void setText(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->setText(value);
}

void setShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->setActive(shown);
}

engine::RectTransform* rectOf(const engine::Handle<engine::GameObject>& object) {
  engine::GameObject* o = object.get();
  return o ? o->getComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

// One set shared by all menus, created on first use, so screens can register before a menu exists.
// An empty entry means that the screen is not available.
MenuController::Hooks& MenuController::hooks() {
  static Hooks registered;
  return registered;
}

void MenuController::resetHooks() { hooks() = Hooks{}; }

engine::Event<std::uint16_t>& MenuController::eventOnCampaignBattleWon() {
  static engine::Event<std::uint16_t> event;
  return event;
}

GameController* MenuController::game() const { return gameController_.get(); }

engine::GameObject* MenuController::planet() const { return planetController_.get(); }

// --- layout ---

namespace {

// Both anchors sit on one point, so sizeDelta is the element's real size and the position is the
// distance from that point to the pivot. An existing RectTransform is reused.
engine::RectTransform* place(engine::GameObject* go, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 position,
                             engine::Vec2 size) {
  auto* rect = go->getComponent<engine::RectTransform>();
  if (!rect) rect = go->addComponent<engine::RectTransform>();
  rect->setAnchors(anchor, anchor);
  rect->setPivot(pivot);
  rect->setSizeDelta(size);
  rect->setAnchoredPosition(position);
  return rect;
}

engine::GameObject* group(engine::GameObject& parent, const char* name, engine::Vec2 anchor, engine::Vec2 pivot,
                          engine::Vec2 position, engine::Vec2 size) {
  auto* go = parent.scene().createObject(name, &parent);
  place(go, anchor, pivot, position, size);
  return go;
}

// Pictures ignore taps by default, so that an icon does not catch a tap meant for the button
// beneath it.
engine::Image* image(engine::GameObject& parent, const char* name, const char* sprite, engine::Vec2 anchor,
                     engine::Vec2 position, engine::Vec2 size, bool takesRays = false) {
  auto* go = parent.scene().createObject(name, &parent);
  auto* img = go->addComponent<engine::Image>();
  img->setSprite(engine::SpriteRegistry::get(sprite));
  img->setRaycastTarget(takesRays);
  place(go, anchor, {0.5f, 0.5f}, position, size);
  return img;
}

// The pivot is the centre, so the position names the middle of the text box, whatever the
// alignment. Text may run past the box sideways instead of wrapping.
engine::Text* label(engine::GameObject& parent, const char* name, engine::Vec2 anchor, engine::Vec2 position,
                    engine::Vec2 size, int fontSize, engine::TextAnchor alignment, engine::FontFace face) {
  auto* go = parent.scene().createObject(name, &parent);
  auto* text = go->addComponent<engine::Text>();
  text->setFontSize(fontSize);
  text->setAlignment(alignment);
  text->setFace(face);
  text->setRaycastTarget(false);
  text->setHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
  place(go, anchor, {0.5f, 0.5f}, position, size);
  return text;
}

// A button face with an icon above its label; the label may be left empty.
struct MenuButton {
  engine::GameObject* root = nullptr;
  engine::Image* face = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* label = nullptr;
  engine::Button* button = nullptr;
};

// Derives the inner layout from the button's height. At 180 with a label, the icon is 104.4 wide
// and sits 25.2 above the middle, and the label has font size 36 and is centred 30.6 above the
// bottom edge. Without a label, the icon grows to 126, moves to the middle, and the returned label
// is null.
MenuButton menuButton(engine::GameObject& parent, const char* name, const char* faceSprite, const char* iconSprite,
                      engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size,
                      bool withLabel) {
  MenuButton b;
  b.root = parent.scene().createObject(name, &parent);
  b.face = b.root->addComponent<engine::Image>();
  b.face->setSprite(engine::SpriteRegistry::get(faceSprite));
  b.face->setType(engine::Image::Type::Sliced);
  place(b.root, anchor, pivot, position, size);
  b.button = b.root->addComponent<engine::Button>();
  const float iconSize = withLabel ? size.y * 0.58f : size.y * 0.7f;
  const float iconY = withLabel ? size.y * 0.14f : 0.0f;
  b.icon = image(*b.root, "Icon", iconSprite, {0.5f, 0.5f}, {0, iconY}, {iconSize, iconSize});
  if (withLabel) {
    b.label = label(*b.root, "Label", {0.5f, 0.0f}, {0, size.y * 0.17f}, {size.x - 12, size.y * 0.3f},
                    static_cast<int>(size.y * 0.2f), engine::TextAnchor::MiddleCenter, engine::FontFace::Bold);
  }
  return b;
}

}  // namespace

MenuController* MenuController::build(engine::GameObject& menuLayer, engine::GameObject* fullscreenMenuLayer) {
  engine::Scene& scene = menuLayer.scene();
  auto* root = scene.createObject("MainMenu", &menuLayer);
  root->setTag(GlobalConstants::TAG_MENUCONTROLLER);
  auto* rootRect = root->addComponent<engine::RectTransform>();
  rootRect->setAnchors({0, 0}, {1, 1});
  rootRect->setOffsetMin({0, 0});
  rootRect->setOffsetMax({0, 0});

  constexpr float margin = 24.0f;
  const engine::Vec2 counterSize{CurrencyCounter::WIDTH, CurrencyCounter::HEIGHT};
  // The width of a counter plus a gap of 14, used as the distance between neighbours.
  const float counterStep = CurrencyCounter::WIDTH + 14.0f;

  // Top centre: strength, screws, cash and elixir in one row.
  auto* topCenter = group(*root, "TopCenter", {0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0}, {4 * counterStep, 150});
  auto placeCounter = [&](engine::GameObject& counter, float x) {
    place(&counter, {0.5f, 1.0f}, {0.5f, 1.0f}, {x, -margin}, counterSize);
  };
  auto* strength = StrengthController::create(*topCenter);
  // Offsets of -1.5, -0.5, 0.5 and 1.5 steps spread the four counters evenly around the group's
  // middle.
  placeCounter(strength->gameObject(), -1.5f * counterStep);
  auto* screw = ScrewController::create(*topCenter);
  placeCounter(screw->gameObject(), -0.5f * counterStep);
  auto* cash = CashController::create(*topCenter);
  placeCounter(cash->gameObject(), 0.5f * counterStep);
  auto* elixir = ElixirController::create(*topCenter);
  placeCounter(elixir->gameObject(), 1.5f * counterStep);

  // Second row, right: diamonds, with the settings button below them.
  const float secondRow = -margin - CurrencyCounter::HEIGHT - 16.0f;
  auto* diamonds = DiamondsController::create(*root);
  place(&diamonds->gameObject(), {1, 1}, {1, 1}, {-margin, secondRow}, counterSize);
  // The league with its points beside the diamonds; like them, shown from the start.
  auto* league = LeagueController::create(*root);
  // The right edges are one step apart and the diamonds are WIDTH wide, which leaves 14 units
  // between the two. The league keeps the size its create() gave it, because its width is its own.
  place(&league->gameObject(), {1, 1}, {1, 1}, {-margin - counterStep, secondRow},
        league->gameObject().getComponent<engine::RectTransform>()->sizeDelta());
  auto settings = menuButton(*root, "SettingsButton", menuart::BUTTON_ROUND, menuart::ICON_SETTINGS, {1, 1}, {1, 1},
                             {-margin, secondRow - CurrencyCounter::HEIGHT - 16.0f}, {96, 96}, false);

  // Second row, left: the idle rates.
  auto idleRow = [&](const char* name, const char* icon, float y, engine::Text** value, engine::Text** caption) {
    // Returns the row and hands its two texts back through the pointers, since the caller needs
    // handles to all three.
    auto* row = group(*root, name, {0, 1}, {0, 1}, {margin, y}, {330, 84});
    auto* panel = row->addComponent<engine::Image>();
    panel->setSprite(engine::SpriteRegistry::get(menuart::ROW_PANEL));
    panel->setType(engine::Image::Type::Sliced);
    panel->setRaycastTarget(false);
    image(*row, "Icon", icon, {0, 0.5f}, {44, 0}, {62, 62});
    *caption = label(*row, "Label", {0, 0.5f}, {200, 17}, {230, 34}, 24, engine::TextAnchor::MiddleLeft,
                     engine::FontFace::Regular);
    *value = label(*row, "Value", {0, 0.5f}, {200, -16}, {230, 38}, 30, engine::TextAnchor::MiddleLeft,
                   engine::FontFace::Bold);
    return row;
  };
  engine::Text* idleCashValue = nullptr;
  engine::Text* idleCashCaption = nullptr;
  engine::Text* idleElixirValue = nullptr;
  engine::Text* idleElixirCaption = nullptr;
  auto* idleCashRow = idleRow("IdleCash", menuart::ICON_IDLE_CASH, secondRow, &idleCashValue, &idleCashCaption);
  // The second row starts one row height of 84 and a gap of 12 below the first.
  auto* idleElixirRow =
      idleRow("IdleElixir", menuart::ICON_IDLE_ELIXIR, secondRow - 84 - 12, &idleElixirValue, &idleElixirCaption);

  // The two buttons the introduction points at sit where the hangar finger
  // bobs: the hangar centred 170 units in from the left edge (introduction
  // state 9), the campaign 170 units in from the right edge (state 10).
  const engine::Vec2 bigButton{300, 180};
  const engine::Vec2 smallButton{230, 180};
  constexpr float gap = 20.0f;

  // Bottom left: the hangar, with its arrow.
  auto hangar = menuButton(*root, "UpgradeButton", menuart::BUTTON, menuart::ICON_HANGAR, {0, 0}, {0, 0},
                           {margin, margin}, bigButton, true);
  // Hidden until the introduction reveals it, then it slides in once.
  hangar.root->setActive(false);
  // Added while the button is inactive, so the slide starts when onIntroductionStateChanged()
  // first shows it. By then the button has its final place, which the animation takes as its
  // target.
  hangar.root->addComponent<MenuButtonEnableAnimation>();
  // The arrow belongs to the button: it never points at a hidden one.
  auto* arrowObject = scene.createObject("UpgradeArrow", hangar.root);
  auto* arrowImage = arrowObject->addComponent<engine::Image>();
  arrowImage->setRaycastTarget(false);
  // Anchored to the top middle of the hangar button with its own pivot at the bottom, so the arrow
  // floats 8 units above the button.
  place(arrowObject, {0.5f, 1.0f}, {0.5f, 0}, {0, 8}, {64, 64});
  auto* arrow = arrowObject->addComponent<PlanetUpgradeArrow>();
  arrow->arrow1 = engine::SpriteRegistry::get(menuart::ARROW_1);
  arrow->arrow2 = engine::SpriteRegistry::get(menuart::ARROW_2);
  arrow->arrow3 = engine::SpriteRegistry::get(menuart::ARROW_3);
  arrow->swords = engine::SpriteRegistry::get(menuart::SWORDS);
  arrow->startAnimation(1);
  arrow->stopAnimation();
  arrowObject->setActive(false);

  // Bottom right: the campaign.
  auto campaign = menuButton(*root, "CampaignButton", menuart::BUTTON, menuart::ICON_CAMPAIGN, {1, 0}, {1, 0},
                             {-margin, margin}, bigButton, true);
  campaign.root->setActive(false);
  // Works like the hangar's slide-in: the campaign button is still inactive here and moves when it
  // is revealed.
  campaign.root->addComponent<MenuButtonEnableAnimation>();
  auto* campaignLevel = label(*campaign.root, "Level", {0.5f, 1.0f}, {0, 26}, {bigButton.x, 40}, 30,
                              engine::TextAnchor::MiddleCenter, engine::FontFace::Bold);

  // The hangar introduction's finger, drawn over the buttons it points at.
  auto* finger = scene.createObject("MenuIntroductionFinger", root);
  auto* fingerImage = finger->addComponent<engine::Image>();
  fingerImage->setSprite(engine::SpriteRegistry::get(menuart::FINGER));
  fingerImage->setRaycastTarget(false);
  fingerImage->setEnabled(false);
  place(finger, {0.5f, 0}, {0.5f, 1.0f}, {0, margin + bigButton.y + 20}, {120, 140});
  finger->addComponent<BattleMenuIntroductionFinger>()->autostartAnimation = false;
  finger->getComponent<BattleMenuIntroductionFinger>()->stopAnimation();
  finger->addComponent<MenuIntroductionFinger>();

  // Left of the campaign: online battles and the lootboxes; the contract above.
  const float rightGroupX = -margin - bigButton.x - gap;
  // Two buttons of 230 and a gap of 20 make the group 480 wide. The online button takes its right
  // end and the lootbox button begins 250 further left.
  auto* rightBottom = group(*root, "RightBottomMenu", {1, 0}, {1, 0}, {rightGroupX, margin},
                            {smallButton.x * 2 + gap, smallButton.y});
  auto online = menuButton(*rightBottom, "OnlineButton", menuart::BUTTON, menuart::ICON_ONLINE, {1, 0}, {1, 0},
                           {0, 0}, smallButton, true);
  auto lootbox = menuButton(*rightBottom, "LootboxButton", menuart::BUTTON, menuart::ICON_LOOTBOX, {1, 0}, {1, 0},
                            {-(smallButton.x + gap), 0}, smallButton, false);
  // Shown at the first frame once the lootbox screens have registered.
  lootbox.root->setActive(false);
  // Stands on top of the group at 24 + 180 + 20 = 224 from the bottom, with its right edge in line
  // with the group's.
  auto contract = menuButton(*root, "ContractBattleButton", menuart::BUTTON_ROUND, menuart::ICON_CONTRACT, {1, 0},
                             {1, 0}, {rightGroupX, margin + smallButton.y + gap}, {120, 120}, false);
  // The contract screens arrive with the battle; until then the button stays away.
  contract.root->setActive(false);

  // Added after the parts exist, so that the handles below can be filled in one go.
  auto* menu = root->addComponent<MenuController>();
  menu->idleElixirRow = idleElixirRow->handle();
  menu->idleElixirValueText = idleElixirValue->handle<engine::Text>();
  menu->idleElixirLabelText = idleElixirCaption->handle<engine::Text>();
  menu->idleCashRow = idleCashRow->handle();
  menu->idleCashValueText = idleCashValue->handle<engine::Text>();
  menu->idleCashLabelText = idleCashCaption->handle<engine::Text>();
  menu->diamondCounter = diamonds->gameObject().handle();
  menu->leagueCounter = league->gameObject().handle();
  menu->strengthCounter = strength->gameObject().handle();
  menu->screwCounter = screw->gameObject().handle();
  menu->elixirCounter = elixir->gameObject().handle();
  menu->cashCounter = cash->gameObject().handle();
  menu->topCenter = topCenter->handle();
  // Without this layer the handle stays empty, and the hangar, lootbox and contract reward screens
  // are logged as unavailable instead of opened.
  if (fullscreenMenuLayer) menu->fullscreenMenu = fullscreenMenuLayer->handle();
  menu->contractBattleButton = contract.root->handle();
  menu->menuIntroductionFinger = finger->handle();
  menu->upgradeButton = hangar.root->handle();
  menu->upgradeLabelText = hangar.label->handle<engine::Text>();
  menu->upgradeArrow = arrowObject->handle();
  menu->campaignButton = campaign.root->handle();
  menu->campaignButtonImage = campaign.icon->handle<engine::Image>();
  menu->campaignLabelText = campaign.label->handle<engine::Text>();
  menu->campaignLevelText = campaignLevel->handle<engine::Text>();
  menu->campaignButtonSpriteLevel = engine::SpriteRegistry::get(menuart::ICON_CAMPAIGN_LEVEL);
  menu->rightBottomMenu = rightBottom->handle();
  menu->onlineButton = online.root->handle();
  menu->onlineButtonLabelText = online.label->handle<engine::Text>();
  menu->lootboxButton = lootbox.root->handle();

  menu->subscribe(settings.button->onClick(), [menu] { menu->onSettingsMenuButtonClicked(); });
  menu->subscribe(hangar.button->onClick(), [menu] { menu->onUpgradeMenuButtonClicked(); });
  menu->subscribe(campaign.button->onClick(), [menu] { menu->onCampaignButtonClicked(); });
  menu->subscribe(lootbox.button->onClick(), [menu] { menu->onLootboxMenuButtonClicked(); });
  menu->subscribe(online.button->onClick(), [menu] { menu->onOnlineBattleButtonClicked(); });
  // Runs now rather than at the first frame, so the cash counter is already in its early place
  // when the menu is first drawn.
  menu->setup();
  return menu;
}

// --- life ---

void MenuController::setup() {
  // Called from build() and again from start(). A second pass would record the counter's moved
  // position as its initial one, and the counter could not return to the row.
  if (setupDone_) return;
  setupDone_ = true;
  if (engine::RectTransform* cash = rectOf(cashCounter)) {
    // Has to be read before the counter is moved; onIntroductionStateChanged() puts it back here
    // from state 10 on.
    cashCounterInitialPosition_ = cash->anchoredPosition();
    // Early in the introduction the cash counter stands alone in the middle.
    if (User::getIntroductionState() <= 9) cash->setAnchoredPosition({0, cashCounterInitialPosition_.y});
  }
  setShown(cashCounter, true);
}

void MenuController::start() {
  setup();
  // Looked up before anything else, because the value, arrow and campaign code below does nothing
  // without the game.
  if (GameController* gc = GameController::find()) gameController_ = gc->handle<GameController>();
  if (!game()) engine::Log::error("MenuController: no game state (tag GameController) in the scene");
  if (engine::GameObject* p = scene().findWithTag(GlobalConstants::TAG_PLANETCONTROLLER)) planetController_ = p->handle();
  if (engine::GameObject* arrow = upgradeArrow.get()) {
    if (auto* component = arrow->getComponent<PlanetUpgradeArrow>())
      upgradeArrowComponent_ = component->handle<PlanetUpgradeArrow>();
  }

  setText(upgradeLabelText, tr("game_menu_upgrade"));
  setText(idleElixirLabelText, tr("game_menu_idleelixir_label"));
  setText(idleCashLabelText, tr("game_menu_idlecash_label"));
  setText(onlineButtonLabelText, tr("battle_menu_online_button_label_text"));
  setText(campaignLabelText, tr("game_menu_campaign"));

  if (GameController* gc = game()) {
    // The events report changes, so the current values are written once by hand.
    onIdleCashChanged(gc->getIdleCashText());
    onIdleElixirChanged(gc->getIdleElixir());
  }
  onUpgradeCurrenciesChanged();
  // The lootbox button opens the lootbox menu and shows the lootboxes' state;
  // both arrive with the lootbox screens, and until they do a button that
  // opens nothing and shows nothing stays away.
  setShown(lootboxButton, static_cast<bool>(hooks().openLootboxMenu));
  needsToUpdateLootboxButton();

  orientationSubscription_ = GameController::eventOnOrientationChanged().subscribe(
      whileAlive([this](float width, float ratio) { onOrientationChanged(width, ratio); }));
  // One callback serves three currencies and ignores the amount it is given. Whether an upgrade is
  // affordable depends on several balances, so they are read afresh from the game.
  auto arrows = whileAlive([this](CurrencyModel amount) { calculateUpgradeButtonArrows(amount); });
  moneySubscription_ = GameController::eventOnMoneyChanged().subscribe(arrows);
  screwSubscription_ = GameController::eventOnScrewChanged().subscribe(arrows);
  elixirSubscription_ = GameController::eventOnElixirChanged().subscribe(arrows);
  idleCashSubscription_ = GameController::eventOnIdleCashChanged().subscribe(
      whileAlive([this](std::string text) { onIdleCashChanged(text); }));
  idleElixirSubscription_ = GameController::eventOnIdleElixirChanged().subscribe(
      whileAlive([this](CurrencyModel amount) { onIdleElixirChanged(amount); }));
  introductionSubscription_ = User::eventOnIntroductionStateChanged().subscribe(
      whileAlive([this](std::int32_t state) { onIntroductionStateChanged(state); }));

  // At level 0 no battle has been won yet; the level text stays empty and the button keeps its
  // first picture.
  if (GameController* gc = game(); gc && gc->getCampaignLevel() != 0) {
    showCampaignLevel(static_cast<std::uint16_t>(gc->getCampaignLevel()));
    showCampaignLevelPicture();
  }
  // Must follow the subscription above: at state 11 this call ends that subscription, and in the
  // opposite order a finished introduction would stay subscribed.
  onIntroductionStateChanged(User::getIntroductionState());
}

void MenuController::onDestroy() {
  orientationSubscription_.reset();
  moneySubscription_.reset();
  screwSubscription_.reset();
  elixirSubscription_.reset();
  idleCashSubscription_.reset();
  idleElixirSubscription_.reset();
  introductionSubscription_.reset();
}

// --- buttons ---

void MenuController::onUpgradeMenuButtonClicked() {
  engine::GameObject* parent = fullscreenMenu.get();
  // Both the screen's opener and a layer to put it on are needed; with one missing the tap is
  // logged and nothing opens.
  if (!hooks().openHangar || !parent) {
    engine::Log::info("MenuController: the hangar is not available yet");
    return;
  }
  hooks().openHangar(*this, *parent);
}

void MenuController::onLootboxMenuButtonClicked() {
  engine::GameObject* parent = fullscreenMenu.get();
  if (!hooks().openLootboxMenu || !parent) {
    engine::Log::info("MenuController: the lootbox menu is not available yet");
    return;
  }
  hooks().openLootboxMenu(*this, *parent);
}

void MenuController::showBattleContractRewards() {
  engine::GameObject* parent = fullscreenMenu.get();
  if (!hooks().openContractRewards || !parent) {
    engine::Log::info("MenuController: the contract rewards screen is not available yet");
    return;
  }
  hooks().openContractRewards(*this, *parent);
}

void MenuController::onSettingsMenuButtonClicked() {
  PopUpController* host = PopUpController::find();
  // The host is looked up on each tap, so no handle to it has to be kept.
  if (!host) {
    engine::Log::error("MenuController: no pop-up host (tag PopUp); settings not shown");
    return;
  }
  host->showPopUp(GlobalConstants::POPUP_TYPE_SETTINGS);
}

void MenuController::onCampaignButtonClicked() {
  GameController* gc = game();
  if (!gc) return;
  // There may be no battle, in which case null is passed on and the start is still requested.
  const std::optional<BattleModel> battle = CampaignStore::getBattle(true);
  if (!battle) engine::Log::info("MenuController: no campaign battle (no docked spaceship)");
  // Passing this as the handler is what brings onBattleWon() and onBattleLeave() back to the menu.
  // The battle pointer refers to a local value and is valid only until this method returns.
  gc->startBattle(nullptr, this, battle ? &*battle : nullptr);
}

void MenuController::onOnlineBattleButtonClicked() {
  // Online battles have no function in this game.
}

// --- campaign ---

bool MenuController::onBattleWon(BattleOver& /*battleOver*/) { return handleCampaignVictory(); }

// Raises the level first and bases the rest on the new value, so the first victory is handled as
// level 1. Reaching level 2 completes the introduction whatever its state; at level 5 it is
// completed from state 9 but not again from state 11. The result is false on each path, so the
// panel shows its rewards without waiting.
bool MenuController::handleCampaignVictory() {
  // Drops a request left from an earlier battle; completeIntroduction() sets it again if this
  // victory earns it.
  needsToIntroduceFirstMines_ = false;
  GameController* gc = game();
  if (!gc) return false;
  gc->increaseCampaignLevel();
  const auto level = static_cast<std::uint16_t>(gc->getCampaignLevel());
  showCampaignLevel(level);

  // Tests for exactly 4, so passing this level creates the enemy battles once and later victories
  // do not repeat it.
  if (level == 4) {
    if (engine::GameObject* p = planet(); p && hooks().createEnemyBattles) {
      hooks().createEnemyBattles(*p);
    } else {
      engine::Log::info("MenuController: no planet map to create the enemy battles on");
    }
  }
  // The second victory ends the introduction; a state repaired below 11 at
  // a later level ends it at the next victory, so it can always be reached.
  if (level == 2 || (level > 2 && User::getIntroductionState() < GameConstants::INTROSTATE__11__CAMPAIGN_COMPLETE_FIRST_BATTLE))
    completeIntroduction();
  // The picture changes with the first victory. On later starts, start() applies it for any level
  // other than 0.
  if (level == 1) showCampaignLevelPicture();

  // Comes after the level was raised and before the event, so listeners that ask for the campaign
  // battle find the next one in place.
  CampaignStore::createNextBattle();
  eventOnCampaignBattleWon().raise(level);
  return false;
}

// Stores the final state, reports it to analytics and the server, and leaves a note for
// onBattleLeave().
void MenuController::completeIntroduction() {
  constexpr std::int32_t state = GameConstants::INTROSTATE__11__CAMPAIGN_COMPLETE_FIRST_BATTLE;
  User::setIntroductionState(state);
  Analytics::track(Analytics::EVENT_INTRO_11_Complete);
  PutUserSetTutorialRequestACO body;
  body.tutorial = static_cast<std::uint8_t>(state);
  ServerCalls::put(kCaller, "/user/tutorial", body, false);
  // The mines are not introduced here because the battle screen is still open; onBattleLeave()
  // does it once the planet is in view.
  needsToIntroduceFirstMines_ = true;
}

void MenuController::onBattleLeave() {
  // Leaving a battle that did not complete the introduction, a lost one included, ends here.
  if (!needsToIntroduceFirstMines_) return;
  // Cleared before the hook runs, so the introduction plays once per request.
  needsToIntroduceFirstMines_ = false;
  if (engine::GameObject* p = planet(); p && hooks().introduceFirstMinesAnimation) {
    hooks().introduceFirstMinesAnimation(*p);
  } else {
    engine::Log::info("MenuController: no planet map to introduce the first mines on");
  }
}

void MenuController::showCampaignLevel(std::uint16_t level) {
  setText(campaignLevelText, TextFormat::format(tr("game_menu_campaign_level"), level));
}

void MenuController::showCampaignLevelPicture() {
  engine::Image* image = campaignButtonImage.get();
  if (!image || !campaignButtonSpriteLevel) return;
  image->setSprite(campaignButtonSpriteLevel);
  // The icon was laid out as a square for the first picture; this gives the new sprite its own
  // proportions.
  image->setNativeSize();
}

// --- state shown ---

void MenuController::needsToUpdateLootboxButton() {
  engine::GameObject* button = lootboxButton.get();
  // Until a hook is registered, the button's look is left as it was built.
  if (button && hooks().setupLootboxButtonStatus) hooks().setupLootboxButtonStatus(*button);
}

void MenuController::calculateUpgradeButtonArrows() { onUpgradeCurrenciesChanged(); }

void MenuController::calculateUpgradeButtonArrows(const CurrencyModel& /*ignored*/) { onUpgradeCurrenciesChanged(); }

// Decides whether the arrow over the hangar button is shown: when a ship in use can be upgraded
// or, failing that, when a new one can be bought. The search stops at the first hit, since one is
// enough. Without the game the arrow stays as it is.
void MenuController::onUpgradeCurrenciesChanged() {
  GameController* gc = game();
  if (!gc) return;
  const CurrencyModel money = gc->getMoney();
  const CurrencyModel screw = gc->getScrew();
  const CurrencyModel elixir = gc->getElixir();
  // The last milestone is the end of the upgrades; a ship at that level has nothing left to buy
  // and is skipped below.
  const int last = SpaceshipStore::milestones.back();

  bool due = false;
  for (const SpaceshipModel& ship : SpaceshipStore::getAllUsedSpaceships()) {
    if (ship.level == last) continue;
    const bool affordable =
        money.isHigherThan(ship.getCashCurrencyModel()) && screw.isHigherThan(ship.getScrewCurrencyModel());
    // At a milestone the next upgrade needs elixir as well.
    const bool atMilestone = SpaceshipStore::getNextMilestone(ship.level) == ship.level;
    // Elixir matters just for a ship that stands on a milestone. If 25 is one, a ship at level 25
    // needs cash, screws and elixir, while a ship at level 24 needs the first two.
    if (affordable && (!atMilestone || elixir.isHigherThan(SpaceshipStore::getNeededElixirForMilestone(ship.level)))) {
      due = true;
      break;
    }
  }
  // Prices of new ships are looked at when no upgrade was found, because the answer is already
  // known otherwise.
  if (!due) {
    for (const SpaceshipTemplateModel& tmpl : SpaceshipStore::getAllNotUsedSpaceshipTemplates()) {
      // The comparison is turned around so that an exact match counts: 500 in cash is enough for a
      // ship that costs 500.
      if (!SpaceshipStore::getSpaceshipBuyCost(tmpl.type).isHigherThan(money)) {
        due = true;
        break;
      }
    }
  }

  setShown(upgradeArrow, due);
  if (PlanetUpgradeArrow* arrow = upgradeArrowComponent_.get()) {
    if (due)
      arrow->startAnimation(1);
    else
      arrow->stopAnimation();
  }
}

// The amount arrives as finished text; the elixir variant below receives a number and formats it
// itself.
void MenuController::onIdleCashChanged(const std::string& idleCashText) {
  setText(idleCashValueText, TextFormat::format("{0} / s", idleCashText));
}

void MenuController::onIdleElixirChanged(const CurrencyModel& idleElixir) {
  setText(idleElixirValueText, TextFormat::format("{0} / s", idleElixir.toString()));
}

// Each part has its own threshold: idle cash from state 8, the hangar from 9, and the counters and
// the campaign from 10. State 9 therefore shows the hangar but no campaign button. The parts are
// set both ways, so a lower state hides them again.
void MenuController::onIntroductionStateChanged(std::int32_t state) {
  setShown(idleCashRow, state > 7);
  setShown(upgradeButton, state > 8);
  const bool complete = state >= 10;
  setShown(strengthCounter, complete);
  setShown(screwCounter, complete);
  setShown(elixirCounter, complete);
  setShown(campaignButton, complete);
  if (complete) {
    // An exact comparison works because setup() wrote a literal 0, while the counter's place in
    // the row is half a step to the right. A counter already in the row is left alone.
    if (engine::RectTransform* cash = rectOf(cashCounter); cash && cash->anchoredPosition().x == 0.0f)
      cash->setAnchoredPosition(cashCounterInitialPosition_);
  }
  // The menu is complete: nothing further to reveal.
  if (state == GameConstants::INTROSTATE__11__CAMPAIGN_COMPLETE_FIRST_BATTLE) introductionSubscription_.reset();
}

// Keeps the menu inside the safe area, clear of notches, while the top row stays in the middle of
// the physical screen. widthRatio turns screen pixels into canvas units.
void MenuController::onOrientationChanged(float mainCanvasWidth, float widthRatio) {
  const engine::Rect safe = engine::Screen::safeArea();
  const float screenWidth = static_cast<float>(engine::Screen::width());
  const float left = safe.x;
  // The unusable strip on the right: a screen 2400 wide with a safe area from 120 and 2280 wide
  // has 120 on the left and 0 on the right.
  const float right = screenWidth - safe.x - safe.width;
  // The inset below moves the menu's middle, and this shift cancels it. With those numbers and a
  // ratio of 0.8, the middle moves right by 48 and the row moves left by (0 - 120) * 0.8 / 2 =
  // -48.
  if (engine::RectTransform* top = rectOf(topCenter)) top->setAnchoredPosition({(right - left) * widthRatio / 2.0f, 0});
  if (auto* own = gameObject().getComponent<engine::RectTransform>()) {
    own->setOffsetMin({left * widthRatio, 0});
    // offsetMax counts from the canvas's right edge, so the canvas width is subtracted: (120 +
    // 2280) * 0.8 - 1920 = 0, which means no inset on that side.
    own->setOffsetMax({(safe.x + safe.width) * widthRatio - mainCanvasWidth, 0});
  }
}

}  // namespace game
