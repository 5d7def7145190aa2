/*
 * Builds the object trees that the map creates by template path. registerAll ties each path to a
 * builder, which makes a root under the given parent, adds its pictures from back to front and its
 * component, stores handles to the parts that component drives, and returns the root. The helpers
 * at the top supply the shared pieces: pictures, amounts with a coin and progress bars. Positions
 * are relative to the parent, so whatever must move together hangs under one node.
 */
#include "planet/PlanetMapTemplates.h"

#include "art/ArtPalette.h"
#include "art/PlanetArt.h"
#include "engine/core/Sprite.h"
#include "engine/fx/MotionPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "planet/PlanetArea.h"
#include "planet/PlanetBoss.h"
#include "planet/PlanetAmountLabel.h"
#include "planet/PlanetBossManager.h"
#include "planet/PlanetBossMoneyAnimation.h"
#include "planet/PlanetBossMoneyCarrier.h"
#include "planet/PlanetController.h"
#include "planet/PlanetElixirGenerator.h"
#include "planet/PlanetFactory.h"
#include "planet/PlanetMaterialPilot.h"
#include "planet/PlanetMaterialPilotFootstep.h"
#include "planet/PlanetMaterialTerminal.h"
#include "planet/PlanetMaterialTransporter.h"
#include "planet/PlanetMaterialTransporterFlyingMaterial.h"
#include "planet/PlanetMine.h"
#include "planet/PlanetMineWorker.h"
#include "planet/PlanetSlot.h"
#include "planet/PlanetSlotSleepAnimation.h"
#include "planet/PlanetUi.h"
#include "planet/PlanetUnitLinks.h"
#include "shell/widgets/SpritePart.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;
namespace art = planetart;

const Color kAmountColour = Color::rgba8(255, 236, 170);

engine::Image* picture(Scene& s, GameObject* parent, const char* name, const char* sprite, Vec2 at, Vec2 size) {
  return PlanetUi::image(s, parent, name, sprite, at, size);
}

// An amount with its coin, as shown above the units.
engine::Text* amount(Scene& s, GameObject* parent, Vec2 at, int fontSize, GameObject** coin) {
  auto* text = PlanetUi::text(s, parent, "AmountText", at, {220, 40}, fontSize);
  text->setColor(kAmountColour);
  *coin = &picture(s, parent, "CoinIcon", art::COIN, at, {30, 30})->gameObject();
  // Number and coin are made at the same point, and arrange then sets them beside each other. The
  // caller must pass a valid coin pointer, since it is written and read without a check.
  PlanetAmountLabel::arrange(*text, **coin);
  return text;
}

// The progress bar of transporters and construction sites; its fill grows
// from the left, revealing its picture rather than stretching it.
GameObject* progressBar(Scene& s, GameObject* parent, Vec2 at, Vec2 size, GameObject** fill) {
  auto* frame = picture(s, parent, "Bar", art::BAR, at, size);
  frame->setType(engine::Image::Type::Sliced);
  // The fill leaves 4 units free at each side and 5 above and below: in a frame of 160 by 26 it
  // measures 152 by 16.
  GameObject* status = PlanetUi::node(s, &frame->gameObject(), "Status", {-(size.x - 8) / 2, 0}, {size.x - 8, size.y - 10});
  auto& rect = engine::RectTransform::of(*status);
  // The pivot moves to the left edge, so a change of width leaves that edge in place. The position
  // is set again because it now means the edge, at -76 in a bar 160 wide, and no longer the
  // centre.
  rect.setPivot({0.0f, 0.5f});
  rect.setAnchoredPosition({-(size.x - 8) / 2, 0});
  auto* raw = status->addComponent<engine::RawImage>();
  // If the sprite is not registered, the fill simply stays without a picture.
  if (auto sprite = engine::SpriteRegistry::get(art::BAR_FILL)) raw->setPicture(sprite->picture);
  raw->setRaycastTarget(false);
  status->addComponent<SpritePart>();
  *fill = status;
  return &frame->gameObject();
}

