#include <SDL_main.h>  // on Android, renames main to the SDL_main that SDL's activity calls

#include "app/Cli.h"

int main(int argc, char** argv) { return runCommandLine(argc, argv); }
