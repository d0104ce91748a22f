// The entry point of every program: the program's own body, guarded. It is
// linked into the programs only (tests bring their own entry point).

#include "tools/common/guarded_run.h"
#include "tools/common/program_frame.h"

int main(int argc, char **argv) { return run_guarded(program_main, argc, argv); }
