/*
 * Renders the current scene offscreen at the screen's size, for a picture in memory or a PNG file.
 * Both ways build a new DrawList and a new renderer per call, so nothing is kept between captures.
 */
#include "engine/render/Backend.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"

namespace engine {

Picture Backend::capture() {
  auto& scenes = SceneManager::instance();
  auto renderer = Renderer::createOffscreen(Screen::width(), Screen::height());
  if (!renderer) return Picture();
  DrawList list;
  // With no scene the empty list is still rendered; only a failed renderer gives the default
  // Picture.
  if (scenes.hasCurrent()) DrawListBuilder::build(scenes.current(), list);
  renderer->draw(list);
  return renderer->readPixels();
}

bool Backend::saveScreenshot(const std::string& path) {
  auto& scenes = SceneManager::instance();
  if (!scenes.hasCurrent()) {
    Log::error("screenshot: no scene is loaded; nothing saved to " + path);
    return false;
  }
  auto renderer = Renderer::createOffscreen(Screen::width(), Screen::height());
  if (!renderer) return false;
  DrawList list;
  DrawListBuilder::build(scenes.current(), list);
  renderer->draw(list);
  if (!renderer->savePng(path)) return false;
  Log::info("screenshot saved to " + path);
  return true;
}

}  // namespace engine
