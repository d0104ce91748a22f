#include "src/primary_geometry/self_intersections.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "src/primary_geometry/intersections.h"
#include "src/primary_geometry/plc_regions.h"
#include "src/primary_geometry/segment_triangle_screen.h"
#include "src/vorlix/surface_conversions.h"
#include "utils/box_hierarchy.h"

namespace {

// A face tested as a target, in the order of the box hierarchy: its number,
// its size and, for a triangle, its points.
struct Target {
  int face;
  int size;
  int v[3];
};

bool polygon_holds(const PolyhedralComplex *s, const Target &t, int p) {
  const std::vector<int> &face = s->faces[t.face];
  return std::find(face.begin(), face.begin() + t.size, p) != face.begin() + t.size;
}

inline bool holds(const PolyhedralComplex *s, const Target &t, int p) {
  if (t.size == 3) return (t.v[0] == p) | (t.v[1] == p) | (t.v[2] == p);
  return polygon_holds(s, t, p);
}

// One fan triangle (F_j, F_j-1, F_0) of a face: whether the segment P0 P1
// hits it with a parameter of at most t_max. Where the screen shows that the
// full test would count nothing and write nothing (the segment surely misses,
// or, when P1 is a point of the face, surely meets the triangle only at P1),
// the full test is spared.
bool fan_triangle_hit(const TriangleScreen &screen, const double *A, const double *B, const double *apex,
                      const double *P0, const double *P1, double t_max, bool ends_on_face) {
  if (ends_on_face && screen.misses_but_at_corner(P0, P1)) return false;
  if (screen.misses(P0, P1)) return false;
  double t = 0;
  return intersection_of_segment_and_triangle(A, B, apex, P0, P1, &t) && t <= t_max;
}

// Tests segment P0 P1 against every fan triangle of a polygon face (no early
// stop); hits count when their parameter is at most t_max.
bool segment_hits_polygon(const PolyhedralComplex *s, int f, const double *P0, const double *P1, double t_max,
                          bool ends_on_face) {
  const std::vector<int> &face = s->faces[f];
  const double *pts = s->points.data();
  const double *apex = pts + 3 * static_cast<std::size_t>(face[0]);
  bool hit = false;
  for (int j = 2; j < s->face_sizes[f]; ++j) {
    const double *A = pts + 3 * static_cast<std::size_t>(face[j]);
    const double *B = pts + 3 * static_cast<std::size_t>(face[j - 1]);
    if (fan_triangle_hit(TriangleScreen(A, B, apex), A, B, apex, P0, P1, t_max, ends_on_face)) hit = true;
  }
  return hit;
}

// The search box of an edge: per axis the smaller and the larger end
// coordinate, then ordered as the face boxes are (a pair holding NaN stays).
void edge_box(const double *A, const double *B, double *lo, double *hi) {
  for (int k = 0; k < 3; ++k) {
    const double x = std::min(A[k], B[k]), y = std::max(A[k], B[k]);
    lo[k] = x > y ? y : x;
    hi[k] = x > y ? x : y;
  }
}

void print_progress(int i, int n) {
  printf("\033[2K\r%d / %d", i, n);
  fflush(stdout);
}

// An edge of the group being tested: its number, its second point (number
// and coordinates), its box and its squared length.
struct GroupEdge {
  int l;
  int b;
  const double *B;
  double lo[3], hi[3];
  double length2;
};

// The search over a surface's faces, one group of edges at a time.
class EdgeFaceSearch {
 public:
  EdgeFaceSearch(const PolyhedralComplex *s, std::vector<int> *mask, std::vector<char> *flagged)
      : s_(s), mask_(mask), flagged_(flagged) {
    PlcRegionContext ctx{s->points.data(), s->faces.data(), s->face_sizes.data(), s->average_edge_length};
    std::vector<int> faces;
    for (int f = 0; f < s->nfaces; ++f)
      if (s->face_sizes[f] >= 3) faces.push_back(f);
    boxes_.build(faces, &ctx, ADT_region);
    targets_.resize(boxes_.size());
    for (std::size_t i = 0; i < targets_.size(); ++i) {
      const int f = boxes_.entries()[i].item;
      targets_[i] = {f, s->face_sizes[f], {s->faces[f][0], s->faces[f][1], s->faces[f][2]}};
    }
  }

  // Tests edges first .. last - 1, which share their first point, against
  // the faces whose boxes meet theirs; returns whether any hit counted.
  bool test_group(int first, int last);

 private:
  const double *point(int p) const { return s_->points.data() + 3 * static_cast<std::size_t>(p); }
  void test_target(const Target &t, const BoxHierarchy::Entry &e, int a);
  void mark(int face, int l) {
    (*mask_)[face] = 1;
    (*flagged_)[l] = 1;
    found_ = true;
  }

