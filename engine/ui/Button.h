// A clickable element. Listeners are added and removed at run time (onClick
// is an Event). The colour transition tints the target graphic: normal,
// pressed while held, disabled when not interactable; switched off, the
// graphic shows its own colour, which is how the game dims a button that
// still takes clicks. A click needs press and release on the button.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

class Button : public Behaviour, public PointerHandler {
 public:
  enum class Transition { None, ColorTint };
  struct Colors {
    Color normal = Color::white();
    Color pressed = Color::rgba8(200, 200, 200);
    Color disabled = Color::rgba8(200, 200, 200, 128);
  };

  void awake() override;
  void onDisable() override;

  Event<>& onClick() { return onClick_; }

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  Transition transition() const { return transition_; }
  void setTransition(Transition t);
  const Colors& colors() const { return colors_; }
  void setColors(const Colors& c);
  // The graphic the transition tints: the Graphic of the same object unless set.
  Graphic* targetGraphic() const { return target_.get(); }
  void setTargetGraphic(Graphic* graphic);

  bool isPressed() const { return pressed_; }
  // Raises onClick as a tap would (tests, keyboard shortcuts); nothing when
  // not interactable or not active.
  void press();

  bool handlesPress() const override;
  void onPointerDown(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;
  void onPointerClick(const PointerEventData& e) override;

 private:
  void applyTint();

  Event<> onClick_;
  Handle<Graphic> target_;
  Transition transition_ = Transition::ColorTint;
  Colors colors_;
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
