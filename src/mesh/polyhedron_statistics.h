#pragma once
// Statistics text files of a built Polyhedron.

#include "src/mesh/polyhedron.h"

// Writes P_common.txt (counts, Euler characteristic, minimum, mean and
// maximum of the edge lengths, triangle areas and triangle qualities) and one
// value per line into P_edges.txt, P_squares.txt and P_quality.txt, P being the
// prefix. A P_common.txt that cannot be created is a fatal stop. Returns 0, or
// EOF when another file could not be created or written.
int polyhedron_compute_characteristics_and_write(const Polyhedron *surface, const char *prefix);
