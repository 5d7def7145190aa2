/*
 * Builds a bold text object under a given parent and plays it through a three-row table of rises
 * and scales. create() makes the objects and stores the count, start() writes the number and takes
 * the origin, and update() works through the rows until the object destroys itself. The rises are
 * offsets from that origin, so the preview must be in place before start() runs.
 */
#include "planet/PUCardsRewardPreview.h"

#include <algorithm>
#include <array>

#include "art/PlanetPopUpArt.h"
#include "art/WidgetArt.h"
#include "data/CurrencyModel.h"
#include "engine/core/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

struct Step {
  float duration;
  float riseFrom;
  float riseTo;
  float scaleFrom;
  float scaleTo;
};

// The heights add up from step to step: 20, then 20 + 20 = 40, then 40 + 30 = 70, so each step
// begins where the one before it ended.
constexpr float kRise1 = PUCardsRewardPreview::STEP_1_RISE;
constexpr float kRise2 = kRise1 + PUCardsRewardPreview::STEP_2_RISE;
constexpr float kRise3 = kRise2 + PUCardsRewardPreview::STEP_3_RISE;
constexpr std::array<Step, 3> kSteps{{{PUCardsRewardPreview::STEP_1_ANIMATION_DURATION, 0.0f, kRise1, 0.0f, 1.0f},
                                      {PUCardsRewardPreview::STEP_2_ANIMATION_DURATION, kRise1, kRise2, 1.0f, 1.0f},
                                      {PUCardsRewardPreview::STEP_3_ANIMATION_DURATION, kRise2, kRise3, 1.0f, 0.0f}}};

}  // namespace

PUCardsRewardPreview* PUCardsRewardPreview::create(engine::GameObject& parent, std::uint32_t count) {
  engine::Scene& scene = parent.scene();
  engine::GameObject* root = scene.createObject("RewardPreview", &parent);
  auto& rect = engine::RectTransform::of(*root);
  rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.setSizeDelta({160.0f, 50.0f});
  engine::GameObject* textObject = scene.createObject("CountText", root);
  auto* text = textObject->addComponent<engine::Text>();
  text->setFontSize(36);
  text->setFace(engine::FontFace::Bold);
  text->setColor(planetpopupart::HIGHLIGHT);
  text->setAlignment(engine::TextAnchor::MiddleCenter);
  text->setRaycastTarget(false);
  text->rectTransform().stretchToParent();
  textObject->addComponent<engine::Shadow>();
  auto* preview = root->addComponent<PUCardsRewardPreview>();
  preview->countText = text->handle<engine::Text>();
  preview->count = count;
  return preview;
}

void PUCardsRewardPreview::start() {
  if (engine::Text* text = countText.get()) text->setText("+ " + CurrencyModel(count, 0).ToString());
  auto& rect = engine::RectTransform::of(gameObject());
  origin_ = rect.anchoredPosition();
  // Zero is the scale the first step begins with, so the text does not flash up at full size
  // before update() runs.
  rect.setLocalScale({0.0f, 0.0f});
}

void PUCardsRewardPreview::update(float deltaTime) {
  if (step_ >= static_cast<int>(kSteps.size())) return;
  const Step& s = kSteps[static_cast<std::size_t>(step_)];
  time_ += deltaTime;
  // Capped at 1, so a long frame still lands on the step's end pose: 0.4 s into the 0.3 s first
  // step gives a rise of 20 and a scale of 1.
  const float k = std::min(time_ / s.duration, 1.0f);
  auto& rect = engine::RectTransform::of(gameObject());
  rect.setAnchoredPosition(origin_ + engine::Vec2{0.0f, s.riseFrom + (s.riseTo - s.riseFrom) * k});
  const float scale = s.scaleFrom + (s.scaleTo - s.scaleFrom) * k;
  rect.setLocalScale({scale, scale});
  if (time_ < s.duration) return;
  // Time beyond the step's end is dropped, so one update never passes more than one step.
  time_ = 0.0f;
  if (++step_ >= static_cast<int>(kSteps.size())) gameObject().destroy();
}

}  // namespace game
