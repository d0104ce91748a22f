#include "src/primary_geometry/self_intersections.h"

#include <algorithm>
#include <cstdio>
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

// An edge of the batch being tested: its number, its points (numbers and
// coordinates), its box and its squared length.
struct BatchEdge {
  int l;
  int a, b;
  const double *A, *B;
  double lo[3], hi[3];
  double length2;
};

// A box grown over edge boxes; empty until the first one.
struct Span {
  bool any = false;
  double lo[3], hi[3];

  void add(const double *elo, const double *ehi) {
    for (int k = 0; k < 3; ++k) {
      lo[k] = any ? std::min(lo[k], elo[k]) : elo[k];
      hi[k] = any ? std::max(hi[k], ehi[k]) : ehi[k];
    }
    any = true;
  }
};

// The search over a surface's faces, one batch of edges at a time. A batch
// is a run of consecutive edges: the edges from one point, and the edges
// from the next points while all their boxes stay within a few average edge
// lengths. It takes one search of the faces' box hierarchy with the union of
// its boxes; each face found is then tested against each edge of the batch
// whose box its box meets. The order of those tests within a batch changes
// nothing: they only mark faces and edges, and the full test writes the same
// two lines for every degenerate triangle it meets. No progress line falls
// inside a batch.
class EdgeFaceSearch {
 public:
  EdgeFaceSearch(const PolyhedralComplex *s, std::vector<int> *mask, std::vector<char> *flagged)
      : s_(s), mask_(mask), flagged_(flagged), reach_(4 * s->average_edge_length) {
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

  // Tests the batch of edges that starts at edge `first` and returns the
  // number of the edge after it. A batch ends at each edge whose number is a
  // multiple of 5000.
  int test_batch(int first);
  bool found() const { return found_; }

 private:
  static constexpr std::size_t kBatchEdges = 32;

  const double *point(int p) const { return s_->points.data() + 3 * static_cast<std::size_t>(p); }
  // Appends the edges from edge `first` on that share its first point (up to
  // a multiple of 5000) to `next`; returns the number of the edge after them.
  int gather_group(int first, std::vector<BatchEdge> *next, Span *span) const;
  void test_target(const Target &t, const BoxHierarchy::Entry &e);
  void mark(int face, int l) {
    (*mask_)[face] = 1;
    (*flagged_)[l] = 1;
    found_ = true;
  }

  const PolyhedralComplex *s_;
  std::vector<int> *mask_;
  std::vector<char> *flagged_;
  double reach_;  // widest batch box, per axis
  BoxHierarchy boxes_;
  std::vector<Target> targets_;  // by position in boxes_
  std::vector<BatchEdge> batch_, next_;
  // The batch's groups of edges from one point: where each ends in batch_, and its span.
  std::vector<std::size_t> group_end_;
  std::vector<Span> group_span_;
  std::vector<const BoxHierarchy::Entry *> near_;
  bool found_ = false;
};

int EdgeFaceSearch::gather_group(int first, std::vector<BatchEdge> *next, Span *span) const {
  const int a = s_->edges[2 * first];
  int l = first;
  do {
    BatchEdge g{l, a, s_->edges[2 * l + 1], point(a), point(s_->edges[2 * l + 1]), {}, {}, 0.0};
    edge_box(g.A, g.B, g.lo, g.hi);
    for (int k = 0; k < 3; ++k) g.length2 += (g.B[k] - g.A[k]) * (g.B[k] - g.A[k]);
    next->push_back(g);
    if (g.lo[0] <= g.hi[0] && g.lo[1] <= g.hi[1] && g.lo[2] <= g.hi[2]) span->add(g.lo, g.hi);  // NaN meets nothing
    ++l;
  } while (l < s_->nedges && s_->edges[2 * l] == a && (l - 1) % 5000 != 0);
  return l;
}

int EdgeFaceSearch::test_batch(int first) {
  batch_.clear();
  group_end_.clear();
  group_span_.clear();
  Span span;
  int last = gather_group(first, &batch_, &span);
  group_end_.push_back(batch_.size());
  group_span_.push_back(span);
  while (last < s_->nedges && (last - 1) % 5000 != 0 && batch_.size() < kBatchEdges) {
    next_.clear();
    Span wider = span;
    const int after = gather_group(last, &next_, &wider);
    bool close = true;
    for (int k = 0; k < 3 && wider.any; ++k) close = close && wider.hi[k] - wider.lo[k] <= reach_;
    if (!close) break;
    batch_.insert(batch_.end(), next_.begin(), next_.end());
    Span own;
    for (const BatchEdge &g : next_)
      if (g.lo[0] <= g.hi[0] && g.lo[1] <= g.hi[1] && g.lo[2] <= g.hi[2]) own.add(g.lo, g.hi);
    group_end_.push_back(batch_.size());
    group_span_.push_back(own);
    span = wider;
    last = after;
  }
  if (!span.any) return last;
  near_.clear();
  boxes_.search(span.lo, span.hi, &near_);
  for (const BoxHierarchy::Entry *e : near_) test_target(targets_[e - boxes_.entries()], *e);
  return last;
}

void EdgeFaceSearch::test_target(const Target &t, const BoxHierarchy::Entry &e) {
  // A triangle's screen, made on first use; the place of each edge's first
  // point, kept while the first point stays the same.
  std::optional<TriangleScreen> screen;
  const double *corner[3] = {point(t.v[2]), point(t.v[1]), point(t.v[0])};
  int placed = -1;
  TriangleScreen::Place place_a{};
  std::size_t begin = 0;
  for (std::size_t group = 0; group < group_end_.size(); begin = group_end_[group++]) {
    const Span &span = group_span_[group];
    if (!span.any || !e.meets(span.lo, span.hi)) continue;
    for (std::size_t i = begin; i < group_end_[group]; ++i) {
      const BatchEdge &g = batch_[i];
      if (!e.meets(g.lo, g.hi)) continue;
      const bool has_a = holds(s_, t, g.a), has_b = holds(s_, t, g.b);
      if (has_a && has_b) continue;
      // A triangle's screen spares the full test where it would count
      // nothing and write nothing.
      if (t.size == 3) {
        if (!screen) screen.emplace(corner[0], corner[1], corner[2]);
        if (placed != g.a) {
          place_a = screen->place(g.A);
          placed = g.a;
        }
        const TriangleScreen::Place place_b = screen->place(g.B);
        if (has_a ? screen->misses_but_at_corner(place_b)
                  : has_b ? screen->misses_but_at_corner(place_a) : screen->misses(place_a, place_b, g.length2))
          continue;
      }
      // Neither end on the face: any hit counts. One end on it: the segment
      // runs from the other end to that one, and a hit counts up to
      // t = 0.999999.
      const double *P0 = has_a ? g.B : g.A, *P1 = has_a ? g.A : g.B;
      const double t_max = has_a || has_b ? 0.999999 : INTERSECTION_MISS;
      double at = 0;
      if (t.size == 3 ? intersection_of_segment_and_triangle(corner[0], corner[1], corner[2], P0, P1, &at) && at <= t_max
                      : segment_hits_polygon(s_, t.face, P0, P1, t_max, has_a || has_b))
        mark(t.face, g.l);
    }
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
  // The progress line follows the tests of each edge whose number is a
  // multiple of 5000, where a batch ends.
  for (int first = 0; first < s->nedges;) {
    const int last = search->test_batch(first);
    if ((last - 1) % 5000 == 0) print_progress(last - 1, s->nedges);
    first = last;
  }
  const bool found = search && search->found();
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
  if (polyhedral_complex_reconstruct(&surface) != PLC_SUCCESS && surface.nfaces > 0) return 1;
  std::vector<int> mask;
  polyhedral_complex_self_intersections(&surface, &mask);
  mesh->cell_mask = std::move(mask);
  polyhedral_complex_clean(&surface);
  return 0;
}
