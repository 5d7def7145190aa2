/*
 * Runs one lootbox opening from a tap on a panel to the panels' return. openLootbox stores the box
 * and starts a slide that update drives; at its end the opening sequence takes over and reports
 * back through lastOpeningCardDisplayed and showPanelsAfterOpening. The first sends the server
 * call, the second starts the reverse slide or, while the call is unanswered, leaves a note for
 * the reply handler to do it. openingLootbox_ marks a box in progress and
 * openLootboxApiCallRunning_ a call in progress, so each exit path has to clear both before
 * another box can be opened.
 */
#include "lootbox/LootboxMenuController.h"

#include <algorithm>

#include "art/LootboxArt.h"
#include "art/MenuArt.h"
#include "data/GameConstants.h"
#include "data/GlobalConstants.h"
#include "data/User.h"
#include "data/rules/LootboxStore.h"
#include "data/rules/SpaceshipStore.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "lootbox/LootboxMenuOpening.h"
#include "lootbox/LootboxMenuPanel.h"
#include "lootbox/LootboxUi.h"
#include "lootbox/MenuLootboxButton.h"
#include "server/ApiRequest.h"
#include "server/LootboxApiCalls.h"
#include "server/RuleRecords.h"
#include "server/wire/PutLootboxOpenResponseACO.h"
#include "server/wire/WireJson.h"
#include "shell/BattleMenuIntroductionFinger.h"
#include "shell/CashController.h"
#include "shell/CurrencyCounter.h"
#include "shell/DiamondsController.h"
#include "shell/GameController.h"
#include "shell/MenuController.h"
#include "shell/Translations.h"

