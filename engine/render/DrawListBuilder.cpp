/*
 * Walks a scene and writes what it shows into a DrawList. The world part is collected first,
 * because its sprites must be sorted before any command is added; canvases are then walked
 * recursively and add their commands directly, since their order is the hierarchy's. Both parts
 * share the helpers for sprites, particles and lines, which take a view matrix: the camera's for
 * the world, the identity under a canvas. The owner is set on the list before the commands it
 * belongs to, so each command is recorded against the right component.
 */
#include "engine/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/fx/LineDrawer.h"
#include "engine/fx/MotionPlayer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"

namespace engine {
namespace {

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Affine2 translation(Vec2 t) {
  Affine2 m;
  m.tx = t.x;
  m.ty = t.y;
  return m;
}

// The look a motion player lays on a figure: its world-space bob and tint.
struct MotionLook {
  Vec2 offset{};
  Color tint = Color::white();
};

// Gives the neutral look, no offset and a white tint, unless an active player is playing on the
// object or above it.
MotionLook motionLook(const GameObject& object) {
  MotionLook look;
  const MotionPlayer* player = object.getComponentInParent<MotionPlayer>();
  if (!player || !player->isActiveAndEnabled() || !player->isPlaying()) return look;
  // Canvas elements bob in screen pixels through their rectangle's placement.
  const GameObject& figure = player->gameObject();
  const auto* rect = figure.getComponent<RectTransform>();
  const Affine2 m = rect ? rect->worldMatrix() : figure.transform().worldMatrix();
  // The bob is turned into world space by the matrix of the player's own object, not of the part
  // being drawn, so all parts of a figure shift together whatever their own scale or rotation.
  look.offset = m.applyVector(player->bobOffset());
  look.tint = player->tint();
  return look;
}

// A soft white disc, the shape every particle is drawn with.
std::shared_ptr<const Picture> particlePicture() {
  // Drawn once on first use and then shared by all particle quads. The radius of 15 in a 32 pixel
  // picture leaves a pixel free at each edge.
  static const std::shared_ptr<const Picture> picture = [] {
    auto p = std::make_shared<Picture>(32, 32);
    Painter painter(*p);
    painter.fillCircle({16.0f, 16.0f}, 15.0f, Color::white());
    return std::shared_ptr<const Picture>(p);
  }();
  return picture;
}

struct WorldItems {
  std::vector<const SpriteRenderer*> sprites;
  std::vector<const Component*> effects;  // particle systems and line drawers, in hierarchy order
};

// Checking activeSelf is enough, because the walk never goes below an inactive object. Visiting an
// object before its children puts both lists in hierarchy order.
void collectWorld(const GameObject& object, WorldItems& items) {
  if (!object.activeSelf() || object.isDestroying()) return;
  // A canvas below a world object is drawn with the canvases.
  if (object.getComponent<Canvas>()) return;
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (const auto* s = dynamic_cast<const SpriteRenderer*>(c.get())) {
      // Renderers without a sprite are dropped here, since addSpriteRenderer dereferences the
      // sprite unchecked.
      if (s->sprite) items.sprites.push_back(s);
    } else if (dynamic_cast<const ParticleSystem*>(c.get()) || dynamic_cast<const LineDrawer*>(c.get())) {
      items.effects.push_back(c.get());
    }
  }
  for (const GameObject* child : object.children()) collectWorld(*child, items);
}

void addParticles(const ParticleSystem& system, const Affine2& view, DrawList& list) {
  const auto picture = particlePicture();
  // The root of the determinant's size is the view's mean scale, unaffected by rotation or
  // mirroring. With a = d = 50 and b = c = 0 it is 50, so a particle of size 0.2 gets a side of 10
  // pixels.
  const float pixelsPerUnit = std::sqrt(std::fabs(view.a * view.d - view.b * view.c));
  for (const auto& p : system.particles()) {
    // Written as a negated comparison so that a NaN size is skipped too.
    if (p.color.a <= 0.0f || !(p.size > 0.0f)) continue;
    const Vec2 centre = view.apply(system.worldPosition(p));
    const float side = p.size * pixelsPerUnit;
    DrawQuad q;
    q.picture = picture;
    q.source = Rect{0, 0, static_cast<float>(picture->width), static_cast<float>(picture->height)};
    // The rectangle is already in screen pixels, so the quad's transform keeps its default.
    q.local = Rect{centre.x - side * 0.5f, centre.y - side * 0.5f, side, side};
    q.color = p.color;
    list.addQuad(std::move(q));
  }
}

// Each segment becomes its own four-cornered polygon, with widths taken at its ends by the share
// of the whole length covered so far. For points at 0, 3 and 4 on a line, the first segment runs
// from the width at 0 to that at 0.75, the second from 0.75 to 1.
void addLine(const LineDrawer& line, const Affine2& view, DrawList& list) {
  const std::vector<Vec2> points = line.worldPositions();
  if (points.size() < 2 || line.color().a <= 0.0f) return;
  float total = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) total += Vec2::distance(points[i - 1], points[i]);
  float run = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Vec2 a = points[i - 1], b = points[i];
    const float len = Vec2::distance(a, b);
    // The test on total avoids dividing by zero when all points coincide. Half the width goes to
    // each side of the line.
    const float wa = line.widthAt(total > 0.0f ? run / total : 0.0f) * 0.5f;
    run += len;
    const float wb = line.widthAt(total > 0.0f ? run / total : 1.0f) * 0.5f;
    const Vec2 d = (b - a).normalized();
    // A segment without length has no direction to widen across. Its skip comes after run is
    // updated, so the widths of later segments stay right.
    if (d == Vec2{} || (wa <= 0.0f && wb <= 0.0f)) continue;
    const Vec2 n{-d.y, d.x};
    DrawPolygon poly;
    poly.color = line.color();
    poly.points = {view.apply(a - n * wa), view.apply(b - n * wb), view.apply(b + n * wb), view.apply(a + n * wa)};
    list.addPolygon(std::move(poly));
  }
}

