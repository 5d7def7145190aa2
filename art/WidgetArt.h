// The pictures of the shared widgets: the card frame (white, tinted by
// rarity at run time) with its shadow, highlight and check mark, the coin and
// diamond of currency cards, the star with its shadow and shine, the parts of
// the card-count bar, and the clock with its hand.
#pragma once

namespace game {

namespace widgetart {
inline constexpr const char* CARD_FRAME = "UI/Widgets/CardFrame";
inline constexpr const char* CARD_SHADOW = "UI/Widgets/CardShadow";
inline constexpr const char* CARD_HIGHLIGHT = "UI/Widgets/CardHighlight";
inline constexpr const char* CARD_CHECK_MARK = "UI/Widgets/CardCheckMark";
inline constexpr const char* COIN = "UI/Widgets/Coin";
inline constexpr const char* DIAMOND = "UI/Widgets/Diamond";
inline constexpr const char* STAR = "UI/Widgets/Star";
inline constexpr const char* STAR_SHADOW = "UI/Widgets/StarShadow";
inline constexpr const char* STAR_HIGHLIGHT = "UI/Widgets/StarHighlight";
inline constexpr const char* BAR_BACKGROUND = "UI/Widgets/BarBackground";
inline constexpr const char* BAR_GREEN = "UI/Widgets/BarGreen";
inline constexpr const char* BAR_FILL = "UI/Widgets/BarFill";
inline constexpr const char* BAR_CARDS_ICON = "UI/Widgets/BarCardsIcon";
inline constexpr const char* BAR_ARROW_ICON = "UI/Widgets/BarArrowIcon";
inline constexpr const char* CLOCK_FACE = "UI/Widgets/ClockFace";
inline constexpr const char* CLOCK_HAND = "UI/Widgets/ClockHand";
}  // namespace widgetart

// Registers the painters of every picture above with the art registry.
void registerWidgetArt();

}  // namespace game
