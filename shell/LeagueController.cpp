/*
 * Shows the league through the number text inherited from CurrencyCounter and adds a second pair
 * of texts for the points. create() takes the shared counter layout, narrows its texts to a
 * column, clones their style for the points and connects the component to the texts. After that,
 * start() pulls the current standing once and the league event pushes later changes, both through
 * onLeagueChanged().
 */
#include "shell/LeagueController.h"

#include "data/rules/LeaguePointsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/GameController.h"
#include "data/TextFormat.h"
#include "shell/Translations.h"

namespace game {
namespace {

constexpr float kWidth = 380.0f;
constexpr float kNumberColumn = 100.0f;  // width of the league number's column
constexpr const char* kPointsPattern = "{0} / {1}";

engine::Text* copyStyle(engine::GameObject& parent, const char* name, const engine::Text& like) {
  engine::GameObject* object = parent.scene().createObject(name, &parent);
  auto* text = object->addComponent<engine::Text>();
  text->setFontSize(like.fontSize());
  text->setFace(like.face());
  text->setColor(like.color());
  text->setAlignment(like.alignment());
  text->setHorizontalOverflow(like.horizontalOverflow());
  text->setRaycastTarget(false);
  return text;
}

}  // namespace

LeagueController* LeagueController::create(engine::GameObject& parent) {
  const View view = buildView(parent, "LeagueCounter", SPRITE_ICON);
  view.root->getComponent<engine::RectTransform>()->setSizeDelta({kWidth, HEIGHT});
  // League number in a narrow column after the icon, the points beside it.
  const float numberRight = HEIGHT + 4.0f + kNumberColumn;
  // Both horizontal anchors move to the left edge, so offsetMax.x is the distance of the text's
  // right edge from there and the number's column ends where the points begin.
  for (engine::Text* text : {view.labelText, view.valueText}) {
    engine::RectTransform& rect = text->rectTransform();
    rect.setAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    rect.setOffsetMax({numberRight, rect.offsetMax().y});
  }
  engine::Text* pointsLabel = copyStyle(*view.root, "PointsLabelText", *view.labelText);
  engine::Text* pointsValue = copyStyle(*view.root, "PointsValueText", *view.valueText);
  pointsValue->setFontSize(32);
  for (auto [text, like] : {std::pair{pointsLabel, view.labelText}, std::pair{pointsValue, view.valueText}}) {
    engine::RectTransform& rect = text->rectTransform();
    // The points stretch with the counter, from the end of the number's column to 12 units before
    // the right edge. Their vertical offsets are copied so that both pairs share the same lines.
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setOffsetMin({numberRight, like->rectTransform().offsetMin().y});
    rect.setOffsetMax({-12.0f, like->rectTransform().offsetMax().y});
  }

  auto* counter = view.root->addComponent<LeagueController>();
  counter->valueText = view.valueText->handle<engine::Text>();
  counter->labelText = view.labelText->handle<engine::Text>();
  counter->pointsValueText = pointsValue->handle<engine::Text>();
  counter->pointsLabelText = pointsLabel->handle<engine::Text>();
  // Comes after the handles are set, because a points text with an empty handle is skipped.
  counter->writeInitialTexts();
  return counter;
}

void LeagueController::awake() {
  subscribe(GameController::eventOnLeagueChanged(),
            [this](std::uint8_t league, std::uint16_t points) { onLeagueChanged(league, points); });
}

void LeagueController::writeInitialTexts() {
  CurrencyCounter::writeInitialTexts();
  if (engine::Text* label = pointsLabelText.get())
    label->setText(Translations::Instance().translate("game_menu_league_points_label"));
  if (engine::Text* points = pointsValueText.get()) points->setText(TextFormat::format(kPointsPattern, 0, 0));
}

void LeagueController::start() {
  // The event reports changes, so a league set before this counter existed has to be read here.
  if (GameController* game = findGameController()) onLeagueChanged(game->getLeague(), game->getLeaguePoints());
}

void LeagueController::onLeagueChanged(std::uint8_t league, std::uint16_t leaguePoints) {
  showValue(std::to_string(league));
  if (engine::Text* points = pointsValueText.get()) points->setText(pointsText(league, leaguePoints));
}

// In the highest league a fixed text replaces the numbers once the maximum is reached. With a
// maximum of 500, 499 points read "499 / 500" there and 500 points give the fixed text; in a lower
// league 500 points still read "500 / 500".
std::string LeagueController::pointsText(std::uint8_t league, std::uint16_t leaguePoints) {
  const std::uint16_t max = LeaguePointsStore::getMaxPointsForLeague(league);
  if (league == LeaguePointsStore::getMaxLeague() && leaguePoints >= max)
    return Translations::Instance().translate("game_menu_league_max");
  return TextFormat::format(kPointsPattern, static_cast<int>(leaguePoints), static_cast<int>(max));
}

}  // namespace game
