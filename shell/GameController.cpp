/*
 * Holds the player's running state for the main scene: wallet, league, docks, campaign level and
 * idle income. start runs setup if nobody has, setup loads the start-up snapshot and the stored
 * wallet, and start then offers the cash earned while away. Later wallet changes update the field
 * first, then store or send it, then raise the static event that the counters follow. Pause,
 * resume and quit share a set of time marks from which played time and time away are derived, so
 * the order in which those marks are read and moved matters.
 */
#include "shell/GameController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <chrono>
#include <limits>
#include <thread>
#include <utility>

#include "data/DataContext.h"
#include "data/GameConstants.h"
#include "data/GlobalConstants.h"
#include "data/User.h"
#include "data/rules/LeaguePointsStore.h"
#include "data/rules/SpaceshipStore.h"
#include "data/rules/UnitStore.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "server/ApiRequest.h"
#include "server/ServerCalls.h"
#include "server/wire/GetAppOpenFromBackgroundResponseACO.h"
#include "server/wire/PostAppLeaveRequestACO.h"
#include "server/wire/PutUserDiamondsRequestACO.h"
#include "server/wire/PutUserIncreasePlayDurationRequestACO.h"
#include "server/wire/PutUserUnlockedDockNumbersRequestACO.h"
#include "server/wire/UserIncreaseCampaignLevelRequest.h"
#include "shell/CurrencyAnimationController.h"
#include "shell/InfoBanner.h"
#include "shell/PopUpController.h"
#include "shell/PopUpUsername.h"
#include "shell/SceneParameters.h"
#include "shell/ShellHooks.h"
#include "data/TextFormat.h"

