// Runs the layout check over scenes at every screen shape a player may hold
// and compares what it finds with the list of known violations: a finding
// not on the list fails, and so does a listed one that no longer occurs, so
// the list can only shrink as the screens are mended. Each scene's picture
// is saved into the build folder ("screenshots/layout/") for a person.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "art/GameArt.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Screen.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/Backend.h"
#include "engine/scene/SceneManager.h"
#include "layout/KnownLayoutViolations.h"
#include "support/LayoutCheck.h"

namespace layout {

// The game's pictures are drawn once per run (drawing them takes seconds) and
// put back into the registry for every scene, whatever a fixture cleared.
inline void putBackGameArt() {
  static std::vector<engine::SpritePtr> pictures;
  if (pictures.empty()) {
    engine::ArtRegistry::clear();
    engine::SpriteRegistry::clear();
    game::registerGameArt();
    engine::ArtRegistry::drawAll();
    for (const std::string& name : engine::SpriteRegistry::names()) pictures.push_back(engine::SpriteRegistry::get(name));
    engine::ArtRegistry::clear();
  }
  engine::SpriteRegistry::clear();
  for (const engine::SpritePtr& picture : pictures) engine::SpriteRegistry::add(picture);
}

struct ScreenShape {
  int width;
  int height;
  const char* name;
};

inline constexpr ScreenShape kShapes[] = {
    {1440, 1080, "1440x1080"}, {1920, 1080, "1920x1080"}, {2340, 1080, "2340x1080"}, {2960, 1440, "2960x1440"}};

class LayoutSweep {
 public:
  // Checks the current scene as `scene` on `shape` (the screen is already at
  // that size) and saves its picture.
  void check(const std::string& scene, const ScreenShape& shape, const test::LayoutCheckOptions& options = {}) {
    scenes_.insert(scene);
    const std::string name = scene + "@" + shape.name;
    std::filesystem::create_directories("screenshots/layout");
    EXPECT_TRUE(engine::Backend::saveScreenshot("screenshots/layout/" + scene + "-" + shape.name + ".png")) << name;
    const test::LayoutReport report =
        test::checkLayout(name, engine::SceneManager::instance().current(), options);
    for (const test::LayoutViolation& v : report.violations) {
      const Key key{scene, shape.name, test::ruleName(v.rule), v.path};
      found_.try_emplace(key, name + "  " + test::ruleName(v.rule) + "  " + v.path + "  " + v.detail);
    }
  }

  // Every finding of the scenes checked so far is listed, and every listed
  // finding of them still occurs.
  void expectOnlyKnownViolations() const {
    std::set<Key> expected;
    for (const KnownViolation& k : kKnownViolations) {
      if (!scenes_.count(k.scene)) continue;
      if (std::string(k.shapes) == "*") {
        for (const ScreenShape& s : kShapes) expected.insert({k.scene, s.name, k.rule, k.path});
      } else {
        expected.insert({k.scene, k.shapes, k.rule, k.path});
      }
    }
    std::string fresh, gone;
    std::map<std::tuple<std::string, std::string, std::string>, std::set<std::string>> freshShapes;
    for (const auto& [key, line] : found_)
      if (!expected.count(key)) {
        fresh += "  " + line + "\n";
        freshShapes[{std::get<0>(key), std::get<2>(key), std::get<3>(key)}].insert(std::get<1>(key));
      }
    for (const Key& key : expected)
      if (!found_.count(key))
        gone += "  " + std::get<0>(key) + "@" + std::get<1>(key) + "  " + std::get<2>(key) + "  " + std::get<3>(key) + "\n";
    std::string entries;
    for (const auto& [what, shapes] : freshShapes) {
      const bool everywhere = shapes.size() == std::size(kShapes);
      for (const std::string& s : everywhere ? std::set<std::string>{"*"} : shapes)
        entries += "    {\"" + std::get<0>(what) + "\", \"" + s + "\", \"" + std::get<1>(what) + "\", \"" +
                   std::get<2>(what) + "\"},\n";
    }
    EXPECT_TRUE(fresh.empty()) << "New layout violations (mend the screen; list an entry only with a reason):\n"
                               << fresh << "As list entries:\n"
                               << entries;
    EXPECT_TRUE(gone.empty()) << "Listed layout violations that no longer occur (take them off the list):\n" << gone;
  }

 private:
  using Key = std::tuple<std::string, std::string, std::string, std::string>;  // scene, shape, rule, path
  std::set<std::string> scenes_;
  std::map<Key, std::string> found_;
};

}  // namespace layout
