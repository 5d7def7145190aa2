/*
 * Builds the battle's objects in code, one builder per template path. registerAll hands the
 * builders to the engine's template registry, which calls one with a scene and a parent whenever
 * its path is instantiated; the builder returns the root of the new object tree. Builders put on
 * components, lay out children through BattleWidgets and store handles to those children in the
 * component that works with them. Pictures that depend on the ship or part are left without a
 * sprite here.
 */
#include "battle/BattleTemplates.h"

#include <array>

#include "art/BattleArt.h"
#include "battle/BattleWidgets.h"
#include "battle/arena/Dock.h"
#include "battle/combatant/AttackMovement.h"
#include "battle/combatant/BodyIdleAnimation.h"
#include "battle/combatant/HealthBar.h"
#include "battle/combatant/HitAnimation.h"
#include "battle/combatant/HitDamageTextAnimation.h"
#include "battle/combatant/Jet.h"
#include "battle/combatant/Part.h"
#include "battle/combatant/Spaceship.h"
#include "battle/weapons/Bullet.h"
#include "battle/weapons/BulletLaser.h"
#include "battle/weapons/Weapon.h"
#include "data/GlobalConstants.h"
#include "engine/fx/Gradient.h"
#include "engine/fx/LineDrawer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/ParticleSystemAutoDestroy.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;

// Has to equal HULL_WIDTH by HULL_HEIGHT of the spaceship art: the mount points are in that
// picture's pixels, so another size would shift the barrels and nozzles away from them.
constexpr Vec2 kHullPicture{440.0f, 500.0f};
// Used for the bullet's root, its trigger area and its picture, so what is seen and what hits stay
// the same size.
constexpr Vec2 kBulletPicture{96.0f, 40.0f};
constexpr float kBarWidth = 200.0f;
constexpr float kBarHeight = 44.0f;

// The colour of each type's bullet trail, close to its hit colour.
const std::array<Color, 10> kTrailColors{Color::rgba8(241, 174, 7),  Color::rgba8(66, 172, 34),
                                         Color::rgba8(138, 205, 7),  Color::rgba8(127, 140, 144),
                                         Color::rgba8(81, 212, 164), Color::rgba8(166, 185, 98),
                                         Color::rgba8(230, 60, 40),  Color::rgba8(219, 201, 3),
                                         Color::rgba8(170, 170, 170), Color::rgba8(241, 174, 7)};

// Sets only the four start values that all the effects need; direction, spread, rate, bursts and
// looping are left to the caller. The object owns the component, and the returned pointer is for
// further setup.
engine::ParticleSystem* particles(GameObject* object, float size, float speed, float lifetime, Color color) {
  auto* p = object->addComponent<engine::ParticleSystem>();
  p->setStartSize(size);
  p->setStartSpeed(speed);
  p->setStartLifetime(lifetime);
  p->setStartColor(color);
  return p;
}

GameObject* buildDock(Scene& scene, GameObject* parent) {
  GameObject* root = BattleWidgets::node(scene, parent, "Dock");
  auto* dock = root->addComponent<Dock>();
  // The dock keeps handles to its children rather than raw pointers.
  dock->platform = BattleWidgets::image(scene, root, "Platform", battleart::DOCK, {200.0f, 48.0f})->gameObject().handle();
  GameObject* item = BattleWidgets::node(scene, root, "Item");
  dock->item = item->handle();
  return root;
}

