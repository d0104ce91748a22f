#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "src/primary_geometry/polyhedral_complex.h"
#include "support/run_program.h"
#include "tools/facetslicer/cut_classification.h"
#include "tools/facetslicer/face_cut.h"
#include "tools/facetslicer/slab_cut.h"
#include "tools/facetslicer/slicer_input.h"
#include "tools/facetslicer/surface_vtk.h"

using namespace facetslicer;

namespace {

struct Polygons {
  std::vector<double> points;  // x, y, z per point
  std::vector<std::vector<int>> faces;
  std::vector<int> flags;  // empty: every face selected
};

struct Cutter {
  double p[3] = {0, 0, 0};
  double n[3] = {0, 0, 0};
  double R = 0;
  double eps = 1e-4;
};

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The new points (x y z @edge:t), then every output cell as (v v v)<origin.
std::string cutText(const Polygons &s, const Cutter &c, int *status = nullptr) {
  PolyhedralComplex plc;
  polyhedral_complex_empty(&plc);
  plc.npoints = static_cast<int>(s.points.size() / 3);
  plc.points = s.points;
  plc.nfaces = static_cast<int>(s.faces.size());
  plc.faces = s.faces;
  for (const auto &f : s.faces) plc.face_sizes.push_back(static_cast<int>(f.size()));
  polyhedral_complex_reconstruct(&plc);
  const FlatSurface flat = flatten_surface(&plc, -1);
  SurfaceCut cut;
  std::vector<int> edges;
  std::vector<double> params;
  const int rc = chop_sausage_plane_cells(plc.npoints, plc.points.data(), 3, plc.nfaces, flat.faces.data(),
                                          flat.offsets.data(), s.flags.empty() ? nullptr : s.flags.data(),
                                          plc.nedges, plc.edges.data(), flat.edge_faces.data(),
                                          flat.face_edges.data(), c.p, c.R, c.n, c.eps, &cut, &edges, &params);
  if (status != nullptr) *status = rc;
  if (rc != 0) return "refused";
  std::string text;
  for (int k = plc.npoints; k < cut.npoints; ++k) {
    const int e = edges[k - plc.npoints];
    text += num(cut.points[3 * k]) + " " + num(cut.points[3 * k + 1]) + " " + num(cut.points[3 * k + 2]) + " @" +
            std::to_string(plc.edges[2 * e]) + "-" + std::to_string(plc.edges[2 * e + 1]) + ":" +
            num(params[k - plc.npoints]) + "; ";
  }
  text += "|";
  for (int m = 0; m < cut.ncells; ++m) {
    text += " (";
    for (int i = cut.offsets[m]; i < cut.offsets[m + 1]; ++i)
      text += std::to_string(cut.cells[i]) + (i + 1 < cut.offsets[m + 1] ? " " : "");
    text += ")<" + std::to_string(cut.origins[m]);
  }
  return text;
}

// The unit square (0,1,2,3) in the plane z = 0.
Polygons unitSquare() { return {{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, {{0, 1, 2, 3}}, {}}; }

Cutter plane(double px, double py, double pz, double nx, double ny, double nz) {
  Cutter c;
  c.p[0] = px, c.p[1] = py, c.p[2] = pz;
  c.n[0] = nx, c.n[1] = ny, c.n[2] = nz;
  return c;
}

Cutter sphere(double cx, double cy, double cz, double R) {
  Cutter c;
  c.p[0] = cx, c.p[1] = cy, c.p[2] = cz;
  c.R = R;
  return c;
}

// Two unit squares side by side: (0,1,4,3) and (1,2,5,4).
Polygons twoSquares(std::vector<int> flags) {
  return {{0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 1, 0, 1, 1, 0, 2, 1, 0}, {{0, 1, 4, 3}, {1, 2, 5, 4}}, std::move(flags)};
}

}  // namespace

TEST(CutSurface, Coefficients) {
  const double p[3] = {1, 2, 3};
  double coef[5] = {9, 9, 9, 9, 9};
  const double up[3] = {0, 0, 2};
  ASSERT_EQ(check_correct_inputs(p, up, 3, 0, coef), 0);
  EXPECT_EQ(std::vector<double>(coef, coef + 5), (std::vector<double>{0, 0, 1, -3, 0}));
  const double zero[3] = {0, 0, 0};
  ASSERT_EQ(check_correct_inputs(p, zero, 3, 2.5, coef), 0);
  EXPECT_EQ(std::vector<double>(coef, coef + 5), (std::vector<double>{1, 2, 3, 0, 2.5}));
  // With dim 2 the third component is not looked at: a sphere.
  ASSERT_EQ(check_correct_inputs(p, up, 2, 1, coef), 0);
  EXPECT_EQ(coef[4], 1);
  const double slanted[3] = {3, 4, 7};
  ASSERT_EQ(check_correct_inputs(p, slanted, 2, 0, coef), 0);
  EXPECT_EQ(std::vector<double>(coef, coef + 5), (std::vector<double>{0.6, 0.8, 0, -(0.6 + 1.6), 0}));

  RunResult r = run_in_child([&] {
    double c[5];
    const int both = check_correct_inputs(p, up, 3, 1, c);
    const int neither = check_correct_inputs(p, zero, 3, 0, c);
    const int no_dim = check_correct_inputs(p, up, 0, -1, c);
    std::printf("%d %d %d\n", both, neither, no_dim);
  });
  EXPECT_EQ(r.out, "1 1 1\n");
  EXPECT_EQ(r.err,
            "intersection by plane and circle in the same time \nwrong dir0 or Radius\nwrong dir0 or Radius\n");
}

TEST(CutSurface, EdgeClassification) {
  struct Case {
    const char *what;
    std::vector<double> coef, P0, P1;
    int kind;
    double t;
  };
  const double untouched = 42;
  const Case cases[] = {
      {"plane crossing", {0, 0, 1, -1, 0}, {0, 0, 0}, {0, 0, 4}, CUT_INNER, 0.25},
      {"plane at first", {0, 0, 1, -1, 0}, {0, 0, 1.00005}, {0, 0, 4}, CUT_AT_FIRST, untouched},
      {"plane at second", {0, 0, 1, -1, 0}, {0, 0, 4}, {0, 0, 0.99995}, CUT_AT_SECOND, untouched},
      {"plane both ends on it", {0, 0, 1, -1, 0}, {0, 0, 1}, {5, 0, 1}, CUT_NONE, untouched},
      {"plane one side", {0, 0, 1, -1, 0}, {0, 0, 2}, {0, 0, 4}, CUT_NONE, untouched},
      {"sphere inside to outside", {0, 0, 0, 0, 2}, {0, 0, 0}, {4, 0, 0}, CUT_INNER, 0.5},
      {"sphere outside to inside", {0, 0, 0, 0, 2}, {-3, 0, 0}, {1, 0, 0}, CUT_INNER, 0.25},
      {"sphere both outside through the ball", {0, 0, 0, 0, 1}, {-3, 0, 0}, {3, 0, 0}, CUT_NONE, untouched},
      {"sphere touch, foot outside the edge", {0, 0, 0, 0, 1}, {1, 0, 0}, {3, 0, 0}, CUT_AT_FIRST, untouched},
      {"sphere touch, foot inside the edge", {0, 0, 0, 0, 1}, {1, 0, 0}, {-3, 0, 0}, CUT_NONE, untouched},
      {"sphere touch at second, foot outside", {0, 0, 0, 0, 1}, {0, 3, 0}, {0, 1, 0}, CUT_AT_SECOND, untouched},
  };
  for (const Case &c : cases) {
    double t = untouched;
    EXPECT_EQ(culculate_distance_on_edge(c.coef.data(), c.P0.data(), c.P1.data(), &t, 1e-4), c.kind) << c.what;
    EXPECT_DOUBLE_EQ(t, c.t) << c.what;
  }
}

TEST(CutSurface, SmallHelpers) {
  EXPECT_EQ(cplus_mod(0, 3), 1);
  EXPECT_EQ(cplus_mod(3, 3), 0);
  const double M[9] = {1, 0, 0, 0, 4, 0, 0, 0, 0};
  const double inside[3] = {0.5, 0.25, 100}, outside[3] = {0, 0.5, 0};
  EXPECT_EQ(check_point_by_quadratic_threshlod(nullptr, outside), 1);
  EXPECT_EQ(check_point_by_quadratic_threshlod(M, inside), 1);
  EXPECT_EQ(check_point_by_quadratic_threshlod(M, outside), 0);
}

TEST(CutSurface, SquareByPlanes) {
  struct Case {
    const char *what;
    Cutter cutter;
    std::string text;
  };
  const Case cases[] = {
      {"through opposite vertices", plane(0, 0, 0, 1, -1, 0), "| (0 1 2)<0 (2 3 0)<0"},
      {"through neighbouring vertices", plane(0, 0, 0, 0, 1, 0), "| (0 1 2 3)<0"},
      {"touching one vertex", plane(1, 1, 0, 1, 1, 0), "| (0 1 2 3)<0"},
      {"the square's own plane", plane(0, 0, 0, 0, 0, 1), "| (0 1 2 3)<0"},
      {"across two sides", plane(0.25, 0, 0, 1, 0, 0),
       "0.25 0 0 @0-1:0.25; 0.25 1 0 @2-3:0.75; | (4 1 2 5)<0 (5 3 0 4)<0"},
      {"from a vertex to a side", plane(0, 0, 0, 2, -1, 0), "0.5 1 0 @2-3:0.5; | (0 1 2 4)<0 (4 3 0)<0"},
      {"missing it", plane(5, 0, 0, 1, 0, 0), "| (0 1 2 3)<0"},
  };
  for (const Case &c : cases) EXPECT_EQ(cutText(unitSquare(), c.cutter), c.text) << c.what;
}

TEST(CutSurface, SelectionDecidesWhichEdgesAreCut) {
  const Cutter across = plane(0, 0.5, 0, 0, 1, 0);
  // Every face selected: both squares split, in face order, A before B.
  EXPECT_EQ(cutText(twoSquares({}), across),
            "0 0.5 0 @0-3:0.5; 1 0.5 0 @1-4:0.5; 2 0.5 0 @2-5:0.5; "
            "| (7 4 3 6)<0 (6 0 1 7)<0 (8 5 4 7)<1 (7 1 2 8)<1");
  // Only the first square selected: the second gains the new point of the
  // side it shares and becomes a pentagon; its other crossed side stays.
  EXPECT_EQ(cutText(twoSquares({1, 0}), across),
            "0 0.5 0 @0-3:0.5; 1 0.5 0 @1-4:0.5; | (7 4 3 6)<0 (6 0 1 7)<0 (7 1 2 5 4)<1");
  // Only the second: the first gains a point, kept faces come first.
  EXPECT_EQ(cutText(twoSquares({0, 1}), across),
            "1 0.5 0 @1-4:0.5; 2 0.5 0 @2-5:0.5; | (6 4 3 0 1)<0 (7 5 4 6)<1 (6 1 2 7)<1");
  // Nothing selected: nothing changes.
  EXPECT_EQ(cutText(twoSquares({0, -3}), across), "| (0 1 4 3)<0 (1 2 5 4)<1");
  // A plane cutting only the second square leaves the first in front.
  EXPECT_EQ(cutText(twoSquares({}), plane(1.5, 0, 0, 1, 0, 0)),
            "1.5 0 0 @1-2:0.5; 1.5 1 0 @4-5:0.5; | (0 1 4 3)<0 (6 2 5 7)<1 (7 4 1 6)<1");
}

TEST(CutSurface, Spheres) {
  // A sphere around the square's corner 0 cuts its two sides at 0.5; the
  // corner's face becomes two polygons.
  EXPECT_EQ(cutText(unitSquare(), sphere(0, 0, 0, 0.5)),
            "0.5 0 0 @0-1:0.5; 0 0.5 0 @0-3:0.5; | (4 1 2 3 5)<0 (5 0 4)<0");
  // A sphere touching corner 2 from outside along the diagonal: the sides
  // at corner 2 have their nearest point to the centre at that corner, the
  // cut is at the vertex only and nothing changes.
  EXPECT_EQ(cutText(unitSquare(), sphere(2, 2, 0, std::sqrt(2.0))), "| (0 1 2 3)<0");
  // A sphere passing through corners 1 and 3 with its centre beyond corner
  // 2: each touched side runs through the ball from the touched corner, so
  // no cut is recorded, and the far sides are crossed.
  const std::string big = cutText(unitSquare(), sphere(1, 1, 0, 1));
  EXPECT_EQ(big, "| (0 1 2 3)<0");
  // Both ends outside with the ball between them: not cut.
  EXPECT_EQ(cutText(unitSquare(), sphere(0.5, -0.1, 0, 0.2)), "| (0 1 2 3)<0");
  int status = -1;
  EXPECT_EQ(cutText(unitSquare(), Cutter{}, &status), "refused");
  EXPECT_EQ(status, 1);
}

TEST(CutSurface, FacesTheCutLeavesWhole) {
  // A comb-like polygon crossed four times by y = 0.5.
  Polygons comb{{0, 0, 0, 3, 0, 0, 3, 1, 0, 2, 1, 0, 2, 0.2, 0, 1, 0.2, 0, 1, 1, 0, 0, 1, 0},
                {{0, 1, 2, 3, 4, 5, 6, 7}},
                {}};
  // A 101-gon crossed by x = 0.
  Polygons big;
  std::vector<int> ring;
  for (int k = 0; k < 101; ++k) {
    const double a = 2 * 3.141592653589793 * k / 101;
    big.points.insert(big.points.end(), {std::cos(a), std::sin(a), 0});
    ring.push_back(k);
  }
  big.faces = {ring};
  RunResult r = run_in_child([&] {
    const std::string a = cutText(comb, plane(0, 0.5, 0, 0, 1, 0));
    std::printf("%s\n", a.substr(a.find('|')).c_str());
    const std::string b = cutText(big, plane(0.01, 0, 0, 1, 0, 0));
    std::printf("%s\n", b.substr(b.find('|'), 8).c_str());
  });
  EXPECT_EQ(r.out,
            "reconstruction done\nMore then 2 intersection points for cell 0 \n| (0 1 2 3 4 5 6 7)<0\n"
            "reconstruction done\nToo many edges \n| (0 1 2\n");
}

namespace {

std::string slabText(const SlabCut &s, int dim) {
  std::string text;
  for (int p = 0; p < s.npoints; ++p) {
    text += "p" + std::to_string(p);
    for (int i = 0; i < dim; ++i) text += " " + num(s.points[dim * p + i]);
    text += "\n";
  }
  for (int t = 0; t < s.ntriangles; ++t)
    text += "t " + std::to_string(s.triangles[3 * t]) + " " + std::to_string(s.triangles[3 * t + 1]) + " " +
            std::to_string(s.triangles[3 * t + 2]) + " v" + std::to_string(s.values[t]) + " s" +
            std::to_string(s.labels[t]) + "\n";
  return text;
}

}  // namespace

TEST(SlabCut, TrianglesIntoSlabs) {
  // A triangle cut by x = 1 and x = 1.5 (dim 2). The first plane crosses
  // two sides that meet at (2, 0): a tip and a quadrilateral in four around
  // its centre p5. The second crosses the tip the same way.
  const std::vector<double> pts = {0, 0, 2, 0, 0, 2};
  const std::vector<int> tri = {0, 1, 2};
  const std::vector<int> values = {7};
  const double origin[2] = {0, 0}, dir[2] = {3, 0}, steps[2] = {1, 0.5};
  SlabCut s;
  chop_sausage(3, pts.data(), 2, 1, tri.data(), values.data(), origin, dir, 3, steps, 1e-9, &s);
  EXPECT_EQ(slabText(s, 2),
            "p0 0 0\np1 2 0\np2 0 2\np3 1 0\np4 1 1\np5 0.5 0.75\np6 1.5 0\np7 1.5 0.5\np8 1.25 0.375\n"
            "t 2 0 5 v7 s0\nt 2 5 4 v7 s0\nt 0 3 5 v7 s0\nt 4 5 3 v7 s0\nt 4 3 8 v7 s1\nt 4 8 7 v7 s1\n"
            "t 3 6 8 v7 s1\nt 7 8 6 v7 s1\nt 7 6 1 v7 s2\n");
  // One crossed side: two triangles sharing the segment to the opposite vertex.
  const std::vector<double> flat = {0, 0, 0, 2, 0, 0, 1, 1, 0};
  const double up[3] = {1, 0, 0}, at[3] = {0, 0, 0}, one[1] = {1};
  chop_sausage(3, flat.data(), 3, 1, tri.data(), values.data(), at, up, 2, one, 1e-9, &s);
  EXPECT_EQ(slabText(s, 3), "p0 0 0 0\np1 2 0 0\np2 1 1 0\np3 1 0 0\nt 3 2 0 v7 s0\nt 2 3 1 v7 s1\n");
}

TEST(SlabCut, OnePartAndBadDirection) {
  const std::vector<double> pts = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const std::vector<int> tri = {0, 1, 2}, values = {4};
  const double origin[3] = {0, 0, 0}, dir[3] = {1, 0, 0}, zero[3] = {0, 0, 0}, steps[1] = {0.5};
  SlabCut s;
  chop_sausage(3, pts.data(), 3, 1, tri.data(), values.data(), origin, dir, 1, steps, 1e-9, &s);
  EXPECT_EQ(s.ntriangles, 1);
  EXPECT_EQ(s.labels, std::vector<int>{0});
  RunResult r = run_in_child(
      [&] { chop_sausage(3, pts.data(), 3, 1, tri.data(), values.data(), origin, zero, 2, steps, 1e-9, &s); });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "wrong dir0\n");
}

