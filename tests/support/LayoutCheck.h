// What a player sees of a screen, checked from the frame's draw list and the
// picture it renders to, not from where the code meant to put things:
//   fit      every shown text fits its rectangle (its preferred size within
//            it, no line wider than it) and its glyphs lie on the screen and
//            inside the clip in force (nothing cut); a text wholly out of
//            sight is not shown (parked off the screen, or left for the
//            player to scroll to), and a scroll view's content half out of
//            its clipped window counts as scrolled;
//   cover    no shown text and no tappable button has another element drawn
//            over it, except the pop-up overlay (everything beneath it, or
//            beneath an opaque full-screen backdrop, is the screen behind a
//            pop-up or a full-screen menu and is left out), the tip of a
//            pointing finger, and the effects a scene names as allowed;
//   contrast every text's colour against the pixels behind its glyphs (the
//            picture rendered without the texts) reaches 4.5:1, or 3:1 for
//            text of 36 canvas units and more, as relative luminance
//            contrast is defined for readable text.
// Each finding names the scene, the element's path (names from the root) and
// the measured figure.
//
//   const test::LayoutReport report = test::checkLayout("map-late@1920x1080", scene());
//   EXPECT_TRUE(report.violations.empty()) << report.describe();
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace test {

enum class LayoutRule { Fit, Cover, Contrast };

inline const char* ruleName(LayoutRule rule) {
  switch (rule) {
    case LayoutRule::Fit: return "fit";
    case LayoutRule::Cover: return "cover";
    case LayoutRule::Contrast: return "contrast";
  }
  return "?";
}

struct LayoutViolation {
  LayoutRule rule = LayoutRule::Fit;
  std::string path;    // element names from the root, joined by '/'
  std::string detail;  // what was measured, for a person
  double figure = 0;   // the measured figure: overflow in units, covered share, contrast ratio
};

struct LayoutReport {
  std::string scene;
  std::vector<LayoutViolation> violations;

  bool has(LayoutRule rule, const std::string& pathPart) const {
    for (const LayoutViolation& v : violations)
      if (v.rule == rule && v.path.find(pathPart) != std::string::npos) return true;
    return false;
  }
  std::string describe() const {
    std::ostringstream out;
    for (const LayoutViolation& v : violations)
      out << scene << "  " << ruleName(v.rule) << "  " << v.path << "  " << v.detail << "\n";
    return out.str();
  }
};

struct LayoutCheckOptions {
  // Objects of these names dim the screen behind a pop-up: what is drawn
  // before the last of them is the screen behind and not judged here.
  std::vector<std::string> overlays{"Overlay"};
  // Elements allowed to cover others (effects placed over things on
  // purpose): a coverer whose path contains one of these is ignored.
  std::vector<std::string> mayCover;
  // Names ending with this are pointing fingers; only their tip may cover.
  std::string fingerSuffix = "Finger";
  // The tip in the finger picture, as fractions from its top-left, and the
  // tip's radius as a fraction of the picture's width.
  float fingerTipX = 22.0f / 120.0f;
  float fingerTipY = 121.0f / 140.0f;
  float fingerTipRadius = 0.22f;
  // Shares of a text's glyph pixels, or of a button's area, that may be
  // covered before it counts (a hair of an outline touching).
  double textCoverLimit = 0.02;
  double buttonCoverLimit = 0.05;
  // Contrast is taken at this share of a text's glyph pixels, worst first,
  // so a few stray pixels of a busy background do not decide it.
  double contrastPercentile = 0.10;
  double contrastNormal = 4.5;
  double contrastLarge = 3.0;
  int largeTextSize = 36;
};

namespace layout_detail {

struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels, y up, half-open
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  PixelBox intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  bool overlaps(const PixelBox& o) const { return !intersect(o).empty(); }
  long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
};

inline PixelBox pixelBox(const engine::Rect& r) {
  return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
          static_cast<int>(std::ceil(r.x + r.width)), static_cast<int>(std::ceil(r.y + r.height))};
}

