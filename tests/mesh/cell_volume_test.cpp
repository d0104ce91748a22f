/*
 * Checks volumeCell on cell types 10 to 14 against a volume summed independently over the cell's
 * face table, both on randomly mapped cells and on unit cells before and after inversion.
 * volumeCell runs in a child process, and its output is searched for the negative pyramid volume
 * message.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <random>

#include "src/mesh/cell_faces.h"
#include "src/mesh/cell_orientation.h"
#include "src/mesh/cell_volume.h"
#include "src/mesh/mesh.h"
#include "support/run_program.h"

namespace {

UnstructedMesh unitCell(int type) {
  // Unit cells in each type's node order; the second test expects volumes 1/6, 1, 1, 1/2 and 1/3.
  static const std::vector<std::pair<int, std::vector<std::array<double, 3>>>> cells = {
      {10, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {11, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}}},
      {12, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}},
      {13, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 1}, {1, 0, 1}}},
      {14, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 0.5, 1}}},
  };
  UnstructedMesh m;
  for (const auto &[t, pts] : cells) {
    if (t != type) continue;
    for (const auto &p : pts) m.points.insert(m.points.end(), p.begin(), p.end());
    m.npoints = static_cast<int>(pts.size());
  }
  for (int k = 0; k < m.npoints; ++k) m.cells.push_back(k);
  m.ncells = 1;
  m.cell_offsets = {0, m.npoints};
  m.cell_sizes = {m.npoints};
  m.cell_types = {type};
  return m;
}

// Volume enclosed by the faces of the cell's face table (divergence theorem
// about the origin). A quad face, which need not be flat, counts as the mean
// of its two splits into triangles.
double faceTableVolume(const UnstructedMesh &m, int cell) {
  auto p = [&](int node) { return m.points.data() + 3 * node; };
  // Signed volume of the tetrahedron from the origin to the triangle, the triple product x·(y×z)
  // over 6; summed over outward faces, it gives the enclosed volume.
  auto triangle = [&](int a, int b, int c) {
    const double *x = p(a), *y = p(b), *z = p(c);
    return (x[0] * (y[1] * z[2] - y[2] * z[1]) - x[1] * (y[0] * z[2] - y[2] * z[0]) +
            x[2] * (y[0] * z[1] - y[1] * z[0])) / 6;
  };
  int nfaces = 0;
  cellFaceTable(m.cell_types[cell], &nfaces);
  double volume = 0;
  for (int f = 1; f <= nfaces; ++f) {
    int n[4];
    EXPECT_EQ(getFaceOfCell(&m, cell, f, n), 0);
    if (n[3] < 0) {
      volume += triangle(n[0], n[1], n[2]);
    } else {
      // The two splits use the diagonals 0-2 (0-1-2 and 0-2-3) and 1-3 (0-1-3 and 1-2-3); halving
      // the four terms averages them.
      volume += (triangle(n[0], n[1], n[2]) + triangle(n[0], n[2], n[3]) + triangle(n[0], n[1], n[3]) +
                 triangle(n[1], n[2], n[3])) / 2;
    }
  }
  return volume;
}

}  // namespace

TEST(CellVolume, EqualsTheVolumeInsideTheFaceTable) {
  // Random cells of every volume type: the unit cell under a random affine
  // map that keeps the orientation, each node then moved a little.
  std::mt19937 random(20260522);
  // Matrix entries are 1.5 on the diagonal plus up to ±0.4, the shift is up to ±5, and each
  // coordinate's jitter is up to ±0.04.
  std::uniform_real_distribution<double> entry(-0.4, 0.4), shift(-5, 5), jitter(-0.04, 0.04);
  for (int type : {10, 11, 12, 13, 14}) {
    for (int round = 0; round < 20; ++round) {
      double a[3][3], t[3];
      double det = 0;
      // Retries until the determinant reaches 0.5, so the map keeps orientation and does not
      // flatten the cell.
      do {
        for (int i = 0; i < 3; ++i) {
          for (int j = 0; j < 3; ++j) a[i][j] = (i == j ? 1.5 : 0) + entry(random);
          t[i] = shift(random);
        }
        det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
              a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
      } while (det < 0.5);
      UnstructedMesh m = unitCell(type);
      for (int k = 0; k < m.npoints; ++k) {
        double *x = m.points.data() + 3 * k;
        const double u[3] = {x[0], x[1], x[2]};
        for (int i = 0; i < 3; ++i) x[i] = a[i][0] * u[0] + a[i][1] * u[1] + a[i][2] * u[2] + t[i] + jitter(random);
      }
      const double expected = faceTableVolume(m, 0);
      ASSERT_GT(expected, 0) << type;
      // %.17g prints enough digits to read the double back unchanged across the process boundary.
      RunResult r = run_in_child([&] { std::printf("%.17g\n", volumeCell(&m, 0)); });
      EXPECT_NEAR(std::stod(r.out), expected, 1e-12) << "type " << type << " round " << round;
      EXPECT_EQ(r.out.find("Negative pyramide volume"), std::string::npos) << r.out;
    }
  }
}

TEST(CellVolume, UnitCellsAndInversionMakesThemNegative) {
  struct Case { int type; double volume; };
  const Case cases[] = {{10, 1.0 / 6}, {11, 1.0}, {12, 1.0}, {13, 0.5}, {14, 1.0 / 3}};
  for (const Case &c : cases) {
    RunResult r = run_in_child([&] {
      UnstructedMesh m = unitCell(c.type);
      const double before = volumeCell(&m, 0);
      unstructedMeshInvertCells(&m);
      std::printf("%.12f %.12f\n", before, volumeCell(&m, 0));
    });
    double before = 0, after = 0;
    // Reads only the last line, starting after the line break before it, so a message printed
    // earlier is skipped.
    ASSERT_EQ(std::sscanf(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1).c_str(), "%lf %lf", &before, &after), 2)
        << r.out;
    EXPECT_NEAR(before, c.volume, 1e-12) << c.type;
    EXPECT_NEAR(after, -c.volume, 1e-12) << c.type;
    // Only the inverted pyramid is expected to print the negative-volume message.
    if (c.type == 14) {
      EXPECT_NE(r.out.find("Negative pyramide volume"), std::string::npos) << r.out;
    }
  }
  UnstructedMesh tri;
  tri.points.assign(9, 0.0);
  tri.npoints = 3;
  tri.cells = {0, 1, 2};
  tri.ncells = 1;
  tri.cell_offsets = {0, 3};
  tri.cell_sizes = {3};
  tri.cell_types = {5};
  // A type-5 cell gives exactly 0.0.
  EXPECT_EQ(volumeCell(&tri, 0), 0.0);
}
