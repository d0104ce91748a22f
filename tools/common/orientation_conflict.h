#pragma once
// The topology build of the programs that need a triangle surface's edges:
// a directed edge used twice stops the build at once (its result is that of
// any conflict: no topology) and one line names the edge.

struct Polyhedron;

// polyhedron_reconstruct that prints, on a topology conflict, the line
// "Orientation conflict on edge (a b) between (xa, ya, za) and (xb, yb, zb):
// ..." for the first conflicting edge, saying whether orientation_fixer can
// repair it. Returns the build's status.
int reconstruct_naming_conflict(Polyhedron *surface);
