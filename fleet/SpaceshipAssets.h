// How each spaceship type is drawn: the mount points of its weapons, parts,
// engine jets and captain on the hull, the jet colours and sizes, and the
// pictures of hulls, captains, bullets, parts and the kill explosion. One
// table for the whole run, shared by the battle, the hangar and the card
// widget, built on first use; its pictures follow the sprite registry.
//
// Points are in the hull picture's pixel space at its natural size: origin at
// the picture's centre, +x towards the nose, +y up (a ship facing right).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Sprite.h"
#include "engine/core/Vec2.h"

namespace game {

class SpaceshipAssets {
 public:
  // A picture under its resource name (the part after the folder).
  using NamedSprite = std::pair<std::string, engine::SpritePtr>;

  // The process-wide table; the first call builds it from the sprites found
  // in the spaceship and part resource folders, and a call after the sprite
  // registry changed takes the folders' pictures again.
  static SpaceshipAssets& Instance();

  // The compiled-in tables, plus the pictures of the two folders as given
  // (tests and the builder of Instance use it).
  SpaceshipAssets(const std::vector<NamedSprite>& spaceshipFolder, const std::vector<NamedSprite>& partFolder);

  // Every sprite of a resource folder ("Textures/Game/Spaceships"), in the
  // registry's order, named without the folder.
  static std::vector<NamedSprite> spritesInFolder(std::string_view folder);

  engine::SpritePtr getSpaceshipSprite(int type) const;
  engine::SpritePtr getBulletSprite(int type) const;
  engine::SpritePtr getSpaceshipExplosionSprite() const { return spaceshipExplosionSprite; }
  engine::SpritePtr getCaptainSprite(int dockNumber) const;
  engine::Vec2 getCaptainPosition(int spaceshipType) const;
  engine::Vec2 getCaptainScale(int spaceshipType) const;
  const std::vector<engine::Vec2>& getWeaponPositions(int type) const;
  const std::vector<engine::Vec2>& getPartPositions(int type) const;
  const std::vector<engine::Vec2>& getJetPositions(int type) const;
  const std::vector<engine::Color>& getJetColors(int type) const;
  float getJetSizeFactor(int type) const;
  engine::SpritePtr getPartSprite(int type) const;

 private:
  void initSprites(const std::vector<NamedSprite>& spaceshipFolder, const std::vector<NamedSprite>& partFolder);
  void takePictures(const std::vector<NamedSprite>& spaceshipFolder, const std::vector<NamedSprite>& partFolder);
  void addWeaponPosition(int type, float x, float y);
  void addPartPosition(int type, float x, float y);
  void addJetPosition(int type, float x, float y);
  void addCaptainPosition(int spaceshipType, float x, float y);
  void addJetColor(int type, engine::Color color1, engine::Color color2);
  void addjetSizeFactor(int type, float factor);

  engine::SpritePtr spaceshipExplosionSprite;
  std::map<int, std::vector<engine::Vec2>> weaponPositions;
  std::map<int, std::vector<engine::Vec2>> partPositions;
  std::map<int, std::vector<engine::Vec2>> jetPositions;
  std::map<int, std::vector<engine::Color>> jetColors;
  std::map<int, float> jetSizeFactors;
  std::map<int, engine::SpritePtr> spaceshipSprites;
  std::map<int, engine::SpritePtr> partSprites;
  std::map<int, engine::SpritePtr> captainSprites;
  std::map<int, engine::Vec2> captainPositions;
  std::map<int, engine::SpritePtr> bulletSprites;
};

}  // namespace game