namespace game {
namespace {

constexpr const char* kCaller = "GameController";

// Answers 0 instead of wrapping when the end lies before the start: from 8 to 5 gives 0, not a
// huge unsigned number.
std::uint32_t secondsBetween(std::uint32_t from, std::uint32_t to) { return to >= from ? to - from : 0u; }

}  // namespace

// The events are function-local statics, created on first use and shared by the whole program. A
// listener can therefore subscribe before any GameController exists, and its subscription is not
// tied to one instance.
engine::Event<CurrencyModel>& GameController::eventOnMoneyChanged() {
  static engine::Event<CurrencyModel> e;
  return e;
}
engine::Event<CurrencyModel>& GameController::eventOnScrewChanged() {
  static engine::Event<CurrencyModel> e;
  return e;
}
engine::Event<CurrencyModel>& GameController::eventOnElixirChanged() {
  static engine::Event<CurrencyModel> e;
  return e;
}
engine::Event<CurrencyModel>& GameController::eventOnMaxElixirCapacityChanged() {
  static engine::Event<CurrencyModel> e;
  return e;
}
engine::Event<std::int32_t>& GameController::eventOnDiamondsChanged() {
  static engine::Event<std::int32_t> e;
  return e;
}
engine::Event<std::uint8_t, std::uint16_t>& GameController::eventOnLeagueChanged() {
  static engine::Event<std::uint8_t, std::uint16_t> e;
  return e;
}
engine::Event<std::string>& GameController::eventOnIdleCashChanged() {
  static engine::Event<std::string> e;
  return e;
}
engine::Event<CurrencyModel>& GameController::eventOnIdleElixirChanged() {
  static engine::Event<CurrencyModel> e;
  return e;
}
engine::Event<std::uint32_t>& GameController::eventOnStrengthChanged() {
  static engine::Event<std::uint32_t> e;
  return e;
}
engine::Event<float, float>& GameController::eventOnOrientationChanged() {
  static engine::Event<float, float> e;
  return e;
}

// Returns nullptr when there is no current scene, no tagged object or no such component on it, so
// callers have to check the result.
GameController* GameController::find() {
  engine::Scene* scene = engine::SceneManager::instance().currentOrNull();
  engine::GameObject* object = scene ? scene->findWithTag(GlobalConstants::TAG_GAMECONTROLLER) : nullptr;
  return object ? object->getComponent<GameController>() : nullptr;
}

std::uint32_t GameController::runTime() {
  // Whole seconds, rounded down: 12.9 becomes 12. The cast saturates, so an oversized time becomes
  // the largest value rather than wrapping.
  return engine::saturatingCast<std::uint32_t>(std::floor(engine::Time::realtimeSinceStartup()));
}

ApiRequest* GameController::api() const { return ApiRequest::findInScene(kCaller); }

void GameController::awake() {
  // The rule stores reach the wallet and the campaign level through this
  // object for as long as it lives.
  DataContext::setGameStateHooks(this);
}

void GameController::onDestroy() {
  // Clears the hooks only if they still point here; if another controller has registered itself in
  // the meantime, its registration stays.
  if (DataContext::gameStateHooks() == this) DataContext::setGameStateHooks(nullptr);
}

void GameController::setup() {
  if (setupDone_) {
    engine::Log::warning("GameController::setup called twice; ignored");
    return;
  }
  // Set before the work begins, so the later call from start does not load the data and raise the
  // events a second time.
  setupDone_ = true;
  engine::Screen::setSleepTimeout(-1);
  engine::Screen::setTargetFrameRate(60);

  // The screen width stands in until a main canvas is found, which makes the ratio below 1.
  orientationMainCanvasWidth_ = static_cast<float>(engine::Screen::width());
  if (engine::GameObject* canvasObject = scene().findWithTag(GlobalConstants::TAG_MAINCANVAS)) {
    if (auto* canvas = canvasObject->getComponent<engine::Canvas>()) orientationMainCanvasWidth_ = canvas->size().x;
  }
  const int screenWidth = engine::Screen::width();
  // Canvas units per screen pixel: a canvas 1920 wide on a screen of 2400 pixels gives 0.8. A
  // screen width of 0 would divide by zero, so the ratio is 1 then.
  orientationScreenWidthRatio_ = screenWidth > 0 ? orientationMainCanvasWidth_ / static_cast<float>(screenWidth) : 1.0f;

  if (engine::GameObject* layer = currencyAnimationLayer.get()) {
    if (auto* coins = layer->getComponent<CurrencyAnimationController>())
      coins->gameController = handle<GameController>();
  }
  setupUserData(SceneParameters::getMainAppStartResponse());
  if (ApiRequest* request = api()) {
    // The session ID is set before the stored calls are resumed, so it is in place when they go
    // out.
    request->setSessionID(SceneParameters::getMainSessionID());
    // Rows the start-up replay could not deliver go out from this scene's client.
    request->resumeStoredApiCalls();
  }
}

void GameController::setupUserData(const GetAppStartResponseACO* response) {
  // Each level of the snapshot can be absent, so the pointer is null unless the response, its data
  // and its user all exist.
  const UserADO* user = response && response->data && response->data->user ? &*response->data->user : nullptr;
  if (user) {
    userName_ = user->name.value_or("");
    league_ = user->league;
    leaguePoints_ = user->leaguePoints;
    diamonds_ = engine::saturatingCast<std::int32_t>(user->diamonds);
    campaignLevel_ = user->campaignLevel;
    const std::string docks = user->unlockedDockNumbers.value_or("");
    unlockedDockNumbers_ = normaliseUnlockedDockNumbers(docks);
    if (docks.size() != DOCK_COUNT || docks.find_first_not_of("01") != std::string::npos)
      engine::Log::warning("unlocked docks of the snapshot are not five digits 0 or 1; read as " +
                           std::to_string(getUnlockDockNumberCount()) + " unlocked");
  } else {
    engine::Log::error("main scene started without a start-up snapshot; the player's server data is missing");
  }
  // Money, screws and elixir come from the local store, while diamonds, league and docks come from
  // the server's snapshot. The local amounts are therefore loaded even without a snapshot.
  money_ = User::getMoney();
  screw_ = User::getScrew();
  elixir_ = User::getElixir();
  needsToCalculateIdleCash();
  needsToCalculateIdleElixir();
  // Raised directly instead of through diamondsChanged and its siblings, because values just
  // loaded need not be stored or sent again. All fields are filled by now, so a listener that
  // reads another amount gets the loaded one.
  eventOnDiamondsChanged().raise(diamonds_);
  eventOnMoneyChanged().raise(money_);
  eventOnScrewChanged().raise(screw_);
  eventOnElixirChanged().raise(elixir_);
  eventOnLeagueChanged().raise(league_, leaguePoints_);
}

void GameController::start() {
  if (!setupDone_) setup();
  if (engine::GameObject* container = bullets.get()) {
    auto* area = container->getComponent<engine::BoxCollider2D>();
    if (!area) area = container->addComponent<engine::BoxCollider2D>();
    area->setIsTrigger(true);
    // The trigger area is a tenth larger than the screen: a width of 1080 gives 1188.
    area->setSize({1.1f * static_cast<float>(engine::Screen::width()), 1.1f * static_cast<float>(engine::Screen::height())});
  }
  // The server counts the time away from the snapshot it just gave, which is
  // the moment the scene starts.
  lastForegroundSessionStartTime_ = runTime();
  const GetAppStartResponseACO* response = SceneParameters::getMainAppStartResponse();
  if (response && response->data) {
    const std::uint32_t s = response->data->secondsSinceLastActive;
    const std::uint32_t d = User::getLastSessionDuration();
    // The server's count includes the last session's played time, which is taken off: 500 seconds
    // with a session of 120 leave 380 away. If the count is smaller than the session, the session
    // lies outside it and the count is used whole.
    handleIdleCash(s >= d ? s - d : s);
    // Reset once used, so the same session is not subtracted again at another start.
    User::resetLastSessionDuration();
  }
  // Comes last because response was obtained from these scene parameters and is read above.
  SceneParameters::setMainAppStartResponse(std::nullopt);
}

void GameController::update(float deltaTime) {
  if (isStartApiCallLoadingShown()) {
    if (engine::GameObject* ship = startApiCallLoadingSpaceship.get()) {
      auto& t = ship->transform();
      // Scaled by deltaTime, so the ship turns at the same speed at any frame rate.
      t.setLocalRotation(t.localRotation() + WAITING_SPACESHIP_DEGREES_PER_SECOND * deltaTime);
    }
  }
  if (engine::Application::isMobilePlatform()) checkOrientation();
}

void GameController::checkOrientation() {
  const auto orientation = engine::Screen::orientation();
  const bool landscape = orientation == engine::ScreenOrientation::LandscapeLeft ||
                         orientation == engine::ScreenOrientation::LandscapeRight;
  // Portrait is ignored and leaves lastOrientation_ alone. Turning from landscape left to portrait
  // and back raises nothing, while a change to landscape right does, as does the first landscape
  // seen.
  if (!landscape || (orientationKnown_ && orientation == lastOrientation_)) return;
  eventOnOrientationChanged().raise(orientationMainCanvasWidth_, orientationScreenWidthRatio_);
  lastOrientation_ = orientation;
  orientationKnown_ = true;
}

// Gives one handler the current values at once, for a listener that cannot wait for the next
// change of orientation.
void GameController::triggerOnOrientationChangedDelegate(const OnOrientationChanged& handler) const {
  if (handler) handler(orientationMainCanvasWidth_, orientationScreenWidthRatio_);
}

// --- wallet ---

void GameController::moneyChanged() {
  // The amount is stored before the event is raised, so the store already agrees with what the
  // listeners are told. Screws and elixir follow the same order.
  User::setMoney(money_);
  eventOnMoneyChanged().raise(money_);
}
void GameController::screwChanged() {
  User::setScrew(screw_);
  eventOnScrewChanged().raise(screw_);
}
void GameController::elixirChanged() {
  User::setElixir(elixir_);
  eventOnElixirChanged().raise(elixir_);
}
// Unlike the other currencies, diamonds are sent to the server here and not written through User.
// The event carries the signed balance, even where the server is sent 0.
void GameController::diamondsChanged() {
  PutUserDiamondsRequestACO body;
  // The server keeps an unsigned count; a negative balance is never sent as a huge one.
  body.diamonds = diamonds_ > 0 ? static_cast<std::uint32_t>(diamonds_) : 0u;
  ServerCalls::put(kCaller, "/user/diamonds", body, true);
  eventOnDiamondsChanged().raise(diamonds_);
}

void GameController::increaseMoney(const CurrencyModel& value) {
  money_ = money_.add(value);
  moneyChanged();
}
void GameController::decreaseMoney(const CurrencyModel& value) {
  money_ = money_.subtract(value);
  moneyChanged();
}
float GameController::increaseMoneyAnimated(const CurrencyModel& value, engine::Vec2 startPosition, float startSize) {
  engine::GameObject* layer = currencyAnimationLayer.get();
  auto* coins = layer ? layer->getComponent<CurrencyAnimationController>() : nullptr;
  if (!coins) {
    // Money is never dropped for want of an animation.
    engine::Log::warning("no currency animation layer; money credited at once");
    increaseMoney(value);
    return 0.0f;
  }
  // The wallet is not touched on this path; a coin credits its share through increaseMoney when it
  // arrives.
  return coins->startCashAnimation(value, startPosition, startSize);
}
void GameController::increaseScrew(const CurrencyModel& value) {
  screw_ = screw_.add(value);
  screwChanged();
}
void GameController::decreaseScrew(const CurrencyModel& value) {
  screw_ = screw_.subtract(value);
  screwChanged();
}
bool GameController::increaseElixir(const CurrencyModel& value) {
  elixir_ = elixir_.add(value);
  elixirChanged();
  return false;
}
void GameController::decreaseElixir(const CurrencyModel& value) {
  elixir_ = elixir_.subtract(value);
  elixirChanged();
}
void GameController::setMaxElixirCapacity(const CurrencyModel& value) {
  // The capacity is kept in memory and announced, but not written to the local store.
  maxElixirCapacity_ = value;
  eventOnMaxElixirCapacityChanged().raise(maxElixirCapacity_);
}
void GameController::increaseDiamonds(std::int32_t count) {
  // Added in 64 bits and then limited, because a 32-bit sum could overflow: 2147483647 plus 1
  // stays at 2147483647.
  diamonds_ = engine::saturatingCast<std::int32_t>(static_cast<std::int64_t>(diamonds_) + count);
  diamondsChanged();
}
void GameController::increaseDiamonds(std::uint32_t count) {
  // A count above the signed range is cut to 2147483647 before it is added.
  increaseDiamonds(engine::saturatingCast<std::int32_t>(count));
}
void GameController::decreaseDiamonds(std::int32_t count) {
  diamonds_ = engine::saturatingCast<std::int32_t>(static_cast<std::int64_t>(diamonds_) - count);
  diamondsChanged();
}

// Points beyond a league's maximum carry over: with a maximum of 100, 90 points plus 25 give the
// next league and 15 points. One call raises the league by at most one step. In the highest league
// the points stop at the maximum.
void GameController::increaseLeaguePoints(std::uint16_t points) {
  leaguePoints_ = static_cast<std::uint16_t>(leaguePoints_ + points);
  const std::uint16_t max = LeaguePointsStore::getMaxPointsForLeague(league_);
  if (leaguePoints_ >= max) {
    if (league_ != LeaguePointsStore::getMaxLeague()) {
      league_ = static_cast<std::uint8_t>(league_ + 1);
      leaguePoints_ = static_cast<std::uint16_t>(leaguePoints_ - max);
    } else {
      leaguePoints_ = max;
    }
  }
  eventOnLeagueChanged().raise(league_, leaguePoints_);
}

void GameController::setUserName(std::string name) { userName_ = std::move(name); }

void GameController::increaseCampaignLevel() {
  // Raising 65535 would wrap the 16-bit level to 0, and that 0 would then be sent to the server.
  if (campaignLevel_ == std::numeric_limits<std::uint16_t>::max()) {
    engine::Log::warning("campaign level is at its largest value; not raised");
    return;
  }
  ++campaignLevel_;
  UserIncreaseCampaignLevelRequest body;
  body.campaignLevel = campaignLevel_;
  ServerCalls::put(kCaller, "/user/campaignlevel", body, true);
}

// --- docks ---

std::vector<std::int32_t> GameController::normaliseUnlockedDockNumbers(const std::string& text) {
  // The result has DOCK_COUNT entries whatever the text holds. Missing digits count as locked,
  // extra ones are dropped and any character but 1 reads as 0: with five docks, "1012" becomes 1,
  // 0, 1, 0, 0.
  std::vector<std::int32_t> docks(DOCK_COUNT, 0);
  for (std::size_t i = 0; i < docks.size() && i < text.size(); ++i) docks[i] = text[i] == '1' ? 1 : 0;
  return docks;
}

bool GameController::isDockNumberUnlocked(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < unlockedDockNumbers_.size() &&
         unlockedDockNumbers_[static_cast<std::size_t>(index)] == 1;
}

void GameController::unlockDockNumber(int index) {
  // An index out of range changes nothing and sends nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= unlockedDockNumbers_.size()) return;
  unlockedDockNumbers_[static_cast<std::size_t>(index)] = 1;
  std::string text;
  // The server receives the state of every dock, not just the new one: unlocking index 1 in 1, 0,
  // 0, 0, 0 sends "11000".
  for (std::int32_t entry : unlockedDockNumbers_) text += std::to_string(entry);
  PutUserUnlockedDockNumbersRequestACO body;
  body.unlockedDockNumbers = text;
  ServerCalls::put(kCaller, "/user/unlockeddocknumbers", body, true);
}

std::int32_t GameController::getUnlockDockNumberCount() const {
  return static_cast<std::int32_t>(std::count(unlockedDockNumbers_.begin(), unlockedDockNumbers_.end(), 1));
}

// --- idle income ---

void GameController::needsToCalculateIdleCash() {
  // A missing collector or boss adds nothing, so with neither the base stays at its default.
  CurrencyModel base;
  if (const UnitModel* collector = UnitStore::getMaterialCollectorModel())
    base = base.add(collector->getFirstAttributeCurrencyModel());
  if (const UnitModel* boss = UnitStore::getBoss()) base = base.add(boss->getFirstAttributeCurrencyModel());
  idleCash_ = base.multiply(IDLE_CASH_FACTOR);
  if (idleCashCalculationRefAmount_.isHigherThan(idleCash_)) {
    // Small rates are also kept as a float, so that fractions of a unit per second still add up
    // over a long absence.
    useFloatValueForIdleCash_ = true;
    // Below the threshold the base has no zeros, so its value is the whole amount.
    idleFloatValue_ = static_cast<float>(base.getValue()) * IDLE_CASH_FACTOR;
  } else {
    useFloatValueForIdleCash_ = false;
  }
  eventOnIdleCashChanged().raise(getIdleCashText());
}

void GameController::needsToCalculateIdleElixir() {
  // The elixir rate is a constant and does not depend on the units.
  idleElixir_ = CurrencyModel(IDLE_ELIXIR_PER_SECOND, 0);
  eventOnIdleElixirChanged().raise(idleElixir_);
}

// Large rates are multiplied as currency; small ones use the float rate, round down and give at
// least 1. At 0.25 per second, 10 seconds give 2.5 and so 2, while 2 seconds give 0.5, which is
// raised to 1.
CurrencyModel GameController::getIdleCashForSeconds(std::uint32_t seconds) const {
  if (!useFloatValueForIdleCash_) return idleCash_.multiply(static_cast<float>(seconds));
  const float product = idleFloatValue_ * static_cast<float>(seconds);
  const auto k = engine::saturatingCast<std::uint32_t>(std::floor(product));
  return CurrencyModel(std::max<std::uint32_t>(k, 1u), 0);
}

std::string GameController::getIdleCashText() const {
  if (!useFloatValueForIdleCash_) return idleCash_.ToString();
  char buffer[64];
  // Two decimals with a point, whatever the locale.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, idleFloatValue_, std::chars_format::fixed, 2);
  if (ec != std::errc()) return "0.00";
  return std::string(buffer, end);
}

void GameController::needsToSendStrengthChangedEvent() {
  eventOnStrengthChanged().raise(SpaceshipStore::getTotalStrengthFromPlayer());
}

// Turns seconds away into an offer and hands it to the pop-up's fill hook; the wallet is not
// changed here. Players who have not reached the required introduction state get no offer.
void GameController::handleIdleCash(std::uint32_t seconds) {
  if (User::getIntroductionState() < GameConstants::INTROSTATE__8__MINE_REACH_LEVEL_5) return;
  // No time away earned nothing: the smallest amount the float rate rounds up
  // to would otherwise greet the player with "Away for 0 s".
  if (seconds == 0 || (useFloatValueForIdleCash_ && idleFloatValue_ * static_cast<float>(seconds) < 1.0f)) {
    engine::Log::info(TextFormat::format("Idle seconds: {0} earned less than 1; nothing offered", seconds));
    return;
  }
  IdleCashOffer offer;
  offer.money = getIdleCashForSeconds(seconds);
  offer.elixir = idleElixir_.multiply(static_cast<float>(seconds));
  offer.seconds = seconds;
  // Catches a rate that is zero without being in float mode; elixir alone does not open the
  // pop-up.
  if (offer.money.isZero()) return;
  engine::Log::info(TextFormat::format("Idle seconds: {0}", seconds));
  const auto& fill = ShellHooks::idleCashPopUp();
  PopUpController* popUps = PopUpController::find();
  if (!fill || !popUps) {
    engine::Log::warning("the idle-cash pop-up is not available; offer not shown");
    return;
  }
  // An offer that arrives while the previous one is still open joins it,
  // so no earned cash is lost by replacing the pop-up.
  if (popUps->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_IDLECASH)) {
    if (engine::GameObject* open = popUps->currentPopUp()) {
      // The last argument tells the hook to join the open offer, and false further down marks a
      // fresh one. If the type counts as open but there is no current pop-up, the code goes on to
      // show a new one.
      fill(*open, offer, true);
      return;
    }
  }
  if (engine::GameObject* content = popUps->showPopUp(GlobalConstants::POPUP_TYPE_IDLECASH)) fill(*content, offer, false);
}