GameObject* buildSpaceship(Scene& scene, GameObject* parent) {
  GameObject* root = BattleWidgets::node(scene, parent, "Spaceship");
  root->setTag(GlobalConstants::TAG_SPACESHIP);
  auto* ship = root->addComponent<Spaceship>();
  root->addComponent<AttackMovement>();
  auto* hit = root->addComponent<HitAnimation>();

  // The empty name leaves the image without a sprite, since the hull depends on the ship's type.
  engine::Image* body = BattleWidgets::image(scene, root, "Body", "", kHullPicture);
  body->gameObject().setTag(GlobalConstants::TAG_SPACESHIP_BODY);
  body->gameObject().addComponent<BodyIdleAnimation>();
  ship->body = body->gameObject().handle();
  // Jets, weapons, parts and captain hang from the body, so they move along with whatever moves
  // it. The hits and the explosion hang from the root and are unaffected by the body's own motion.
  ship->jetsParent = BattleWidgets::node(scene, &body->gameObject(), "Jets")->handle();
  ship->weaponsParent = BattleWidgets::node(scene, &body->gameObject(), "Weapons")->handle();
  ship->partsParent = BattleWidgets::node(scene, &body->gameObject(), "Parts")->handle();
  ship->captain = BattleWidgets::image(scene, &body->gameObject(), "Captain", "", {80.0f, 80.0f})->gameObject().handle();
  hit->hits = BattleWidgets::node(scene, root, "Hits")->handle();

  GameObject* explosion = BattleWidgets::node(scene, root, "DestroyParticles");
  auto* burst = particles(explosion, 22.0f, 260.0f, 0.6f, Color::rgba8(255, 170, 60));
  burst->setLooping(false);
  burst->setDuration(0.6f);
  // With no steady rate, the particles come from the single burst of 40 at time 0. At a speed of
  // 260 for 0.6 seconds each flies about 156 units.
  burst->setRateOverTime(0.0f);
  burst->setBursts({{0.0f, 40}});
  burst->setSpreadAngle(180.0f);
  // Pale yellow turns to red by 0.6 of a particle's life, which is 0.36 seconds. Opacity drops
  // slowly to 0.8 at half life, then falls to zero.
  burst->setColorOverLifetime(engine::Gradient({{Color::rgba8(255, 240, 160), 0.0f}, {Color::rgba8(220, 60, 30), 0.6f}},
                                               {{1.0f, 0.0f}, {0.8f, 0.5f}, {0.0f, 1.0f}}));
  // Inactive from the start, so the burst does not go off when the ship is built; the handle lets
  // the ship switch it on later.
  explosion->setActive(false);
  ship->destroyParticleSystem = explosion->handle();
  return root;
}

GameObject* buildHealthBar(Scene& scene, GameObject* parent) {
  GameObject* root = BattleWidgets::rect(scene, parent, "HealthBar", {kBarWidth, kBarHeight});
  auto* bar = root->addComponent<HealthBar>();
  // The 28 high back covers y -6 to 22 and the 14 high speed bar below covers -22 to -8, which
  // together with a gap of 2 fill the height of 44.
  BattleWidgets::image(scene, root, "Back", battleart::BAR_BACK, {kBarWidth, 28.0f}, {0.0f, 8.0f});
  engine::Image* fill = BattleWidgets::image(scene, root, "HealthStatus", battleart::BAR_HEALTH,
                                             {kBarWidth - 8.0f, 20.0f}, {4.0f, 8.0f}, Color::white(), {0.0f, 0.5f});
  // With the pivot on the left edge, a change of width moves only the right end.
  fill->rectTransform().setPivot({0.0f, 0.5f});
  // The position places the pivot, so it is set again once the pivot has moved. The fill then
  // starts 4 in from the left and, being 192 wide, ends at 196 of 200, with equal margins.
  fill->rectTransform().setAnchoredPosition({4.0f, 8.0f});
  bar->healthStatus = fill->gameObject().handle();
  engine::Text* text =
      BattleWidgets::text(scene, root, "HealthText", {kBarWidth, 28.0f}, {0.0f, 8.0f}, 21);
  bar->healthText = text->handle<engine::Text>();
  engine::Image* speed = BattleWidgets::image(scene, root, "Speed", battleart::BAR_BACK, {kBarWidth, 14.0f},
                                              {0.0f, -15.0f});
  bar->speed = speed->gameObject().handle();
  // A child of the speed bar's back, so hiding or moving the back takes the fill with it. It is
  // pinned to the left edge in the same way as the health fill.
  engine::Image* speedFill = BattleWidgets::image(scene, &speed->gameObject(), "SpeedStatus", battleart::BAR_SPEED,
                                                  {kBarWidth - 8.0f, 8.0f}, {4.0f, 0.0f}, Color::white(),
                                                  {0.0f, 0.5f});
  speedFill->rectTransform().setPivot({0.0f, 0.5f});
  speedFill->rectTransform().setAnchoredPosition({4.0f, 0.0f});
  bar->speedStatus = speedFill->gameObject().handle();
  return root;
}