void addImage(const Image& image, const Affine2& m, Color color, DrawList& list) {
  const SpritePtr& sprite = image.sprite();
  for (const ImageQuad& piece : image.quads()) {
    DrawQuad q;
    // An image without a sprite leaves the picture null, which makes the quad a solid rectangle of
    // the colour.
    if (sprite) q.picture = sprite->picture;
    if (sprite && !q.picture) return;  // a sprite without a picture shows nothing
    q.source = piece.source;
    q.local = piece.local;
    q.transform = m;
    q.color = color;
    list.addQuad(std::move(q));
  }
}

void addRawImage(const RawImage& raw, const Affine2& m, Color color, DrawList& list) {
  if (!raw.picture()) return;
  DrawQuad q;
  q.picture = raw.picture();
  q.source = raw.sourcePixels();
  q.local = raw.rectTransform().rect();
  q.transform = m;
  q.color = color;
  list.addQuad(std::move(q));
}

void addTextRuns(const TextLayout& layout, const Affine2& m, Vec2 shift, const Color* shadow, Color tint,
                 DrawList& list) {
  for (const TextLine& line : layout.lines) {
    for (const TextRun& run : line.runs) {
      if (run.text.empty()) continue;
      DrawText t;
      t.text = run.text;
      t.face = run.face;
      t.fontSize = static_cast<float>(run.fontSize);
      // The run's origin is on its baseline while DrawText wants the top, and y points up, so the
      // ascent is added: a baseline at 10 with ascent 24 gives 34.
      t.position = Vec2{run.origin.x, run.origin.y + run.ascent} + shift;
      t.transform = m;
      // A shadow keeps its own colour and takes only the opacity of the text: shadow alpha 0.5,
      // run 0.8 and tint 0.5 give 0.2.
      t.color = shadow ? Color{shadow->r, shadow->g, shadow->b, shadow->a * run.color.a * tint.a}
                       : multiply(run.color, tint);
      list.addText(std::move(t));
    }
  }
}

// Text and images, with the shadow the object carries drawn underneath.
void addGraphic(const Graphic& graphic, const MotionLook& look, DrawList& list) {
  const GameObject& object = graphic.gameObject();
  // The offset stands left of the world matrix, so it is applied last and is not scaled or rotated
  // by the element.
  const Affine2 m = translation(look.offset) * graphic.rectTransform().worldMatrix();
  const Shadow* shadow = nullptr;
  if (const auto* s = object.getComponent<Shadow>(); s && s->enabled()) shadow = s;
  if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
    // Only the tint is passed on, because the runs in the layout carry their own colours.
    const Color tint = multiply(text->tint(), look.tint);
    const TextLayout& layout = text->layout();
    if (shadow) {
      const Color sc = shadow->color();
      addTextRuns(layout, m, shadow->distance(), &sc, tint, list);
    }
    addTextRuns(layout, m, {}, nullptr, tint, list);
  } else if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
    const Color color = multiply(graphic.drawColor(), look.tint);
    if (shadow) {
      const Color sc = shadow->color();
      // Here the shift stands right of the matrix, so the shadow's distance is in the element's
      // local units and turns and scales with it, as the shift does for text.
      addImage(*image, m * translation(shadow->distance()), {sc.r, sc.g, sc.b, sc.a * color.a}, list);
    }
    addImage(*image, m, color, list);
  } else if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
    addRawImage(*raw, m, multiply(graphic.drawColor(), look.tint), list);
  }
}

