#pragma once
// Bounds on counts read from a file: a count can only be as large as the rest
// of the file can hold, so arrays are reserved no larger than that and grow
// as items actually arrive.

#include "rw_mesh/line_reader.h"

// The number of items worth reserving for `count` items that take at least
// `min_bytes` bytes each in the rest of the file.
long long reserve_bound(LineReader *in, long long count, int min_bytes);
