/*
 * Lays out the planet's canvas and connects it to the shell. registerPart hands the shell a build
 * callback and the hooks; the callback later builds the scroll content from back to front, as
 * later siblings are drawn over earlier ones. The PlanetController comes last and receives handles
 * to the nodes it works on. The hooks hold no pointer to it but look it up at each call, so they
 * outlast a change of scene.
 */
#include "planet/PlanetMapScene.h"

#include <cmath>
#include <numbers>

#include "art/PlanetArt.h"
#include "data/GlobalConstants.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "planet/PlanetController.h"
#include "planet/PlanetMapTemplates.h"
#include "planet/PlanetScrollRect.h"
#include "planet/PlanetTransporterRoads.h"
#include "planet/PlanetUi.h"
#include "shell/MenuController.h"
#include "shell/ShellHooks.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;

constexpr float kRoadWidth = 22.0f;
constexpr Vec2 kAreasOffset{-110.0f, -1090.0f};

// A picture anchored at the map origin, at a table position.
engine::Image* onMap(Scene& s, GameObject* parent, const char* name, const char* sprite, Vec2 at, Vec2 size) {
  auto* image = PlanetUi::image(s, parent, name, sprite, at, size);
  // Replaces the anchor given by the helper with the map origin, so the position counts in the
  // same units as the controller's tables.
  PlanetController::place(image->gameObject(), at);
  return image;
}

void roadSegment(Scene& s, GameObject* parent, Vec2 from, Vec2 to) {
  const Vec2 d = to - from;
  const float length = d.length();
  if (length < 1.0f) return;
  // The strip is centred between the points and longer by its own width, so it reaches 11 units
  // past each end and bends close without a gap. From (0, 0) to (30, 40) it is 72 long, centred at
  // (15, 20) and turned by about 53 degrees.
  auto* image = onMap(s, parent, "Road", planetart::ROAD, (from + to) * 0.5f, {length + kRoadWidth, kRoadWidth});
  image->setType(engine::Image::Type::Sliced);
  image->gameObject().transform().setLocalRotation(std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>);
}

// The roads as the transporters drive them: every road continues from where the previous one ended.
void buildRoads(Scene& s, GameObject* parent) {
  for (int area = 0; area < PlanetTransporterRoads::SERVICE_AREA_COUNT; ++area) {
    // Each area begins again at the unload point, so no strip joins the roads of two areas.
    Vec2 last = PlanetTransporterRoads::UNLOAD_POINT;
    const int roads = PlanetTransporterRoads::roadCount(area);
    for (int r = 1; r <= roads; ++r) {
      // With three roads r runs 1, 2, 3 and the index 1, 2, 0, so road 0 closes the round. A count
      // of zero never enters the loop and so never reaches the modulo.
      const auto road = PlanetTransporterRoads::road(area, r % roads);
      if (area == 0 && r == roads) break;  // area 0 drives back the way it came
      for (const Vec2 point : road) {
        roadSegment(s, parent, last, point);
        last = point;
      }
    }
  }
}

void buildDecoration(Scene& s, GameObject* parent) {
  struct Piece {
    const char* sprite;
    Vec2 at;
    Vec2 size;
  };
  // Positions are map units with y falling downwards; each piece lies below the horizon at -180.
  // Craters come before rocks, so a rock would cover a crater where they meet.
  static constexpr Piece kPieces[] = {
      {planetart::CRATER, {-1500, -400}, {220, 130}}, {planetart::CRATER, {-560, -880}, {180, 100}},
      {planetart::CRATER, {1500, -1700}, {260, 150}}, {planetart::CRATER, {-1500, -1900}, {200, 120}},
      {planetart::CRATER, {160, -1180}, {150, 90}},   {planetart::CRATER, {1320, -420}, {160, 90}},
      {planetart::CRATER, {-200, -2050}, {240, 120}}, {planetart::CRATER, {760, -300}, {140, 80}},
      {planetart::ROCK, {-1240, -560}, {64, 56}},     {planetart::ROCK, {-380, -1000}, {56, 48}},
      {planetart::ROCK, {860, -1220}, {64, 56}},      {planetart::ROCK, {1580, -1180}, {72, 62}},
      {planetart::ROCK, {-720, -300}, {48, 42}},      {planetart::ROCK, {380, -1980}, {64, 56}},
      {planetart::ROCK, {-1600, -1400}, {64, 56}},    {planetart::ROCK, {40, -760}, {44, 38}},
  };
  for (const Piece& piece : kPieces) onMap(s, parent, "Decoration", piece.sprite, piece.at, piece.size);
}

void buildMeteoroids(Scene& s, GameObject* content, GameObject* parentOut[1]) {
  GameObject* meteoroids = PlanetUi::node(s, content, "Meteoroids", {0, 0});
  auto& rect = engine::RectTransform::of(*meteoroids);
  // Anchored to the content's top left corner, not the map origin. The origin lies 260 units below
  // the top and the horizon another 180, so rocks at most 200 down stay in the sky above the
  // ground.
  rect.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rect.setAnchoredPosition({0.0f, 0.0f});
  struct Rock {
    Vec2 at;
    float size;
  };
  static constexpr Rock kRocks[] = {{{300, -80}, 56}, {{1100, -150}, 40}, {{1800, -60}, 64},
                                    {{2500, -170}, 44}, {{3100, -90}, 52}, {{700, -200}, 30}};
  // The controller counts on one child per meteoroid, so nothing else belongs under this node.
  for (const Rock& r : kRocks) PlanetUi::image(s, meteoroids, "Meteoroid", planetart::METEOROID, r.at, {r.size, r.size});
  parentOut[0] = meteoroids;
}

}  // namespace

