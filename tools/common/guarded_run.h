#pragma once
// The last line of defence of every program: what escapes its body (memory
// exhausted, a size beyond a container's reach, a failed stream, any other
// exception) ends the run with one line on standard output and status 1.

using ProgramBody = int (*)(int argc, char **argv);

// body(argc, argv), or 1 after "error: ..." when an exception escapes it.
int run_guarded(ProgramBody body, int argc, char **argv);