GameObject* buildSleepSymbol(Scene& s, GameObject* parent) {
  auto* image = picture(s, parent, "SleepSymbol", art::SLEEP, {0, 0}, {30, 30});
  image->gameObject().addComponent<PlanetSlotSleepAnimation>();
  return &image->gameObject();
}

// The slot holds three groups of equal size on the same spot: the ruin with its buy button, the
// finished unit and the construction site. None is hidden here, so choosing the visible one is
// left to PlanetSlot.
GameObject* buildSlot(Scene& s, GameObject* parent) {
  GameObject* root = PlanetUi::node(s, parent, "PlanetSlot", {0, 0}, {260, 260});
  auto* slot = root->addComponent<PlanetSlot>();

  GameObject* buy = PlanetUi::node(s, root, "Buy", {0, 0}, {260, 260});
  slot->buy = buy->handle();
  slot->ruinImage = picture(s, buy, "Ruin", art::RUIN_0, {0, 20}, {200, 130})->handle<engine::Image>();
  slot->sleepAnimationParent = PlanetUi::node(s, buy, "SleepSymbols", {0, 0})->handle();
  auto* button = picture(s, buy, "UnlockButton", art::BUY_BUTTON, {0, -70}, {170, 60});
  button->setType(engine::Image::Type::Sliced);
  // A button is hit through its graphic, so this picture must accept raycasts.
  button->setRaycastTarget(true);
  auto* tap = button->gameObject().addComponent<engine::Button>();
  tap->setTargetGraphic(button);
  // The lambda keeps a bare pointer to the slot and must not run after the slot is gone, hence the
  // subscription goes through the slot itself.
  slot->subscribe(tap->onClick(), [slot] { slot->onUnlockButtonClicked(); });
  slot->unlockButton = tap->handle<engine::Button>();
  slot->unlockButtonImage = button->handle<engine::Image>();
  auto* price = PlanetUi::text(s, &button->gameObject(), "Price", {0, 2}, {160, 40}, 26);
  slot->unlockButtonAmountText = price->handle<engine::Text>();
  // Shares the spot of the unlock button, so the two would cover each other if both were shown.
  // Longer sentences wrap within the 240 units.
  auto* info = PlanetUi::text(s, buy, "PreviousMineInfo", {0, -70}, {240, 60}, 22);
  info->setHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
  slot->previousMineInfoText = info->handle<engine::Text>();

  // An empty holder: the unit's own object is not part of this template.
  slot->unit = PlanetUi::node(s, root, "Unit", {0, 0}, {260, 260})->handle();

  GameObject* construction = PlanetUi::node(s, root, "Construction", {0, 0}, {260, 260});
  slot->construction = construction->handle();
  picture(s, construction, "Site", art::CONSTRUCTION, {0, 10}, {200, 90});
  slot->constructionMineNumberText = PlanetUi::text(s, construction, "Number", {0, 80}, {80, 40}, 30)->handle<engine::Text>();
  slot->constructionDrillWorker = picture(s, construction, "DrillWorker", art::DRILL_WORKER, {0, 0}, {42, 69})->gameObject().handle();
  GameObject* fill = nullptr;
  // The returned frame is not kept, because the slot needs only the fill; the whole bar disappears
  // with its group.
  progressBar(s, construction, {0, -70}, {160, 26}, &fill);
  slot->constructionStatus = fill->handle();
  slot->constructionStatusText = PlanetUi::text(s, construction, "Remaining", {0, -100}, {200, 30}, 22)->handle<engine::Text>();
  return root;
}

GameObject* buildWorker(Scene& s, GameObject* parent) {
  auto* image = picture(s, parent, "Worker", art::WORKER_FRONT, {0, -40}, {56, 92});
  auto* worker = image->gameObject().addComponent<PlanetMineWorker>();
  // The standing picture comes between the two steps, so the four frames form a loop in which the
  // legs pass through the middle each time.
  worker->frontWalkSprites = {art::WORKER_FRONT_WALK_1, art::WORKER_FRONT, art::WORKER_FRONT_WALK_2, art::WORKER_FRONT};
  worker->backWalkSprites = {art::WORKER_BACK_WALK_1, art::WORKER_BACK, art::WORKER_BACK_WALK_2, art::WORKER_BACK};
  worker->workerFrontSprite = art::WORKER_FRONT;
  worker->workerBackSprite = art::WORKER_BACK;
  return &image->gameObject();
}

