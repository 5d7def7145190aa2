/*
 * Keeps painter functions by sprite name in one map for the whole program and turns them into
 * sprites on demand. Registering only stores the function and its format. Drawing runs the
 * function on a new picture, wraps that in a sprite with the format's pivot, scale and borders,
 * and hands it to the SpriteRegistry. A painter must therefore be registered before it is drawn,
 * and replacing one has no effect on the SpriteRegistry until that name is drawn again.
 */
#include "engine/render/ArtRegistry.h"

#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/render/Painter.h"

namespace engine {
namespace {
struct Entry {
  PictureFormat format;
  ArtRegistry::PaintFunction paint;
};

// Being a local static, the map is built on first use, so registering works even from static
// initialisers in other files. The transparent std::less<> lets a string_view be looked up without
// building a string.
std::map<std::string, Entry, std::less<>>& entries() {
  static std::map<std::string, Entry, std::less<>> e;
  return e;
}

// Pictures larger than this are refused: a mistyped size must not eat the memory.
constexpr int kMaxSide = 4096;

bool drawEntry(const std::string& name, const Entry& e) {
  if (e.format.width < 1 || e.format.height < 1 || e.format.width > kMaxSide || e.format.height > kMaxSide) {
    Log::warning("art: sprite \"" + name + "\" has an unusable size " + std::to_string(e.format.width) + "x" +
                 std::to_string(e.format.height) + "; not drawn");
    return false;
  }
  auto picture = std::make_shared<Picture>(e.format.width, e.format.height);
  if (e.paint) {
    Painter painter(*picture);
    e.paint(painter);
  }
  ++picture->version;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->rect = Rect{0, 0, static_cast<float>(e.format.width), static_cast<float>(e.format.height)};
  sprite->picture = std::move(picture);
  sprite->pivot = e.format.pivot;
  // A scale of zero or less falls back to 100, so a 64 pixel picture then measures 0.64 units.
  sprite->pixelsPerUnit = e.format.pixelsPerUnit > 0.0f ? e.format.pixelsPerUnit : 100.0f;
  sprite->borderLeft = e.format.borderLeft;
  sprite->borderBottom = e.format.borderBottom;
  sprite->borderRight = e.format.borderRight;
  sprite->borderTop = e.format.borderTop;
  SpriteRegistry::add(std::move(sprite));
  return true;
}
}  // namespace

void ArtRegistry::add(std::string spriteName, PictureFormat format, PaintFunction paint) {
  entries()[std::move(spriteName)] = Entry{format, std::move(paint)};
}

bool ArtRegistry::has(std::string_view spriteName) { return entries().find(spriteName) != entries().end(); }

std::vector<std::string> ArtRegistry::names() {
  std::vector<std::string> out;
  for (const auto& [k, v] : entries()) out.push_back(k);
  return out;
}

int ArtRegistry::drawAll() {
  int drawn = 0;
  for (const auto& [name, e] : entries())
    if (drawEntry(name, e)) ++drawn;
  return drawn;
}

bool ArtRegistry::draw(std::string_view spriteName) {
  auto it = entries().find(spriteName);
  if (it == entries().end()) {
    Log::warning("art: no painter for sprite \"" + std::string(spriteName) + "\"");
    return false;
  }
  return drawEntry(it->first, it->second);
}

void ArtRegistry::clear() { entries().clear(); }

}  // namespace engine
