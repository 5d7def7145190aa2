// Implemented by components that want to hear about trigger overlaps of the
// colliders on their object. The physics pass calls every component of an
// object that implements it (enabled or not, so a disabled behaviour can
// switch itself on in response), never one whose object is being destroyed
// nor one that was removed.
#pragma once

namespace engine {

class Collider2D;

class TriggerListener {
 public:
  virtual ~TriggerListener() = default;
  // `other` is the collider of the other object. Both are called once per
  // pair of colliders: enter when the pair starts to overlap, exit when it
  // stops, or when either collider is disabled, deactivated or destroyed.
  virtual void onTriggerEnter2D(Collider2D& other) { (void)other; }
  virtual void onTriggerExit2D(Collider2D& other) { (void)other; }
};

}  // namespace engine