GameObject* buildWeapon(Scene& scene, GameObject* parent) {
  GameObject* root = BattleWidgets::node(scene, parent, "Weapon");
  // Just a bare point with the component; no picture is needed, as the barrels are drawn into the
  // hull.
  root->addComponent<Weapon>();
  return root;
}

GameObject* buildPart(Scene& scene, GameObject* parent) {
  engine::Image* image = BattleWidgets::image(scene, parent, "Part", "", {96.0f, 96.0f});
  image->gameObject().addComponent<Part>();
  // The image's own object is the root of the template, with no wrapper around it.
  return &image->gameObject();
}

GameObject* buildJet(Scene& scene, GameObject* parent) {
  GameObject* root = BattleWidgets::node(scene, parent, "Jet");
  auto* flame = particles(root, 30.0f, 260.0f, 0.3f, Color::rgba8(90, 160, 255));
  // Ships are drawn facing right, so -x is behind them.
  flame->setDirection({-1.0f, 0.0f});
  flame->setSpreadAngle(10.0f);
  // At 70 a second and a life of 0.3 seconds about 21 particles are alive at once, reaching some
  // 78 units back.
  flame->setRateOverTime(70.0f);
  flame->setLooping(true);
  // In world space, particles already emitted stay where they are when the ship moves, instead of
  // being dragged along.
  flame->setSimulationSpace(engine::ParticleSystem::SimulationSpace::World);
  root->addComponent<Jet>();
  return root;
}

GameObject* buildBullet(Scene& scene, GameObject* parent) {
  GameObject* root = BattleWidgets::rect(scene, parent, "Bullet", kBulletPicture);
  auto* area = root->addComponent<engine::BoxCollider2D>();
  // A trigger reports overlaps without pushing the bodies apart.
  area->setIsTrigger(true);
  area->setSize(kBulletPicture);
  root->addComponent<engine::Rigidbody2D>();
  auto* bullet = root->addComponent<Bullet>();
  // The picture is a child, so changes to its object leave the trigger area on the root alone.
  bullet->picture = BattleWidgets::image(scene, root, "Picture", "", kBulletPicture)->gameObject().handle();
  return root;
}

// The type is used as an index without a check and must be 0-9; registerAll passes only such
// values.
GameObject* buildTrail(Scene& scene, GameObject* parent, int type) {
  GameObject* root = BattleWidgets::node(scene, parent, "Trail");
  // The bullet picture is 96 wide, so its tail is at -48 and the trail starts 12 units inside it,
  // leaving no gap.
  root->transform().setLocalPosition({-36.0f, 0.0f});
  auto* trail = particles(root, 16.0f, 40.0f, 0.3f, kTrailColors[static_cast<std::size_t>(type)]);
  trail->setDirection({-1.0f, 0.0f});
  trail->setSpreadAngle(8.0f);
  trail->setRateOverTime(90.0f);
  trail->setLooping(true);
  trail->setDuration(0.35f);
  // The particles drift only about 12 units themselves; simulated in world space, they are strung
  // out into a trail by the bullet's flight.
  trail->setSimulationSpace(engine::ParticleSystem::SimulationSpace::World);
  // White at birth, the type's colour by 0.4 of the life (0.12 seconds), fading to nothing at the
  // end.
  trail->setColorOverLifetime(engine::Gradient({{Color::white(), 0.0f}, {kTrailColors[static_cast<std::size_t>(type)], 0.4f}},
                                               {{0.9f, 0.0f}, {0.0f, 1.0f}}));
  return root;
}

