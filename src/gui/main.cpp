/*
 * Entry point: the command line goes to Program::run, and its result is the exit status.
 */
#include "gui/program.h"

int main(int argc, char** argv) { return gui::Program::run(argc, argv); }
