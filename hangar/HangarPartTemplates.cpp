/*
 * Builds the widget trees of the hangar's part pieces in code and files most of the builders under
 * template paths. A builder makes a root object, hangs images, texts, cards or bars below it, and,
 * where the piece has a controlling component, stores handles to those children in its fields and
 * routes button clicks to its methods. registerAll has to run before a piece is asked for by its
 * path. buildPartsPanel stays outside that registry and is called directly with a parent.
 */
#include "hangar/HangarPartTemplates.h"

#include "art/HangarArt.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hangar/DetailsController.h"
#include "hangar/HangarUi.h"
#include "hangar/PartCell.h"
#include "hangar/PartDetailsController.h"
#include "hangar/SpaceshipPreview.h"
#include "hangar/StarUpgrade.h"
#include "hangar/Tab.h"
#include "shell/widgets/Bar.h"
#include "shell/widgets/Card.h"
#include "shell/widgets/Star.h"

namespace game {
namespace {

const engine::Color kInk = engine::Color::rgba8(43, 52, 64);

// The scene parameter is unnamed because the pieces are created through the parent; it stays so
// that the signature fits registerTemplate like the other builders. Without a parent nothing is
// built and null comes back, so a caller has to test the result.
engine::GameObject* buildPartSlot(engine::Scene&, engine::GameObject* parent) {
  if (!parent) return nullptr;
  engine::Image* slot = HangarUi::image(*parent, "PartSlot", hangarart::PART_SLOT, {0, 0}, {48, 48});
  return &slot->gameObject();
}

engine::GameObject* buildTab(engine::Scene&, engine::GameObject* parent) {
  if (!parent) return nullptr;
  // The button is the root itself and is drawn clear: it supplies the 110 by 110 tap area, while
  // the images added below it supply the look.
  engine::Button* button = HangarUi::button(*parent, "Tab", nullptr, {0, 0}, {110, 110}, engine::Color::clear());
  engine::GameObject& root = button->gameObject();
  HangarUi::anchor(root, {0, 0.5f});
  engine::Image* background = HangarUi::image(root, "Background", hangarart::TAB_ACTIVE, {0, 0}, {110, 110});
  engine::Image* circle = HangarUi::image(root, "GlassCircle", hangarart::TAB_CIRCLE, {0, 0}, {80, 80});
  engine::Image* preview = HangarUi::image(root, "Preview", nullptr, {0, 0}, {90, 90});
  engine::Text* add = HangarUi::text(root, "AddText", {0, -40}, {110, 30}, 18, kInk);
  engine::Text* number = HangarUi::text(root, "NumberText", {0, 0}, {110, 60}, 36, kInk);
  auto* tab = root.addComponent<Tab>();
  tab->glassSprite = engine::SpriteRegistry::get(hangarart::TAB_GLASS);
  tab->spaceshipClassSprite = engine::SpriteRegistry::get(hangarart::TAB_GLASS);
  tab->spaceshipActiveSprite = engine::SpriteRegistry::get(hangarart::TAB_ACTIVE);
  // This field takes a handle to the object, not to its Image component as the circle and preview
  // fields do.
  tab->backgroundImage = background->gameObject().handle();
  tab->glassCircleImage = circle->handle<engine::Image>();
  tab->preview = preview->handle<engine::Image>();
  tab->addText = add->handle<engine::Text>();
  tab->numberText = number->handle<engine::Text>();
  // setup takes no arguments, so the sprites and handles it may need have to be in the fields
  // before this call.
  tab->setup();
  tab->subscribe(button->onClick(), [tab] { tab->onTabClicked(); });
  return &root;
}

engine::GameObject* buildPartCell(engine::Scene&, engine::GameObject* parent) {
  if (!parent) return nullptr;
  engine::Button* button = HangarUi::button(*parent, "PartCell", hangarart::BUTTON, {0, 0}, {170, 220}, engine::Color::white());
  engine::GameObject& root = button->gameObject();
  HangarUi::anchor(root, {0, 1});
  // With centred pivots the 220 high cell spans y -110 to 110. The card covers -50 to 100 and the
  // bar -96 to -60, which leaves a gap of 10 between them; a larger card or bar needs new offsets.
  Card* card = Card::create(&root, {150, 150});
  engine::RectTransform::of(card->gameObject()).setAnchoredPosition({0, 25});
  Bar* bar = Bar::create(&root, {150, 36});
  engine::RectTransform::of(bar->gameObject()).setAnchoredPosition({0, -78});
  auto* cell = root.addComponent<PartCell>();
  cell->card = card->handle<Card>();
  cell->bar = bar->handle<Bar>();
  cell->subscribe(button->onClick(), [cell] { cell->onClick(); });
  return &root;
}

engine::GameObject* buildStarUpgrade(engine::Scene&, engine::GameObject* parent) {
  if (!parent) return nullptr;
  engine::Image* panel = HangarUi::image(*parent, "StarUpgrade", hangarart::PANEL, {0, 0}, {900, 640});
  // Lets the panel catch taps on its bare areas, which would otherwise fall through to whatever
  // lies behind the dialog.
  panel->setRaycastTarget(true);
  engine::GameObject& root = panel->gameObject();
  auto* dialog = root.addComponent<StarUpgrade>();
  dialog->nameText = HangarUi::text(root, "NameText", {0, 270}, {800, 60}, 40, kInk, engine::TextAnchor::MiddleCenter,
                                    engine::FontFace::Bold)->handle<engine::Text>();
  Card* card = Card::create(&root, {180, 180});
  engine::RectTransform::of(card->gameObject()).setAnchoredPosition({-300, 90});
  dialog->card = card->handle<Card>();
  dialog->descriptionText = HangarUi::text(root, "DescriptionText", {120, 170}, {560, 80}, 26, kInk)->handle<engine::Text>();
  // Both star rows are filled in one pass, left to right. Stars 40 wide on a step of 45 keep 5
  // apart: the current ones stand at x -60, -15, 30, 75 and 120, the new ones at 200 to 380.
  for (int i = 0; i < 5; ++i) {
    Star* current = Star::create(&root, {40, 40});
    engine::RectTransform::of(current->gameObject()).setAnchoredPosition({-60.0f + 45.0f * i, 100});
    dialog->currentStars[static_cast<std::size_t>(i)] = current->handle<Star>();
    Star* next = Star::create(&root, {40, 40});
    engine::RectTransform::of(next->gameObject()).setAnchoredPosition({200.0f + 45.0f * i, 100});
    dialog->newStars[static_cast<std::size_t>(i)] = next->handle<Star>();
  }
  // Creates four value texts from top to bottom, at y 30, -20, -70 and -120, and writes each
  // handle through the pointer into the dialog's own field.
  auto column = [&](float x, engine::Handle<engine::Text>* texts[4]) {
    for (int i = 0; i < 4; ++i)
      *texts[i] = HangarUi::text(root, "Value", {x, 30.0f - 50.0f * i}, {240, 44}, 28, kInk)->handle<engine::Text>();
  };
  // Both arrays list health, shield, damage and speed in the same order, since the index alone
  // decides the line; a different order in one would set unlike values side by side.
  engine::Handle<engine::Text>* current[4] = {&dialog->currentHealthText, &dialog->currentShieldText,
                                              &dialog->currentDamageText, &dialog->currentSpeedText};
  engine::Handle<engine::Text>* next[4] = {&dialog->newHealthText, &dialog->newShieldText, &dialog->newDamageText,
                                           &dialog->newSpeedText};
  // The x values are those of the middle stars, 30 and 290, so each column is centred under its
  // star row.
  column(30, current);
  column(290, next);
  engine::Button* cancel = HangarUi::button(root, "CancelButton", hangarart::BUTTON, {-180, -250}, {300, 90},
                                            HangarUi::html("#8a8f96"));
  dialog->cancelButtonText = HangarUi::label(*cancel, 32, engine::Color::white())->handle<engine::Text>();
  engine::Button* ok = HangarUi::button(root, "OkButton", hangarart::BUTTON, {180, -250}, {300, 90},
                                        HangarUi::html("#4caf50"));
  dialog->okButtonText = HangarUi::label(*ok, 32, engine::Color::white())->handle<engine::Text>();
  dialog->subscribe(cancel->onClick(), [dialog] { dialog->onCancelClicked(); });
  dialog->subscribe(ok->onClick(), [dialog] { dialog->onOkClicked(); });
  return &root;
}

}  // namespace

engine::GameObject* HangarPartTemplates::buildPartsPanel(engine::GameObject& parent) {
  engine::GameObject* root = HangarUi::element(parent, "PartDetails", {0, 0}, {0, 0});
  engine::RectTransform::of(*root).stretchToParent();
  auto* panel = root->addComponent<PartDetailsController>();
  engine::GameObject* content = HangarUi::element(*root, "Content", {-277, 330}, {PartDetailsController::CONTENT_WIDTH, 0});
  HangarUi::anchor(*content, {0.5f, 1});
  // With the pivot in the top left corner the content keeps that corner in place and extends right
  // and down when its size changes. Its height is zero here, so the cells have to bring their own.
  engine::RectTransform::of(*content).setPivot({0, 1});
  panel->content = content->handle();
  panel->nameText = HangarUi::text(*root, "NameText", {0, -100}, {700, 50}, 34, kInk, engine::TextAnchor::MiddleCenter,
                                   engine::FontFace::Bold)->handle<engine::Text>();
  panel->rarityText = HangarUi::text(*root, "RarityText", {0, -145}, {700, 36}, 26, kInk)->handle<engine::Text>();
  Card* card = Card::create(root, {150, 150});
  engine::RectTransform::of(card->gameObject()).setAnchoredPosition({-250, -260});
  panel->card = card->handle<Card>();
  Bar* bar = Bar::create(root, {196, 40});
  engine::RectTransform::of(bar->gameObject()).setAnchoredPosition({-250, -360});
  panel->bar = bar->handle<Bar>();
  engine::Image* valueImage = HangarUi::image(*root, "ValueImage", nullptr, {-60, -220}, {60, 60});
  panel->valueImage = valueImage->handle<engine::Image>();
  // Repeats the size given to the image above, so that the panel can return to it after a resize;
  // the two have to be changed together.
  panel->valueImageDefaultSize = {60, 60};
  panel->valueText = HangarUi::text(*root, "ValueText", {60, -220}, {160, 50}, 30, kInk)->handle<engine::Text>();
  panel->descriptionText = HangarUi::text(*root, "DescriptionText", {100, -300}, {420, 100}, 22, kInk)->handle<engine::Text>();
  engine::Button* use = HangarUi::button(*root, "UseButton", hangarart::BUTTON, {100, -400}, {300, 80}, HangarUi::html("#3A6E89"));
  panel->useButton = use->gameObject().handle();
  panel->subscribe(use->onClick(), [panel] { panel->onUseButtonClicked(); });
  // The bar gets a Button on its own object to become tappable. If none can be added, the panel
  // still works and only the tap on the bar is left unwired.
  if (auto* barButton = bar->gameObject().addComponent<engine::Button>())
    panel->subscribe(barButton->onClick(), [panel] { panel->onBarClicked(); });
  // Hidden only once everything is wired; the caller has to activate the returned object to show
  // the panel.
  root->setActive(false);
  return root;
}

// The keys come from constants, mostly those of the classes the pieces belong to, so a path is
// spelled in one place.
void HangarPartTemplates::registerAll() {
  engine::Templates::registerTemplate(SpaceshipPreview::SLOT_TEMPLATE_PATH, buildPartSlot);
  engine::Templates::registerTemplate(DetailsController::TAB_TEMPLATE_PATH, buildTab);
  engine::Templates::registerTemplate(PartDetailsController::CELL_TEMPLATE_PATH, buildPartCell);
  engine::Templates::registerTemplate(STAR_UPGRADE_TEMPLATE_PATH, buildStarUpgrade);
}

}  // namespace game
