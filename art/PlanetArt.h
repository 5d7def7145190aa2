// The planet screens' pictures, drawn at start-up into the sprite registry
// under the names those screens look up.
#pragma once

namespace game {

namespace planetart {
// Gives each picture a compile-time name and declares the function that registers them.
// Registering and drawing code can both go through a constant, so a changed path moves both sides
// together, and a misspelt constant stops the build where a misspelt literal would only miss at
// run time. `inline` lets several source files include the header and still share one definition.
// The pointers refer to string literals, so they stay valid for the whole run.
inline constexpr const char* GROUND = "Planet/Ground";
inline constexpr const char* HORIZON = "Planet/Horizon";
inline constexpr const char* CRATER = "Planet/Crater";
inline constexpr const char* ROCK = "Planet/Rock";
inline constexpr const char* ROAD = "Planet/Road";
inline constexpr const char* METEOROID = "Planet/Meteoroid";
inline constexpr const char* MINE = "Planet/Mine";
inline constexpr const char* STORAGE = "Planet/Storage";
inline constexpr const char* STORAGE_FILLED = "Planet/StorageFilled";
inline constexpr const char* COIN = "Planet/Coin";
inline constexpr const char* WORKER_FRONT = "Planet/WorkerFront";
inline constexpr const char* WORKER_FRONT_WALK_1 = "Planet/WorkerFrontWalk1";
inline constexpr const char* WORKER_FRONT_WALK_2 = "Planet/WorkerFrontWalk2";
inline constexpr const char* WORKER_BACK = "Planet/WorkerBack";
inline constexpr const char* WORKER_BACK_WALK_1 = "Planet/WorkerBackWalk1";
inline constexpr const char* WORKER_BACK_WALK_2 = "Planet/WorkerBackWalk2";
inline constexpr const char* TRANSPORTER = "Planet/Transporter";
inline constexpr const char* TRANSPORTER_LOAD = "Planet/TransporterLoad";
inline constexpr const char* MATERIAL = "Planet/Material";
// BAR, BAR_FILL and UPGRADE_BUTTON also exist in `planetpopupart` with other paths: here BAR is
// "Planet/Bar", there "UI/PlanetPopUp/Bar". A scope that opens both namespaces with `using
// namespace` makes these names ambiguous, so qualify them there.
inline constexpr const char* BAR = "Planet/Bar";
inline constexpr const char* BAR_FILL = "Planet/BarFill";
inline constexpr const char* TERMINAL = "Planet/Terminal";
inline constexpr const char* TERMINAL_SHADOW = "Planet/TerminalShadow";
inline constexpr const char* ANTENNA = "Planet/Antenna";
inline constexpr const char* ANTENNA_SHADOW = "Planet/AntennaShadow";
inline constexpr const char* PAD = "Planet/Pad";
inline constexpr const char* PILOT = "Planet/Pilot";
inline constexpr const char* FOOTSTEP = "Planet/Footstep";
inline constexpr const char* FACTORY = "Planet/Factory";
inline constexpr const char* FACTORY_SHADOW = "Planet/FactoryShadow";
inline constexpr const char* GEAR = "Planet/Gear";
inline constexpr const char* CLOCK_HAND = "Planet/ClockHand";
inline constexpr const char* COINS_FILLED = "Planet/CoinsFilled";
inline constexpr const char* BOSS_BUILDING = "Planet/BossBuilding";
inline constexpr const char* BOSS_WINDOW = "Planet/BossWindow";
inline constexpr const char* BOSS = "Planet/Boss";
inline constexpr const char* CARRIER = "Planet/Carrier";
inline constexpr const char* CARRIER_BAG = "Planet/CarrierBag";
// Clouds count from 0 to 3 and ruins from 0 to 2, while the walk frames above count from 1. Code
// that turns an index into one of these names has to allow for the different start.
inline constexpr const char* CLOUD_0 = "Planet/Cloud0";
inline constexpr const char* CLOUD_1 = "Planet/Cloud1";
inline constexpr const char* CLOUD_2 = "Planet/Cloud2";
inline constexpr const char* CLOUD_3 = "Planet/Cloud3";
inline constexpr const char* LOCK = "Planet/Lock";
inline constexpr const char* RUIN_0 = "Planet/Ruin0";
inline constexpr const char* RUIN_1 = "Planet/Ruin1";
inline constexpr const char* RUIN_2 = "Planet/Ruin2";
inline constexpr const char* SLEEP = "Planet/Sleep";
inline constexpr const char* BUY_BUTTON = "Planet/BuyButton";
inline constexpr const char* UPGRADE_BUTTON = "Planet/UpgradeButton";
inline constexpr const char* CONSTRUCTION = "Planet/Construction";
inline constexpr const char* DRILL_WORKER = "Planet/DrillWorker";
inline constexpr const char* BUBBLE = "Planet/Bubble";
inline constexpr const char* FINGER = "Planet/Finger";
inline constexpr const char* ELIXIR_GENERATOR = "Planet/ElixirGenerator";
inline constexpr const char* ELIXIR_FILL = "Planet/ElixirFill";
inline constexpr const char* ELIXIR_SURFACE = "Planet/ElixirSurface";
}  // namespace planetart

// Has to run before a screen looks up one of the names above: they are plain text and bring no
// picture with them.
void registerPlanetArt();

}  // namespace game
