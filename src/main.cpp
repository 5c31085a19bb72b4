// The tavu program: everything happens in tavuMain.
#include "control/tavuMain.h"

int main(int argc, char** argv) { return tavuMain(argc, argv); }
