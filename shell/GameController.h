// The player's wallet and progress in the main scene, in one place: money,
// screws, elixir, diamonds, league, campaign level, unlocked docks and the
// name; the idle-income rate and the offline income offered on return; what
// the server hears at pause, resume and quit; the start of every battle; the
// info banner and the waiting overlay. Every change is broadcast through the
// ten static change events, so counters and screens never poll.
//
// It lives on the main scene's object tagged "GameController". The scene
// builder sets the scene references and then calls setup(), once, before the
// first frame; the start-up snapshot must be in SceneParameters by then.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/BattleModel.h"
#include "data/CurrencyModel.h"
#include "data/GameStateHooks.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace game {

class ApiRequest;
class IBattleFinishHandler;
class IUnitEventHandler;
struct GetAppStartResponseACO;
struct IdleCashOffer;

class GameController : public engine::Behaviour, public IGameStateHooks {
 public:
  static constexpr int DOCK_COUNT = 5;
  // Idle income per second is 0.0003 of the collector's and the boss's first attributes.
  static constexpr float IDLE_CASH_FACTOR = 0.0003f;
  static constexpr std::uint32_t IDLE_ELIXIR_PER_SECOND = 10;
  // An absence shorter than this asks the server nothing at resume.
  static constexpr std::uint32_t OPEN_FROM_BACKGROUND_MIN_SECONDS = 60;
  // How long the calls sent at quit may take to go out.
  static constexpr double QUIT_SEND_SECONDS = 2.0;
  static constexpr float WAITING_SPACESHIP_DEGREES_PER_SECOND = -150.0f;

  // Scene references, set by the scene builder before setup().
  engine::Handle<engine::GameObject> bullets;
  engine::Handle<engine::GameObject> fullscreenMenu;
  engine::Handle<engine::GameObject> startApiCallLoading;
  engine::Handle<engine::GameObject> startApiCallLoadingSpaceship;
  engine::Handle<engine::GameObject> infoBannerOverlay;
  engine::Handle<engine::GameObject> currencyAnimationLayer;
  engine::Handle<engine::GameObject> noInternetConnectionOverlay;

  // The ten change events.
  static engine::Event<CurrencyModel>& eventOnMoneyChanged();
  static engine::Event<CurrencyModel>& eventOnScrewChanged();
  static engine::Event<CurrencyModel>& eventOnElixirChanged();
  static engine::Event<CurrencyModel>& eventOnMaxElixirCapacityChanged();
  static engine::Event<std::int32_t>& eventOnDiamondsChanged();
  static engine::Event<std::uint8_t, std::uint16_t>& eventOnLeagueChanged();
  static engine::Event<std::string>& eventOnIdleCashChanged();
  static engine::Event<CurrencyModel>& eventOnIdleElixirChanged();
  static engine::Event<std::uint32_t>& eventOnStrengthChanged();
  using OnOrientationChanged = std::function<void(float mainCanvasWidth, float widthRatio)>;
  static engine::Event<float, float>& eventOnOrientationChanged();

  // The game state of the current scene (tag "GameController"), or nullptr.
  static GameController* find();

  void awake() override;
  // Reads the snapshot and the settings store, computes the idle rates and
  // raises the first events.
  void setup();
  void start() override;
  void update(float deltaTime) override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;
  void onDestroy() override;

  // Wallet. Amounts passed in are never changed.
  void increaseMoney(const CurrencyModel& value) override;
  void decreaseMoney(const CurrencyModel& value);
  // Flying coins toward the cash counter; they add the money on arrival.
  // Returns the seconds until the last coin arrives.
  float increaseMoneyAnimated(const CurrencyModel& value, engine::Vec2 startPosition, float startSize);
  void increaseScrew(const CurrencyModel& value);
  void decreaseScrew(const CurrencyModel& value);
  // The wallet applies no capacity limit, so the answer is always false.
  bool increaseElixir(const CurrencyModel& value);
  void decreaseElixir(const CurrencyModel& value);
  void setMaxElixirCapacity(const CurrencyModel& value);
  void increaseDiamonds(std::int32_t count);
  void increaseDiamonds(std::uint32_t count) override;
  void decreaseDiamonds(std::int32_t count);
  void increaseLeaguePoints(std::uint16_t points);
  void setUserName(std::string name);

  const CurrencyModel& getMoney() const { return money_; }
  const CurrencyModel& getScrew() const { return screw_; }
  const CurrencyModel& getElixir() const { return elixir_; }
  const CurrencyModel& getMaxElixirCapacity() const { return maxElixirCapacity_; }
  const CurrencyModel& getIdleElixir() const { return idleElixir_; }
  std::int32_t getDiamonds() const { return diamonds_; }
  const std::string& getUserName() const { return userName_; }
  std::uint8_t getLeague() const { return league_; }
  std::uint16_t getLeaguePoints() const { return leaguePoints_; }
  int getCampaignLevel() const override { return campaignLevel_; }
  void increaseCampaignLevel();

