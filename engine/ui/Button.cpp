/*
 * Turns pointer events into a pressed flag, a tint on the target graphic and a click event. Each
 * change to the flags, colours, transition or target ends in applyTint, which works the tint out
 * afresh from the current state.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::awake() {
  if (Graphic* g = gameObject().getComponent<Graphic>()) target_ = g->handle<Graphic>();
  applyTint();
}

void Button::onDisable() {
  // Cleared here so a button disabled in mid-press does not come back looking pressed.
  pressed_ = false;
  applyTint();
}

void Button::setInteractable(bool on) {
  interactable_ = on;
  if (!on) pressed_ = false;
  applyTint();
}

void Button::setTransition(Transition t) {
  transition_ = t;
  applyTint();
}

void Button::setColors(const Colors& c) {
  colors_ = c;
  applyTint();
}

void Button::setTargetGraphic(Graphic* graphic) {
  // The old graphic goes back to white while the handle still reaches it; otherwise it would keep
  // the button's last tint.
  if (Graphic* old = target_.get()) old->setTint(Color::white());
  target_ = graphic ? graphic->handle<Graphic>() : Handle<Graphic>();
  applyTint();
}

void Button::applyTint() {
  Graphic* g = target_.get();
  if (!g) return;
  if (transition_ == Transition::None) {
    g->setTint(Color::white());
    return;
  }
  // Disabled wins over pressed, and pressed over normal.
  g->setTint(!interactable_ ? colors_.disabled : pressed_ ? colors_.pressed : colors_.normal);
}

// Does not look at interactable_, so onPointerDown and press check it themselves.
bool Button::handlesPress() const { return isActiveAndEnabled(); }

void Button::onPointerDown(const PointerEventData&) {
  if (!interactable_) return;
  pressed_ = true;
  applyTint();
}

void Button::onPointerUp(const PointerEventData&) {
  pressed_ = false;
  applyTint();
}

void Button::onPointerClick(const PointerEventData&) { press(); }

void Button::press() {
  // Checked again here because press can also be called directly, without a pointer event; it does
  // not need pressed_ to be set.
  if (!interactable_ || !isActiveAndEnabled() || gameObject().isDestroying()) return;
  onClick_.raise();
}

}  // namespace engine
