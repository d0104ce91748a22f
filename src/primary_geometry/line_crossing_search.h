#pragma once
// Nearest crossing of lines with a fixed set of triangles, found among the
// triangles whose boxes a line comes near instead of among all of them. Each
// answer equals the scan of project_point_to_tris_along_line_sign over all
// triangles (no mask) in every output, bit for bit: the crossing test is the
// same call; a triangle is passed over only when that test cannot report a
// hit on it, or only a hit farther along the line than one already found;
// equally near hits go to the lowest triangle number, as the scan keeps the
// first; the winner's outputs come from that scan over the winner alone.
//
// A triangle is passed over when the line misses its box grown by a margin
// that covers the rounding of the crossing test: a part relative to the
// triangle's size and skew (the test works in a frame whose error grows with
// the ratio of the longest side to the height over it) and a part relative to
// the magnitudes of the line's point and of the box. Triangles too skewed for
// such a bound (the degenerate ones among them, whose test writes a message on
// every call) and triangles with coordinates out of range are tested with
// every line. Lines whose point or direction is out of range go to the full
// scan.

#include <vector>

#include "utils/box_hierarchy.h"

class LineCrossingSearch {
 public:
  // Over triangles 0 .. ntris - 1 of tris (3 point indices each) on points;
  // both arrays are read by every query and must outlive the search.
  LineCrossingSearch(int ntris, const double *points, const int *tris);

  // project_point_to_tris_along_line_sign(P, d, ntris, points, null, tris,
  // null, null, X, D, index): the line parameter t of the nearest crossing
  // P - t d, the same X, D and index, and NaN when no triangle is crossed.
  double nearest(const double *P, const double *d, double *X, double *D, int *index);

 private:
  // The line of one query with its reciprocal direction, and the nearest
  // hit found so far.
  struct Line {
    double P[3], d[3], inv[3];
    double margin;  // the part of every box margin that comes from P
    int best = -1;  // the triangle of the nearest hit, -1 none yet
    double reach;   // |t| of that hit, infinite without one
    // Whether the line meets the box min .. max grown by the margin on every
    // side, with *near the smallest |parameter| of the line's points in it.
    bool meets(const double *min, const double *max, double *near) const;
  };

  bool skew_margin(int tri, double *grow) const;
  void test(int tri, Line *line) const;

  int ntris_;
  const double *points_;
  const int *tris_;
  std::vector<double> grow_;  // per triangle, the margin its box grows by
  BoxHierarchy boxes_;        // the grown boxes of the triangles not in always_
  std::vector<int> always_;   // triangles tested with every line, ascending
};
