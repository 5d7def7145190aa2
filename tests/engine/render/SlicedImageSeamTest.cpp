#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Screen.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using rendertest::at;
using rendertest::Rgba;

TEST(Exp, Seams) {
  struct Case { int sw, sh; Vec2 size; Vec2 pos; float border; };
  const Case cases[] = {
      {1920, 1080, {900, 685}, {0, 0}, 24},
      {1920, 1080, {901, 685}, {0, 0}, 24},
      {1920, 1080, {500, 120}, {0.5f, -200.5f}, 30},
      {1920, 1080, {300, 101}, {0.25f, 100.5f}, 17.5f},
      {1280, 720, {901, 685}, {0, 0}, 24},
      {1366, 768, {901, 685}, {3, 7}, 24},
  };
  for (const Case& c : cases) {
    Engine::instance().reset();
    Screen::setSize(c.sw, c.sh);
    Scene scene;
    auto* canvas = scene.createObject("canvas");
    canvas->addComponent<Canvas>();
    auto pic = std::make_shared<Picture>(64, 64);
    Painter(*pic).clear(Color::white());
    auto sprite = std::make_shared<Sprite>(*makeSprite("frame", pic));
    sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = c.border;
    auto* img = scene.createObject("img", canvas)->addComponent<Image>();
    img->setSprite(sprite);
    img->setType(Image::Type::Sliced);
    img->rectTransform().setSizeDelta(c.size);
    img->rectTransform().setAnchoredPosition(c.pos);
    DrawList list;
    DrawListBuilder::build(scene, list);
    auto r = Renderer::createOffscreen(c.sw, c.sh);
    r->draw(list);
    const Picture p = r->readPixels();
    const Rect wr = img->rectTransform().worldRect();
    int bad = 0, covered = 0;
    for (int y = 0; y < c.sh; ++y)
      for (int x = 0; x < c.sw; ++x) {
        Rgba px = at(p, x, y);
        if (px.r == 255) ++covered;
        else if (px.r != 0) ++bad;
        const float cx = x + 0.5f, cy = y + 0.5f;
        const bool inside = cx >= wr.x && cx < wr.x + wr.width && cy > wr.y && cy <= wr.y + wr.height;
        if (inside && px.r != 255) { if (bad < 5) printf("gap at %d,%d\n", x, y); ++bad; }
      }
    printf("case %dx%d: rect %g %g %g %g covered %d bad %d\n", c.sw, c.sh, wr.x, wr.y, wr.width, wr.height, covered, bad);
    for (const auto& cmd : list.commands()) {
      auto& q = std::get<DrawQuad>(cmd);
      printf("   local %.6f %.6f %.6f %.6f  T %g %g %g %g\n", q.local.x, q.local.y, q.local.width, q.local.height, q.transform.a, q.transform.d, q.transform.tx, q.transform.ty);
    }
  }
}
