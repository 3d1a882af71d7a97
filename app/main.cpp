// The program's entry: hands the game's factory to the engine.
#include "game/flow/game_main.h"

int main(int argc, char** argv) {
    zel::TGameFactoryMain factory;
    return zel::RunGameProgram(factory, argc, argv);
}