// --- banner and waiting overlay ---

void GameController::showInfoBanner(const std::string& text) {
  // The old banner goes before the layer is checked, so there is at most one banner, and none if
  // the layer is missing.
  if (engine::GameObject* old = currentInfoBanner_.get()) old->destroy();
  currentInfoBanner_.reset();
  engine::GameObject* overlay = infoBannerOverlay.get();
  if (!overlay) {
    engine::Log::warning("no info-banner layer; banner not shown: " + text);
    return;
  }
  if (InfoBanner* banner = InfoBanner::create(*overlay, text)) currentInfoBanner_ = banner->gameObject().handle();
}

void GameController::showStartApiCallLoading() {
  if (engine::GameObject* overlay = startApiCallLoading.get()) overlay->setActive(true);
  // The ship starts from the same angle each time, since update adds to whatever rotation is left.
  if (engine::GameObject* ship = startApiCallLoadingSpaceship.get()) ship->transform().setLocalRotation(0.0f);
}

void GameController::hideStartApiCallLoading() {
  if (engine::GameObject* overlay = startApiCallLoading.get()) overlay->setActive(false);
}

bool GameController::isStartApiCallLoadingShown() const {
  engine::GameObject* overlay = startApiCallLoading.get();
  return overlay && overlay->activeSelf();
}

