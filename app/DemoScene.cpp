/*
 * Builds a fixed demo scene out of code-drawn sprites. install() registers three drawing
 * functions, runs them, then registers build() under the scene index and loads it. The sprite
 * names are the link between the steps: build() looks sprites up by the same strings that
 * registerArt() used, so a renamed picture must change in registerArt(), install() and build()
 * alike.
 */
#include "app/DemoScene.h"

#include <vector>

#include "engine/core/Sprite.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace game {
namespace {
using engine::Color;
using engine::Vec2;

// Only hands over the formats and painting functions; install() asks for the drawing afterwards.
// The lambdas capture nothing, so they can run after this function has returned.
void registerArt() {
  engine::PictureFormat planet{128, 128};
  engine::ArtRegistry::add("Demo/Planet", planet, [](engine::Painter& p) {
    // A radius of 60 around the centre of a 128 pixel picture leaves 4 pixels on each side for the
    // outline.
    p.fillCircle({64, 64}, 60, Color::rgba8(70, 140, 220));
    p.fillEllipse({48, 80}, {22, 14}, Color::rgba8(90, 190, 110));
    p.fillEllipse({84, 44}, {16, 10}, Color::rgba8(90, 190, 110));
    p.strokeCircle({64, 64}, 60, 4, Color::rgba8(230, 240, 255, 200));
  });
  engine::PictureFormat ship{128, 96};
  engine::ArtRegistry::add("Demo/Ship", ship, [](engine::Painter& p) {
    // The hull mirrors about y = 48, half the picture's height. Its nose is at (120, 48), and (28,
    // 48) cuts a notch into the tail, so the shape is not convex.
    const std::vector<Vec2> hull = {{8, 20}, {60, 30}, {120, 48}, {60, 66}, {8, 76}, {28, 48}};
    p.fillPolygon(hull, Color::rgba8(200, 205, 215));
    p.strokePolyline(hull, 3, Color::rgba8(60, 70, 90), true);
    p.fillCircle({72, 48}, 9, Color::rgba8(255, 190, 60));
  });
  engine::PictureFormat panel{96, 96};
  // Borders of 32 leave a middle of 96 - 64 = 32 pixels. The rounded corners end at 2 + 24 = 26,
  // inside the borders, so they keep their shape when the sliced image is stretched.
  panel.borderLeft = panel.borderRight = panel.borderTop = panel.borderBottom = 32;
  engine::ArtRegistry::add("Demo/Panel", panel, [](engine::Painter& p) {
    p.fillRoundedRect({2, 2, 92, 92}, 24, Color::rgba8(30, 40, 70, 230));
    p.strokeRoundedRect({4, 4, 88, 88}, 22, 4, Color::rgba8(120, 170, 255));
  });
}

// Parents are created before their children, because createObject takes the parent: the canvas
// holds the panel, and the panel holds the title.
void build(engine::Scene& scene) {
  auto* cameraObject = scene.createObject("Main Camera");
  auto* camera = cameraObject->addComponent<engine::Camera>();
  camera->setOrthographicSize(5.4f);  // 100 screen pixels per world unit at 1080 lines
  camera->setBackgroundColor(Color::rgba8(12, 16, 32));

  auto* planet = scene.createObject("Planet");
  planet->transform().setLocalPosition({-4.0f, -0.5f});
  planet->transform().setLocalScale({2.5f, 2.5f});
  planet->addComponent<engine::SpriteRenderer>()->setSprite(engine::SpriteRegistry::get("Demo/Planet"));

  auto* ship = scene.createObject("Ship");
  ship->transform().setLocalPosition({3.0f, 0.5f});
  ship->transform().setLocalRotation(15.0f);
  ship->transform().setLocalScale({2.0f, 2.0f});
  auto* shipRenderer = ship->addComponent<engine::SpriteRenderer>();
  shipRenderer->setSprite(engine::SpriteRegistry::get("Demo/Ship"));
  shipRenderer->sortingOrder = 1;

  auto* canvasObject = scene.createObject("Canvas");
  canvasObject->addComponent<engine::Canvas>();

  auto* panelObject = scene.createObject("Title Panel", canvasObject);
  auto* panel = panelObject->addComponent<engine::Image>();
  panel->setSprite(engine::SpriteRegistry::get("Demo/Panel"));
  panel->setType(engine::Image::Type::Sliced);
  auto& panelRect = panel->rectTransform();
  // Both anchors and the pivot are the same point, (0.5, 1), so the panel keeps its 640 by 140
  // size and its offset of 40 from that edge whatever the size of its parent.
  panelRect.setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  panelRect.setPivot({0.5f, 1.0f});
  panelRect.setAnchoredPosition({0.0f, -40.0f});
  panelRect.setSizeDelta({640.0f, 140.0f});

  auto* titleObject = scene.createObject("Title", panelObject);
  auto* title = titleObject->addComponent<engine::Text>();
  title->setText("Star Yard <color=#FFC83C>demo</color>");
  title->setFontSize(64);
  title->setFace(engine::FontFace::Bold);
  title->setAlignment(engine::TextAnchor::MiddleCenter);
  auto& titleRect = title->rectTransform();
  // The anchors span the whole panel and the size delta is zero, so the title's area follows the
  // panel's size and the centred text needs no numbers of its own.
  titleRect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  titleRect.setSizeDelta({0.0f, 0.0f});
  titleRect.setAnchoredPosition({0.0f, 0.0f});
  titleObject->addComponent<engine::Shadow>()->setDistance({3.0f, -3.0f});
}
}  // namespace

bool DemoScene::install() {
  registerArt();
  // AppRunner::run draws the registered art before it calls the set-up, so pictures added here
  // would miss that pass and are drawn by name.
  for (const char* name : {"Demo/Planet", "Demo/Ship", "Demo/Panel"}) engine::ArtRegistry::draw(name);
  auto& scenes = engine::SceneManager::instance();
  // The index must be known to the scene manager before loadScene can ask for it.
  scenes.registerScene(BUILD_INDEX, build);
  scenes.loadScene(BUILD_INDEX);
  return true;
}

}  // namespace game