// The parts are stacked from back to front: building, badge, storage, workers, then the amount and
// the controls. Workers therefore walk in front of the storage, and the amount stays readable over
// them.
GameObject* buildMine(Scene& s, GameObject* parent) {
  GameObject* root = PlanetUi::node(s, parent, "PlanetMine", {0, 0}, {240, 240});
  auto* mine = root->addComponent<PlanetMine>();
  picture(s, root, "Building", art::MINE, {0, 66}, {220, 190});
  auto* badge = picture(s, root, "NumberBadge", art::COIN, {-92, 126}, {44, 44});
  // The badge borrows the coin picture; the blue tint sets it apart from the real coin beside the
  // amount.
  badge->setColor(Color::rgba8(120, 160, 255));
  mine->numberText = PlanetUi::text(s, &badge->gameObject(), "Number", {0, 0}, {44, 44}, 26)->handle<engine::Text>();
  picture(s, root, "Storage", art::STORAGE, {2, -26}, {110, 70});
  // Lies exactly over the empty storage with the same place and size, so switching this one object
  // on or off changes the storage between full and empty.
  mine->materialStorageFilledImage = picture(s, root, "StorageFilled", art::STORAGE_FILLED, {2, -26}, {110, 70})->gameObject().handle();
  // Starts empty; workers come from their own template, which places them at y = -40, in front of
  // the storage.
  mine->workersParent = PlanetUi::node(s, root, "Workers", {0, 0})->handle();
  GameObject* coin = nullptr;
  mine->materialStorageText = amount(s, root, {0, -82}, 28, &coin)->handle<engine::Text>();
  mine->materialStorageCoinIcon = coin->handle();
  mine->upgradeButton = PlanetUnitLinks::createUpgradeButton(s, *root, {120, -112})->handle();
  auto* finger = picture(s, root, "IntroductionFinger", art::FINGER, {160, -40}, {48, 72});
  finger->gameObject().transform().setLocalRotation(30.0f);
  // The finger starts hidden, and the handle stored below lets the mine show it later.
  finger->gameObject().setActive(false);
  mine->introductionFinger = finger->gameObject().handle();
  mine->introductionSpeechBubble = PlanetUnitLinks::createSpeechBubble(s, *root, {0, 176})->handle();
  return root;
}

GameObject* buildFlyingMaterial(Scene& s, GameObject* parent) {
  auto* image = picture(s, parent, "FlyingMaterial", art::MATERIAL, {0, 0}, {24, 24});
  image->gameObject().addComponent<PlanetMaterialTransporterFlyingMaterial>();
  return &image->gameObject();
}

// The craft is a child of its own, carrying the load and the flying material, so these follow it
// when it moves or turns. Amount, bar and speech bubble hang on the root and keep upright whatever
// the craft does.
GameObject* buildTransporter(Scene& s, GameObject* parent) {
  GameObject* root = PlanetUi::node(s, parent, "PlanetMaterialTransporter", {0, 0}, {180, 100});
  auto* transporter = root->addComponent<PlanetMaterialTransporter>();
  auto* craft = picture(s, root, "Transporter", art::TRANSPORTER, {0, 20}, {150, 80});
  craft->setRaycastTarget(true);
  auto* tap = craft->gameObject().addComponent<engine::Button>();
  tap->setTargetGraphic(craft);
  // As with the slot, the lambda holds a bare pointer, so the subscription belongs to the
  // transporter.
  transporter->subscribe(tap->onClick(), [transporter] { transporter->onClick(); });
  transporter->transporter = craft->gameObject().handle();
  transporter->materialLoadImage = picture(s, &craft->gameObject(), "Load", art::TRANSPORTER_LOAD, {14, 38}, {60, 36})->gameObject().handle();
  transporter->flyingMaterialParent = PlanetUi::node(s, &craft->gameObject(), "FlyingMaterial", {0, 0})->handle();
  GameObject* coin = nullptr;
  transporter->materialText = amount(s, root, {0, -36}, 24, &coin)->handle<engine::Text>();
  transporter->materialCoinIcon = coin->handle();
  GameObject* fill = nullptr;
  // Bar and amount share the spot at y = -36, and the bar is made later, so it would cover the
  // amount if both were visible.
  transporter->bar = progressBar(s, root, {0, -36}, {120, 24}, &fill)->handle();
  transporter->status = fill->handle();
  transporter->introductionSpeechBubble = PlanetUnitLinks::createSpeechBubble(s, *root, {0, 150})->handle();
  return root;
}

