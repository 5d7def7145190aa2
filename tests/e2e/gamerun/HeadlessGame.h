// The game's own start-up for the end-to-end drivers that play it: the
// engine headless on a 1920x1080 screen with the English texts, every scene
// and screen registered as the game registers them, the loading scene
// loaded, and frames run in real time until the main scene has settled.
// The driver keeps its ServerConnection alive in between, so the game's
// requests reach the local server.
#pragma once

#include "e2e/client/ClientOptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace game::e2e {

class HeadlessGame {
 public:
  // Before the driver's ServerConnection: resources, texts, screen, a fresh
  // engine with the UI's input.
  static void prepareEngine(const ClientOptions& options);
  // After it: the scenes and screens registered, the loading scene loaded.
  static void loadGame();
  // The main scene stands and its game state exists.
  static bool inMainScene();
  // Runs frames until the main scene has run ten of them (its first frame
  // has handed the snapshot over); false after maxSeconds.
  static bool waitForMainScene(double maxSeconds);
  // Runs `count` frames in real time; false after maxSeconds.
  static bool runFrames(int count, double maxSeconds = 30.0);

  // The first live component of type T in the current scene, or nullptr.
  template <typename T>
  static T* findComponent() {
    for (engine::GameObject* o : engine::SceneManager::instance().current().objects())
      if (!o->isDestroying())
        if (T* c = o->getComponent<T>()) return c;
    return nullptr;
  }
};

}  // namespace game::e2e
