// What one frame shows, as a flat list of drawing commands in screen pixels
// (origin bottom-left, y up: the space of Input and Screen). The builder fills
// it from the scene; a renderer draws it in order. Keeping this step separate
// lets tests check what would be drawn without any display.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Sprite.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Font.h"

namespace engine {

class Component;

// A picture (or a solid colour) stretched over a rectangle of local space,
// placed on screen by a 2D transform.
struct DrawQuad {
  std::shared_ptr<const Picture> picture;  // null: the quad is filled with `color`
  // The part of the picture shown, in picture pixels (x, y from the top-left,
  // as Sprite::rect). A negative width or height shows it mirrored.
  Rect source;
  Rect local;                // x, y: bottom-left corner in local units
  Affine2 transform;         // local units -> screen pixels
  Color color = Color::white();  // multiplies the picture
};

// A filled simple polygon (concave allowed, either winding), in screen pixels.
struct DrawPolygon {
  std::vector<Vec2> points;
  Color color = Color::white();
};

// One line of plain text (no tags: the UI resolves those into runs).
struct DrawText {
  std::string text;  // UTF-8
  FontFace face = FontFace::Regular;
  float fontSize = 32.0f;    // the em height in local units
  Vec2 position;             // top-left of the line box, local units
  Affine2 transform;         // local units -> screen pixels
  Color color = Color::white();
};

// Clip rectangles nest: a pushed rectangle is intersected with the current one.
struct DrawClipPush {
  Rect rect;  // screen pixels
};
struct DrawClipPop {};

using DrawCommand = std::variant<DrawQuad, DrawPolygon, DrawText, DrawClipPush, DrawClipPop>;

class DrawList {
 public:
  void addQuad(DrawQuad quad) { add(std::move(quad)); }
  void addPolygon(DrawPolygon polygon) { add(std::move(polygon)); }
  void addText(DrawText text) { add(std::move(text)); }
  void pushClip(Rect rect) { add(DrawClipPush{rect}); }
  void popClip() { add(DrawClipPop{}); }

  // A sprite's rectangle placed by `transform` with its pivot at the local
  // origin; flips mirror it about that origin. Nothing when sprite is null.
  void addSprite(const Sprite& sprite, const Affine2& transform, Color color, bool flipX = false,
                 bool flipY = false);

  void clear() {
    commands_.clear();
    owners_.clear();
    owner_ = nullptr;
  }
  bool empty() const { return commands_.empty(); }
  std::size_t size() const { return commands_.size(); }
  const std::vector<DrawCommand>& commands() const { return commands_; }

  // The colour the frame is cleared to before the commands are drawn.
  Color background = Color::black();

  // Which component each command came from, so a check of a screen can name
  // the element behind what it sees. Off unless asked for: a frame then
  // keeps no second list. The builder names the owner before adding its
  // commands; the pointers are only good until the scene changes.
  void recordOwners(bool on) {
    recordOwners_ = on;
    owners_.clear();
  }
  void setOwner(const Component* owner) { owner_ = owner; }
  // Null for a command without an owner or when nothing was recorded.
  const Component* ownerOf(std::size_t index) const { return index < owners_.size() ? owners_[index] : nullptr; }

 private:
  void add(DrawCommand command) {
    commands_.emplace_back(std::move(command));
    if (recordOwners_) owners_.push_back(owner_);
  }

  std::vector<DrawCommand> commands_;
  std::vector<const Component*> owners_;
  const Component* owner_ = nullptr;
  bool recordOwners_ = false;
};

}  // namespace engine