// A pilot in one of the terminal's areas; its footsteps lie beneath every figure of the area.
void addPilot(Scene& s, GameObject* area, Vec2 at, bool walker) {
  // The first pilot of an area creates the footstep layer and later ones find it by name, so the
  // two pilots of PilotArea2 share a single layer.
  GameObject* footsteps = area->findChild("Footsteps");
  if (!footsteps) {
    footsteps = PlanetUi::node(s, area, "Footsteps", {0, 0});
    // Puts the layer at the back, whatever the area already holds.
    footsteps->setAsFirstSibling();
  }
  auto* figure = picture(s, area, "Pilot", art::PILOT, at, {28, 48});
  auto* motion = figure->gameObject().addComponent<engine::MotionPlayer>();
  motion->addMotion({"TransporterPilotWork", 0.6f, true, 2.0f, Color::white()});
  motion->addMotion({"TransporterPilotWalk", 0.4f, true, 3.0f, Color::white()});
  motion->addMotion({"TransporterPilotIdle", 2.0f, true, 0.5f, Color::white()});
  auto* pilot = figure->gameObject().addComponent<PlanetMaterialPilot>();
  pilot->usedAsWalker = walker;
  pilot->parentFootsteps = footsteps->handle();
}

GameObject* buildFootstep(Scene& s, GameObject* parent) {
  auto* image = picture(s, parent, "Footstep", art::FOOTSTEP, {0, 0}, {8, 13});
  // Begins with the component's own starting alpha, so the step does not flash at full strength
  // before its first update.
  image->setAlpha(PlanetMaterialPilotFootstep::START_ALPHA);
  image->gameObject().addComponent<PlanetMaterialPilotFootstep>();
  return &image->gameObject();
}

// Three pads with pilots stand beside the building, and each starts hidden until the terminal
// switches it on. They are made before the building, which therefore covers the 5 units by which
// the pads reach into its width.
GameObject* buildTerminal(Scene& s, GameObject* parent) {
  GameObject* root = PlanetUi::node(s, parent, "PlanetMaterialTerminal", {0, 0}, {300, 240});
  auto* terminal = root->addComponent<PlanetMaterialTerminal>();
  picture(s, root, "Shadow", art::TERMINAL_SHADOW, {0, -70}, {300, 80});
  GameObject* working = &picture(s, root, "WorkingArea", art::PAD, {-190, -70}, {110, 80})->gameObject();
  working->getComponent<engine::Image>()->setType(engine::Image::Type::Sliced);
  addPilot(s, working, {0, 0}, false);
  working->setActive(false);
  terminal->workingArea = working->handle();
  GameObject* pilots1 = &picture(s, root, "PilotArea1", art::PAD, {190, -70}, {110, 80})->gameObject();
  pilots1->getComponent<engine::Image>()->setType(engine::Image::Type::Sliced);
  addPilot(s, pilots1, {-20, 0}, true);
  pilots1->setActive(false);
  terminal->pilotArea1 = pilots1->handle();
  // Stands on exactly the same spot as WorkingArea, so the two would overlap if both were shown.
  GameObject* pilots2 = &picture(s, root, "PilotArea2", art::PAD, {-190, -70}, {110, 80})->gameObject();
  pilots2->getComponent<engine::Image>()->setType(engine::Image::Type::Sliced);
  addPilot(s, pilots2, {20, 0}, true);
  // This second pilot does not walk; it only shares the pad and its footstep layer with the
  // walker.
  addPilot(s, pilots2, {-30, 10}, false);
  pilots2->setActive(false);
  terminal->pilotArea2 = pilots2->handle();
  auto* building = picture(s, root, "Building", art::TERMINAL, {0, 20}, {280, 200});
  building->setRaycastTarget(true);
  auto* tap = building->gameObject().addComponent<engine::Button>();
  // A tap gives no button effect of its own, as the shaking of the building is the answer to it.
  tap->setTransition(engine::Button::Transition::None);
  terminal->subscribe(tap->onClick(), [terminal] { terminal->shakeBuilding(); });
  terminal->terminal = root->handle();
  terminal->buildingImage = building->gameObject().handle();
  // The shadow belongs to the root, so it stays still when the building shakes, while the antenna
  // is a child of the building and shakes with it.
  terminal->antennaShadow = picture(s, root, "AntennaShadow", art::ANTENNA_SHADOW, {96, 112}, {50, 20})->gameObject().handle();
  auto* antenna = picture(s, &building->gameObject(), "Antenna", art::ANTENNA, {96, 96}, {40, 80});
  // The pivot moves to the antenna's foot, so a rotation would swing it about that point. The
  // position then has to be given for the foot: 80 in the building's units is 100 in the root's,
  // as the building stands 20 higher.
  antenna->rectTransform().setPivot({0.5f, 0.0f});
  antenna->rectTransform().setAnchoredPosition({96, 80});
  terminal->antennaTop = antenna->gameObject().handle();
  terminal->upgradeButton = PlanetUnitLinks::createUpgradeButton(s, *root, {0, -142})->handle();
  return root;
}

