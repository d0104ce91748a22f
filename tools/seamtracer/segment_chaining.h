#pragma once
// Chaining of loose segments (two point indices each, from and to) into
// lines, and the points of a chained line.

#include <vector>

// Rewrites segments[0 .. 2n-1] in place so that component k occupies the
// positions offsets[k] .. offsets[k+1]-1 as a chain of steps (each step's to
// point is the next one's from point). Points where three or more segment
// ends meet are junctions, where lines end. Open lines come first, started
// from their free or junction ends in point order; the rest are cycles.
// cyclic gets 1 for a cycle, 0 for an open line. order (optional) gets the
// input index of the segment at each position, dirs (optional) +1 when the
// step runs from its from point to its to point, -1 when reversed. Returns 0;
// no components for n < 1.
int contour_disconnected_components_line(int n, int *segments, int *ncomp, std::vector<int> *offsets,
                                         std::vector<int> *cyclic, std::vector<int> *order,
                                         std::vector<int> *dirs);

// The points of a chained line: the from points of the n segments, followed
// by the last to point unless the line closes on its start. Returns 0, or 1
// with *npoints = -1 and no list when the segments are not chained.
int contour_by_edge_sequence(int n, const int *segments, int *npoints, std::vector<int> *points);
