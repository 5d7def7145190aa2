/*
 * Keeps the drawing data of the spaceship types in maps keyed by number. The constructor enters
 * the mount points, jet colours and size factors once from values written in the code, while the
 * pictures are sorted out of two resource folders by name and can be taken again later. That
 * refresh happens inside Instance, so code that keeps the reference sees new pictures only after
 * another call of Instance. The getters answer an unknown key with a neutral value instead of
 * failing: a null sprite, an empty list, the zero point or the factor 1.
 */
#include "fleet/SpaceshipAssets.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "data/GameConstants.h"
#include "engine/core/Log.h"

namespace game {

namespace {

// The list getters return references, so a type without entries needs an object that outlives the
// call.
const std::vector<engine::Vec2> kNoPoints;
const std::vector<engine::Color> kNoColors;

// Uses find, not operator[], so a lookup never adds an entry. The fallback's type is taken from
// the map and not deduced from the argument, which is what lets the sprite getters pass nullptr.
template <typename Map>
typename Map::mapped_type findOr(const Map& map, int key, typename Map::mapped_type fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}

// The whole rest of a name as a decimal integer; false when it is anything else.
bool parseKey(std::string_view text, int* key) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  // from_chars stops at the first character that does not fit, so "12b" reads 12 with ptr short of
  // end and is refused. It skips no blanks and takes no plus sign, but a minus sign passes, and a
  // number too large for int comes back in ec.
  auto [ptr, ec] = std::from_chars(text.data(), end, *key);
  return ec == std::errc() && ptr == end;
}

// Puts a picture into a map under the number after its prefix. A name that
// breaks the naming rule or repeats a key is reported and left out, so the
// first picture of a key stays.
void storeByKey(std::map<int, engine::SpritePtr>& map, const std::string& name, std::string_view rest,
                const engine::SpritePtr& sprite) {
  int key = 0;
  if (!parseKey(rest, &key)) {
    engine::Log::warning("SpaceshipAssets: no number in the picture name " + name + ", ignored");
    return;
  }
  // emplace leaves an existing entry alone and reports false. Different names can meet here:
  // "Bullet_7" and "Bullet_07" both give key 7, and the one earlier in the folder list stays.
  if (!map.emplace(key, sprite).second) {
    engine::Log::warning("SpaceshipAssets: picture " + name + " repeats key " + std::to_string(key) + ", ignored");
  }
}

}  // namespace

SpaceshipAssets& SpaceshipAssets::Instance() {
  // Built on first use, after the art was drawn at start-up. The pictures are
  // taken again whenever the sprite registry changed since they were taken:
  // a table frozen with the pictures of an earlier registry (or of none)
  // would draw stale or blank hulls. The mount lists are built once and stay
  // the same objects, so the lists handed out never move.
  static SpaceshipAssets instance(spritesInFolder(GameConstants::RESOURCES_TEXTURE_SPACESHIPS),
                                  spritesInFolder(GameConstants::RESOURCES_TEXTURE_PARTS));
  // Set during the first call, right after the instance was built, so the test below finds no
  // change then and the folders are not read twice.
  static std::uint64_t picturesTaken = engine::SpriteRegistry::generation();
  if (picturesTaken != engine::SpriteRegistry::generation()) {
    picturesTaken = engine::SpriteRegistry::generation();
    // Refills the maps of the same object, so references to the table handed out earlier stay
    // valid.
    instance.takePictures(spritesInFolder(GameConstants::RESOURCES_TEXTURE_SPACESHIPS),
                          spritesInFolder(GameConstants::RESOURCES_TEXTURE_PARTS));
  }
  return instance;
}

std::vector<SpaceshipAssets::NamedSprite> SpaceshipAssets::spritesInFolder(std::string_view folder) {
  std::vector<NamedSprite> out;
  // The slash belongs to the comparison: without it the folder "A/Ship" would also match the names
  // under "A/Ships".
  const std::string prefix = std::string(folder) + "/";
  for (const std::string& name : engine::SpriteRegistry::names()) {
    // A name no longer than the prefix would leave an empty picture name, so it is passed over.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::string rest = name.substr(prefix.size());
    if (rest.find('/') != std::string::npos) continue;  // a sub-folder, not this folder
    out.emplace_back(std::move(rest), engine::SpriteRegistry::get(name));
  }
  return out;
}

SpaceshipAssets::SpaceshipAssets(const std::vector<NamedSprite>& spaceshipFolder,
                                 const std::vector<NamedSprite>& partFolder) {
  initSprites(spaceshipFolder, partFolder);
}

