// The program's entry: fills the start record and hands it to the engine.
#include "game/framework/game_main.h"
#include "tessel/main_loop/game_interface.h"

int main(int argc, char** argv) {
    zel::TGameFactoryMain factory;
    tessel::TStartParams params;
    params.argc = argc;
    params.argv = argv;
    params.applicationName = "Veltrane_v7";
    params.windowTitle = L"Veltrane Chronicle";
    params.gameFactory = &factory;
    return tessel::StartMainLoop(params);
}