// --- battle ---

void GameController::startBattle(IUnitEventHandler* unitEventHandler, IBattleFinishHandler* battleFinishHandler,
                                 const BattleModel* battleModel) {
  if (!battleModel) return;
  // An enemy battle needs a user name. Without one the pop-up is shown instead, and it receives
  // the finish handler and the battle so that both are at hand once the name is entered.
  if (battleModel->battleType == GameConstants::BATTLE_TYPE_ENEMY && userName_.empty()) {
    PopUpController* popUps = PopUpController::find();
    auto* popUp = popUps ? popUps->showPopUp<PopUpUsername>(GlobalConstants::POPUP_TYPE_USERNAME) : nullptr;
    if (!popUp) {
      engine::Log::error("the user-name pop-up could not be shown; enemy battle not started");
      return;
    }
    popUp->battleFinishHandler = battleFinishHandler;
    popUp->battleModel = *battleModel;
    return;
  }
  const auto& screen = ShellHooks::battleScreen();
  if (!screen) {
    engine::Log::warning("no battle screen is installed; battle of type " + std::to_string(battleModel->battleType) +
                         " not started");
    return;
  }
  BattleStart startRequest;
  startRequest.gameController = this;
  startRequest.fullscreenMenu = fullscreenMenu.get();
  startRequest.unitEventHandler = unitEventHandler;
  startRequest.battleFinishHandler = battleFinishHandler;
  startRequest.battleModel = *battleModel;
  screen(startRequest);
}

