#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "src/mesh/cell_volume.h"
#include "src/mesh/mesh_file_writers.h"
#include "src/mesh/voxel_hexahedra.h"
#include "src/vorlix/vtk_mesh_loader.h"
#include "support/mesh_fixtures.h"
#include "support/run_program.h"

namespace {

// A brick in voxel node order, sheared and turned so that no face lies along
// an axis: node k at corner (k bit 0, k bit 1, k bit 2) of the brick
// 2 x 1 x 0.5, then x += 0.3 z, then turned 37 degrees about z.
std::vector<double> turnedBrick() {
  const double c = std::cos(37.0 * M_PI / 180.0), s = std::sin(37.0 * M_PI / 180.0);
  std::vector<double> points;
  for (int k = 0; k < 8; ++k) {
    const double z = 0.5 * ((k >> 2) & 1), x = 2.0 * (k & 1) + 0.3 * z, y = 1.0 * ((k >> 1) & 1);
    points.insert(points.end(), {c * x - s * y, s * x + c * y, z});
  }
  return points;
}

}  // namespace

TEST(VoxelHexahedra, TurnsEveryWholeVoxelAndNothingElse) {
  struct Case {
    int type;
    std::vector<int> nodes;
    int typeAfter;
    std::vector<int> nodesAfter;
  };
  const Case cases[] = {
      {11, {10, 11, 12, 13, 14, 15, 16, 17}, 12, {10, 11, 13, 12, 14, 15, 17, 16}},
      {12, {0, 1, 2, 3, 4, 5, 6, 7}, 12, {0, 1, 2, 3, 4, 5, 6, 7}},
      {10, {0, 1, 2, 3}, 10, {0, 1, 2, 3}},
      {0, {}, 0, {}},
      {11, {0, 1, 2, 3, 4, 5, 6}, 11, {0, 1, 2, 3, 4, 5, 6}},  // a voxel with a node missing is left alone
      {11, {7, 6, 5, 4, 3, 2, 1, 0}, 12, {7, 6, 4, 5, 3, 2, 0, 1}},
  };
  CellList cells;
  for (const Case &c : cases) cells.push_back({c.type, c.nodes});
  UnstructedMesh m = meshOf(cells, 18);
  EXPECT_TRUE(hasVoxels(&m));
  EXPECT_EQ(voxelsToHexahedra(m.ncells, m.cells.data(), m.cell_sizes.data(), m.cell_types.data(),
                              m.cell_offsets.data()),
            2);
  for (int c = 0; c < m.ncells; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(m.cell_types[c], cases[c].typeAfter);
    EXPECT_EQ(std::vector<int>(m.cells.begin() + m.cell_offsets[c], m.cells.begin() + m.cell_offsets[c + 1]),
              cases[c].nodesAfter);
  }
  // The malformed voxel is all that is left.
  EXPECT_TRUE(hasVoxels(&m));
  const UnstructedMesh withoutVoxels = meshOf({{12, {0, 1, 2, 3, 4, 5, 6, 7}}, {10, {0, 1, 2, 3}}});
  EXPECT_FALSE(hasVoxels(&withoutVoxels));
}

// A voxel of the mesh is written as the hexahedron that it is, whether the
// cells are written from the mesh's own arrays or packed first; its volume
// read back is the voxel's.
TEST(VtkAdapter, VoxelsAreWrittenAsHexahedra) {
  std::vector<double> points = turnedBrick();
  points.insert(points.end(), {5, 5, 5});
  for (bool withEmptied : {false, true}) {
    SCOPED_TRACE(withEmptied);
    CellList cells = {{11, {0, 1, 2, 3, 4, 5, 6, 7}}, {10, {0, 1, 2, 8}}};
    std::vector<int> marks = {5, 7};
    if (withEmptied) {
      cells.insert(cells.begin() + 1, {0, {}});
      marks.insert(marks.begin() + 1, 6);
    }
    UnstructedMesh mesh = meshOf(points, cells);
    mesh.cell_mask = marks;
    TempDir dir;
    const std::string path = dir.file("out.vtk");
    ASSERT_EQ(writeUnstructedMeshToVtkFile(&mesh, path.c_str()), 0);
    const std::string text = read_file(path);
    EXPECT_NE(text.find("CELLS 2 14\n8 0 1 3 2 4 5 7 6\n4 0 1 2 8\nCELL_TYPES 2\n12 10\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("CELL_DATA 2\nSCALARS mask_1 int\nLOOKUP_TABLE default\n5 7\n"), std::string::npos) << text;
    EXPECT_EQ(mesh.cell_types[0], 11);  // the mesh in memory keeps its voxel

    UnstructedMesh back;
    initUnstructedMesh(&back);
    ASSERT_EQ(unstructedMeshLoadFromVtkFile(&back, path.c_str()), 0);
    ASSERT_EQ(back.ncells, 2);
    EXPECT_EQ(back.cell_types, (std::vector<int>{12, 10}));
    EXPECT_EQ(back.cell_mask, (std::vector<int>{5, 7}));
    EXPECT_NEAR(volumeCell(&back, 0), 1.0, 1e-12);
    EXPECT_NEAR(volumeCell(&mesh, 0), 1.0, 1e-12);
  }
}
