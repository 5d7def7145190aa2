/*
 * Keeps the registered callbacks in one program-wide registry. Main scene parts form a list in
 * order of registration, while the other three hooks are single slots in which a later set
 * replaces the earlier one. An unset slot is an empty std::function, which throws when called, so
 * callers must test it first.
 */
#include "shell/ShellHooks.h"

#include <utility>

#include "engine/core/Log.h"

namespace game {
namespace {
struct Registry {
  std::vector<std::pair<std::string, ShellHooks::MainScenePart>> parts;
  ShellHooks::BattleScreen battleScreen;
  ShellHooks::IdleCashPopUp idleCashPopUp;
  ShellHooks::StoreStorageStates storeStorageStates;
};
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

void ShellHooks::addMainScenePart(std::string name, MainScenePart part) {
  for (auto& [existing, builder] : registry().parts) {
    // The replacement keeps its place: adding A, B and then A again leaves the order A, B with the
    // new A.
    if (existing == name) {
      // Registered twice (the app set up again): the newer one counts.
      builder = std::move(part);
      return;
    }
  }
  registry().parts.emplace_back(std::move(name), std::move(part));
}

void ShellHooks::buildMainSceneParts(MainSceneLayout& layout) {
  // A copy: a part may register further parts while it builds.
  auto parts = registry().parts;
  // Parts added during this loop are stored but not built in this round.
  for (auto& [name, part] : parts) {
    if (!part) continue;
    engine::Log::info("main scene: building " + name);
    part(layout);
  }
}

std::vector<std::string> ShellHooks::mainScenePartNames() {
  std::vector<std::string> names;
  for (auto& entry : registry().parts) names.push_back(entry.first);
  return names;
}

void ShellHooks::setBattleScreen(BattleScreen screen) { registry().battleScreen = std::move(screen); }
const ShellHooks::BattleScreen& ShellHooks::battleScreen() { return registry().battleScreen; }
void ShellHooks::setIdleCashPopUp(IdleCashPopUp popUp) { registry().idleCashPopUp = std::move(popUp); }
const ShellHooks::IdleCashPopUp& ShellHooks::idleCashPopUp() { return registry().idleCashPopUp; }
void ShellHooks::setStoreStorageStates(StoreStorageStates store) { registry().storeStorageStates = std::move(store); }
const ShellHooks::StoreStorageStates& ShellHooks::storeStorageStates() { return registry().storeStorageStates; }
void ShellHooks::reset() { registry() = Registry{}; }

}  // namespace game