// --- pause, resume, quit ---

// The app may never come back from a pause, and a quit ends it: an offer still
// on screen is paid as its close would pay it, before the wallet is stored and
// reported.
void GameController::creditOpenIdleCashOffer() {
  PopUpController* popUps = PopUpController::find();
  if (!popUps || !popUps->isPopUpTypeOpen(GlobalConstants::POPUP_TYPE_IDLECASH)) return;
  engine::Log::info("the idle-cash offer still open is credited at pause or quit");
  popUps->onCloseButtonClicked();
}

void GameController::storeAllStorageStates() {
  if (const auto& store = ShellHooks::storeStorageStates()) store();
}

void GameController::makeAppLeaveCall() {
  PostAppLeaveRequestACO body;
  money_.outValueAndZeros(body.money, body.moneyZeros);
  ServerCalls::post(kCaller, "/app/leave", body, false);
}

// Sends the duration measured last and measures nothing itself, so playDuration_ has to be up to
// date. A pause measures it and the following resume, or a quit, sends it.
void GameController::makePlayDurationCall() {
  PutUserIncreasePlayDurationRequestACO body;
  body.playDuration = playDuration_;
  ServerCalls::put(kCaller, "/user/playduration", body, false);
}

void GameController::onApplicationPause(bool paused) {
  if (paused) {
    handleAppPaused();
  } else {
    handleAppResumed();
  }
}

