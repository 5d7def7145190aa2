// Small builders for the widget tests: UI elements of a given size, pictures
// of a given size in the sprite registry, and a translation lookup.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace widgettest {

inline engine::GameObject* element(engine::Scene& scene, const std::string& name, engine::Vec2 size,
                                   engine::GameObject* parent = nullptr) {
  auto* go = scene.createObject(name, parent);
  go->addComponent<engine::RectTransform>()->setSizeDelta(size);
  return go;
}

inline engine::SpritePtr picture(const std::string& name, int width, int height) {
  auto sprite = engine::makeSprite(name, std::make_shared<engine::Picture>(width, height));
  engine::SpriteRegistry::add(sprite);
  return sprite;
}

inline engine::Vec2 sizeOf(const engine::GameObject* go) {
  return go->getComponent<engine::RectTransform>()->size();
}

}  // namespace widgettest