void PlanetMapScene::build(MainSceneLayout& layout) {
  // Without a scene or root nothing at all is created, so there is no controller for the hooks to
  // find either.
  if (!layout.scene || !layout.planetRoot) {
    engine::Log::error("planet map: the main scene has no planet root; the planet is not built");
    return;
  }
  Scene& s = *layout.scene;
  GameObject* canvasObject = s.createObject("PlanetCanvas", layout.planetRoot);
  auto* canvas = canvasObject->addComponent<engine::Canvas>();
  canvas->setReferenceResolution({GlobalConstants::BASE_WIDTH, GlobalConstants::BASE_HEIGHT});
  canvas->setMatchWidthOrHeight(1.0f);
  canvas->setSortingOrder(SORTING_ORDER);

  // The canvas itself is the scroll view's window: every map object sits one level less deep,
  // which the per-frame layout of the canvas pays for with each element.
  GameObject* view = canvasObject;
  GameObject* viewContent = PlanetUi::node(s, view, "ViewContent", {0, 0}, {CONTENT_WIDTH, CONTENT_HEIGHT});
  auto& contentRect = engine::RectTransform::of(*viewContent);
  // With the pivot on the map origin, the content's anchored position says where that origin lies
  // in the view.
  contentRect.setPivot(PlanetController::MAP_ORIGIN_ANCHOR);
  contentRect.setAnchoredPosition({0.0f, 0.0f});
  auto* scroll = view->addComponent<PlanetScrollRect>();
  scroll->setContent(&contentRect);
  scroll->setClipping(false);

  // The height from the content's bottom to the horizon: 2600 * 0.9 - 180 = 2160.
  const float groundHeight = CONTENT_HEIGHT * PlanetController::MAP_ORIGIN_ANCHOR.y + GROUND_TOP;
  auto* ground = PlanetUi::image(s, viewContent, "Ground", planetart::GROUND, {0, 0}, {0, groundHeight});
  ground->setType(engine::Image::Type::Sliced);
  ground->setRaycastTarget(true);  // the map is dragged by its ground
  auto& groundRect = ground->rectTransform();
  groundRect.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  groundRect.setPivot({0.5f, 0.0f});
  // The anchors span the full width, so a size delta of zero in x means exactly as wide as the
  // content.
  groundRect.setSizeDelta({0.0f, groundHeight});
  groundRect.setAnchoredPosition({0.0f, 0.0f});
  auto* horizon = PlanetUi::image(s, viewContent, "Horizon", planetart::HORIZON, {0, 0}, {0, 40});
  horizon->rectTransform().setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  horizon->rectTransform().setPivot({0.5f, 1.0f});
  horizon->rectTransform().setSizeDelta({0.0f, 40.0f});
  // The strip hangs from its top edge at 2174 and ends at 2134, so it covers the ground's edge at
  // 2160 from both sides.
  horizon->rectTransform().setAnchoredPosition({0.0f, groundHeight + 14.0f});

  buildDecoration(s, viewContent);
  buildRoads(s, viewContent);
  GameObject* meteoroids[1] = {nullptr};
  buildMeteoroids(s, viewContent, meteoroids);

  // The map's objects go straight into the content; the clouds' layer is kept above them.
  GameObject* mapContent = viewContent;
  GameObject* areas = s.createObject("Areas", viewContent);
  // Filling the content makes anchor fractions mean the same point in both, so place finds the map
  // origin here too.
  engine::RectTransform::of(*areas).stretchToParent();
  GameObject* areaOrigin = PlanetUi::node(s, areas, "AreaOrigin", {0, 0});
  // Shifts the whole cloud layer: every area position under this node counts from this offset.
  PlanetController::place(*areaOrigin, kAreasOffset);

  GameObject* controllerObject = s.createObject("PlanetController", layout.planetRoot);
  // The tag is how PlanetController::find and other code reach the map.
  controllerObject->setTag(GlobalConstants::TAG_PLANETCONTROLLER);
  auto* controller = controllerObject->addComponent<PlanetController>();
  controller->viewContent = viewContent->handle();
  controller->mapContent = mapContent->handle();
  controller->meteroids = meteoroids[0]->handle();
  controller->areasParent = areaOrigin->handle();
}

void PlanetMapScene::registerPart() {
  PlanetMapTemplates::registerAll();
  ShellHooks::addMainScenePart("planet", [](MainSceneLayout& layout) {
    // Repeated with every build, so the templates are in place before the controller creates its
    // units from them.
    PlanetMapTemplates::registerAll();
    build(layout);
  });
  ShellHooks::setStoreStorageStates([] {
    // A scene without a map yields nullptr, and then there are no stocks to store.
    if (PlanetController* planet = PlanetController::find(engine::SceneManager::instance().current())) {
      planet->storeAllStorageStates();
    }
  });
  MenuController::hooks().createEnemyBattles = [](GameObject& object) {
    // The menu passes a plain object; one without a PlanetController is ignored.
    if (auto* planet = object.getComponent<PlanetController>()) planet->createEnemyBattles();
  };
  MenuController::hooks().introduceFirstMinesAnimation = [](GameObject& object) {
    if (auto* planet = object.getComponent<PlanetController>()) planet->introduceFirstMinesAnimation();
  };
}

}  // namespace game