void GameController::handleAppPaused() {
  // A repeated pause is ignored; otherwise the second would measure a play duration of about 0
  // over the first, which has not been sent yet.
  if (paused_) return;
  paused_ = true;
  handleAppComesInForeground_ = true;
  creditOpenIdleCashOffer();
  storeAllStorageStates();
  const std::uint32_t now = runTime();
  playDuration_ = secondsBetween(playDurationLastRealTime_, now);
  // Moved after the measurement, so the next duration starts where this one ended.
  playDurationLastRealTime_ = now;
  realtimeOnBackground_ = now;
  // The server counts from the last start or answered return, so what it
  // counts beyond this span is the time away; a short absence inside the
  // span counts as played. The stored duration is the same span, set rather
  // than added up, for a cold start that follows without a return.
  lastForegroundSessionDuration_ = foregroundSecondsUntil(now);
  storeSessionDuration(lastForegroundSessionDuration_);
  makeAppLeaveCall();
  // The app may be ended in the background without a quit.
  if (!DataContext::settings().flush()) engine::Log::warning("the settings could not be flushed at pause");
}

void GameController::handleAppResumed() {
  if (!paused_) return;
  paused_ = false;
  if (!handleAppComesInForeground_) return;
  const std::uint32_t now = runTime();
  // Sends what the pause measured, and does so before the early returns below, so short absences
  // report their play as well.
  makePlayDurationCall();
  // Play is counted again from here, so no reported duration holds background time.
  playDurationLastRealTime_ = now;
  const std::uint32_t absence = secondsBetween(realtimeOnBackground_, now);
  // After a short absence the session start is left where it was, so the next pause counts the
  // absence into the session span. The play duration leaves it out, as its mark has just moved.
  if (absence < OPEN_FROM_BACKGROUND_MIN_SECONDS) return;
  // Remembered until the reply, because a failed call has to add exactly this absence to the
  // unanswered time.
  askedAbsence_ = absence;
  ApiRequest* request = api();
  if (!request) {
    noteUnansweredAbsence();
    return;
  }
  showStartApiCallLoading();
  request->doCall("/app/openfrombackground", whileAlive([this](bool error, const std::string& response, std::int32_t) {
                    onOpenFromBackgroundFinished(error, response);
                  }));
}