// The moving parts are made after the building and so lie on its front. The factory turns them
// through their handles, and nothing here starts a motion.
GameObject* buildFactory(Scene& s, GameObject* parent) {
  GameObject* root = PlanetUi::node(s, parent, "PlanetFactory", {0, 0}, {260, 240});
  auto* factory = root->addComponent<PlanetFactory>();
  factory->shadow = picture(s, root, "Shadow", art::FACTORY_SHADOW, {0, -112}, {280, 70})->gameObject().handle();
  picture(s, root, "Building", art::FACTORY, {0, 0}, {260, 240});
  factory->gearwheelLarge = picture(s, root, "GearLarge", art::GEAR, {-82, 40}, {56, 56})->gameObject().handle();
  factory->gearwheelSmall = picture(s, root, "GearSmall", art::GEAR, {-46, 62}, {38, 38})->gameObject().handle();
  // Both hands share one centre and differ only in length, 44 against 34, so they turn about a
  // common point.
  factory->leftClockHand = picture(s, root, "LeftHand", art::CLOCK_HAND, {-10, -2}, {10, 44})->gameObject().handle();
  factory->rightClockHand = picture(s, root, "RightHand", art::CLOCK_HAND, {-10, -2}, {10, 34})->gameObject().handle();
  factory->coinsFilledImage = picture(s, root, "CoinsFilled", art::COINS_FILLED, {80, -100}, {80, 40})->gameObject().handle();
  GameObject* coin = nullptr;
  // The building reaches up to y = 120, so the amount at 146 stands above the roof.
  factory->storageText = amount(s, root, {12, 146}, 30, &coin)->handle<engine::Text>();
  factory->coinIcon = coin->handle();
  return root;
}

// The motions play on the figure, a child of the root, so the amount and the speech bubble do not
// bob with its steps.
GameObject* buildCarrier(Scene& s, GameObject* parent) {
  GameObject* root = PlanetUi::node(s, parent, "PlanetBossMoneyCarrier", {0, 0}, {48, 80});
  auto* carrier = root->addComponent<PlanetBossMoneyCarrier>();
  auto* figure = picture(s, root, "Carrier", art::CARRIER, {0, 0}, {44, 74});
  auto* motion = figure->gameObject().addComponent<engine::MotionPlayer>();
  // The names come from the carrier's own constants, so the motions added here and those it asks
  // for cannot drift apart.
  motion->addMotion({PlanetBossMoneyCarrier::ANIMATION_MOTION_IDLE, 1.0f, true, 0.0f, Color::white()});
  motion->addMotion({PlanetBossMoneyCarrier::ANIMATION_MOTION_WALK, 0.5f, true, 3.0f, Color::white()});
  motion->addMotion({PlanetBossMoneyCarrier::ANIMATION_MOTION_WALK_WITH_BAG, 0.6f, true, 2.0f, Color::white()});
  carrier->carrier = figure->gameObject().handle();
  GameObject* coin = nullptr;
  carrier->capacityText = amount(s, root, {0, 56}, 22, &coin)->handle<engine::Text>();
  carrier->coinIcon = coin->handle();
  carrier->introductionSpeechBubble = PlanetUnitLinks::createSpeechBubble(s, *root, {0, 130})->handle();
  return root;
}

