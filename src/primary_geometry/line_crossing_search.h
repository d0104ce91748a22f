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

#include <cstdint>
#include <vector>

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
  struct Box {
    double lo[3], hi[3];
    double scale;  // the largest |coordinate| of its corners
  };
  // A triangle and the margin that its box grows by; the box itself is
  // made from the points when it is needed.
  struct Entry {
    int tri;
    double grow;
  };
  // The union of the entries' boxes below a node. A leaf holds entries
  // [first, first + count); an inner node (count 0) has its children right
  // after it and at position first.
  struct Node {
    Box box;
    std::uint32_t first, count;
  };
  // An entry's box centre (twice it), as the key of the median splits.
  struct Key {
    float centre[3];
    std::uint32_t entry;
  };
  // The line of one query with its reciprocal direction, and the nearest
  // hit found so far.
  struct Line {
    double P[3], d[3], inv[3];
    double margin;  // the part of every box margin that comes from P
    int best = -1;  // the triangle of the nearest hit, -1 none yet
    double reach;   // |t| of that hit, infinite without one
    // Whether the line meets the box grown by the margin on every side, with
    // *near the smallest |parameter| of the line's points in that box.
    bool meets(const Box &b, double *near) const;
  };

  bool skew_margin(int tri, double *grow) const;
  Box box(const Entry &e) const;
  std::uint32_t build(Key *begin, Key *end, const Key *first, std::vector<Entry> *placed);
  void test(int tri, Line *line) const;
  void descend(Line *line) const;

  int ntris_;
  const double *points_;
  const int *tris_;
  std::vector<Entry> entries_;  // in leaf order
  std::vector<Node> nodes_;     // depth first, the root at 0
  std::vector<int> always_;     // triangles tested with every line, ascending
};
