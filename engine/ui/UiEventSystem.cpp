/*
 * Routes pointer input to UI components and tracks which object has the focus. Each frame lays out
 * the canvases, then plays the pointer events in order: a press looks upwards from the topmost
 * graphic for a press handler and a drag handler, moves may turn the press into a drag, and the
 * release ends what was started. One shared RouterState holds the single active pointer and the
 * focus. Handlers are kept as handles and checked again before they are called, because a call may
 * destroy or disable objects.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextInput.h"

namespace engine {
namespace {

// Press and drag handlers are stored apart, so a button inside a scroll view can take the press
// while the view takes the drag.
struct RouterState {
  int generation = 0;
  float dragThreshold = UiEventSystem::DEFAULT_DRAG_THRESHOLD;
  bool pointerActive = false;
  PointerEventData data;
  Handle<GameObject> pressedObject;
  Handle<Component> pressHandler;
  Handle<Component> dragHandler;
  Handle<GameObject> focused;
};

RouterState& router() {
  static RouterState s;
  return s;
}

// The handler behind a handle, unless its object is gone, being destroyed,
// inactive or the component is switched off.
PointerHandler* live(const Handle<Component>& h) {
  Component* c = h.get();
  if (!c || c->gameObject().isDestroying() || !c->isActiveAndEnabled()) return nullptr;
  // Component and PointerHandler are separate bases, so a run-time cast is needed to get from one
  // to the other.
  return dynamic_cast<PointerHandler*>(c);
}

// The nearest object wins, and within it the first enabled component that agrees. Handlers are
// asked at that moment: a ScrollView with both axes off declines, and the search goes on to its
// parents. A null start gives an empty handle.
template <typename Pred>
Handle<Component> findHandler(GameObject* start, Pred takes) {
  for (GameObject* o = start; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      auto* ph = dynamic_cast<PointerHandler*>(c.get());
      if (ph && takes(*ph)) return c->handle<Component>();
    }
  }
  return {};
}

Handle<Component> findPressHandler(GameObject* start) {
  return findHandler(start, [](const PointerHandler& h) { return h.handlesPress(); });
}

Handle<Component> findDragHandler(GameObject* start) {
  return findHandler(start, [](const PointerHandler& h) { return h.handlesDrag(); });
}

// A null `object`, as from a press on empty space, gives false, so such a press also ends the
// editing.
bool isSelfOrAncestor(const GameObject* ancestor, const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Visits a parent before its children. An inactive object cuts off its whole branch, but a missed
// rectangle does not: children that reach outside their parent can still be hit.
void collectHits(GameObject& object, Vec2 screen, std::vector<Graphic*>& out) {
  if (!object.activeInHierarchy() || object.isDestroying()) return;
  for (const auto& c : object.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->enabled() || !g->raycastTarget()) continue;
    if (!g->rectTransform().containsScreenPoint(screen)) continue;
    // Keeps a graphic that is scrolled out of its viewport from being hit where it is not drawn.
    if (auto clip = RectMask::clipFor(object); clip && !clip->contains(screen)) continue;
    out.push_back(g);
  }
  for (GameObject* child : object.children()) collectHits(*child, screen, out);
}

void handleMove(Vec2 position) {
  RouterState& s = router();
  if (!s.pointerActive) return;
  s.data.delta = position - s.data.position;
  s.data.position = position;
  if (!s.data.dragging) {
    PointerHandler* drag = live(s.dragHandler);
    // Measured from the press point, not the last move, so many small steps add up to a drag. A
    // distance of exactly the threshold is still a tap.
    if (drag && drag->handlesDrag() && Vec2::distance(position, s.data.pressPosition) > s.dragThreshold) {
      // Once the view scrolls, the finger is no longer tapping what it pressed.
      s.data.dragging = true;
      s.data.eligibleForClick = false;
      drag->onBeginDrag(s.data);
    }
  }
  // Not an else: the move that starts a drag also delivers the first onDrag, so its distance is
  // not lost.
  if (s.data.dragging)
    if (PointerHandler* drag = live(s.dragHandler)) drag->onDrag(s.data);
}

void handleUp(Vec2 position) {
  RouterState& s = router();
  if (!s.pointerActive) return;
  // Plays the last stretch first. A release far from the press can thereby begin a drag and cancel
  // the click.
  if (position != s.data.position) handleMove(position);
  s.data.delta = {};
  s.data.position = position;
  // The state is cleared before the calls, so a handler may start anything anew.
  PointerEventData data = s.data;
  Handle<Component> press = s.pressHandler;
  Handle<Component> drag = s.dragHandler;
  s.pointerActive = false;
  s.pressHandler.reset();
  s.dragHandler.reset();
  s.pressedObject.reset();

  if (PointerHandler* h = live(press)) h->onPointerUp(data);
  // Looked up again because onPointerUp may have destroyed or disabled the handler.
  if (data.eligibleForClick && live(press)) {
    const auto hits = UiEventSystem::raycastAll(position);
    Handle<Component> releaseHandler = findPressHandler(hits.empty() ? nullptr : hits.front());
    // Compares handlers, not the objects hit: pressing a button's background and releasing on its
    // label is a click, releasing outside the button is not.
    if (releaseHandler.get() == press.get())
      if (PointerHandler* h = live(press)) h->onPointerClick(data);
  }
  // A view disabled during the drag gets no call here; ScrollView clears its drag in onDisable()
  // for that reason.
  if (data.dragging)
    if (PointerHandler* h = live(drag)) h->onEndDrag(data);
}

void handleDown(Vec2 position) {
  RouterState& s = router();
  if (s.pointerActive) handleUp(position);  // a lost release ends the old press first
  const auto hits = UiEventSystem::raycastAll(position);
  GameObject* hit = hits.empty() ? nullptr : hits.front();

  // A press anywhere but on the focused field ends its editing.
  if (GameObject* f = s.focused.get(); f && !isSelfOrAncestor(f, hit)) {
    // Cleared before deactivate(), which then finds itself no longer focused and does not call
    // setFocused() again.
    s.focused.reset();
    if (auto* input = f->getComponent<TextInput>()) input->deactivate();
  }

  s.pointerActive = true;
  s.data = PointerEventData{};
  s.data.position = position;
  s.data.pressPosition = position;
  s.data.pressed = hit;
  s.pressedObject = hit ? hit->handle() : Handle<GameObject>();
  // Both handlers are fixed for the whole press, so a drag keeps going to the same view after the
  // pointer leaves it.
  s.pressHandler = findPressHandler(hit);
  s.dragHandler = findDragHandler(hit);
  if (PointerHandler* h = live(s.pressHandler)) h->onPointerDown(s.data);
}

}  // namespace

void UiEventSystem::install() {
  RouterState& s = router();
  const int mine = ++s.generation;
  // After a reinstall the older stage (if the engine still has it) does nothing.
  Engine::instance().addStage(FrameStage::Input, [mine](float) {
    if (mine == router().generation) processFrame();
  });
}

void UiEventSystem::processFrame() {
  Input::beginFrame();
  // Runs before the events because hit tests read the rectangles that the layout sets.
  Canvas::layoutAll();
  for (const PointerInputEvent& e : Input::pointerEvents()) {
    switch (e.kind) {
      case PointerInputEvent::Kind::Down:
        handleDown(e.position);
        break;
      case PointerInputEvent::Kind::Move:
        handleMove(e.position);
        break;
      case PointerInputEvent::Kind::Up:
        handleUp(e.position);
        break;
    }
  }
}

std::vector<Graphic*> UiEventSystem::raycastAllGraphics(Vec2 screen) {
  std::vector<Graphic*> hits;
  for (Canvas* canvas : Canvas::rootCanvases()) collectHits(canvas->gameObject(), screen, hits);
  // Collected in drawing order; the last drawn is the nearest.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

std::vector<GameObject*> UiEventSystem::raycastAll(Vec2 screen) {
  std::vector<GameObject*> out;
  for (Graphic* g : raycastAllGraphics(screen)) {
    GameObject* o = &g->gameObject();
    // An object with several graphics under the point is listed once, at the place of its nearest
    // one.
    if (std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
  }
  return out;
}

float UiEventSystem::dragThreshold() { return router().dragThreshold; }
// Negative values become 0, where the smallest movement already starts a drag.
void UiEventSystem::setDragThreshold(float pixels) { router().dragThreshold = std::max(0.0f, pixels); }

GameObject* UiEventSystem::focused() {
  GameObject* f = router().focused.get();
  return (f && !f->isDestroying()) ? f : nullptr;
}

void UiEventSystem::setFocused(GameObject* object) {
  RouterState& s = router();
  GameObject* old = s.focused.get();
  // Ends the recursion when a field sets the focus it already has.
  if (old == object) return;
  // The new focus is stored before the old field is deactivated. In the other order the old field
  // would still see itself as focused and clear the focus through setFocused(nullptr).
  s.focused = object ? object->handle() : Handle<GameObject>();
  // Only one field edits at a time.
  if (old && !old->isDestroying())
    if (auto* input = old->getComponent<TextInput>()) input->deactivate();
}

// Forgets the press and the focus without telling the handlers: no onPointerUp, onEndDrag or
// onEndEdit follows. The generation stays, so an installed stage keeps running.
void UiEventSystem::reset() {
  RouterState& s = router();
  s.pointerActive = false;
  s.data = PointerEventData{};
  s.pressedObject.reset();
  s.pressHandler.reset();
  s.dragHandler.reset();
  s.focused.reset();
  s.dragThreshold = DEFAULT_DRAG_THRESHOLD;
}

}  // namespace engine
