#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "src/mesh/cell_orientation.h"
#include "src/mesh/cell_volume.h"
#include "src/mesh/mesh.h"
#include "support/run_program.h"

namespace {

UnstructedMesh unitCell(int type) {
  static const std::vector<std::pair<int, std::vector<std::array<double, 3>>>> cells = {
      {10, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {11, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}}},
      {12, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}},
      {13, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}}},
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

}  // namespace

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
    ASSERT_EQ(std::sscanf(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1).c_str(), "%lf %lf", &before, &after), 2)
        << r.out;
    EXPECT_NEAR(before, c.volume, 1e-12) << c.type;
    EXPECT_NEAR(after, -c.volume, 1e-12) << c.type;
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
  EXPECT_EQ(volumeCell(&tri, 0), 0.0);
}