// The add calls append, so the order of these lines is the order of the lists handed out: type 2
// has its weapons at (211, 1), (188, -99) and (162, -197) under the indexes 0, 1 and 2. Running
// this twice on one object would double the point and colour lists.
void SpaceshipAssets::initSprites(const std::vector<NamedSprite>& spaceshipFolder,
                                  const std::vector<NamedSprite>& partFolder) {
  // Part mount points; types 6 to 9 carry no parts.
  addPartPosition(0, -144, -16);
  addPartPosition(1, -143, 0);
  addPartPosition(2, 56, 77);
  addPartPosition(2, 55, -82);
  addPartPosition(3, -144, 26);
  addPartPosition(3, -58, -60);
  addPartPosition(4, -2, 72);
  addPartPosition(4, -73, 3);
  addPartPosition(4, -142, -67);
  addPartPosition(5, 3, 108);
  addPartPosition(5, -142, 40);
  addPartPosition(5, -142, -47);
  addPartPosition(5, 3, -108);

  // Weapon mount points; their count is the number of weapons of the type.
  addWeaponPosition(0, 211, 20);
  addWeaponPosition(0, 211, -21);
  addWeaponPosition(1, 211, -49);
  addWeaponPosition(2, 211, 1);
  addWeaponPosition(2, 188, -99);
  addWeaponPosition(2, 162, -197);
  addWeaponPosition(3, 211, -2);
  addWeaponPosition(4, 46, 126);
  addWeaponPosition(4, 46, -129);
  addWeaponPosition(5, 210, 85);
  addWeaponPosition(5, 210, -84);
  addWeaponPosition(6, 126, 160);
  addWeaponPosition(6, 211, -3);
  addWeaponPosition(6, 141, -163);
  addWeaponPosition(7, 61, 116);
  addWeaponPosition(7, 61, -117);
  addWeaponPosition(8, 211, 0);
  addWeaponPosition(9, 196, -3);

  addCaptainPosition(0, -76, -61);
  addCaptainPosition(1, -54, -123);
  addCaptainPosition(2, 100, 73);
  addCaptainPosition(3, -70, -71);
  addCaptainPosition(4, 125, -65);
  addCaptainPosition(5, 29, -62);
  addCaptainPosition(6, -85, -58);
  addCaptainPosition(7, -47, -68);
  addCaptainPosition(8, -65, -70);
  addCaptainPosition(9, -54, -68);

  addJetPosition(0, -208, 173);
  addJetPosition(0, -207, -172);
  addJetPosition(1, -207, -19);
  addJetPosition(1, -208, -100);
  addJetPosition(2, -152, 177);
  addJetPosition(2, -206, 93);
  addJetPosition(3, -212, 131);
  addJetPosition(3, -210, -130);
  addJetPosition(4, -207, 129);
  addJetPosition(4, -212, -130);
  addJetPosition(5, -210, 48);
  addJetPosition(5, -209, -47);
  addJetPosition(6, -211, 2);
  addJetPosition(7, -211, 72);
  addJetPosition(7, -211, -68);
  addJetPosition(8, -186, 173);
  addJetPosition(8, -186, -170);
  addJetPosition(9, -211, 2);

  // Two colours for each type, not one for each jet: type 6 has a single jet point and still gets
  // two entries, blue first.
  const engine::Color blue{0, 0, 1, 1};
  addJetColor(0, blue, {0.94f, 0.68f, 0.03f, 1});
  addJetColor(1, blue, {0.18f, 0.53f, 0.11f, 1});
  addJetColor(2, blue, {0.15f, 0.44f, 0.68f, 1});
  addJetColor(3, blue, {0.32f, 0.47f, 0.56f, 1});
  addJetColor(4, blue, {0.89f, 0.26f, 0.26f, 1});
  addJetColor(5, blue, {0.32f, 0.34f, 0.35f, 1});
  addJetColor(6, blue, {0.94f, 0.23f, 0.23f, 1});
  addJetColor(7, blue, {0.86f, 0.78f, 0.0f, 1});
  addJetColor(8, blue, {0.44f, 0.28f, 0.42f, 1});
  addJetColor(9, blue, {0.94f, 0.23f, 0.23f, 1});

  addjetSizeFactor(0, 0.75f);
  addjetSizeFactor(1, 0.9f);
  addjetSizeFactor(2, 0.6f);
  addjetSizeFactor(3, 1.0f);
  addjetSizeFactor(4, 1.0f);
  addjetSizeFactor(5, 0.75f);
  addjetSizeFactor(6, 1.0f);
  addjetSizeFactor(7, 0.8f);
  addjetSizeFactor(8, 0.8f);
  addjetSizeFactor(9, 1.0f);

  // The folders feed only the picture maps, so the tables above are complete even when both lists
  // are empty.
  takePictures(spaceshipFolder, partFolder);
}

