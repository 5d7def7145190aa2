// Cost of storing the money balance, which the game does on every change of
// money (hundreds of times a second while the planet pays out). The file
// store writes its whole file atomically on every change; these figures show
// what that costs against the cipher and text work alone (memory store), and
// what the raw file write costs without the settings facade.
//
// The files go to a fresh folder under $BENCH_DIR, or under the current
// folder when it is unset: the system's temporary folder may be a memory
// file system, on which flushing to disk costs nothing and the figures lie.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "data/CurrencyModel.h"
#include "data/DataContext.h"
#include "data/User.h"
#include "engine/platform/SettingsStore.h"

namespace {

using game::User;

class BenchFolder {
 public:
  BenchFolder() {
    const char* base = std::getenv("BENCH_DIR");
    std::random_device rd;
    path_ = std::filesystem::path(base && *base ? base : ".") /
            ("settings-bench-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A settings file as a player's holds it after a while: every entry of the
// game written once, so each write carries the full file.
void fillLikeAPlayer() {
  User::setUser(4711);
  User::generateAndStoreLoginName();
  User::generateAndStoreLoginPassword();
  User::incrementLastSessionDuration(1234);
  User::setScrew(game::CurrencyModel(5, 20));
  User::setElixir(game::CurrencyModel(77, 3));
  User::setLastSingleCampaignEnemyType(3);
  User::incrementCampaignBattleStartCounter();
  User::incrementCampaignBattleLostCounter();
  User::incrementAreaBattleStartCounter();
  User::incrementAreaBattleLostCounter();
  User::setIntroductionState(7);
  User::seventhLootboxIntroductionDone();
}

void runSetMoney(benchmark::State& state) {
  fillLikeAPlayer();
  game::CurrencyModel money(1200, 6);
  const game::CurrencyModel income(12'345, 0);
  // The slowest single change: the file store now and then rewrites its
  // file, and that one change is what a frame would feel.
  double worst = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    money = money.add(income);
    User::setMoney(money);
    worst = std::max(worst, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["worst_us"] = worst;
  game::DataContext::reset();
}

void BM_SetMoney_FileStore(benchmark::State& state) {
  BenchFolder folder;
  game::DataContext::reset();
  game::DataContext::setSettingsStore(std::make_shared<engine::FileSettingsStore>(folder.path() / "settings.json"));
  runSetMoney(state);
}

void BM_SetMoney_MemoryStore(benchmark::State& state) {
  game::DataContext::reset();
  game::DataContext::setSettingsStore(std::make_shared<engine::MemorySettingsStore>());
  runSetMoney(state);
}

void BM_GetMoney(benchmark::State& state) {
  game::DataContext::reset();
  game::DataContext::setSettingsStore(std::make_shared<engine::MemorySettingsStore>());
  fillLikeAPlayer();
  User::setMoney(game::CurrencyModel(1200, 6));
  for (auto _ : state) benchmark::DoNotOptimize(User::getMoney());
  state.SetItemsProcessed(state.iterations());
  game::DataContext::reset();
}

// The file store alone: one entry of the size the cipher gives, in a file of
// twenty such entries.
void BM_FileStoreSet(benchmark::State& state) {
  BenchFolder folder;
  engine::FileSettingsStore store(folder.path() / "settings.json");
  for (int i = 0; i < 20; ++i) store.set("key-" + std::to_string(i) + "-AAAAAAAAAAAAAAAAAAAA", "AAAAAAAAAAAAAAAAAAAAAAAA");
  std::uint64_t n = 0;
  for (auto _ : state) store.set("key-0-AAAAAAAAAAAAAAAAAAAA", std::to_string(++n));
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_SetMoney_FileStore)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SetMoney_MemoryStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetMoney)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FileStoreSet)->Unit(benchmark::kMicrosecond)->UseRealTime();