GameObject* buildLaser(Scene& scene, GameObject* parent) {
  GameObject* root = BattleWidgets::node(scene, parent, "BulletLaser");
  auto* laser = root->addComponent<BulletLaser>();
  // Outer glow, beam, white-hot core.
  laser->greenMaterials = {Color{0.3f, 1.0f, 0.6f, 0.35f}, Color{0.35f, 0.95f, 0.65f, 0.85f},
                           Color{0.9f, 1.0f, 0.95f, 1.0f}};
  laser->yellowMaterials = {Color{1.0f, 0.8f, 0.2f, 0.35f}, Color{1.0f, 0.75f, 0.15f, 0.85f},
                            Color{1.0f, 0.97f, 0.85f, 1.0f}};
  // The children are made in the same order as the colours in both sets above; keep the two orders
  // in step.
  const std::array<const char*, 3> names{"Glow", "Beam", "Core"};
  for (const char* name : names) BattleWidgets::node(scene, root, name)->addComponent<engine::LineDrawer>();
  return root;
}

GameObject* buildHit(Scene& scene, GameObject* parent) {
  engine::Image* image = BattleWidgets::image(scene, parent, "Hit", battleart::HIT, {70.0f, 70.0f});
  GameObject* root = &image->gameObject();
  // The sparks sit on the picture's own object, so both go when that object is destroyed.
  auto* sparks = particles(root, 12.0f, 220.0f, 0.3f, Color::rgba8(255, 230, 150));
  // One burst of 12 and no looping, so the effect comes to an end by itself.
  sparks->setLooping(false);
  sparks->setDuration(0.3f);
  sparks->setRateOverTime(0.0f);
  sparks->setBursts({{0.0f, 12}});
  sparks->setSpreadAngle(180.0f);
  root->addComponent<ParticleSystemAutoDestroy>();
  return root;
}

GameObject* buildHitDamageText(Scene& scene, GameObject* parent) {
  GameObject* root = BattleWidgets::rect(scene, parent, "HitDamageText", {180.0f, 60.0f});
  root->addComponent<HitDamageTextAnimation>();
  engine::Text* text = BattleWidgets::text(scene, root, "Text", {180.0f, 60.0f}, {}, 40, engine::TextAnchor::MiddleCenter,
                                           Color::rgba8(255, 80, 60));
  // Replaces the fixed size given above, so the text follows the size of the root, which carries
  // the animation.
  engine::RectTransform::of(text->gameObject()).stretchToParent();
  return root;
}

}  // namespace

// Type 3 gives "Prefabs/Battle/Trail3". The type is not checked: for a laser type or one outside
// 0-9 the result names a template that registerAll does not register.
std::string BattleTemplates::trailFor(int spaceshipType) {
  return "Prefabs/Battle/Trail" + std::to_string(spaceshipType);
}

void BattleTemplates::registerAll() {
  engine::Templates::registerTemplate(DOCK, buildDock);
  engine::Templates::registerTemplate(SPACESHIP, buildSpaceship);
  engine::Templates::registerTemplate(HEALTH_BAR, buildHealthBar);
  engine::Templates::registerTemplate(WEAPON, buildWeapon);
  engine::Templates::registerTemplate(PART, buildPart);
  engine::Templates::registerTemplate(JET, buildJet);
  engine::Templates::registerTemplate(BULLET, buildBullet);
  engine::Templates::registerTemplate(BULLET_LASER, buildLaser);
  engine::Templates::registerTemplate(HIT, buildHit);
  engine::Templates::registerTemplate(HIT_DAMAGE_TEXT, buildHitDamageText);
  // The bound has to match the number of entries in kTrailColors.
  for (int type = 0; type < 10; ++type) {
    // Lasers have no bullet and so no trail.
    if (Weapon::firesLaser(type)) continue;
    // Builders take only a scene and a parent, so the type travels in the lambda. It is captured
    // by value because the loop variable is gone by the time the builder runs.
    engine::Templates::registerTemplate(trailFor(type), [type](Scene& scene, GameObject* parent) {
      return buildTrail(scene, parent, type);
    });
  }
}

}  // namespace game