void GameController::onOpenFromBackgroundFinished(bool error, const std::string& response) {
  // Hidden before the reply is examined, so the overlay also disappears after an error or an
  // unreadable answer.
  hideStartApiCallLoading();
  auto reply = error ? std::nullopt : parseWire<GetAppOpenFromBackgroundResponseACO>(response);
  if (!reply || !reply->success || !reply->data) {
    noteUnansweredAbsence();
    return;
  }
  const std::uint32_t s = reply->data->secondsSinceLastActive;
  const std::uint32_t t = lastForegroundSessionDuration_;
  // With a start at 100, a pause at 400 and a return at 1000, the server reports about 900; less
  // the 300 played, 600 remain as time away.
  const std::uint32_t away = s >= t ? s - t : s;
  // The comparison is strict, so a time away equal to the minimum offers nothing, although an
  // absence of that length does ask the server.
  if (away > OPEN_FROM_BACKGROUND_MIN_SECONDS) handleIdleCash(away);
  // The answer starts a new span, so the local mark moves too. Earlier unanswered absences were
  // part of the server's count and are cleared, or they would be taken off the next session as
  // well.
  lastForegroundSessionStartTime_ = runTime();
  unansweredAbsence_ = 0;
}

void GameController::noteUnansweredAbsence() {
  // The server still counts from the earlier mark, so this absence is time
  // away that the next answer (or the next cold start) pays, not time played.
  unansweredAbsence_ += askedAbsence_;
  // Cleared so that the same absence cannot be added twice.
  askedAbsence_ = 0;
}

