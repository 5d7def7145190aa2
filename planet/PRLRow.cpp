/*
 * Fills one row of the research list and keeps two separate conditions: reachable (previous
 * research done, enough workbenches) decides whether the button or the description shows, while
 * affordable only changes the look of the button and price. start() reads the fields the pop-up
 * set, remembers the active colours and runs both checks; later calls can repeat either check on
 * its own.
 */
#include "planet/PRLRow.h"

#include <array>
#include <string>

#include "art/ArtPalette.h"
#include "data/GlobalConstants.h"
#include "data/TextFormat.h"
#include "data/rules/ResearchStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "planet/PopUpPlanetResearchLaboratory.h"
#include "shell/Translations.h"

namespace game {
namespace {

struct ResearchRow {
  const char* titleNumbers;
  int requiredWorkstations;
};

// Entry 0 belongs to row 1. Each required count equals the first number in its title: row 5 lists
// 6, 7, 8 and needs 6.
constexpr std::array<ResearchRow, ResearchStore::TOTAL_RESEARCH_COUNT> kRows{
    {{"1", 1}, {"2", 2}, {"3", 3}, {"4, 5", 4}, {"6, 7, 8", 6}, {"9, 10, 11", 9}, {"12, 13, 14, 15", 12}}};

const ResearchRow* rowOf(int rowNumber) {
  // Checked before the cast, since row 0 would otherwise become a huge unsigned index.
  if (rowNumber < 1 || rowNumber > static_cast<int>(kRows.size())) return nullptr;
  return &kRows[static_cast<std::size_t>(rowNumber - 1)];
}


}  // namespace

int PRLRow::requiredWorkstations(int rowNumber) {
  const ResearchRow* row = rowOf(rowNumber);
  return row ? row->requiredWorkstations : 0;
}

const char* PRLRow::titleNumbers(int rowNumber) {
  const ResearchRow* row = rowOf(rowNumber);
  return row ? row->titleNumbers : "";
}

void PRLRow::start() {
  // The colours are read before validateBuyPossible() runs below, because it may overwrite them
  // with the disabled ones.
  if (engine::Text* amount = amountText.get()) activeButtonTextColor_ = amount->color();
  inactiveButtonTextColor_ = palette::DISABLED_BUTTON_TEXT;
  if (engine::Image* image = buttonImage.get()) activeButtonColor_ = image->color();
  // Every other row shows the frame's own colour, so the rows read as stripes.
  if (engine::Image* image = background.get()) image->setEnabled(rowNumber % 2 == 0);
  researchCost_ = ResearchStore::getResearchCost(rowNumber - 1);
  if (engine::Text* amount = amountText.get()) amount->setText(researchCost_.ToString());
  if (engine::Text* description = descriptionText.get()) description->setText("");
  validateBuyPossible(startAvailableMoney);
  if (engine::Text* title = titleText.get())
    title->setText(TextFormat::format(Translations::Instance().translate("popup_researchlaboratory_row_title"),
                                      titleNumbers(rowNumber)));
  validateReachableState();
}

bool PRLRow::isBuyable() const {
  // rowNumber - 2 is the index of the previous row's research: row 3 checks index 1.
  if (rowNumber > 1 && !ResearchStore::isResearched(rowNumber - 2)) return false;
  const ResearchRow* row = rowOf(rowNumber);
  if (!row) return false;
  // Row 1 passes with any number of workbenches, even though its table entry says 1.
  return rowNumber == 1 || workstationCount >= row->requiredWorkstations;
}

void PRLRow::showDescription() {
  engine::Text* description = descriptionText.get();
  if (!description) return;
  // The first research is always reachable; the others wait for a workbench.
  description->setText(TextFormat::format(
      Translations::Instance().translate("popup_researchlaboratory_row_description"), requiredWorkstations(rowNumber)));
}

void PRLRow::validateReachableState() {
  const bool buyable = isBuyable();
  if (engine::Button* b = button.get()) b->gameObject().setActive(buyable);
  if (buyable) {
    if (engine::Text* description = descriptionText.get()) description->setText("");
  } else {
    showDescription();
  }
}

void PRLRow::validateBuyPossible(const CurrencyModel& money) {
  // Money equal to the cost counts as enough. Without enough, the button loses its tint transition
  // and turns to the disabled colours, but onButtonClicked() still passes the row to the pop-up.
  affordable_ = !researchCost_.isHigherThan(money);
  if (engine::Button* b = button.get())
    b->setTransition(affordable_ ? engine::Button::Transition::ColorTint : engine::Button::Transition::None);
  if (engine::Image* image = buttonImage.get()) image->setColor(affordable_ ? activeButtonColor_ : palette::DISABLED_BUTTON);
  if (engine::Text* amount = amountText.get())
    amount->setColor(affordable_ ? activeButtonTextColor_ : inactiveButtonTextColor_);
}

void PRLRow::onButtonClicked() {
  if (PopUpPlanetResearchLaboratory* owner = popUp.get()) owner->onRowButtonClicked(*this);
}

}  // namespace game