// Empties the picture maps before filling them. Otherwise a picture gone from the registry would
// linger, and storeByKey would keep the old picture of each key and report the new one as a
// repeat. The mount tables are not touched.
void SpaceshipAssets::takePictures(const std::vector<NamedSprite>& spaceshipFolder,
                                   const std::vector<NamedSprite>& partFolder) {
  spaceshipExplosionSprite.reset();
  spaceshipSprites.clear();
  captainSprites.clear();
  bulletSprites.clear();
  partSprites.clear();
  static constexpr std::string_view kHull = "Spaceship_";
  static constexpr std::string_view kCaptain = "Spaceship_Captain_";
  static constexpr std::string_view kBullet = "Bullet_";
  for (const auto& [name, sprite] : spaceshipFolder) {
    const std::string_view n = name;
    // The hull prefix also begins the captain names, so the hull test leaves out names containing
    // "Captain"; otherwise "Spaceship_Captain_2" would go to the hulls with the rest "Captain_2"
    // and be dropped with a warning. Names that match no branch are skipped without a log line.
    if (n == "Spaceships_Explosion") {
      spaceshipExplosionSprite = sprite;
    } else if (n.starts_with(kHull) && n.find("Captain") == std::string_view::npos) {
      storeByKey(spaceshipSprites, name, n.substr(kHull.size()), sprite);
    } else if (n.starts_with(kCaptain)) {
      storeByKey(captainSprites, name, n.substr(kCaptain.size()), sprite);
    } else if (n.starts_with(kBullet)) {
      storeByKey(bulletSprites, name, n.substr(kBullet.size()), sprite);
    }
  }

  static constexpr std::string_view kPart = "Parts_";
  for (const auto& [name, sprite] : partFolder) {
    const std::string_view n = name;
    // The value icons share the prefix but have no number right after it; they are passed over
    // here so that storeByKey does not warn about them.
    if (n.starts_with(kPart) && n.find("Parts_ValueIcon_") == std::string_view::npos) {
      storeByKey(partSprites, name, n.substr(kPart.size()), sprite);
    }
  }
}

// operator[] makes the empty list at the first point of a type, so types need no registration
// beforehand.
void SpaceshipAssets::addWeaponPosition(int type, float x, float y) { weaponPositions[type].push_back({x, y}); }
void SpaceshipAssets::addPartPosition(int type, float x, float y) { partPositions[type].push_back({x, y}); }
void SpaceshipAssets::addJetPosition(int type, float x, float y) { jetPositions[type].push_back({x, y}); }

void SpaceshipAssets::addCaptainPosition(int spaceshipType, float x, float y) {
  captainPositions.emplace(spaceshipType, engine::Vec2{x, y});  // the first point stays
}

// Appends the pair in this order, so type 0 has blue at index 0 and its own colour at index 1.
void SpaceshipAssets::addJetColor(int type, engine::Color color1, engine::Color color2) {
  auto& colors = jetColors[type];
  colors.push_back(color1);
  colors.push_back(color2);
}

void SpaceshipAssets::addjetSizeFactor(int type, float factor) {
  jetSizeFactors.emplace(type, factor);  // the first factor stays
}

// Null when the folder held no usable picture for the number, so callers have to expect it.
engine::SpritePtr SpaceshipAssets::getSpaceshipSprite(int type) const { return findOr(spaceshipSprites, type, nullptr); }
engine::SpritePtr SpaceshipAssets::getBulletSprite(int type) const { return findOr(bulletSprites, type, nullptr); }
// Captains are keyed by dock number, unlike the hulls, bullets and parts, which are looked up by
// type.
engine::SpritePtr SpaceshipAssets::getCaptainSprite(int dockNumber) const {
  return findOr(captainSprites, dockNumber, nullptr);
}
engine::SpritePtr SpaceshipAssets::getPartSprite(int type) const { return findOr(partSprites, type, nullptr); }

// The fallback (0, 0) is the centre of the hull picture, the origin of these points.
engine::Vec2 SpaceshipAssets::getCaptainPosition(int spaceshipType) const {
  return findOr(captainPositions, spaceshipType, engine::Vec2{0, 0});
}

engine::Vec2 SpaceshipAssets::getCaptainScale(int spaceshipType) const {
  // The captain of type 2 sits in a larger cockpit.
  return spaceshipType == GameConstants::SPACESHIP_TYPE_3 ? engine::Vec2{1.15f, 1.15f} : engine::Vec2{1, 1};
}

// The reference stays valid as long as the table: a std::map does not move its values, and
// takePictures leaves this map alone. The same holds for the part, jet and colour lists below.
const std::vector<engine::Vec2>& SpaceshipAssets::getWeaponPositions(int type) const {
  auto it = weaponPositions.find(type);
  return it == weaponPositions.end() ? kNoPoints : it->second;
}
const std::vector<engine::Vec2>& SpaceshipAssets::getPartPositions(int type) const {
  auto it = partPositions.find(type);
  return it == partPositions.end() ? kNoPoints : it->second;
}
const std::vector<engine::Vec2>& SpaceshipAssets::getJetPositions(int type) const {
  auto it = jetPositions.find(type);
  return it == jetPositions.end() ? kNoPoints : it->second;
}
const std::vector<engine::Color>& SpaceshipAssets::getJetColors(int type) const {
  auto it = jetColors.find(type);
  return it == jetColors.end() ? kNoColors : it->second;
}
float SpaceshipAssets::getJetSizeFactor(int type) const { return findOr(jetSizeFactors, type, 1.0f); }

}  // namespace game