  // Docks 0 to 4; anything else is never unlocked.
  bool isDockNumberUnlocked(int index) const;
  void unlockDockNumber(int index);
  std::int32_t getUnlockDockNumberCount() const;
  const std::vector<std::int32_t>& getUnlockedDockNumbers() const { return unlockedDockNumbers_; }
  // Five entries, 1 for "1" and 0 for anything else or a missing character.
  static std::vector<std::int32_t> normaliseUnlockedDockNumbers(const std::string& text);

  // Idle income.
  void needsToCalculateIdleCash();
  void needsToCalculateIdleElixir();
  CurrencyModel getIdleCashForSeconds(std::uint32_t seconds) const override;
  std::string getIdleCashText() const;
  bool usesFloatValueForIdleCash() const { return useFloatValueForIdleCash_; }
  const CurrencyModel& getIdleCash() const { return idleCash_; }
  float getIdleFloatValue() const { return idleFloatValue_; }

  void needsToSendStrengthChangedEvent();
  void triggerOnOrientationChangedDelegate(const OnOrientationChanged& handler) const;

  // Replaces the banner on screen, if any, with one showing the (translated) text.
  void showInfoBanner(const std::string& text);
  void showStartApiCallLoading();
  void hideStartApiCallLoading();
  bool isStartApiCallLoadingShown() const;

  // battleModel null: nothing. An enemy battle without a player name asks
  // for the name first; every other battle goes to the battle screen.
  void startBattle(IUnitEventHandler* unitEventHandler, IBattleFinishHandler* battleFinishHandler,
                   const BattleModel* battleModel);

  // Offers the offline income of `seconds` in the idle-cash pop-up (from
  // introduction state 8 on, and only a non-zero amount).
  void handleIdleCash(std::uint32_t seconds);

  // Steps the HTTP client until it has nothing open or `maxSeconds` of wall
  // time passed; true when everything went out. Used at quit.
  static bool waitForOpenRequests(engine::HttpClient& client, double maxSeconds);

 private:
  void moneyChanged();
  void screwChanged();
  void elixirChanged();
  void diamondsChanged();
  void setupUserData(const GetAppStartResponseACO* response);
  void makeAppLeaveCall();
  void makePlayDurationCall();
  void onOpenFromBackgroundFinished(bool error, const std::string& response);
  void handleAppPaused();
  void handleAppResumed();
  // The stored session duration becomes `seconds` (set, not added to).
  static void storeSessionDuration(std::uint32_t seconds);
  void noteUnansweredAbsence();
  // The foreground time from the foreground start to `now`.
  std::uint32_t foregroundSecondsUntil(std::uint32_t now) const;
  void creditOpenIdleCashOffer();
  void storeAllStorageStates();
  void checkOrientation();
  ApiRequest* api() const;
  static std::uint32_t runTime();

  CurrencyModel money_;
  CurrencyModel screw_;
  CurrencyModel elixir_;
  CurrencyModel maxElixirCapacity_;
  std::int32_t diamonds_ = 0;
  std::string userName_;
  std::uint8_t league_ = 1;
  std::uint16_t leaguePoints_ = 0;
  std::uint16_t campaignLevel_ = 0;
  std::vector<std::int32_t> unlockedDockNumbers_ = std::vector<std::int32_t>(DOCK_COUNT, 0);

  CurrencyModel idleCashCalculationRefAmount_{100, 0};
  CurrencyModel idleCash_;
  bool useFloatValueForIdleCash_ = false;
  float idleFloatValue_ = 0.0f;
  CurrencyModel idleElixir_;

  bool setupDone_ = false;
  bool paused_ = false;
  bool handleAppComesInForeground_ = false;
  std::uint32_t playDuration_ = 0;
  std::uint32_t playDurationLastRealTime_ = 0;
  std::uint32_t realtimeOnBackground_ = 0;
  // Seconds from the last foreground start (the scene's start, or the last
  // answered "/app/openfrombackground", the two moments the server counts the
  // time away from) to the last pause, short absences included and absences
  // whose return got no answer left out.
  std::uint32_t lastForegroundSessionDuration_ = 0;
  std::uint32_t lastForegroundSessionStartTime_ = 0;
  // Absences of 60 s or more since the foreground start whose return got no
  // answer, and the one whose answer is awaited.
  std::uint32_t unansweredAbsence_ = 0;
  std::uint32_t askedAbsence_ = 0;

  bool orientationKnown_ = false;
  engine::ScreenOrientation lastOrientation_ = engine::ScreenOrientation::LandscapeLeft;
  float orientationMainCanvasWidth_ = 0.0f;
  float orientationScreenWidthRatio_ = 1.0f;

  engine::Handle<engine::GameObject> currentInfoBanner_;
};

}  // namespace game
