#pragma once
// Nearest crossing of lines with a fixed set of triangles, answered from the
// triangles whose boxes a line comes near instead of from all of them. Each
// answer equals the scan of project_point_to_tris_along_line_sign over all
// triangles (no mask) in every output, bit for bit: the candidates are handed,
// in index order, to that same scan, and a triangle is left out only when the
// crossing test cannot report a hit on it.
//
// A triangle is left out when the line misses its box grown by a margin that
// covers the rounding of the crossing test: a part relative to the triangle's
// size and skew (the test works in a frame whose error grows with the ratio of
// the longest side to the height over it) and a part relative to the
// magnitudes of the line's point and the box. Triangles too skewed for such a
// bound (the degenerate ones among them, whose test writes a message on every
// call), and triangles with coordinates out of range, are handed to every
// scan. Lines whose point or direction is out of range go to the full scan.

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
  };
  // A triangle's box, grown by its own margin.
  struct Entry {
    Box box;
    int tri;
  };
  // The union of the entries' boxes below a node. A leaf holds entries
  // [first, first + count); an inner node (count 0) has its children right
  // after it and at position first.
  struct Node {
    Box box;
    std::uint32_t first, count;
  };
  // The line of one query with its reciprocal direction.
  struct Line {
    double P[3], d[3], inv[3];
    double margin;  // the part of every box margin that comes from P
    // Whether the line meets the box grown by the margin on every side.
    bool meets(const Box &b) const;
  };

  bool grown_box(int tri, Entry *e) const;
  std::uint32_t build(Entry *begin, Entry *end);
  void collect(const Line &line);

  int ntris_;
  const double *points_;
  const int *tris_;
  std::vector<Entry> entries_;  // in leaf order
  std::vector<Node> nodes_;     // depth first, the root at 0
  std::vector<int> always_;     // triangles of every scan, ascending
  std::vector<int> found_;      // the candidates of the current query
  std::vector<int> scan_tris_;  // their triangles, in the order of found_
};
