#pragma once
// Signed distance from points to a fixed set of triangles, found among the
// triangles whose boxes lie near the point instead of among all of them.
// Each answer equals project_point_to_tris_sign_adt over a box-search tree of
// the triangles grown by `inflation` (no point normals, no triangle normals,
// no mask) in every output, bit for bit, and that is the scan of all
// triangles in index order: the same nearest triangle, the same choice among
// triangles within the scan's 1e-10 margin, the same sign.
//
// The walk starts from the nearest triangle of the last point, takes nearer
// boxes first and passes over a box once no triangle in it can come within
// the best squared distance so far plus a band above it (a triangle of fair
// shape also once a quick estimate of its distance lies well beyond that);
// the triangles within the band are then scanned in index order, as the full
// scan would meet them. Where one of them lies so close to the band's upper
// end that the scan's margin could reach across it, the band is widened and
// the walk runs again.
//
// Triangles that the projection finds degenerate on every call (it says so on
// standard error, and they never become the nearest) are projected where the
// tree would have offered them: when their grown box holds the point, and all
// of them when no grown box holds a triangle that the point projects onto, as
// the tree's fall-back scan of all triangles does. Triangles with coordinates
// out of range are projected with every point; points out of range are
// answered by the scan of all triangles.

#include <cstddef>
#include <memory>
#include <vector>

#include "src/primary_geometry/intersections.h"
#include "utils/box_hierarchy.h"

class NearestTriangleSearch {
 public:
  // Over triangles 0 .. ntris - 1 of tris (3 point indices each) on points,
  // with neighbours (3 per triangle) or null; the arrays are read by every
  // query and must outlive the search.
  NearestTriangleSearch(int ntris, const double *points, const int *tris, const int *neighbours, double inflation);

  // project_point_to_tris_sign_adt(P, ntris, points, null, tris, null,
  // neighbours, null, tree, nearest, vector), the tree's boxes grown by the
  // inflation.
  double signed_distance(const double *P, double *nearest, double *vector);

  // Whether no query can say anything on standard error (no triangle is
  // degenerate for the projection). A copy shares the built search and
  // answers alike; copies may then answer on threads of their own.
  bool answers_quietly() const { return built_->needles.empty(); }

 private:
  struct Found {
    int tri;
    double sq;
  };
  // Projects P onto every triangle whose box lies within the squared distance
  // *cut (with the margins); *cut shrinks to the band above the nearest found
  // when `shrink` holds. The projections go to found_.
  void walk(const double *P, double *cut, bool shrink);
  // The nearest triangle of the scan in index order, -1 none.
  int nearest_triangle(const double *P);
  // The messages of the degenerate triangles, as the tree's candidates and
  // its fall-back scan would give them.
  void project_needles(const double *P);
  double project(const double *P, int tri);
  // A quick estimate of the squared distance from P to a triangle.
  double estimate_sq(const double *P, int tri) const;

  int ntris_;
  const double *points_;
  const int *tris_;
  const int *neighbours_;
  double inflation_;
  // What the queries read and never change, shared by the copies of a search.
  struct Built {
    double scale = 0;             // the largest |coordinate| of the boxed triangles
    std::vector<char> shaped;     // per triangle, 1 when of fair shape and boxed
    BoxHierarchy boxes;           // the bare boxes of the triangles that can be nearest
    std::vector<int> always;      // triangles out of range, projected with every point
    std::vector<int> needles;     // degenerate for the projection, ascending
    BoxHierarchy needle_boxes;    // their grown boxes
    BoxHierarchy grown_boxes;     // the grown boxes of the others, built only with needles
  };
  std::shared_ptr<const Built> built_;
  // What the projection works out from a triangle's corners alone: the unit
  // normal and the plane frame, when both hold. The triangles projected last
  // keep theirs, triangle t in slot t % kPreparedSlots.
  struct Prepared {
    int tri;
    bool framed;
    double normal[3];
    TrianglePlaneFrame frame;
  };
  static constexpr std::size_t kPreparedSlots = 1024;
  const Prepared &prepared(int tri);
  std::vector<Prepared> prepared_;
  int previous_ = -1;            // the nearest triangle of the last point, tried first
  std::vector<Found> found_;
  std::vector<int> met_;
};
