#include "battle/screen/BattleBackground.h"

#include "battle/screen/BattleMovementAnimation.h"
#include "battle/screen/BattleOrbitAnimation.h"
#include "data/GlobalConstants.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "shell/UIRotateAnimation.h"

namespace game {

void BattleBackground::start() {
  // The screen's layers are in 1080-high reference units already, so the
  // backdrop covers the screen at scale 1.
  engine::RectTransform::of(gameObject()).setSizeDelta({GlobalConstants::getScreenWidthInRatio(), GlobalConstants::BASE_HEIGHT});
}

void BattleBackground::stopAllAnimations() { recursiveStopAnimations(gameObject()); }

void BattleBackground::recursiveStopAnimations(engine::GameObject& parent) {
  for (engine::GameObject* child : parent.children()) {
    if (!child->children().empty()) recursiveStopAnimations(*child);
    if (auto* rotate = child->getComponent<UIRotateAnimation>()) {
      // Frozen where it is, not turned back.
      rotate->resetInitialRotationByDestroy = false;
      child->removeComponent(rotate);
    }
    child->removeComponent<BattleOrbitAnimation>();
    child->removeComponent<BattleMovementAnimation>();
  }
}

}  // namespace game