inline engine::Rect boundsOf(const engine::Affine2& m, const engine::Rect& local) {
  const engine::Vec2 corners[4] = {m.apply({local.x, local.y}), m.apply({local.x + local.width, local.y}),
                                   m.apply({local.x, local.y + local.height}),
                                   m.apply({local.x + local.width, local.y + local.height})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const engine::Vec2& c : corners) {
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// A text line's box in its local units: the line box from its top-left.
inline engine::Rect textLocalRect(const engine::DrawText& t) {
  const int size = std::max(1, static_cast<int>(std::lround(t.fontSize)));
  const engine::FontMetrics m = engine::Font::metrics(t.face, size);
  const float width = engine::Font::measure(t.face, size, t.text);
  const float height = m.ascent + m.descent;
  return {t.position.x, t.position.y - height, width, height};
}

inline std::string pathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

inline bool isWithin(const engine::GameObject& object, const engine::GameObject& ancestor) {
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

inline bool endsWith(const std::string& s, const std::string& suffix) {
  return !suffix.empty() && s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

inline const engine::GameObject* fingerOf(const engine::GameObject& object, const std::string& suffix) {
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (endsWith(o->name(), suffix)) return o;
  return nullptr;
}

inline bool underScrolling(const engine::GameObject& object) {
  for (const engine::GameObject* o = object.parent(); o; o = o->parent())
    if (const auto* s = o->getComponent<engine::ScrollView>(); s && s->enabled()) return true;
  return false;
}

// sRGB channel to linear light, and the relative luminance of a colour.
inline double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
inline double luminance(double r, double g, double b) {
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
inline double contrastRatio(double l1, double l2) {
  if (l1 < l2) std::swap(l1, l2);
  return (l1 + 0.05) / (l2 + 0.05);
}

inline std::string format(double v, int decimals = 2) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  return buffer;
}

// One command with where it lands on the screen.
struct Placed {
  std::size_t index = 0;
  const engine::GameObject* owner = nullptr;
  const engine::Component* component = nullptr;
  PixelBox box;   // its bounds on the screen, cut to the clip in force
  PixelBox clip;  // the clip in force
};

// Glyph coverage of one text command, over its box.
struct GlyphMask {
  PixelBox box;
  std::vector<std::uint8_t> alpha;  // rows from the top of box
  std::uint8_t at(int x, int y) const {  // screen pixel, y up
    if (x < box.x0 || x >= box.x1 || y < box.y0 || y >= box.y1) return 0;
    const int row = box.y1 - 1 - y;
    return alpha[static_cast<std::size_t>(row * (box.x1 - box.x0) + (x - box.x0))];
  }
};

inline GlyphMask renderGlyphs(const engine::DrawText& t, const PixelBox& box) {
  GlyphMask mask;
  mask.box = box;
  const int w = box.x1 - box.x0, h = box.y1 - box.y0;
  if (w <= 0 || h <= 0) return mask;
  engine::SoftwareRasterizer raster(w, h);
  engine::DrawList list;
  list.background = engine::Color::black();
  engine::DrawText white = t;
  white.color = engine::Color::white();
  engine::Affine2 shift;
  shift.tx = static_cast<float>(-box.x0);
  shift.ty = static_cast<float>(-box.y0);
  white.transform = shift * t.transform;
  list.addText(std::move(white));
  raster.draw(list);
  mask.alpha.resize(static_cast<std::size_t>(w) * h);
  const auto& rgba = raster.target().rgba;
  for (std::size_t i = 0; i < mask.alpha.size(); ++i) mask.alpha[i] = rgba[i * 4];
  return mask;
}

// How much of a command lies over one screen pixel (its centre), 0..1.
class Sampler {
 public:
  explicit Sampler(const engine::DrawCommand& command) : command_(command) {
    if (const auto* q = std::get_if<engine::DrawQuad>(&command)) inverse_ = q->transform.inverse();
  }
  void setMask(const GlyphMask* mask) { mask_ = mask; }

  // `sourceAt` gets the point's place in the quad's picture, as fractions.
  float alphaAt(engine::Vec2 p, engine::Vec2* sourceAt = nullptr) const {
    if (const auto* q = std::get_if<engine::DrawQuad>(&command_)) {
      const engine::Vec2 l = inverse_.apply(p);
      const engine::Rect& r = q->local;
      if (r.width == 0.0f || r.height == 0.0f) return 0.0f;
      const float u = (l.x - r.x) / r.width, v = (l.y - r.y) / r.height;
      if (!(u >= 0.0f && u < 1.0f && v >= 0.0f && v < 1.0f)) return 0.0f;
      // Where in the picture, as it was painted: a mirrored quad shows it turned.
      if (sourceAt) *sourceAt = {q->source.width < 0 ? 1.0f - u : u, q->source.height < 0 ? v : 1.0f - v};
      if (!q->picture) return q->color.a;
      const engine::Picture& pic = *q->picture;
      const float sx = q->source.x + u * q->source.width;
      const float sy = q->source.y + (1.0f - v) * q->source.height;
      const int ix = std::clamp(static_cast<int>(std::floor(sx)), 0, pic.width - 1);
      const int iy = std::clamp(static_cast<int>(std::floor(sy)), 0, pic.height - 1);
      if (pic.width <= 0 || pic.height <= 0) return 0.0f;
      const std::uint8_t a = pic.rgba[(static_cast<std::size_t>(iy) * pic.width + ix) * 4 + 3];
      return q->color.a * static_cast<float>(a) / 255.0f;
    }
    if (const auto* poly = std::get_if<engine::DrawPolygon>(&command_)) {
      bool in = false;
      const auto& pts = poly->points;
      for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
            p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
          in = !in;
      }
      return in ? poly->color.a : 0.0f;
    }
    if (const auto* t = std::get_if<engine::DrawText>(&command_)) {
      if (!mask_) return 0.0f;
      const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
      return t->color.a * static_cast<float>(mask_->at(x, y)) / 255.0f;
    }
    return 0.0f;
  }

 private:
  const engine::DrawCommand& command_;
  engine::Affine2 inverse_;
  const GlyphMask* mask_ = nullptr;
};

// What is drawn of one text element: its own lines (a shadow's copies left out).
struct TextShown {
  const engine::Text* text = nullptr;
  std::vector<std::size_t> commands;  // its main lines in the draw list
  std::size_t last = 0;               // its last command, shadow or not
};

}  // namespace layout_detail

// Builds the current frame's draw list of `scene` and checks it. The screen's
// size is the Screen's; nothing is drawn to a window.
inline LayoutReport checkLayout(const std::string& sceneName, engine::Scene& scene,
                                const LayoutCheckOptions& options = {}) {
  using namespace layout_detail;
  LayoutReport report;
  report.scene = sceneName;
  const int W = engine::Screen::width(), H = engine::Screen::height();
  const PixelBox screen{0, 0, W, H};

  engine::DrawList list;
  list.recordOwners(true);
  engine::DrawListBuilder::build(scene, list);
  const auto& commands = list.commands();

  // Where every command lands, with the clip in force.
  std::vector<Placed> placed(commands.size());
  std::vector<PixelBox> clips{screen};
  for (std::size_t i = 0; i < commands.size(); ++i) {
    Placed& p = placed[i];
    p.index = i;
    p.component = list.ownerOf(i);
    p.owner = p.component ? &p.component->gameObject() : nullptr;
    p.clip = clips.back();
    const engine::DrawCommand& c = commands[i];
    if (const auto* push = std::get_if<engine::DrawClipPush>(&c)) {
      clips.push_back(clips.back().intersect(pixelBox(push->rect)));
      p.box = {};
      continue;
    }
    if (std::holds_alternative<engine::DrawClipPop>(c)) {
      if (clips.size() > 1) clips.pop_back();
      p.box = {};
      continue;
    }
    engine::Rect bounds{};
    if (const auto* q = std::get_if<engine::DrawQuad>(&c)) {
      bounds = boundsOf(q->transform, q->local);
    } else if (const auto* t = std::get_if<engine::DrawText>(&c)) {
      bounds = boundsOf(t->transform, textLocalRect(*t));
    } else if (const auto* poly = std::get_if<engine::DrawPolygon>(&c)) {
      if (poly->points.empty()) continue;
      float minX = poly->points[0].x, maxX = minX, minY = poly->points[0].y, maxY = minY;
      for (const engine::Vec2& v : poly->points) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
      }
      bounds = {minX, minY, maxX - minX, maxY - minY};
    }
    p.box = pixelBox(bounds).intersect(p.clip);
  }

  // The last pop-up overlay or opaque full-screen backdrop: what lies
  // beneath it is the screen behind a pop-up or a full-screen menu.
  std::size_t firstJudged = 0;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const Placed& p = placed[i];
    if (!p.owner || !std::holds_alternative<engine::DrawQuad>(commands[i])) continue;
    if (p.box.area() * 10 < screen.area() * 9) continue;
    const auto& quad = std::get<engine::DrawQuad>(commands[i]);
    const bool overlay =
        std::find(options.overlays.begin(), options.overlays.end(), p.owner->name()) != options.overlays.end();
    if (overlay && quad.color.a > 0.05f) {
      firstJudged = i + 1;
      continue;
    }
    // Opaque across the screen: sampled on a grid.
    Sampler sampler(commands[i]);
    bool opaque = true;
    for (int gy = 1; gy < 8 && opaque; ++gy)
      for (int gx = 1; gx < 8 && opaque; ++gx)
        opaque = sampler.alphaAt({W * gx / 8.0f, H * gy / 8.0f}) >= 0.9f;
    if (opaque) firstJudged = i + 1;
  }

  // The texts shown above the overlay, and glyph masks for every text line there.
  std::map<const engine::Text*, TextShown> textsByOwner;
  std::vector<const engine::Text*> textOrder;
  std::map<std::size_t, GlyphMask> masks;
  for (std::size_t i = firstJudged; i < commands.size(); ++i) {
    const auto* t = std::get_if<engine::DrawText>(&commands[i]);
    if (!t) continue;
    if (!placed[i].box.empty()) masks.emplace(i, renderGlyphs(*t, placed[i].box));
    const auto* text = dynamic_cast<const engine::Text*>(placed[i].component);
    if (!text) continue;
    auto [it, fresh] = textsByOwner.try_emplace(text);
    if (fresh) textOrder.push_back(text), it->second.text = text;
    it->second.commands.push_back(i);
    it->second.last = i;
  }
  for (auto& [text, shown] : textsByOwner) {
    // A shadow draws every line once more before the lines themselves.
    if (text->shadow() && shown.commands.size() % 2 == 0)
      shown.commands.erase(shown.commands.begin(), shown.commands.begin() + shown.commands.size() / 2);
  }
  // Lines drawn transparent are not shown; `onScreen` leaves out those clipped away too.
  auto shownLines = [&](const TextShown& s, bool onScreen) {
    std::vector<std::size_t> out;
    for (std::size_t i : s.commands)
      if (std::get<engine::DrawText>(commands[i]).color.a > 0.1f && (!onScreen || !placed[i].box.empty()))
        out.push_back(i);
    return out;
  };

  auto coverIgnored = [&](const Placed& c) {
    if (!c.owner) return true;
    const std::string path = pathOf(*c.owner);
    for (const std::string& allowed : options.mayCover)
      if (path.find(allowed) != std::string::npos) return true;
    return false;
  };

  // The share of `points` that elements drawn after `after` (and outside
  // `self`) cover, and the path of the one that covers most.
  struct Covered {
    double share = 0;
    std::string by;
  };
  auto covered = [&](const std::vector<engine::Vec2>& points, const PixelBox& area, std::size_t after,
                     const engine::GameObject& self, const std::optional<engine::Rect>& partsInside) {
    Covered result;
    if (points.empty()) return result;
    std::vector<char> hit(points.size(), 0);
    std::map<std::string, int> byCoverer;
    for (std::size_t i = after + 1; i < commands.size(); ++i) {
      const Placed& c = placed[i];
      if (c.box.empty() || !c.box.overlaps(area) || !c.owner || isWithin(*c.owner, self)) continue;
      if (std::holds_alternative<engine::DrawClipPush>(commands[i]) ||
          std::holds_alternative<engine::DrawClipPop>(commands[i]))
        continue;
      if (coverIgnored(c)) continue;
      // A label or icon laid on a button as its sibling belongs to it.
      if (partsInside) {
        const auto* rect = c.owner->getComponent<engine::RectTransform>();
        if (rect) {
          const engine::Rect r = rect->worldRect();
          const engine::Rect& b = *partsInside;
          if (r.x >= b.x - 1 && r.y >= b.y - 1 && r.x + r.width <= b.x + b.width + 1 &&
              r.y + r.height <= b.y + b.height + 1)
            continue;
        }
      }
      Sampler sampler(commands[i]);
      if (auto m = masks.find(i); m != masks.end()) sampler.setMask(&m->second);
      const engine::GameObject* finger = fingerOf(*c.owner, options.fingerSuffix);
      const std::string coverer = pathOf(*c.owner);
      for (std::size_t k = 0; k < points.size(); ++k) {
        const engine::Vec2 p = points[k];
        const int px = static_cast<int>(std::floor(p.x)), py = static_cast<int>(std::floor(p.y));
        if (px < c.box.x0 || px >= c.box.x1 || py < c.box.y0 || py >= c.box.y1) continue;
        engine::Vec2 source{};
        if (sampler.alphaAt(p, &source) < 0.3f) continue;
        if (finger && std::holds_alternative<engine::DrawQuad>(commands[i])) {
          const float dx = source.x - options.fingerTipX;
          const float dy = (source.y - options.fingerTipY) * 140.0f / 120.0f;
          if (dx * dx + dy * dy <= options.fingerTipRadius * options.fingerTipRadius) continue;
        }
        ++byCoverer[coverer];
        hit[k] = 1;
      }
    }
    const auto count = std::count(hit.begin(), hit.end(), 1);
    result.share = static_cast<double>(count) / static_cast<double>(points.size());
    int most = 0;
    for (const auto& [path, n] : byCoverer)
      if (n > most) most = n, result.by = path;
    return result;
  };

  // The picture without the texts' own lines: what lies behind their glyphs.
  std::set<std::size_t> textLines;
  for (const auto& [text, shown] : textsByOwner) textLines.insert(shown.commands.begin(), shown.commands.end());
  engine::DrawList behind;
  behind.background = list.background;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (textLines.count(i)) continue;
    const engine::DrawCommand& c = commands[i];
    if (const auto* q = std::get_if<engine::DrawQuad>(&c)) behind.addQuad(*q);
    else if (const auto* p = std::get_if<engine::DrawPolygon>(&c)) behind.addPolygon(*p);
    else if (const auto* t = std::get_if<engine::DrawText>(&c)) behind.addText(*t);
    else if (const auto* push = std::get_if<engine::DrawClipPush>(&c)) behind.pushClip(push->rect);
    else behind.popClip();
  }
  engine::SoftwareRasterizer backdrop(W, H);
  backdrop.draw(behind);
  const engine::Picture& back = backdrop.target();

  for (const engine::Text* text : textOrder) {
    const TextShown& shown = textsByOwner[text];
    const std::vector<std::size_t> drawn = shownLines(shown, false);
    if (drawn.empty()) continue;
    const engine::GameObject& object = text->gameObject();
    const std::string path = pathOf(object);
    const bool scrolled = underScrolling(object);

    // The glyph boxes, uncut, and the clip they are drawn in. A mask that
    // hides a text whole hides it on purpose; the screen's edge does not.
    PixelBox glyphs{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (std::size_t i : drawn) {
      const auto& t = std::get<engine::DrawText>(commands[i]);
      const PixelBox b = pixelBox(boundsOf(t.transform, textLocalRect(t)));
      glyphs = {std::min(glyphs.x0, b.x0), std::min(glyphs.y0, b.y0), std::max(glyphs.x1, b.x1),
                std::max(glyphs.y1, b.y1)};
    }
    const PixelBox clip = placed[drawn.front()].clip;
    const bool masked = clip.area() < screen.area();
    if (masked && glyphs.intersect(clip).empty()) continue;
    // Wholly off the screen is out of sight: parked there, or reached by scrolling.
    if (glyphs.intersect(screen).empty()) continue;
    const bool cut = glyphs.intersect(clip).area() < glyphs.area();

    // fit: the preferred size within the rectangle, no line wider than it.
    const engine::Vec2 size = text->rectTransform().size();
    const float slack = 1.0f;
    std::string fit;
    double over = 0;
    if (text->preferredHeight() > size.y + slack) {
      over = text->preferredHeight() - size.y;
      fit = "preferred height " + format(text->preferredHeight(), 1) + " in " + format(size.y, 1);
    }
    float widest = 0;
    for (const engine::TextLine& line : text->layout().lines) widest = std::max(widest, line.width);
    if (text->horizontalOverflow() == engine::Text::HorizontalOverflow::Overflow) widest = text->preferredWidth();
    if (widest > size.x + slack) {
      over = std::max<double>(over, widest - size.x);
      fit += (fit.empty() ? "" : "; ") + std::string("preferred width ") + format(widest, 1) + " in " + format(size.x, 1);
    }
    if (!fit.empty())
      report.violations.push_back({LayoutRule::Fit, path, "\"" + text->text() + "\" " + fit, over});
    if (!scrolled || !masked) {
      const PixelBox inScreen = glyphs.intersect(screen);
      if (inScreen.area() < glyphs.area())
        report.violations.push_back({LayoutRule::Fit, path,
                                     "\"" + text->text() + "\" off screen: " +
                                         format(100.0 * (1.0 - double(inScreen.area()) / glyphs.area()), 0) + "% of it",
                                     1.0 - double(inScreen.area()) / glyphs.area()});
      else if (cut)
        report.violations.push_back({LayoutRule::Fit, path,
                                     "\"" + text->text() + "\" cut by its clip: " +
                                         format(100.0 * (1.0 - double(glyphs.intersect(clip).area()) / glyphs.area()), 0) +
                                         "% of it",
                                     1.0 - double(glyphs.intersect(clip).area()) / glyphs.area()});
    }
    // A list item half out of its window is scrolled, not laid out wrong.
    if (scrolled && cut) continue;
    const std::vector<std::size_t> lines = shownLines(shown, true);
    if (lines.empty()) continue;

    // The glyph pixels, with the line each belongs to.
    std::vector<engine::Vec2> points;
    std::vector<std::size_t> lineOf;
    PixelBox area{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (std::size_t i : lines) {
      const GlyphMask& m = masks.at(i);
      for (int y = m.box.y0; y < m.box.y1; ++y)
        for (int x = m.box.x0; x < m.box.x1; ++x)
          if (m.at(x, y) >= 128) {
            points.push_back({x + 0.5f, y + 0.5f});
            lineOf.push_back(i);
          }
      area = {std::min(area.x0, m.box.x0), std::min(area.y0, m.box.y0), std::max(area.x1, m.box.x1),
              std::max(area.y1, m.box.y1)};
    }
    if (points.empty()) continue;

    // cover
    const Covered c = covered(points, area, shown.last, object, std::nullopt);
    if (c.share > options.textCoverLimit)
      report.violations.push_back({LayoutRule::Cover, path,
                                   "\"" + text->text() + "\" " + format(100.0 * c.share, 0) + "% covered by " + c.by,
                                   c.share});

    // contrast, line by line, each against its own threshold
    std::map<std::size_t, std::vector<double>> ratios;
    for (std::size_t k = 0; k < points.size(); ++k) {
      const auto& t = std::get<engine::DrawText>(commands[lineOf[k]]);
      const int px = static_cast<int>(points[k].x), row = H - 1 - static_cast<int>(points[k].y);
      if (px < 0 || px >= W || row < 0 || row >= H) continue;
      const std::uint8_t* bg = &back.rgba[(static_cast<std::size_t>(row) * W + px) * 4];
      const double br = bg[0] / 255.0, bgc = bg[1] / 255.0, bb = bg[2] / 255.0;
      const double a = std::clamp<double>(t.color.a, 0.0, 1.0);
      const double fr = t.color.r * a + br * (1 - a), fg = t.color.g * a + bgc * (1 - a), fb = t.color.b * a + bb * (1 - a);
      ratios[lineOf[k]].push_back(contrastRatio(luminance(fr, fg, fb), luminance(br, bgc, bb)));
    }
    double worstMargin = 1e9, worstRatio = 0, worstNeeded = 0;
    for (auto& [i, r] : ratios) {
      std::sort(r.begin(), r.end());
      const double ratio = r[static_cast<std::size_t>(options.contrastPercentile * static_cast<double>(r.size() - 1))];
      const auto& t = std::get<engine::DrawText>(commands[i]);
      const double needed = t.fontSize >= static_cast<float>(options.largeTextSize) ? options.contrastLarge
                                                                                    : options.contrastNormal;
      if (ratio / needed < worstMargin) worstMargin = ratio / needed, worstRatio = ratio, worstNeeded = needed;
    }
    if (worstMargin < 1.0)
      report.violations.push_back({LayoutRule::Contrast, path,
                                   "\"" + text->text() + "\" " + format(worstRatio) + ":1, needs " +
                                       format(worstNeeded, 1) + ":1",
                                   worstRatio});
  }

  // Tappable buttons above the overlay: covered by something not their own.
  std::vector<const engine::GameObject*> stack;
  for (const engine::GameObject* root : scene.roots()) stack.push_back(root);
  std::vector<const engine::Button*> buttons;
  while (!stack.empty()) {
    const engine::GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy()) continue;
    if (const auto* b = o->getComponent<engine::Button>(); b && b->enabled() && b->interactable()) buttons.push_back(b);
    for (const engine::GameObject* child : o->children()) stack.push_back(child);
  }
  for (const engine::Button* button : buttons) {
    const engine::GameObject& object = button->gameObject();
    const auto* rect = object.getComponent<engine::RectTransform>();
    if (!rect) continue;
    // Its place in the drawing: its own commands and its children's.
    std::optional<std::size_t> first, last;
    for (std::size_t i = 0; i < commands.size(); ++i)
      if (placed[i].owner && isWithin(*placed[i].owner, object)) {
        if (!first) first = i;
        last = i;
      }
    if (!first || *first < firstJudged) continue;
    const engine::Rect world = rect->worldRect();
    const PixelBox box = pixelBox(world).intersect(placed[*first].clip).intersect(screen);
    // A tap catcher over the whole screen is no button a player aims at.
    if (box.empty() || pixelBox(world).area() * 10 >= screen.area() * 9) continue;
    std::vector<engine::Vec2> points;
    const float stepX = std::max(2.0f, static_cast<float>(box.x1 - box.x0) / 24.0f);
    const float stepY = std::max(2.0f, static_cast<float>(box.y1 - box.y0) / 24.0f);
    for (float y = box.y0 + stepY * 0.5f; y < box.y1; y += stepY)
      for (float x = box.x0 + stepX * 0.5f; x < box.x1; x += stepX) points.push_back({x, y});
    const Covered c = covered(points, box, *last, object, world);
    if (c.share > options.buttonCoverLimit)
      report.violations.push_back({LayoutRule::Cover, pathOf(object),
                                   "button " + format(100.0 * c.share, 0) + "% covered by " + c.by, c.share});
  }
  return report;
}

}  // namespace test
