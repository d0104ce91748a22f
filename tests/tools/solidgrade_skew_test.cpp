// solidgrade's skew of wedges, hexahedra and voxels against the measure read
// straight from its definition: the largest angle between a lateral edge and
// the normals of the two triangles at its ends, both turned from the bottom
// towards the top.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "src/vorlix/mesh_dispatch.h"
#include "support/run_program.h"
#include "tools/tool_fixtures.h"

namespace {

using Vec = std::array<double, 3>;

const double kPi = std::acos(-1.0);

Vec minus(const Vec &a, const Vec &b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

Vec cross(const Vec &a, const Vec &b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double dot(const Vec &a, const Vec &b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The angle between u and v from its sine and cosine, exact near 0 and pi.
double angle(const Vec &u, const Vec &v) { return std::atan2(std::sqrt(dot(cross(u, v), cross(u, v))), dot(u, v)); }

// Prism with bottom corners b and top corners t (edges b[i]-t[i]); `up` is
// +1 when (b1 - b0) x (b2 - b0) points to the top (a hexahedron's corner
// wedges) and -1 when it points away (a wedge in VTK's node order).
double prismSkew(const std::array<Vec, 3> &b, const std::array<Vec, 3> &t, double up) {
  double worst = 0;
  for (int i = 0; i < 3; ++i) {
    const int next = (i + 1) % 3, prev = (i + 2) % 3;
    const Vec edge = minus(t[i], b[i]);
    for (const auto *tri : {&b, &t}) {
      Vec n = cross(minus((*tri)[next], (*tri)[i]), minus((*tri)[prev], (*tri)[i]));
      for (double &x : n) x *= up;
      worst = std::fmax(worst, angle(edge, n));
    }
  }
  return worst;
}

// The expected skew of cell c; NaN where the cell type has none.
double expectedSkew(const UnstructedMesh &m, int c) {
  const int *ids = m.cells.data() + m.cell_offsets[c];
  auto p = [&](int node) {
    const double *x = m.points.data() + 3 * node;
    return Vec{x[0], x[1], x[2]};
  };
  const int type = m.cell_types[c];
  if (type == 13) return prismSkew({p(ids[0]), p(ids[1]), p(ids[2])}, {p(ids[3]), p(ids[4]), p(ids[5])}, -1);
  if (type != 11 && type != 12) return std::numeric_limits<double>::quiet_NaN();
  // A voxel's nodes 2 and 3, and 6 and 7, change places in hexahedron order.
  const int order[8] = {0, 1, type == 11 ? 3 : 2, type == 11 ? 2 : 3, 4, 5, type == 11 ? 7 : 6, type == 11 ? 6 : 7};
  auto corner = [&](int k) { return p(ids[order[k % 4]]); };
  auto above = [&](int k) { return p(ids[order[4 + k % 4]]); };
  double worst = 0;
  for (int i = 0; i < 4; ++i)
    worst = std::fmax(worst, prismSkew({corner(i), corner(i + 1), corner(i + 3)}, {above(i), above(i + 1), above(i + 3)}, 1));
  return worst;
}

// The values of a cell field of solidgrade's VTK output.
std::vector<double> cellField(const std::string &vtk, const std::string &name, int count) {
  const std::string head = "SCALARS " + name + " double\nLOOKUP_TABLE default\n";
  const size_t at = vtk.find(head);
  EXPECT_NE(at, std::string::npos) << name;
  std::vector<double> values;
  if (at == std::string::npos) return values;
  std::istringstream in(vtk.substr(at + head.size()));
  double v = 0;
  while (static_cast<int>(values.size()) < count && in >> v) values.push_back(v);
  return values;
}

// Runs solidgrade on a VTK mesh text and checks every written skew against
// the expected one of the same cell of the written mesh; returns the run.
RunResult checkedSkews(const std::string &mesh) {
  RunResult r = run_program("solidgrade", {"in.vtk", "out.vtk"}, {{"in.vtk", mesh}});
  EXPECT_EQ(r.status, 0) << r.out;
  TempDir dir;
  write_file(dir.file("out.vtk"), r.files["out.vtk"]);
  UnstructedMesh m;
  initUnstructedMesh(&m);
  EXPECT_EQ(unstructedMeshAppendUnstructedMeshFromFile(&m, dir.file("out.vtk").c_str()), 0);
  const std::vector<double> skew = cellField(r.files["out.vtk"], "SkewQuality", m.ncells);
  EXPECT_EQ(static_cast<int>(skew.size()), m.ncells);
  for (int c = 0; c < m.ncells && c < static_cast<int>(skew.size()); ++c) {
    const double expected = expectedSkew(m, c);
    EXPECT_NEAR(skew[c], std::isnan(expected) ? 0.0 : expected, 1e-12) << "cell " << c << " of type " << m.cell_types[c];
  }
  freeUnstructedMesh(&m);
  return r;
}

// The first line of the skew block of the report.
std::string skewLine(const std::string &out) {
  const size_t at = out.find("Skew Quality:\n");
  return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at + 14) - at + 1);
}

}  // namespace

TEST(SolidgradeSkew, GmshPrismsAndHexahedra) {
  // gmsh extrudes with the shift (0.2, 0.1) per unit of height: every cell
  // leans by atan(sqrt(0.05)) and none is inverted.
  RunResult r = checkedSkews(read_file(test_data("tools/gmsh_prisms.vtk")));
  EXPECT_EQ(skewLine(r.out), "Skew Quality:\n\t[min, avr, max] [0.219988, 0.219988, 0.219988]\n") << r.out;
  const std::vector<double> skew = cellField(r.files["out.vtk"], "SkewQuality", 30);
  ASSERT_EQ(skew.size(), 30u);
  for (double s : skew) EXPECT_NEAR(s, std::atan(std::sqrt(0.05)), 1e-12);
}

TEST(SolidgradeSkew, StratabuildWedges) {
  // Vertical lateral edges between the flat bottom, the plane
  // z = 1 + 0.1x + 0.2y and a layer falling by 0.2 along x.
  const auto input = fixtures({{"s_multilayered.vtk", "slope_multilayered.vtk"}});
  RunResult built = run_program("stratabuild", {"s_multilayered.vtk", "w.vtk"}, input);
  ASSERT_EQ(built.status, 0);
  RunResult r = checkedSkews(built.files["w.vtk"]);
  EXPECT_NE(r.out.find("\t\tWedge:      8 (100.00%)\n"), std::string::npos) << r.out;
  EXPECT_EQ(skewLine(r.out), "Skew Quality:\n\t[min, avr, max] [0.219988, 0.219988, 0.219988]\n") << r.out;
}

TEST(SolidgradeSkew, TurnedWedgesAndUntouchedHexahedra) {
  // Each wedge in VTK's node order (bottom 0-1-2 facing away from the top)
  // and inverted (both triangles reversed); then a leaning box as hexahedron
  // and as voxel.
  const std::string points =
      "0 0 0\n0 1 0\n1 0 0\n0 0 1\n0 1 1\n1 0 1\n"                         // right prism
      "0 0 0\n0 1 0\n1 0 0\n0.5 0 1\n0.5 1 1\n1.5 0 1\n"                   // sheared by 0.5 along x
      "0.1 -0.2 0\n0.3 1.4 0.2\n1.2 0.1 -0.1\n0.2 0.1 0.9\n0.6 1.2 1.3\n1.1 -0.1 1.1\n"  // irregular
      "0 0 0\n2 0 0\n2 1 0\n0 1 0\n0.3 0 1\n2.3 0.2 1.5\n2 1 1\n0 1 1.1\n";  // leaning box
  const std::vector<std::vector<int>> cells = {
      {0, 1, 2, 3, 4, 5},       {0, 2, 1, 3, 5, 4},        {6, 7, 8, 9, 10, 11},      {6, 8, 7, 9, 11, 10},
      {12, 13, 14, 15, 16, 17}, {12, 14, 13, 15, 17, 16},  {18, 19, 20, 21, 22, 23, 24, 25},
      {18, 19, 21, 20, 22, 23, 25, 24}};
  RunResult r = checkedSkews(vtkGrid(points, cells, {13, 13, 13, 13, 13, 13, 12, 11}));
  const std::vector<double> skew = cellField(r.files["out.vtk"], "SkewQuality", 8);
  const std::vector<double> volume = cellField(r.files["out.vtk"], "Volume", 8);
  ASSERT_EQ(skew.size(), 8u);
  ASSERT_EQ(volume.size(), 8u);
  EXPECT_EQ(skew[0], 0.0);
  EXPECT_EQ(skew[1], kPi);
  EXPECT_NEAR(skew[2], std::atan(0.5), 1e-15);
  EXPECT_NEAR(skew[3], kPi - std::atan(0.5), 1e-15);
  // An upright wedge measures below a right angle, an inverted one above,
  // as its volume is positive or negative.
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(skew[c] < kPi / 2, volume[c] > 0) << "wedge " << c << ": skew " << skew[c] << ", volume " << volume[c];
    EXPECT_EQ(c % 2 == 0, volume[c] > 0) << "wedge " << c;
  }
  EXPECT_GT(skew[4], 0.1);
  EXPECT_GT(skew[5], kPi / 2 + 0.1);
  // The voxel is the same box as the hexahedron.
  EXPECT_EQ(skew[6], skew[7]);
  EXPECT_GT(skew[6], 0.1);
}