namespace game {
namespace {

// Half of this, 540, is used as the distance from the middle of the canvas to its top edge.
constexpr float kReferenceHeight = 1080.0f;
constexpr float kMargin = 24.0f;
constexpr engine::Vec2 kFingerOffset{20, 0};

// Anchors and pivot are both the top left corner, so x is the gap between the screen's left edge
// and the counter's own left edge.
engine::GameObject* placeCounter(engine::GameObject& counter, float x) {
  engine::RectTransform* r = LootboxUi::rect(&counter);
  r->setAnchors({0, 1}, {0, 1});
  r->setPivot({0, 1});
  r->setSizeDelta({CurrencyCounter::WIDTH, CurrencyCounter::HEIGHT});
  r->setAnchoredPosition({x, -kMargin});
  return &counter;
}

}  // namespace

// Builds the objects first and fills the public handles on the way; setup comes last because it
// reads opening, panelParent and introductionFinger.
LootboxMenuController* LootboxMenuController::create(MenuController& menu, engine::GameObject& fullscreenMenu) {
  engine::GameObject* root = LootboxUi::stretched(fullscreenMenu, "LootboxMenu");
  // The backdrop takes every tap that misses the menu, so none reaches the planet.
  auto* backdrop = root->addComponent<engine::Image>();
  backdrop->setSprite(engine::SpriteRegistry::get(lootboxart::BACKDROP));
  backdrop->setRaycastTarget(true);
  auto* self = root->addComponent<LootboxMenuController>();

  engine::GameObject* panels = LootboxUi::stretched(*root, "Panels");
  self->panelParent = panels->handle();

  self->cashCounter = placeCounter(CashController::create(*root)->gameObject(), kMargin)->handle();
  // One margin before the first counter, one between the two: the second starts at 24 + WIDTH +
  // 24.
  self->diamondCounter =
      placeCounter(DiamondsController::create(*root)->gameObject(), kMargin * 2 + CurrencyCounter::WIDTH)->handle();

  engine::Image* close = LootboxUi::image(*root, "CloseButton", lootboxart::BUTTON_CLOSE, {-kMargin - 50, -kMargin - 50},
                                          {100, 100});
  // With the anchors in the top right corner, the negative offsets given above count inwards from
  // there: -24 - 50 = -74 on both axes, the 50 being half the button's size.
  LootboxUi::rect(&close->gameObject())->setAnchors({1, 1}, {1, 1});
  close->setRaycastTarget(true);
  auto* closeClick = close->gameObject().addComponent<engine::Button>();
  closeClick->setTargetGraphic(close);
  self->closeButton = close->gameObject().handle();
  self->subscribe(closeClick->onClick(), [self] { self->onCloseButtonClicked(); });

  LootboxMenuOpening* sequence = LootboxMenuOpening::create(*root);
  self->opening = sequence->gameObject().handle();

  // Points at the close button once the first box has been opened.
  engine::Image* finger = LootboxUi::image(*root, "IntroductionFinger", menuart::FINGER, {-kMargin - 170, -kMargin - 60},
                                           {100, 116});
  LootboxUi::rect(&finger->gameObject())->setAnchors({1, 1}, {1, 1});
  // The finger stays still and hidden until moveAnimation has brought the panels back after an
  // accepted opening, and is started by hand there.
  finger->gameObject().addComponent<BattleMenuIntroductionFinger>()->autostartAnimation = false;
  finger->gameObject().setActive(false);
  self->introductionFinger = finger->gameObject().handle();

  self->setup(menu);
  return self;
}

// Links the menu to its surroundings and makes the panels. A missing game controller is only
// logged: the menu still works, because the later uses of game() check for null.
void LootboxMenuController::setup(MenuController& menu) {
  menuController_ = menu.handle<MenuController>();
  if (GameController* gc = GameController::find()) gameController_ = gc->handle<GameController>();
  if (!game()) engine::Log::error("LootboxMenuController: no game state (tag GameController) in the scene");
  if (engine::GameObject* o = opening.get()) {
    if (auto* sequence = o->getComponent<LootboxMenuOpening>()) {
      lootboxMenuOpening_ = sequence->handle<LootboxMenuOpening>();
      // The sequence needs this way back to report its last card and its end; without it the open
      // call would not leave and the panels would stay away.
      sequence->lootboxMenuController = handle<LootboxMenuController>();
    }
    // Stays hidden until the panels have moved out; moveAnimation shows it.
    o->setActive(false);
  }

  const PanelRow row = panelRow(GlobalConstants::getScreenWidthInRatio());
  const float xs[PANEL_COUNT] = {-row.step, 0.0f, row.step};
  // Index, lootbox type and panel number are the same value here, which is what lets panel(type)
  // use the type as an array index.
  for (int i = 0; i < PANEL_COUNT; ++i) {
    LootboxMenuPanel* p = LootboxMenuPanel::create(*panelParent.get());
    auto* placement = p->gameObject().getComponent<engine::RectTransform>();
    placement->setAnchoredPosition({xs[i], PANEL_Y});
    placement->setLocalScale({row.scale, row.scale});
    p->lootboxMenuController = handle<LootboxMenuController>();
    p->lootboxType = i;
    p->panelNumber = i;
    panels_[static_cast<std::size_t>(i)] = p->handle<LootboxMenuPanel>();
  }
  // A player who has finished the introduction gets no finger at all. The null checks on
  // introductionFinger elsewhere, the one in onCloseButtonClicked above all, depend on this.
  if (User::hasDoneSeventhLootboxIntroduction())
    if (engine::GameObject* finger = introductionFinger.get()) finger->destroy();
}

// The row keeps the panel margin and spreads by a fifth of the screen's extra
// width. On screens narrower than 16:9 that would push the outer panels off
// the edges (at 4:3 by 74 units), so there the gaps close down to
// MIN_PANEL_GAP and, where even that is too wide, the panels shrink to fit.
LootboxMenuController::PanelRow LootboxMenuController::panelRow(float canvasWidth) {
  const float w = LootboxMenuPanel::SIZE.x;
  // The wanted gap grows or shrinks by 0.2 of the difference from the base width: 100 units more
  // canvas give 20 more per gap.
  const float gap = PANEL_MARGIN + 0.2f * (canvasWidth - GlobalConstants::BASE_WIDTH);
  const float room = canvasWidth - 2.0f * SCREEN_EDGE_MARGIN;
  // First choice, full size with the wanted gap. Neighbouring centres lie one panel width plus one
  // gap apart.
  if (3.0f * w + 2.0f * gap <= room) return {w + gap, 1.0f};
  // Second choice, full size with the room left over shared by the two gaps. With w = 460 and a
  // canvas of 1600, for example, room is 1600 - 96 = 1504 and the gap (1504 - 1380) / 2 = 62, so
  // the step is 522. The result is negative when three panels alone are wider than the room.
  const float fittingGap = (room - 3.0f * w) * 0.5f;
  if (fittingGap >= MIN_PANEL_GAP) return {w + fittingGap, 1.0f};
  // Last choice: the gaps are fixed at the minimum and the panels share the rest. With w = 460 and
  // a canvas of 1440, room is 1344, the scale (1344 - 80) / 1380, about 0.916, and the step about
  // 461. The gap itself isn't scaled, so it is added after the multiplication.
  const float scale = (room - 2.0f * MIN_PANEL_GAP) / (3.0f * w);
  return {w * scale + MIN_PANEL_GAP, scale};
}

// Null for a type outside 0 to 2, and also when the panel's handle no longer leads to a live
// panel, so callers have to check.
LootboxMenuPanel* LootboxMenuController::panel(int type) const {
  if (type < 0 || type >= PANEL_COUNT) return nullptr;
  return panels_[static_cast<std::size_t>(type)].get();
}

void LootboxMenuController::openLootbox(const LootboxModel& lootbox, const engine::SpritePtr& picture) {
  // One opening at a time: a second tap while the panels move is ignored.
  if (openingLootbox_ || animateOpen_) return;
  // From here on the box counts as being opened. The copy is kept because the sequence, the server
  // call and the reply handler all need it later.
  openingLootbox_ = lootbox;
  if (LootboxMenuOpening* sequence = lootboxMenuOpening_.get()) sequence->setupLootboxSprite(picture);
  animateOpenStartYPosition_ = PANEL_Y;
  // Half the screen height plus half a panel height puts the panel's middle so far up that its
  // lower edge just reaches the top of the screen.
  animateOpenEndYPosition_ = kReferenceHeight * 0.5f + LootboxMenuPanel::SIZE.y * 0.5f;
  // These scales are for the close button and the two counters; the panels move but keep their
  // size.
  animateOpenStartScale_ = 1;
  animateOpenEndScale_ = 0;
  animateOpenLerpTime_ = 0;
  for (const auto& p : panels_)
    if (LootboxMenuPanel* panelComponent = p.get()) LootboxUi::setShown(panelComponent->shadow, false);
  // Tells moveAnimation, which serves both directions, what to do on arrival: true starts the
  // sequence, false finishes the return.
  isStartOpening_ = true;
  animateOpen_ = true;
  // It points at the close button, which shrinks away with the panels.
  if (engine::GameObject* finger = introductionFinger.get()) finger->setActive(false);
}

void LootboxMenuController::update(float deltaTime) {
  moveAnimation(deltaTime);
  // Tries again on each frame for as long as the stored-call queue holds the open call back.
  if (openCallWaitingForQueue_) sendOpenCall();
}

void LootboxMenuController::moveAnimation(float deltaTime) {
  if (!animateOpen_) return;
  // Progress runs from 0 to 1 over the duration: a frame of 0.03 s adds 0.1 of the 0.3 s slide.
  animateOpenLerpTime_ += deltaTime / LOOTBOX_ANIMATION_DURATION;
  // The clamp makes the last frame land exactly on the end values, while the raw time goes past 1
  // and ends the slide below.
  const float t = std::clamp(animateOpenLerpTime_, 0.0f, 1.0f);
  const float y = animateOpenStartYPosition_ + (animateOpenEndYPosition_ - animateOpenStartYPosition_) * t;
  if (engine::GameObject* parent = panelParent.get()) {
    for (engine::GameObject* child : parent->children()) {
      // Only y is animated; x keeps the column that setup chose for the panel.
      if (engine::RectTransform* r = LootboxUi::rect(child)) r->setAnchoredPosition({r->anchoredPosition().x, y});
    }
  }
  const float scale = animateOpenStartScale_ + (animateOpenEndScale_ - animateOpenStartScale_) * t;
  LootboxUi::setScale(closeButton, scale);
  LootboxUi::setScale(cashCounter, scale);
  LootboxUi::setScale(diamondCounter, scale);
  if (animateOpenLerpTime_ <= 1) return;
  animateOpen_ = false;
  animateOpenLerpTime_ = 0;
  if (isStartOpening_) {
    // The sequence is shown before it is started, and openLootbox then resets what the last box
    // left behind.
    LootboxUi::setShown(opening, true);
    if (LootboxMenuOpening* sequence = lootboxMenuOpening_.get(); sequence && openingLootbox_)
      sequence->openLootbox(*openingLootbox_);
    return;
  }
  for (const auto& p : panels_)
    if (LootboxMenuPanel* panelComponent = p.get()) LootboxUi::setShown(panelComponent->shadow, true);
  // Needs both a finger that setup did not destroy and an accepted open call, which is what sets
  // the flag.
  if (engine::GameObject* finger = introductionFinger.get(); finger && showIntroductionFingerWhenPanelsAppear_) {
    finger->setActive(true);
    auto* bob = finger->getComponent<BattleMenuIntroductionFinger>();
    bob->startAnimation();
    bob->resetAnimationPositions(LootboxUi::rect(finger)->anchoredPosition(), kFingerOffset);
  }
}

// Called as the last card appears, so the server can answer while the player still looks at it.
// The running flag is set before the attempt, so that showPanelsAfterOpening waits even when the
// call is still held back by the queue.
void LootboxMenuController::lastOpeningCardDisplayed() {
  if (!openingLootbox_ || openLootboxApiCallRunning_) return;
  openLootboxApiCallRunning_ = true;
  openCallWaitingForQueue_ = true;
  sendOpenCall();
}

// Reached from lastOpeningCardDisplayed and then from update until the call has left.
// openingLootbox_ is set throughout, since showPanelsAfterOpening does not clear it while the
// running flag is up.
void LootboxMenuController::sendOpenCall() {
  ApiRequest* api = ApiRequest::findInScene("LootboxMenuController");
  if (!api) {
    openCallWaitingForQueue_ = false;
    openCallFailed("no server client in the scene");
    return;
  }
  // An unlock or purchase still in the queue goes first: the server must
  // know the box is openable before it is asked to open it.
  if (api->isStoredApiCallRunning() || api->isReloginRunning()) return;
  // Cleared before sending, so the next frame does not send the same call again.
  openCallWaitingForQueue_ = false;
  LootboxApiCalls::open(*openingLootbox_,
                        whileAlive([this](bool error, const std::string& response, std::int32_t storedCallID) {
                          onLootboxOpenApiCallFinished(error, response, storedCallID);
                        }));
}

void LootboxMenuController::onLootboxOpenApiCallFinished(bool error, const std::string& responseString,
                                                         std::int32_t storedCallID) {
  (void)storedCallID;
  // A reply counts only while a box and a running call are both noted; a second one for the same
  // box would find them cleared and credit nothing.
  if (!openingLootbox_ || !openLootboxApiCallRunning_) return;
  if (error) {
    openCallFailed("no answer from the server");
    return;
  }
  // Empty when the text can't be read, which is handled like a refusal but logged with its own
  // reason.
  const auto reply = parseWire<PutLootboxOpenResponseACO>(responseString);
  if (!reply || !reply->success) {
    openCallFailed(reply ? "the server refused it" : "the reply could not be read");
    return;
  }
  const LootboxModel box = *openingLootbox_;
  // Applied before the panels return, because showPanelsAfterOpening refreshes them and they
  // should show the state after the opening.
  LootboxStore::openLootbox(box);
  // Has to be read before the next line marks the introduction as done, or the finger would never
  // be asked for.
  showIntroductionFingerWhenPanelsAppear_ = !User::hasDoneSeventhLootboxIntroduction();
  User::seventhLootboxIntroductionDone();
  if (MenuController* menu = mainMenu()) {
    menu->needsToUpdateLootboxButton();
    if (box.type == GameConstants::LOOTBOX_TYPE_CARDS) menu->onUpgradeCurrenciesChanged();
  }
  // A ship id of 0 is treated as no ship in the reply.
  if (reply->data && reply->data->spaceship && reply->data->spaceship->id != 0)
    SpaceshipStore::storeSpaceship(RuleRecords::from(*reply->data->spaceship));
  if (GameController* gc = game()) gc->hideStartApiCallLoading();
  // Must be down before showPanelsAfterOpening runs below; otherwise that would put the loading
  // overlay up again and wait for a reply that has already come.
  openLootboxApiCallRunning_ = false;
  // Set when the player left the last card before the reply came. If not, the panels return later,
  // when the sequence calls showPanelsAfterOpening itself.
  if (needsToCallShowPanels_) {
    needsToCallShowPanels_ = false;
    showPanelsAfterOpening();
  }
  openingLootbox_.reset();
}

// Nothing is credited and the box stays stored and openable; the player gets
// the panels back with a word on what happened instead of a waiting overlay
// that would never end.
void LootboxMenuController::openCallFailed(const std::string& why) {
  // Logged first, because the id is gone once openingLootbox_ is reset; 0 stands for no box.
  engine::Log::warning("Lootbox " + std::to_string(openingLootbox_ ? openingLootbox_->id : 0) +
                       " not opened: " + why + "; it stays openable");
  // As after a success, the running flag falls before the panels are called back, so they don't
  // wait again.
  openLootboxApiCallRunning_ = false;
  openingLootbox_.reset();
  if (GameController* gc = game()) {
    gc->hideStartApiCallLoading();
    gc->showInfoBanner(Translations::Instance().translate("lootbox_menu_open_failed_text"));
  }
  if (needsToCallShowPanels_) {
    needsToCallShowPanels_ = false;
    showPanelsAfterOpening();
  }
}

// Called by the sequence after its last card, and again by the reply handlers when it had to wait.
void LootboxMenuController::showPanelsAfterOpening() {
  if (openLootboxApiCallRunning_) {
    if (GameController* gc = game()) gc->showStartApiCallLoading();
    needsToCallShowPanels_ = true;
    return;
  }
  // A box that showed no card was never sent to the server; it stays.
  openingLootbox_.reset();
  // The slide of openLootbox with start and end swapped, for the positions as well as the scales.
  animateOpenStartYPosition_ = kReferenceHeight * 0.5f + LootboxMenuPanel::SIZE.y * 0.5f;
  animateOpenEndYPosition_ = PANEL_Y;
  animateOpenStartScale_ = 0;
  animateOpenEndScale_ = 1;
  animateOpenLerpTime_ = 0;
  animateOpen_ = true;
  LootboxUi::setShown(opening, false);
  isStartOpening_ = false;
  // Refreshed while still off screen, so the panels slide in with their new contents.
  for (const auto& p : panels_)
    if (LootboxMenuPanel* panelComponent = p.get()) panelComponent->refreshPanel();
}

void LootboxMenuController::onCloseButtonClicked() {
  // A finger that still exists means the introduction was unfinished when this menu was made; only
  // then does the main menu's lootbox button hear of the closing.
  if (introductionFinger.get()) {
    if (MenuController* menu = mainMenu())
      if (engine::GameObject* button = menu->lootboxButton.get())
        if (auto* status = button->getComponent<MenuLootboxButton>()) status->onLootboxMenuClosed();
  }
  // Comes last, since it destroys the object this component sits on.
  gameObject().destroy();
}

}  // namespace game