GameObject* buildMoneyAnimation(Scene& s, GameObject* parent) {
  GameObject* root = PlanetUi::node(s, parent, "PlanetBossMoneyAnimation", {0, 0}, {200, 40});
  auto* animation = root->addComponent<PlanetBossMoneyAnimation>();
  auto* text = PlanetUi::text(s, root, "Money", {16, 0}, {200, 40}, 26);
  text->setColor(palette::GOLD_LIGHT);
  animation->moneyText = text->handle<engine::Text>();
  // Kept as a plain Graphic, which limits the animation to what every graphic offers, such as its
  // colour.
  animation->coinImage = picture(s, root, "Coin", art::COIN, {-40, 0}, {28, 28})->handle<engine::Graphic>();
  return root;
}

GameObject* buildBoss(Scene& s, GameObject* parent) {
  GameObject* root = PlanetUi::node(s, parent, "PlanetBoss", {0, 0}, {220, 260});
  auto* boss = root->addComponent<PlanetBoss>();
  picture(s, root, "Building", art::BOSS_BUILDING, {0, 40}, {220, 260});
  // Groups the figure, windows and speech bubble apart from the building, so PlanetBossManager
  // works on them without touching the rest of the boss.
  GameObject* managerRoot = PlanetUi::node(s, root, "BossManager", {0, 0}, {220, 260});
  auto* manager = managerRoot->addComponent<PlanetBossManager>();
  auto* figure = picture(s, managerRoot, "Boss", art::BOSS, {0, 80}, {64, 72});
  auto* motion = figure->gameObject().addComponent<engine::MotionPlayer>();
  motion->addMotion({"Boss_Idle", 2.0f, true, 1.0f, Color::white()});
  motion->addMotion({"Boss_Motivate", 0.4f, true, 6.0f, Color::white()});
  manager->manager = figure->gameObject().handle();
  // The windows come after the figure and so lie in front of it. They leave x from -17 to 17 open,
  // while the figure spans -32 to 32, so its sides are hidden behind them.
  manager->leftWindow = picture(s, managerRoot, "LeftWindow", art::BOSS_WINDOW, {-48, 84}, {62, 70})->gameObject().handle();
  manager->rightWindow = picture(s, managerRoot, "RightWindow", art::BOSS_WINDOW, {48, 84}, {62, 70})->gameObject().handle();
  manager->speechBubble = PlanetUnitLinks::createSpeechBubble(s, *managerRoot, {0, 240})->handle();
  boss->manager = manager->handle<PlanetBossManager>();
  // The carriers walk from the boss building (x = 0) to the factory (x = the width).
  GameObject* carriers = PlanetUi::node(s, root, "MoneyCarriers", {0, -112}, {
      PlanetController::FACTORY_POSITION.x - PlanetController::BOSS_POSITION.x - 150.0f, 10});
  // The path is 660 - 230 - 150 = 280 wide. With the pivot on its left edge that edge stands at
  // the boss's centre, so a carrier's x runs from 0 to 280. The factory's left wall is at 430 -
  // 130 = 300, which leaves 20 units between the path's end and the wall.
  engine::RectTransform::of(*carriers).setPivot({0.0f, 0.5f});
  engine::RectTransform::of(*carriers).setAnchoredPosition({0, -112});
  boss->moneyCarriersParent = carriers->handle();
  // Stands on the left, clear of the carriers' path to the right.
  boss->upgradeButton = PlanetUnitLinks::createUpgradeButton(s, *root, {-196, -60})->handle();
  return root;
}