void addSpriteRenderer(const SpriteRenderer& s, const Affine2& view, DrawList& list) {
  const MotionLook look = motionLook(s.gameObject());
  // Read from right to left: object to world, then the bob in world units, then the view to screen
  // pixels.
  const Affine2 m = view * translation(look.offset) * s.gameObject().transform().worldMatrix();
  list.addSprite(*s.sprite, m, multiply(s.color, look.tint), s.flipX, s.flipY);
}

// Everything an object under a canvas draws, in the order its components
// were added. The canvas's world space is screen pixels, so effects and
// sprites there need no camera.
void addDrawables(const GameObject& object, DrawList& list) {
  const Affine2 screen;  // canvas world units are screen pixels
  bool looked = false;
  MotionLook look;
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    list.setOwner(c.get());
    if (const auto* graphic = dynamic_cast<const Graphic*>(c.get())) {
      // Looked up at the first graphic only and reused for the object's others, which saves the
      // parent search on objects without graphics.
      if (!looked) look = motionLook(object), looked = true;
      addGraphic(*graphic, look, list);
    } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get())) {
      if (sprite->sprite) addSpriteRenderer(*sprite, screen, list);
    } else if (const auto* ps = dynamic_cast<const ParticleSystem*>(c.get())) {
      addParticles(*ps, screen, list);
    } else if (const auto* ld = dynamic_cast<const LineDrawer*>(c.get())) {
      addLine(*ld, screen, list);
    }
  }
}

void addCaret(const TextInput& input, DrawList& list) {
  const Text* text = input.textComponent();
  if (!text || !input.caretVisible() || !text->gameObject().activeInHierarchy()) return;
  list.setOwner(&input);
  DrawQuad q;
  // No picture is set, so the caret is a solid bar in the text's colour.
  q.local = input.caretLocalRect();
  q.transform = text->rectTransform().worldMatrix();
  q.color = text->drawColor();
  list.addQuad(std::move(q));
}

void addElement(const GameObject& object, DrawList& list) {
  if (!object.activeSelf() || object.isDestroying()) return;
  // A switched-off nested canvas hides what it holds.
  if (const Canvas* nested = object.getComponent<Canvas>(); nested && !nested->enabled()) return;
  addDrawables(object, list);
  // The mask is applied after the object's own drawables, so it clips the children and the caret
  // but not the object itself. The push and the pop both depend on clips, which keeps them paired.
  const RectMask* mask = object.getComponent<RectMask>();
  const bool clips = mask && mask->enabled();
  if (clips) {
    list.setOwner(mask);
    list.pushClip(mask->screenRect());
  }
  for (const GameObject* child : object.children()) addElement(*child, list);
  // Drawn after the children so that the caret lies on top of them.
  if (const auto* input = object.getComponent<TextInput>(); input && input->enabled()) addCaret(*input, list);
  if (clips) {
    list.setOwner(mask);
    list.popClip();
  }
}

}  // namespace

void DrawListBuilder::build(Scene& scene, DrawList& list) {
  list.clear();
  list.background = Color::black();

  const Camera* camera = Camera::main();
  // Without a main camera in this scene the world is left out and the background stays black, but
  // the canvases are still drawn.
  if (camera && &camera->gameObject().scene() == &scene) {
    list.background = camera->backgroundColor();
    const Affine2 view = camera->worldToScreenMatrix();
    WorldItems items;
    for (const GameObject* root : scene.roots()) collectWorld(*root, items);
    // The sort must be stable to keep hierarchy order among equals: A, B, C with orders 1, 0, 1
    // become B, A, C.
    std::stable_sort(items.sprites.begin(), items.sprites.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
    for (const SpriteRenderer* s : items.sprites) {
      list.setOwner(s);
      addSpriteRenderer(*s, view, list);
    }
    for (const Component* c : items.effects) {
      list.setOwner(c);
      if (const auto* ps = dynamic_cast<const ParticleSystem*>(c)) addParticles(*ps, view, list);
      else if (const auto* ld = dynamic_cast<const LineDrawer*>(c)) addLine(*ld, view, list);
    }
  }

  for (Canvas* canvas : Canvas::rootCanvases()) {
    if (&canvas->gameObject().scene() != &scene || !canvas->isActiveAndEnabled()) continue;
    addElement(canvas->gameObject(), list);
  }
  // Cleared so that commands added after the build are not credited to the last component.
  list.setOwner(nullptr);
}

}  // namespace engine
