/*
 * Starts the program; RunProgram's result becomes the process exit code.
 */
#include "app/Program.h"

int main(int argc, char** argv) { return zc::RunProgram(argc, argv); }
