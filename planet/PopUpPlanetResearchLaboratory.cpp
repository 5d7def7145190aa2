/*
 * Lists the open researches as a stack of rows and sells them one at a time. The number of
 * finished researches is also the index of the first open one, so the code relies on researches
 * being completed in order. A purchase charges the wallet, marks the research in the store,
 * reports it, then removes the row and closes the gap without rebuilding the list. Rows are held
 * by handle, as their objects can be destroyed while the list still refers to them.
 */
#include "planet/PopUpPlanetResearchLaboratory.h"

#include <algorithm>

#include "data/GlobalConstants.h"
#include "data/TextFormat.h"
#include "data/rules/ResearchStore.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "planet/PRLRow.h"
#include "planet/PlanetScreenLayout.h"
#include "server/ServerCalls.h"
#include "server/wire/PostResearchSetResearchRequestACO.h"
#include "shell/GameController.h"
#include "shell/PopUpController.h"
#include "shell/Translations.h"
#include "shell/widgets/SpritePart.h"

namespace game {
namespace {

std::string tr(std::string_view key) { return Translations::Instance().translate(key); }

float heightOf(engine::GameObject& object) { return engine::RectTransform::of(object).size().y; }

}  // namespace

void PopUpPlanetResearchLaboratory::start() {
  moneySubscription_ = GameController::eventOnMoneyChanged().subscribe(
      whileAlive([this](CurrencyModel money) { onMoneyChanged(money); }));
  if (GameController* game = GameController::find()) gameController_ = game->handle<GameController>();
  // The whole size is kept because the header derives each new bar width from it.
  if (SpritePart* part = barStatus.get()) barStatusFullSize_ = part->fullsize();
  if (PopUpController* host = PopUpController::find()) {
    popUpController_ = host->handle<PopUpController>();
    host->setupPopUp(0.0f, 0.0f, tr("popup_researchlaboratory_title"), GlobalConstants::getColorByHtml("#d2d2d2"),
                     GlobalConstants::getColorByHtml("#4f646f"), GlobalConstants::getColorByHtml("#364e5b"), true,
                     true);
    host->setupSizeLowerThanMinimum(EXACT_WIDTH, EXACT_HEIGHT);
    if (engine::Text* head = host->headText.get()) {
      // Read before the title is fitted, so that onDestroy can hand the host's text back at its
      // own size.
      hostTitleFontSize_ = head->fontSize();
      PlanetScreenLayout::fitTitle(host->headText, head->text(), hostTitleFontSize_);
    }
  }
  if (engine::Text* text = completeText.get()) text->setText(tr("popup_researchlaboratory_complete_text"));

  const CurrencyModel money = gameController_ ? gameController_->getMoney() : CurrencyModel{};
  float top = 0.0f;
  if (engine::GameObject* parent = content.get()) {
    // With 3 of 10 researches done the loop runs from index 3 to 9 and makes seven rows, numbered
    // 4 to 10.
    for (int index = ResearchStore::getResearchedCount(); index < ResearchStore::getTotalResearchCount(); ++index) {
      engine::GameObject* root = engine::Templates::instantiate(ROW_TEMPLATE_PATH, scene(), parent);
      PRLRow* row = root ? root->getComponent<PRLRow>() : nullptr;
      if (!row) {
        engine::Log::error("PopUpPlanetResearchLaboratory: the row template is missing; no rows shown");
        if (root) root->destroy();
        break;
      }
      // Rows hang downwards from the top edge: at a height of 120 they sit at 0, -120 and -240,
      // and the content becomes 360 high, the sum of its rows.
      engine::RectTransform::of(*root).setAnchoredPosition({0.0f, -top});
      top += heightOf(*root);
      row->popUp = handle<PopUpPlanetResearchLaboratory>();
      row->workstationCount = workstationCount;
      // Numbers start at one while the store's indices start at zero; onRowButtonClicked takes the
      // one off again.
      row->rowNumber = index + 1;
      row->startAvailableMoney = money;
      rows_.push_back(row->handle<PRLRow>());
    }
    engine::RectTransform::of(*parent).setSizeDelta({0.0f, top});
  }
  showStatusInHeader();
  showCompleteWhenEmpty();
}

void PopUpPlanetResearchLaboratory::onDestroy() {
  moneySubscription_.reset();
  if (PopUpController* host = popUpController_.get())
    PlanetScreenLayout::restoreTitle(host->headText, hostTitleFontSize_);
}

void PopUpPlanetResearchLaboratory::showStatusInHeader() {
  const int done = ResearchStore::getResearchedCount();
  const int total = ResearchStore::getTotalResearchCount();
  if (engine::Text* text = barInfoText.get())
    text->setText(TextFormat::format(tr("popup_researchlaboratory_header_bar_text"), done, total));
  // The filled width is the finished share: 3 of 10 on a bar 400 wide gives 120. A total of zero
  // gives an empty bar instead of a division by zero.
  if (SpritePart* part = barStatus.get())
    part->showPart(
        {0.0f, 0.0f, total > 0 ? barStatusFullSize_.x * static_cast<float>(done) / static_cast<float>(total) : 0.0f,
         barStatusFullSize_.y},
        true);
}

void PopUpPlanetResearchLaboratory::showCompleteWhenEmpty() {
  // The list and the completion text exclude each other, so both are switched from the same test.
  const bool empty = rows_.empty();
  if (engine::GameObject* parent = content.get()) parent->setActive(!empty);
  if (engine::Text* text = completeText.get()) text->gameObject().setActive(empty);
}

void PopUpPlanetResearchLaboratory::onMoneyChanged(const CurrencyModel& money) {
  for (const auto& row : rows_)
    if (PRLRow* r = row.get()) r->validateBuyPossible(money);
}

void PopUpPlanetResearchLaboratory::onRowButtonClicked(PRLRow& row) {
  GameController* game = gameController_.get();
  if (!game) return;
  const int index = row.rowNumber - 1;
  const CurrencyModel cost = ResearchStore::getResearchCost(index);
  // Money is tested before the row's own state, so a tap on a row that is too dear always gets the
  // banner.
  if (cost.isHigherThan(game->getMoney())) {
    game->showInfoBanner(tr("battle_menu_info_banner_not_enough_cash"));
    return;
  }
  // A row that is not buyable has no button; a stray tap must not buy it.
  if (!row.isBuyable()) return;
  game->decreaseMoney(cost);
  // The store must know of the purchase before the header counts again and before the next row
  // checks whether it can be reached.
  ResearchStore::setResearched(index);
  showStatusInHeader();
  PostResearchSetResearchRequestACO body;
  body.number = static_cast<std::uint8_t>(row.rowNumber);
  ServerCalls::post("PopUpPlanetResearchLaboratory", "/researched", body, true);

  // The height is needed after the row is gone, so it is measured before the object is destroyed.
  const float removedHeight = heightOf(row.gameObject());
  row.gameObject().destroy();
  // Matching by address as well as by empty handle removes the row whether its handle still
  // resolves after destroy or not.
  std::erase_if(rows_, [&row](const engine::Handle<PRLRow>& h) { return h.get() == &row || !h; });
  if (rows_.empty()) {
    showCompleteWhenEmpty();
    return;
  }
  if (engine::GameObject* parent = content.get()) {
    auto& rect = engine::RectTransform::of(*parent);
    rect.setSizeDelta({rect.sizeDelta().x, std::max(0.0f, rect.sizeDelta().y - removedHeight)});
  }
  // Each remaining row moves up by its own height, from -120 and -240 to 0 and -120. That closes
  // the gap only if the bought row was the top one and all rows are equally high.
  for (const auto& handle : rows_) {
    if (PRLRow* r = handle.get()) {
      auto& rect = engine::RectTransform::of(r->gameObject());
      rect.setAnchoredPosition(rect.anchoredPosition() + engine::Vec2{0.0f, heightOf(r->gameObject())});
    }
  }
  if (PRLRow* first = rows_.front().get()) first->validateReachableState();
}

void PopUpPlanetResearchLaboratory::onOverlayClicked() {
  if (PopUpController* host = popUpController_.get()) host->closePopUp();
}

// A purchase takes full effect at the tap, so closing has nothing left to settle.
void PopUpPlanetResearchLaboratory::onCloseButtonClicked() {}

}  // namespace game
