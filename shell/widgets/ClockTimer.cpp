/*
 * Shows a countdown to an end time beside a clock whose hand moves a quarter turn at a time.
 * startClockTimer stores the end time and callback and schedules updateProgress every second; each
 * tick with time left rewrites the text and schedules startClockHandAnimation, which only sets a
 * flag and resets the progress. update moves the hand while that flag is set. When no time is
 * left, updateProgress stops the schedule and calls the callback.
 */
#include "shell/widgets/ClockTimer.h"

#include <cmath>
#include <utility>

#include "art/WidgetArt.h"
#include "data/DataContext.h"
#include "data/GlobalConstants.h"
#include "engine/core/Numeric.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/widgets/AnimationCurves.h"
#include "data/TextFormat.h"

namespace game {

ClockTimer* ClockTimer::create(engine::GameObject* parent, float height) {
  auto* root = parent->scene().createObject("ClockTimer", parent);
  root->addComponent<engine::RectTransform>()->setSizeDelta({height * 4.0f, height});

  auto* face = root->scene().createObject("Clock", root)->addComponent<engine::Image>();
  face->setSprite(engine::SpriteRegistry::get(widgetart::CLOCK_FACE));
  face->setRaycastTarget(false);
  face->rectTransform().setAnchors({0, 0.5f}, {0, 0.5f});
  face->rectTransform().setPivot({0, 0.5f});
  face->rectTransform().setSizeDelta({height, height});
  face->rectTransform().setAnchoredPosition({0, 0});

  auto* hand = face->gameObject().scene().createObject("Hand", &face->gameObject())->addComponent<engine::Image>();
  hand->setSprite(engine::SpriteRegistry::get(widgetart::CLOCK_HAND));
  hand->setRaycastTarget(false);
  hand->rectTransform().setSizeDelta({height, height});
  hand->rectTransform().setAnchoredPosition({0, 0});

  auto* text = root->scene().createObject("TimeText", root)->addComponent<engine::Text>();
  text->setAlignment(engine::TextAnchor::MiddleLeft);
  text->setFace(engine::FontFace::Bold);
  text->setFontSize(engine::saturatingCast<int>(std::floor(height * 0.7f)));
  text->setRaycastTarget(false);
  text->setHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
  text->rectTransform().setAnchors({0, 0}, {1, 1});
  // The face is one height wide, so the text starts 0.2 heights after it: at 60 for a height of
  // 50.
  text->rectTransform().setOffsetMin({height * 1.2f, 0});
  text->rectTransform().setOffsetMax({0, 0});

  auto* timer = root->addComponent<ClockTimer>();
  timer->clockHand = &hand->gameObject();
  timer->timeText = text;
  return timer;
}

void ClockTimer::awake() {
  // The names must match the strings given to invokeRepeating and invoke.
  registerMethod("updateProgress", [this] { updateProgress(); });
  registerMethod("startClockHandAnimation", [this] { startClockHandAnimation(); });
}

void ClockTimer::start() {
  clockAnimationStartAngle_ = 0.0f;
  clockAnimationEndAngle_ = -90.0f;
}

void ClockTimer::startClockTimer(std::uint32_t endtime, const std::string& defaultText, OnFinish finishCallback) {
  // An end time equal to the present passes on and finishes through the first tick, with the
  // callback. One already past shows the default text, and finishCallback is neither stored nor
  // called.
  if (endtime == 0 || endtime < GlobalConstants::getUTCTime()) {
    if (timeText) timeText->setText(defaultText);
    return;
  }
  cancelInvoke();
  endtime_ = endtime;
  finishCallback_ = std::move(finishCallback);
  invokeRepeating("updateProgress", 0.0f, 1.0f);
}

// Does not call finishCallback_; a hand movement already under way still runs to its end in
// update.
void ClockTimer::stopClockTimer() { cancelInvoke(); }

void ClockTimer::updateProgress() {
  // Signed, so an end time that passed while the app slept counts as done.
  const auto remaining = static_cast<std::int32_t>(endtime_ - GlobalConstants::getUTCTime());
  // When the end has passed, the unsigned difference wraps: 1000 - 1005 becomes 4294967291, which
  // the cast reads as -5.
  if (remaining > 0) {
    if (timeText) timeText->setText(GlobalConstants::generateDurationString(static_cast<std::uint32_t>(remaining)));
    // Ticks are 1 second apart, so the hand sets off about 0.2 seconds before the next one.
    invoke("startClockHandAnimation", 0.8f);
    return;
  }
  cancelInvoke();
  // Taken out first: the callback may start a new countdown on this timer.
  OnFinish callback = std::exchange(finishCallback_, nullptr);
  if (callback) callback();
}

void ClockTimer::startClockHandAnimation() {
  animateClock_ = true;
  clockAnimationLerpTime_ = 0.0f;
}

void ClockTimer::update(float deltaTime) {
  if (!animateClock_) return;
  clockAnimationLerpTime_ += deltaTime / CLOCK_ANIMATION_DURATION;
  const float k = AnimationCurves::easeOutBounce(clockAnimationLerpTime_);
  applyHandRotation(clockAnimationStartAngle_ + (clockAnimationEndAngle_ - clockAnimationStartAngle_) * k);
  // Both angles move on by exactly 90, so the next turn starts where this one was aimed, whatever
  // the last frame overshot.
  if (clockAnimationLerpTime_ > 1.0f) {
    animateClock_ = false;
    clockAnimationLerpTime_ = 0.0f;
    clockAnimationStartAngle_ -= 90.0f;
    clockAnimationEndAngle_ -= 90.0f;
    // A full turn is no turn: keep the angles small.
    if (clockAnimationStartAngle_ <= -360.0f) {
      // After the turn from -270 to -360 the pair stands at -360 and -450, and becomes 0 and -90
      // again.
      clockAnimationStartAngle_ += 360.0f;
      clockAnimationEndAngle_ += 360.0f;
    }
  }
}

void ClockTimer::applyHandRotation(float degrees) {
  if (!clockHand) return;
  if (auto* rect = clockHand->getComponent<engine::RectTransform>())
    rect->setRotation(degrees);
  else
    clockHand->transform().setLocalRotation(degrees);
}

// Picks the text by length: 45 uses seconds, 125 gives 2 minutes 5 seconds, 725 gives 12 minutes
// with the seconds dropped, 3725 gives 1 hour 2 minutes, and 7200 gives 2 hours. updateProgress
// calls the GlobalConstants function of the same name, not this one.
std::string ClockTimer::generateDurationString(std::uint32_t seconds) {
  const std::uint32_t d = seconds;
  if (d < 60) return TextFormat::format(DataContext::translate("lootbox_menu_duration_seconds"), d);
  const std::uint32_t m = d / 60;
  if (m >= 60) {
    const std::uint32_t h = m / 60;
    const std::uint32_t r = m - 60 * h;
    if (r != 0) return TextFormat::format(DataContext::translate("lootbox_menu_duration_hours"), h, r);
    return TextFormat::format(DataContext::translate("lootbox_menu_duration_hours_short"), h);
  }
  const std::uint32_t s = d - 60 * m;
  if (s != 0 && m < 10) return TextFormat::format(DataContext::translate("lootbox_menu_duration_minutes"), m, s);
  return TextFormat::format(DataContext::translate("lootbox_menu_duration_minutes_short"), m);
}

}  // namespace game