  const PolyhedralComplex *s_;
  std::vector<int> *mask_;
  std::vector<char> *flagged_;
  BoxHierarchy boxes_;
  std::vector<Target> targets_;  // by position in boxes_
  std::vector<GroupEdge> group_;
  std::vector<const BoxHierarchy::Entry *> near_;
  bool found_ = false;
};

bool EdgeFaceSearch::test_group(int first, int last) {
  const int a = s_->edges[2 * first];
  group_.clear();
  double lo[3], hi[3];
  bool any = false;
  for (int l = first; l < last; ++l) {
    GroupEdge g{l, s_->edges[2 * l + 1], nullptr, {}, {}, 0.0};
    const double *A = point(a);
    g.B = point(g.b);
    edge_box(A, g.B, g.lo, g.hi);
    for (int k = 0; k < 3; ++k) g.length2 += (g.B[k] - A[k]) * (g.B[k] - A[k]);
    group_.push_back(g);
    if (!(g.lo[0] <= g.hi[0] && g.lo[1] <= g.hi[1] && g.lo[2] <= g.hi[2])) continue;  // NaN: meets nothing
    for (int k = 0; k < 3; ++k) {
      lo[k] = any ? std::min(lo[k], g.lo[k]) : g.lo[k];
      hi[k] = any ? std::max(hi[k], g.hi[k]) : g.hi[k];
    }
    any = true;
  }
  found_ = false;
  if (!any) return false;
  // One search with the union of the group's boxes; then each face against
  // each edge whose box its box meets.
  near_.clear();
  boxes_.search(lo, hi, &near_);
  for (const BoxHierarchy::Entry *e : near_) test_target(targets_[e - boxes_.entries()], *e, a);
  return found_;
}

void EdgeFaceSearch::test_target(const Target &t, const BoxHierarchy::Entry &e, int a) {
  std::size_t first = 0;
  while (first < group_.size() && !e.meets(group_[first].lo, group_[first].hi)) ++first;
  if (first == group_.size()) return;
  const bool has_a = holds(s_, t, a);
  const double *A = point(a);
  if (t.size != 3) {
    for (std::size_t i = first; i < group_.size(); ++i) {
      const GroupEdge &g = group_[i];
      if (!e.meets(g.lo, g.hi)) continue;
      const bool has_b = holds(s_, t, g.b);
      if (has_a && has_b) continue;
      // Neither end on the face: any hit counts. One end on it: the segment
      // runs from the other end to that one, and a hit counts up to
      // t = 0.999999.
      const bool ends_on_face = has_a || has_b;
      if (segment_hits_polygon(s_, t.face, has_a ? g.B : A, has_a ? A : g.B,
                               ends_on_face ? 0.999999 : INTERSECTION_MISS, ends_on_face))
        mark(t.face, g.l);
    }
    return;
  }
  // A triangle: its own screen, and where the group's first point lies.
  const double *corner[3] = {point(t.v[2]), point(t.v[1]), point(t.v[0])};
  const TriangleScreen screen(corner[0], corner[1], corner[2]);
  const TriangleScreen::Place place_a = screen.place(A);
  for (std::size_t i = first; i < group_.size(); ++i) {
    const GroupEdge &g = group_[i];
    if (!e.meets(g.lo, g.hi)) continue;
    const bool has_b = holds(s_, t, g.b);
    if (has_a && has_b) continue;
    const TriangleScreen::Place place_b = screen.place(g.B);
    bool spared;
    if (has_a)
      spared = screen.misses_but_at_corner(place_b);
    else if (has_b)
      spared = screen.misses_but_at_corner(place_a);
    else
      spared = screen.misses(place_a, place_b, g.length2);
    if (spared) continue;
    double at = 0;
    if (intersection_of_segment_and_triangle(corner[0], corner[1], corner[2], has_a ? g.B : A, has_a ? A : g.B, &at) &&
        at <= (has_a || has_b ? 0.999999 : INTERSECTION_MISS))
      mark(t.face, g.l);
  }
}

}  // namespace

void polyhedral_complex_self_intersections(const PolyhedralComplex *surface, std::vector<int> *mask) {
  const PolyhedralComplex *s = surface;
  mask->assign(static_cast<std::size_t>(std::max(s->nfaces, 0)), 0);
  std::vector<char> flagged(static_cast<std::size_t>(std::max(s->nedges, 0)), 0);
  // Each edge is tested against the faces whose grown boxes meet its box.
  // Faces of fewer than three points are never tested, so they are left out.
  // Without edges there is nothing to search (and an unbuilt surface's faces
  // are not known to name valid points).
  std::optional<EdgeFaceSearch> search;
  if (s->nedges > 0) search.emplace(s, mask, &flagged);
  printf("ADT constructed\n");
  bool found = false;
  // Edges go in groups of those that share their first point; a group ends
  // at each edge whose number is a multiple of 5000, where the progress line
  // follows that edge's tests.
  for (int first = 0; first < s->nedges;) {
    int last = first + 1;
    while (last < s->nedges && s->edges[2 * last] == s->edges[2 * first] && (last - 1) % 5000 != 0) ++last;
    if (search->test_group(first, last)) found = true;
    if ((last - 1) % 5000 == 0) print_progress(last - 1, s->nedges);
    first = last;
  }
  printf("\033[2K\r");
  fflush(stdout);
  printf("Intersections done\n");
  search.reset();
  for (int l = 0; l < s->nedges; ++l)
    if (flagged[l])
      for (int f : s->edge_faces[l]) (*mask)[f] = 1;
  if (found)
    printf("Self-intersections have been detected. See output file \n");
  else
    printf("There are no self-intersections in input model \n");
}

int selfIntersectionsUnstructedMesh(UnstructedMesh *mesh) {
  PolyhedralComplex surface;
  polyhedral_complex_empty(&surface);
  if (unstructedMeshConvertToPolyhedralComplex(mesh, &surface) != 0) {
    printf("Error mesh isn't polyhedral complex\n");
    return 1;
  }
  polyhedral_complex_reconstruct(&surface);
  std::vector<int> mask;
  polyhedral_complex_self_intersections(&surface, &mask);
  mesh->cell_mask = std::move(mask);
  polyhedral_complex_clean(&surface);
  return 0;
}