std::uint32_t GameController::foregroundSecondsUntil(std::uint32_t now) const {
  // Takes the unanswered absences off the time since the session start, and stops at 0. Start at
  // 100, an unanswered absence of 600 and a pause at 1200 give 1100 - 600 = 500 seconds played.
  return secondsBetween(unansweredAbsence_, secondsBetween(lastForegroundSessionStartTime_, now));
}

void GameController::storeSessionDuration(std::uint32_t seconds) { User::setLastSessionDuration(seconds); }

void GameController::onApplicationQuit() {
  // The offer is paid first, because the leave call further down reports the money the wallet
  // holds at that moment.
  creditOpenIdleCashOffer();
  storeAllStorageStates();
  const std::uint32_t now = runTime();
  if (!paused_) {
    storeSessionDuration(foregroundSecondsUntil(now));
    playDuration_ = secondsBetween(playDurationLastRealTime_, now);
    playDurationLastRealTime_ = now;
  }
  // A quit while paused: the pause already counted the session and measured
  // the play duration, which no resume has sent yet.
  makeAppLeaveCall();
  makePlayDurationCall();
  if (engine::HttpClient* client = engine::HttpClient::current()) {
    // The calls above are still open at this point, so the quit waits for them, but no longer than
    // the limit allows before it goes on to the flush.
    if (!waitForOpenRequests(*client, QUIT_SEND_SECONDS))
      engine::Log::warning("calls sent at quit did not all complete in time");
  }
  // Every change is already in the settings file; this makes it durable
  // against a power cut as well.
  if (!DataContext::settings().flush()) engine::Log::warning("the settings could not be flushed at quit");
}

// Drives the client itself until nothing is pending or the time is up, and returns whether
// everything completed. The client is stepped before the first check, so even a limit of 0 gives
// it one chance.
bool GameController::waitForOpenRequests(engine::HttpClient& client, double maxSeconds) {
  // A steady clock is used because a change of the system time must not shorten or stretch the
  // wait.
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    client.step();
    if (client.pending() == 0) return true;
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
    if (waited.count() >= maxSeconds) return false;
    // The short sleep keeps the loop from using a full processor core while it waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace game
