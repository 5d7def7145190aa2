/*
 * Keeps the live colliders and the overlapping trigger pairs in one shared World and turns changes
 * in those pairs into enter and exit calls. Each pass gathers the participants, finds overlaps
 * with a sweep along x, compares them with the stored pairs, updates the store and only then
 * notifies. Between notifications pairs are looked up again by key, since a listener may have
 * ended them. Queries walk the same collider list but work out outlines afresh, so they do not
 * depend on the last pass.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonMath.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

using PairKey = std::pair<std::uint64_t, std::uint64_t>;  // lower id first

// Holds handles, not pointers, because copies of this state wait in local lists while listeners
// run and may free either collider.
struct PairState {
  Handle<Collider2D> first;   // the collider with the lower id
  Handle<Collider2D> second;
  // Whether each side's object heard the enter; exit goes only where enter did.
  bool firstEntered = false;
  bool secondEntered = false;
};

struct World {
  std::vector<Collider2D*> colliders;  // creation order (ids ascending)
  std::unordered_map<std::uint64_t, Collider2D*> byId;
  std::uint64_t nextId = 1;
  std::map<PairKey, PairState> pairs;
  // Alive while the engine holds our stage function; lets us notice a reset.
  std::weak_ptr<int> stageToken;
};

// Built on first use, so it is ready whenever the first collider registers.
World& world() {
  static World w;
  return w;
}

// Gives the same key whichever way round the two are passed: ids 7 and 3 yield {3, 7} both times.
PairKey keyOf(const Collider2D& a, const Collider2D& b) {
  return a.id() < b.id() ? PairKey{a.id(), b.id()} : PairKey{b.id(), a.id()};
}

bool usable(const GameObject& o) { return !o.isDestroying(); }

enum class Call { Enter, Exit };

// Calls every listener of `recipient`'s object about `other`. Each call is
// checked again, because an earlier listener may destroy either side.
void notify(const Handle<Collider2D>& recipient, const Handle<Collider2D>& other, Call call) {
  Collider2D* r = recipient.get();
  if (!r || !other || !usable(r->gameObject())) return;
  GameObject& object = r->gameObject();
  Handle<GameObject> objectHandle = object.handle();
  // Copied out before any call, because a listener may add or remove components, which would upset
  // a walk over object.components().
  std::vector<std::pair<Handle<Component>, TriggerListener*>> listeners;
  for (const auto& c : object.components())
    if (auto* l = dynamic_cast<TriggerListener*>(c.get()); l && !c->isRemoved())
      listeners.emplace_back(c->handle<Component>(), l);
  for (auto& [handle, listener] : listeners) {
    GameObject* o = objectHandle.get();
    Collider2D* otherCollider = other.get();
    if (!o || !usable(*o) || !handle || !otherCollider) return;
    // Removed by an earlier listener of this same call.
    if (handle->isRemoved()) continue;
    if (call == Call::Enter)
      listener->onTriggerEnter2D(*otherCollider);
    else
      listener->onTriggerExit2D(*otherCollider);
  }
}

// The sides can differ: if the first side's enter listener disables a collider, the pair ends
// before the second side was told, and only the first hears the exit.
void notifyExit(const PairState& pair) {
  if (pair.firstEntered) notify(pair.first, pair.second, Call::Exit);
  if (pair.secondEntered) notify(pair.second, pair.first, Call::Exit);
}

// Snapshot of one collider for a single pass. The raw pointers hold only until listeners start to
// run, so nothing from here is used after that.
struct Participant {
  Collider2D* collider;
  const GameObject* object;
  const Rigidbody2D* body;
  std::vector<Collider2D::Path> paths;
  Rect box;
};

bool mayPair(const Participant& a, const Participant& b) {
  if (a.object == b.object) return false;
  // Two colliders without a body both hold null here, which must not count as sharing one.
  if (a.body && a.body == b.body) return false;
  return a.collider->isTrigger() || b.collider->isTrigger();
}

bool shapesOverlap(const Participant& a, const Participant& b) {
  for (const auto& pa : a.paths)
    for (const auto& pb : b.paths)
      if (PolygonMath::polygonsOverlap(pa, pb)) return true;
  return false;
}

}  // namespace

void Physics2D::registerCollider(Collider2D& collider) {
  World& w = world();
  // Id 0 means not registered yet, so a repeated call changes nothing. Ids only grow, which keeps
  // the list in ascending id order by appending alone.
  if (collider.id_ != 0) return;
  collider.id_ = w.nextId++;
  w.colliders.push_back(&collider);
  w.byId[collider.id()] = &collider;
}

void Physics2D::unregisterCollider(Collider2D& collider) {
  World& w = world();
  if (collider.id() == 0) return;
  std::erase(w.colliders, &collider);
  w.byId.erase(collider.id());
  // Freed without its destroy call (nothing may be told any more): forget.
  std::erase_if(w.pairs, [&](const auto& entry) {
    return entry.first.first == collider.id() || entry.first.second == collider.id();
  });
}

void Physics2D::endPairsOf(Collider2D& collider) {
  World& w = world();
  // The pairs leave the map before anyone is told. A listener that disables or destroys the same
  // collider comes back into this method, finds them gone and cannot raise the same exit twice.
  std::vector<PairState> ended;
  for (auto it = w.pairs.begin(); it != w.pairs.end();) {
    if (it->first.first == collider.id() || it->first.second == collider.id()) {
      ended.push_back(it->second);
      it = w.pairs.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& pair : ended) notifyExit(pair);
}

void Physics2D::ensureStageRegistered() {
  World& w = world();
  if (!w.stageToken.expired()) return;
  auto token = std::make_shared<int>(0);
  // The stage function holds the only lasting strong reference to the token. When the engine drops
  // that function the weak pointer expires, and the next collider to awake registers the stage
  // again.
  w.stageToken = token;
  Engine::instance().addStage(FrameStage::Physics, [token](float) { Physics2D::runTriggerPass(); });
}

// The object's world matrix is applied first and the camera's second. Without a main camera, world
// coordinates serve as physics coordinates unchanged.
Affine2 Physics2D::physicsMatrixOf(const GameObject& object) {
  const Affine2 world = object.transform().worldMatrix();
  if (object.getComponentInParent<Canvas>()) return world;
  const Camera* camera = Camera::main();
  return camera ? camera->worldToScreenMatrix() * world : world;
}

Vec2 Physics2D::toPhysicsSpace(const GameObject& object, Vec2 local) { return physicsMatrixOf(object).apply(local); }

void Physics2D::runTriggerPass() {
  World& w = world();

  // Everything that takes part, with its world outline worked out once.
  std::vector<Participant> parts;
  parts.reserve(w.colliders.size());
  for (Collider2D* c : w.colliders) {
    if (!c->takesPart()) continue;
    Participant p{c, &c->gameObject(), c->attachedRigidbody(), c->physicsPaths(), {}};
    // Without an outline there is no box to place in the sweep.
    if (p.paths.empty()) continue;
    p.box = PolygonMath::bounds(p.paths);
    parts.push_back(std::move(p));
  }

  // Sweep along x: only boxes that overlap in x are compared further.
  std::vector<std::size_t> order(parts.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts indices rather than participants, so the outlines stay where they are.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return parts[a].box.x < parts[b].box.x; });
  std::map<PairKey, std::pair<Collider2D*, Collider2D*>> current;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Participant& a = parts[order[i]];
    const float aRight = a.box.x + a.box.width;
    for (std::size_t j = i + 1; j < order.size(); ++j) {
      const Participant& b = parts[order[j]];
      // Boxes are sorted by left edge, so all later ones start at least as far right and can be
      // skipped too. If a spans 10 to 30, a box starting at 31 ends the loop, while one starting
      // at 30 is still compared because touching counts.
      if (b.box.x > aRight) break;
      if (b.box.y > a.box.y + a.box.height || a.box.y > b.box.y + b.box.height) continue;
      // The cheap pairing rules run before the polygon test, which compares edges pair by pair.
      if (!mayPair(a, b) || !shapesOverlap(a, b)) continue;
      Collider2D* lo = a.collider->id() < b.collider->id() ? a.collider : b.collider;
      Collider2D* hi = lo == a.collider ? b.collider : a.collider;
      current.emplace(PairKey{lo->id(), hi->id()}, std::pair{lo, hi});
    }
  }

  // Work out the changes before telling anyone, then tell: listeners may
  // change the world (disable, destroy, create) while being called.
  std::vector<PairState> exits;
  // Separation is not the only way to end up here: a body no longer simulated, or a pair whose
  // last trigger flag was cleared, is missing from current as well.
  for (auto it = w.pairs.begin(); it != w.pairs.end();) {
    if (!current.contains(it->first)) {
      exits.push_back(it->second);
      it = w.pairs.erase(it);
    } else {
      ++it;
    }
  }
  std::vector<PairKey> enters;
  for (auto& [key, colliders] : current) {
    if (w.pairs.contains(key)) continue;
    // The raw pointers in current are still good here, as no listener has run in this pass. From
    // here on only keys and handles are used.
    w.pairs.emplace(key, PairState{colliders.first->handle<Collider2D>(), colliders.second->handle<Collider2D>()});
    enters.push_back(key);
  }

  // Exits go out before enters. An exit listener may disable a collider of a new pair; that pair
  // is then gone from the map and neither side hears of it.
  for (const auto& pair : exits) notifyExit(pair);

  for (const PairKey& key : enters) {
    for (int side = 0; side < 2; ++side) {
      // Looked up again for each side, since the first side's listener may have erased the pair.
      auto it = w.pairs.find(key);
      if (it == w.pairs.end()) break;  // ended meanwhile (disabled, destroyed)
      PairState& pair = it->second;
      Collider2D* a = pair.first.get();
      Collider2D* b = pair.second.get();
      if (!a || !b || !usable(a->gameObject()) || !usable(b->gameObject())) {
        // Going away before anyone heard of it: drop it quietly.
        if (!pair.firstEntered && !pair.secondEntered) w.pairs.erase(it);
        break;
      }
      // Copies, because the listener can erase the map entry these handles live in. The entered
      // flag is set before the call, so a listener that ends the pair during its own enter still
      // gets the matching exit.
      Handle<Collider2D> recipient = side == 0 ? pair.first : pair.second;
      Handle<Collider2D> other = side == 0 ? pair.second : pair.first;
      (side == 0 ? pair.firstEntered : pair.secondEntered) = true;
      notify(recipient, other, Call::Enter);
    }
  }
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance) {
  std::vector<RaycastHit2D> hits;
  const Vec2 dir = direction.normalized();
  // Written as a negated comparison so that a NaN distance is turned away along with negative
  // ones.
  if ((dir.x == 0.0f && dir.y == 0.0f) || !(distance >= 0.0f)) return hits;
  const bool endless = std::isinf(distance);
  for (Collider2D* c : world().colliders) {
    if (!c->takesPart()) continue;
    std::optional<PolygonMath::RayHit> best;
    for (const auto& path : c->physicsPaths()) {
      auto hit = PolygonMath::raycast(path, origin, dir, distance);
      // Keeps the nearest hit over all paths, so a collider with several outlines still gives one
      // result.
      if (hit && (!best || hit->distance < best->distance)) best = hit;
    }
    if (!best) continue;
    RaycastHit2D h;
    h.collider = c->handle<Collider2D>();
    h.point = origin + dir * best->distance;
    h.normal = best->normal;
    h.distance = best->distance;
    // A hit at 50 on a ray of length 200 gives 0.25. A ray of length zero is handled apart, as it
    // would divide zero by zero.
    h.fraction = endless || distance == 0.0f ? 0.0f : best->distance / distance;
    hits.push_back(h);
  }
  // Colliders are visited in creation order, so a stable sort keeps that on ties.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
  return hits;
}

// Costs as much as raycastAll: all hits are gathered and sorted before the first is taken.
RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance) {
  auto hits = raycastAll(origin, direction, distance);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

// The result holds plain pointers, so use it before anything can destroy a collider.
std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point) {
  std::vector<Collider2D*> out;
  for (Collider2D* c : world().colliders)
    if (c->takesPart() && c->overlapPoint(point)) out.push_back(c);
  return out;
}

std::size_t Physics2D::colliderCount() { return world().colliders.size(); }

std::size_t Physics2D::pairCount() { return world().pairs.size(); }

// Tells what the stored pairs say, not the present geometry: a collider moved since the last pass
// still counts as it did then.
bool Physics2D::pairActive(const Collider2D& a, const Collider2D& b) { return world().pairs.contains(keyOf(a, b)); }

}  // namespace engine
