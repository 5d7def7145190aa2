// What a screenshot test checks of the texts a screen shows: each shown text
// fits its own box, lies inside an area (its frame) and the screen, and no
// two texts overlap.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace test {

inline bool inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 0.5f) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

inline bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline void collectTexts(engine::GameObject& object, std::vector<engine::Text*>& out) {
  if (!object.activeInHierarchy()) return;
  if (auto* text = object.getComponent<engine::Text>(); text && text->enabled() && !text->text().empty())
    out.push_back(text);
  for (engine::GameObject* child : object.children()) collectTexts(*child, out);
}

inline void expectTextsLaidOut(engine::GameObject& root, const engine::Rect& area,
                               const engine::Rect& screen = {0, 0, 1920, 1080}) {
  std::vector<engine::Text*> texts;
  collectTexts(root, texts);
  ASSERT_FALSE(texts.empty());
  for (engine::Text* text : texts) {
    const engine::Rect box = text->rectTransform().worldRect();
    const engine::Vec2 size = text->rectTransform().size();
    SCOPED_TRACE(text->gameObject().name() + ": \"" + text->text() + "\"");
    // A wrapping text may use more lines, as long as they fit its height.
    if (text->horizontalOverflow() == engine::Text::HorizontalOverflow::Overflow) {
      EXPECT_LE(text->preferredWidth(), size.x + 1.0f);
    }
    EXPECT_LE(text->preferredHeight(), size.y + 1.0f);
    EXPECT_TRUE(inside(box, area));
    EXPECT_TRUE(inside(box, screen));
  }
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_FALSE(overlap(texts[i]->rectTransform().worldRect(), texts[j]->rectTransform().worldRect()))
          << texts[i]->text() << " / " << texts[j]->text();
}

}  // namespace test
