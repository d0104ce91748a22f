#pragma once
// Positions of a polyline given by an optional order of point indices.

namespace seamtracer_polyline {

inline int point_at(const int *order, int position) { return order ? order[position] : position; }

// A polyline is closed when its order repeats the first point at the end.
inline bool is_closed(int n, const int *order) { return order != nullptr && n >= 2 && order[n - 1] == order[0]; }

// Coordinates of a point that the operations read.
inline int coords_read(int dim) { return dim < 3 ? dim : 3; }

// The positions that smoothing treats and their neighbours: 1 .. n-2 of an
// open polyline; all of a closed one, position 0 and n-1 having the
// neighbours n-2 and 1.
struct Treated {
  int first, last;
  bool closed;
  int n;
  int prev(int k) const { return k == 0 ? n - 2 : k - 1; }
  int next(int k) const { return k == n - 1 ? 1 : k + 1; }
};

inline Treated treated_positions(int n, bool closed) {
  return closed ? Treated{0, n - 1, true, n} : Treated{1, n - 2, false, n};
}

}  // namespace seamtracer_polyline
