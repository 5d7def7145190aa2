// The game's entry point: everything it does lives in the runner library.
#include "app/AppRunner.h"
#include "app/DemoScene.h"

int main(int argc, char** argv) {
  return game::AppRunner::main(argc, argv, [](const game::AppOptions&) { return game::DemoScene::install(); });
}