TEST(SurfaceVtk, SurfaceWithPointNormals) {
  PolyhedralComplex plc;
  polyhedral_complex_empty(&plc);
  plc.npoints = 4;
  plc.points = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  plc.nfaces = 2;
  plc.faces = {{0, 1, 2}, {0, 2, 3}};
  plc.face_sizes = {3, 3};
  TempDir dir;
  const std::string path = dir.file("s.vtk");
  EXPECT_EQ(saveVtkWithData(&plc, nullptr, nullptr), 0);
  ASSERT_EQ(saveVtkWithData(&plc, nullptr, path.c_str()), 0);
  std::string vtk = read_file(path);
  EXPECT_NE(vtk.find("CELLS 2 8\n3 0 1 2\n3 0 2 3\nCELL_TYPES 2\n5 5\n"), std::string::npos) << vtk;
  EXPECT_EQ(vtk.find("PointNormals"), std::string::npos);
  plc.point_normals.assign(12, 0);
  for (int p = 0; p < 4; ++p) plc.point_normals[3 * p + 2] = 1;
  ASSERT_EQ(saveVtkWithData(&plc, nullptr, path.c_str()), 0);
  vtk = read_file(path);
  EXPECT_NE(vtk.find("POINT_DATA 4\nVECTORS PointNormals double\n"), std::string::npos) << vtk;
  EXPECT_EQ(saveVtkWithData(&plc, nullptr, dir.file("none/s.vtk").c_str()), 1);
}