GameObject* buildArea(Scene& s, GameObject* parent) {
  // The root is little more than a point that marks the area's place; the cloud spreads 700 by 650
  // units around it.
  GameObject* root = PlanetUi::node(s, parent, "PlanetArea", {0, 0}, {10, 10});
  auto* area = root->addComponent<PlanetArea>();
  auto* cloud = picture(s, root, "Cloud", art::CLOUD_0, {0, 0}, {700, 650});
  // While the cloud is shown it catches the taps, so they do not reach what lies beneath it.
  cloud->setRaycastTarget(true);
  area->cloudImage = cloud->handle<engine::Image>();
  area->lockImage = picture(s, root, "Lock", art::LOCK, {0, 0}, {64, 72})->gameObject().handle();
  auto* goal = PlanetUi::text(s, root, "GoalText", {0, 0}, {420, 90}, 30);
  goal->setColor(Color::rgba8(60, 70, 90));
  goal->setHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
  // The dark goal text stands on a light cloud, so the shadow is switched off if the helper has
  // added one.
  if (auto* shadow = goal->gameObject().getComponent<engine::Shadow>()) shadow->setEnabled(false);
  area->goalText = goal->handle<engine::Text>();
  return root;
}

// The liquid consists of a column and a surface on top of it, both made before the building so
// that they lie behind its picture.
GameObject* buildElixirGenerator(Scene& s, GameObject* parent) {
  GameObject* root = PlanetUi::node(s, parent, "PlanetElixirGenerator", {0, 0}, {200, 240});
  auto* generator = root->addComponent<PlanetElixirGenerator>();
  auto* column = picture(s, root, "FillStatus", art::ELIXIR_FILL, {0, -40}, {80, 20});
  // The column stands on its bottom edge at y = -40 and grows upwards only. At 20 high its top is
  // at -20, where the surface is placed; after a rise of 90 both reach 70.
  column->rectTransform().setPivot({0.5f, 0.0f});
  column->rectTransform().setAnchoredPosition({0, -40});
  generator->generatorFillStatusStatusImage = column->gameObject().handle();
  generator->generatorFillStatusTopImage = picture(s, root, "FillTop", art::ELIXIR_SURFACE, {0, -20}, {80, 20})->gameObject().handle();
  picture(s, root, "Building", art::ELIXIR_GENERATOR, {0, 20}, {160, 200});
  generator->upgradeButton = PlanetUnitLinks::createUpgradeButton(s, *root, {110, -80})->handle();
  return root;
}

}  // namespace

// Only stores which builder belongs to which path; no object is made until a path is created. It
// runs several times, at registration and at every scene build, so it must stay repeatable.
void PlanetMapTemplates::registerAll() {
  using engine::Templates;
  Templates::registerTemplate(PlanetController::SLOT_TEMPLATE, buildSlot);
  Templates::registerTemplate(PlanetSlot::MINE_TEMPLATE, buildMine);
  Templates::registerTemplate(PlanetSlot::ELIXIR_GENERATOR_TEMPLATE, buildElixirGenerator);
  // Where a path is written out here instead of taken from a constant, it must match the creating
  // code letter by letter, as no compiler check ties the two together.
  Templates::registerTemplate("Prefabs/Planet/MineWorker", buildWorker);
  Templates::registerTemplate("Prefabs/Planet/SleepSymbol", buildSleepSymbol);
  Templates::registerTemplate(PlanetController::TERMINAL_TEMPLATE, buildTerminal);
  Templates::registerTemplate("Prefabs/Planet/Transporter", buildTransporter);
  Templates::registerTemplate("Prefabs/Planet/FlyingMaterial", buildFlyingMaterial);
  Templates::registerTemplate("Prefabs/Planet/PilotFootstep", buildFootstep);
  Templates::registerTemplate(PlanetController::FACTORY_TEMPLATE, buildFactory);
  Templates::registerTemplate(PlanetController::BOSS_TEMPLATE, buildBoss);
  Templates::registerTemplate("Prefabs/Planet/BossMoneyCarrier", buildCarrier);
  Templates::registerTemplate("Prefabs/Planet/BossMoneyAnimation", buildMoneyAnimation);
  Templates::registerTemplate(PlanetController::AREA_TEMPLATE, buildArea);
}

}  // namespace game
