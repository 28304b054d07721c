#pragma once

// Parses the command line and runs the game, a tool command or prints usage.
int runCommandLine(int argc, char** argv);
