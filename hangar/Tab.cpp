/*
 * Switches a tab between its active look and its glass look and fills in its picture. setup keeps
 * the background's first picture as activeSprite_, which a part tab returns to when tapped; a
 * spaceship tab uses its own active and class pictures instead. needsToShowSpaceshipActiveSprite_
 * carries the look chosen last over to start, in case showGlassSprite ran before it.
 */
#include "hangar/Tab.h"

#include <algorithm>
#include <string>

#include "fleet/SpaceshipAssets.h"
#include "data/GameConstants.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hangar/DetailsController.h"
#include "hangar/HangarUi.h"
#include "shell/Translations.h"

namespace game {

void Tab::setup() {
  if (engine::GameObject* bg = backgroundImage.get()) {
    backgroundImageComponent_ = bg->getComponent<engine::Image>();
    if (backgroundImageComponent_) activeSprite_ = backgroundImageComponent_->sprite();
  }
}

void Tab::showBackground(const engine::SpritePtr& sprite) {
  if (backgroundImageComponent_) backgroundImageComponent_->setSprite(sprite);
}

void Tab::start() {
  // A setup made earlier is not repeated: the background may show the glass picture by now, and
  // that would be stored as activeSprite_.
  if (!backgroundImageComponent_) setup();
  if (!spaceshipModel && !partModel) {
    HangarUi::setText(numberText, "+");
    HangarUi::setText(addText, Translations::Instance().translate("upgrademenu_create_part_tab"));
    HangarUi::show(preview, false);
    return;
  }
  HangarUi::setText(numberText, std::to_string(number));
  engine::SpritePtr picture;
  if (spaceshipModel) {
    picture = SpaceshipAssets::Instance().getSpaceshipSprite(spaceshipModel->type);
    if (needsToShowSpaceshipActiveSprite_) showBackground(spaceshipActiveSprite);
    if (backgroundImageComponent_ && spaceshipActiveSprite && activeSprite_ && activeSprite_->rect.width > 0) {
      engine::RectTransform& r = backgroundImageComponent_->rectTransform();
      // Applies the background's present scale to the other picture. If it is 200 wide for a
      // picture of 100, a picture of 120 x 80 gets 240 x 160. A second run would start from the
      // changed width.
      r.setSizeDelta(spaceshipActiveSprite->size() * (r.size().x / activeSprite_->rect.width));
    }
    HangarUi::show(glassCircleImage, false);
    HangarUi::show(numberText, false);
  } else {
    picture = SpaceshipAssets::Instance().getPartSprite(partModel->type);
  }
  engine::Image* image = preview.get();
  if (!picture || !image) return;
  const engine::Vec2 box = image->rectTransform().size();
  const engine::Vec2 size = HangarUi::fitPicture(*image, picture, box);
  engine::RectTransform& r = image->rectTransform();
  // Lowers the picture by half the height it leaves free: a box 100 high with a picture 60 high
  // moves it by 20.
  r.setAnchoredPosition(r.anchoredPosition() - engine::Vec2{0, (box.y - size.y) / 2.0f});
}

void Tab::onTabClicked() {
  if (detailsController) detailsController->onTabClicked(this, spaceshipModel, partModel);
  // Set after the controller's call, so this tab ends up active even if that call put it into the
  // glass look.
  needsToShowSpaceshipActiveSprite_ = true;
  if (spaceshipModel) {
    showBackground(spaceshipActiveSprite);
    HangarUi::show(glassCircleImage, false);
  } else if (number > 0) {
    showBackground(activeSprite_);
    HangarUi::show(glassCircleImage, false);
  }
}

void Tab::showGlassSprite() {
  needsToShowSpaceshipActiveSprite_ = false;
  HangarUi::show(glassCircleImage, true);
  if (spaceshipModel) {
    showBackground(spaceshipClassSprite);
    // Takes back the circle shown above, which only tabs without a spaceship keep.
    HangarUi::show(glassCircleImage, false);
  } else {
    showBackground(glassSprite);
  }
  if (engine::Image* circle = glassCircleImage.get()) {
    if (partModel && number > 0)
      circle->setColor(HangarUi::html(GameConstants::getRarityColor(partModel->rarity) + "80"));
    else
      circle->setColor(HangarUi::html(GLASS_COLOR));
  }
}

}  // namespace game
