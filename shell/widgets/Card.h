// The rarity-tinted card frame that shows a spaceship, a part or a currency
// reward in the hangar's pop-ups and panels and in the lootbox opening.
#pragma once

#include <string>

#include "engine/core/Sprite.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

struct PartModel;
struct SpaceshipModel;
struct SpaceshipTemplateModel;

class Card : public engine::Behaviour {
 public:
  static constexpr float HIGHLIGHT_BOTTOM_BORDER = 15.0f;  // kept from the design, not used
  static constexpr const char* CURRENCY_CARD_TINT = "#225b8b";

  // Scene parts (set by the builder).
  engine::GameObject* shadow = nullptr;
  engine::GameObject* color = nullptr;  // the rarity-coloured frame
  engine::GameObject* highlight = nullptr;
  engine::Image* image = nullptr;       // the content picture
  engine::Text* levelText = nullptr;
  engine::GameObject* checkMarkImage = nullptr;
  engine::SpritePtr coinSprite;
  engine::SpritePtr diamondSprite;

  // A card of the given size with the widget art, under `parent`.
  static Card* create(engine::GameObject* parent, engine::Vec2 size);

  // Fits shadow and level text to the card's size (once before its first frame).
  void start() override;

  void setTint(const std::string& htmlColor);
  // Null hides the picture; otherwise it is shown at its own size, scaled to the card.
  void setupImage(const engine::SpritePtr& picture);
  void showLevel(int level);
  void hideLevel();
  // Only the hull, as large as fits the card; no frame.
  void showSpaceshipPlain(int spaceshipType);
  // Frame in the rarity's colour with the hull; null does nothing.
  void showSpaceship(const SpaceshipTemplateModel* model);
  void showSpaceship(const SpaceshipModel* model);
  void showPart(const PartModel& model);
  // 0 cash, any other value diamonds.
  void showCurrencyCard(int currencyType);
  void setTransparency(float alpha, float imageAlpha);
  void setCheckMarkActive(bool active);

 private:
  void showFrame(bool visible);
  engine::Image* colorImage() const;
  engine::Vec2 cardSize() const;
  float framePictureWidth() const;
};

}  // namespace game
