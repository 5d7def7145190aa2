/*
 * Keeps one process-wide map from name to shared sprite, and a counter that callers can compare to
 * notice a change. Lookups hand out shared pointers, so a sprite that is replaced or cleared lives
 * on for whoever still holds it.
 */
#include "engine/core/Sprite.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {
// Built on first use, so it is ready even for static initialisers elsewhere. std::less<> lets find
// take a string_view without building a string.
std::map<std::string, SpritePtr, std::less<>>& registry() {
  static std::map<std::string, SpritePtr, std::less<>> r;
  return r;
}
std::uint64_t& changes() {
  static std::uint64_t n = 0;
  return n;
}
}  // namespace

void SpriteRegistry::add(SpritePtr sprite) {
  if (!sprite) return;
  // std::move is only a cast here: the pointer is emptied inside the assignment, after
  // sprite->name has served as the key.
  registry()[sprite->name] = std::move(sprite);
  ++changes();
}

SpritePtr SpriteRegistry::get(std::string_view name) {
  auto& r = registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : it->second;
}

bool SpriteRegistry::has(std::string_view name) { return registry().find(name) != registry().end(); }

std::vector<std::string> SpriteRegistry::names() {
  std::vector<std::string> out;
  for (auto& [k, v] : registry()) out.push_back(k);
  return out;
}

void SpriteRegistry::clear() {
  registry().clear();
  ++changes();
}

std::uint64_t SpriteRegistry::generation() { return changes(); }

SpritePtr makeSprite(std::string name, std::shared_ptr<Picture> picture, Vec2 pivot) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  // Must run before the picture is moved away below; a null picture gives a 0 by 0 rect.
  s->rect = Rect{0, 0, static_cast<float>(picture ? picture->width : 0), static_cast<float>(picture ? picture->height : 0)};
  s->picture = std::move(picture);
  s->pivot = pivot;
  return s;
}

}  // namespace engine
