// The game's entry point: everything it does lives in the libraries.
#include "app/AppRunner.h"
#include "app/GameStartup.h"
#include "art/GameArt.h"

int main(int argc, char** argv) {
  game::registerGameArt();
  return game::AppRunner::main(argc, argv, &game::GameStartup::setup);
}
