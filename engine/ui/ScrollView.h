// A scrollable view: the content rectangle moves under the viewport when the
// pointer drags (past the router's dead zone, which cancels the click of a
// button inside). The content is kept inside the viewport's bounds
// (clamped); after release it glides on with inertia on game time. Scrolling
// can be switched off (setEnabled(false) or both axes off); the viewport
// clips what is drawn and hit below it through a RectMask.
//
// Subclasses may replace the content move (setContentPosition) to hold the
// content still, e.g. during a pinch.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectMask;
class RectTransform;

class ScrollView : public Behaviour, public PointerHandler {
 public:
  static constexpr float DEFAULT_DECELERATION_RATE = 0.135f;

  void awake() override;
  void update(float deltaTime) override;
  void onDisable() override;

  RectTransform* content() const { return content_.get(); }
  void setContent(RectTransform* content);
  // The visible window; the scroll view's own element unless set. Setting it
  // moves the clipping mask there.
  RectTransform* viewport() const;
  void setViewport(RectTransform* viewport);

  bool horizontal() const { return horizontal_; }
  void setHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void setVertical(bool on) { vertical_ = on; }
  bool clamped() const { return clamped_; }
  void setClamped(bool on) { clamped_ = on; }
  bool inertia() const { return inertia_; }
  void setInertia(bool on) { inertia_ = on; }
  // Fraction of the velocity left after one second.
  float decelerationRate() const { return decelerationRate_; }
  void setDecelerationRate(float rate) { decelerationRate_ = rate; }
  bool clipping() const;
  void setClipping(bool on);

  Vec2 velocity() const { return velocity_; }
  void setVelocity(Vec2 v) { velocity_ = v; }
  void stopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  // 0 at the left/bottom end, 1 at the right/top end; 0 when the content is
  // not larger than the viewport along that axis.
  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 p);

  bool handlesDrag() const override;
  void onBeginDrag(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;
  void onEndDrag(const PointerEventData& e) override;

 protected:
  // Moves the content to the anchored position (already clamped and
  // restricted to the enabled axes).
  virtual void setContentPosition(Vec2 anchoredPosition);
  // How far the content must move (anchored units) to be back inside the
  // viewport, if it were moved by `delta` first.
  Vec2 calculateOffset(Vec2 delta) const;

 private:
  bool contentToViewportBounds(Rect* content, Rect* view) const;
  bool pointerInContentParent(Vec2 screen, Vec2* out) const;
  // Content-parent units <-> viewport units, for moves (not points).
  bool parentToViewport(Vec2 v, Vec2* out) const;
  bool viewportToParent(Vec2 v, Vec2* out) const;
  void moveContentTo(Vec2 anchoredPosition);

  Handle<RectTransform> content_;
  Handle<RectTransform> viewport_;
  Handle<RectMask> mask_;
  bool clipping_ = true;
  bool horizontal_ = true;
  bool vertical_ = true;
  bool clamped_ = true;
  bool inertia_ = true;
  float decelerationRate_ = DEFAULT_DECELERATION_RATE;
  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 pointerStart_{};
  Vec2 contentStart_{};
  Vec2 previousPosition_{};
  bool hasPrevious_ = false;
};

}  // namespace engine
