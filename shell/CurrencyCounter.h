// What the six heads-up counters (cash, screws, diamonds, elixir, league,
// strength) share: a value text and a label text in a small frame with the
// currency's icon, the label looked up by key, and the game state found by
// its tag. Each counter follows one of GameController's change events from
// its creation to its destruction, so it never polls the wallet.
#pragma once

#include <string>

#include "art/CounterArt.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class GameController;

class CurrencyCounter : public engine::Behaviour {
 public:
  static constexpr const char* SPRITE_FRAME = counterart::FRAME;
  // Size of a counter's frame in reference units.
  static constexpr float WIDTH = 270.0f;
  static constexpr float HEIGHT = 96.0f;

  engine::Handle<engine::Text> valueText;
  engine::Handle<engine::Text> labelText;

  // The pieces of one counter as built by buildView.
  struct View {
    engine::GameObject* root = nullptr;
    engine::Text* valueText = nullptr;
    engine::Text* labelText = nullptr;
    engine::Image* icon = nullptr;
  };
  // A frame of WIDTH x HEIGHT (anchored at the parent's centre) with the
  // icon on the left and the label above the value on the right.
  static View buildView(engine::GameObject& parent, const std::string& name, const char* iconSprite);

  // Writes the initial value text and the translated label; create() calls
  // it once the texts are set.
  virtual void writeInitialTexts();

  const std::string& shownValue() const;

 protected:
  virtual const char* labelKey() const = 0;
  virtual std::string initialValueText() const { return "0"; }
  void showValue(const std::string& text);
  // The game state of the current scene (tag "GameController"), or nullptr.
  static GameController* findGameController();
};

}  // namespace game
