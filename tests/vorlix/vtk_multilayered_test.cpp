/*
 * Checks convertVtkMultilayeredToUnstructedMesh, which takes triangles on the first layer of
 * points and stacks them into wedges (type 13) through layers of equal size. The layer size is one
 * more than the largest point index the kept triangles use. The layer count is npoints divided by
 * that size, minus 1, by integer division, so leftover points are ignored. Each wedge joins its
 * triangle, node order reversed, to the same triangle shifted by one layer. Bottom conditions go
 * on face 4 and top conditions on face 5. The calls run in child processes because the conversion
 * prints progress and can end the process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "src/mesh/mesh_records.h"
#include "src/vorlix/vtk_mesh_loader.h"
#include "src/vorlix/vtk_multilayered.h"
#include "support/run_program.h"

namespace {

// A layer of cells (given with their types) on npoints points.
UnstructedMesh layeredMesh(int npoints, const std::vector<std::vector<int>> &cells, const std::vector<int> &types,
                           const std::vector<int> &mask = {}) {
  UnstructedMesh m;
  initUnstructedMesh(&m);
  m.npoints = npoints;
  // The points are (p, 0, p % 3), so points in different layers have different coordinates.
  for (int p = 0; p < npoints; ++p) m.points.insert(m.points.end(), {double(p), 0.0, double(p % 3)});
  m.ncells = static_cast<int>(cells.size());
  m.cell_offsets.push_back(0);
  for (const auto &c : cells) {
    m.cells.insert(m.cells.end(), c.begin(), c.end());
    m.cell_sizes.push_back(static_cast<int>(c.size()));
    m.cell_offsets.push_back(static_cast<int>(m.cells.size()));
  }
  m.cell_types = types;
  m.cell_mask = mask;
  return m;
}

// Takes cell_sizes[c] entries starting at cell_offsets[c].
std::vector<int> cellNodes(const UnstructedMesh &m, int c) {
  return std::vector<int>(m.cells.begin() + m.cell_offsets[c], m.cells.begin() + m.cell_offsets[c] + m.cell_sizes[c]);
}

struct Condition {
  int id;
  std::vector<int> cells;
  std::vector<int> faces;
  bool operator==(const Condition &) const = default;
};

std::vector<Condition> conditions(const UnstructedMesh &m) {
  std::vector<Condition> out;
  for (int i = 0; i < m.nbcs; ++i) {
    const BoundaryCondition &bc = m.bcs[i];
    // Each condition's count must equal its list length; a mismatch is recorded as a failure on
    // the spot.
    EXPECT_EQ(bc.count, static_cast<int>(bc.cells.size()));
    out.push_back({bc.id, bc.cells, bc.faces});
  }
  return out;
}

// Ends a child run whose checks failed with status 3, so the parent sees it.
void endChildOnFailure() {
  // The child calls this after checks that later lines rely on, such as the cell count before
  // cellNodes indexes cells. The parent then checks for status 0.
  if (::testing::Test::HasFailure()) std::exit(3);
}

}  // namespace

TEST(Multilayered, OneTriangleOnThreeLayers) {
  const UnstructedMesh layered = layeredMesh(9, {{0, 1, 2}}, {5});
  RunResult run = run_in_child([&] {
    UnstructedMesh result;
    const int status = convertVtkMultilayeredToUnstructedMesh(&layered, &result);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(result.npoints, 9);
    EXPECT_EQ(result.points, layered.points);
    EXPECT_EQ(result.ncells, 2);
    endChildOnFailure();
    // Triangle 0, 1, 2 reversed to 0, 2, 1 forms the bottom, and adding the layer size 3 gives the
    // top 3, 5, 4.
    EXPECT_EQ(cellNodes(result, 0), (std::vector<int>{0, 2, 1, 3, 5, 4}));
    EXPECT_EQ(cellNodes(result, 1), (std::vector<int>{3, 5, 4, 6, 8, 7}));
    EXPECT_EQ(result.cell_types, (std::vector<int>{13, 13}));
    EXPECT_EQ(result.cell_offsets, (std::vector<int>{0, 6, 12}));
    EXPECT_TRUE(result.cell_mask.empty());
    // Without a mask, the bottom condition 1 sits on face 4 of the first-layer cell and the top
    // condition 3 on face 5 of the last-layer cell.
    EXPECT_EQ(conditions(result), (std::vector<Condition>{{1, {0}, {4}}, {3, {1}, {5}}}));
    endChildOnFailure();
  });
  EXPECT_EQ(run.status, 0);
  // 9 / 3 - 1 gives 2 layers.
  EXPECT_EQ(run.out, "count of layers 2 = 9/3-1\nCountCellsOnLayer 1\nCountOfLayers 2\nLayerSize 3\n");
}

TEST(Multilayered, MaterialsGiveBottomThenTopConditions) {
  // 6 points in 2 layers, materials 7 and 3: ids 7, 3, 15, 11; an extra point of 10 belongs to no layer.
  const UnstructedMesh layered = layeredMesh(7, {{0, 1, 2}, {2, 1, 0}}, {5, 5}, {7, 3});
  UnstructedMesh result;
  RunResult run = run_in_child([&] {
    EXPECT_EQ(convertVtkMultilayeredToUnstructedMesh(&layered, &result), 0);
    endChildOnFailure();
    // 7 / 3 - 1 gives 1 layer. The largest material is 7, so the top ids are 7 + 8 = 15 and 3 + 8
    // = 11.
    EXPECT_EQ(conditions(result),
              (std::vector<Condition>{{7, {0}, {4}}, {3, {1}, {4}}, {15, {0}, {5}}, {11, {1}, {5}}}));
    // Triangle 2, 1, 0 becomes 2, 0, 1 and, shifted by 3, becomes 5, 3, 4.
    EXPECT_EQ(cellNodes(result, 1), (std::vector<int>{2, 0, 1, 5, 3, 4}));
    endChildOnFailure();
  });
  EXPECT_EQ(run.status, 0) << run.out;

  // Negative materials: the top conditions never take a bottom identifier.
  const UnstructedMesh negative = layeredMesh(6, {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}}, {5, 5, 5}, {-3, -2, 4});
  run = run_in_child([&] {
    EXPECT_EQ(convertVtkMultilayeredToUnstructedMesh(&negative, &result), 0);
    endChildOnFailure();
    EXPECT_EQ(result.nbcs, 6);
    endChildOnFailure();
    std::vector<int> ids;
    for (const BoundaryCondition &bc : result.bcs) ids.push_back(bc.id);
    // The bottom ids are the materials themselves, negative ones included.
    EXPECT_EQ(ids[0], -3);
    EXPECT_EQ(ids[1], -2);
    EXPECT_EQ(ids[2], 4);
    EXPECT_EQ(ids[5], 9);  // non-negative materials keep material + M + 1
    std::sort(ids.begin(), ids.end());
    // After sorting no two neighbours are equal, so all six ids are distinct.
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    endChildOnFailure();
  });
  EXPECT_EQ(run.status, 0) << run.out;
}

TEST(Multilayered, RefusalsAndSkippedCells) {
  struct Case {
    UnstructedMesh layered;
    int status;
    int ncells;
    std::string out;
  };
  // 3 points give 3 / 3 - 1 = 0 layers and a refusal, and 10 points give 10 / 3 - 1 = 2 layers
  // with one point left over. The tetrahedron is skipped with a message, so only the triangle sets
  // the layer size 3, and 8 / 3 - 1 gives 1 layer. A mesh with no cells, or one with a negative
  // node, is refused.
  const Case cases[] = {
      {layeredMesh(3, {{0, 1, 2}}, {5}), 1, 0,
       "convertVtkMultilayeredToUnstructedMesh: count of layers less 1, count of points 3, LayerMaxPointIndex 3\n"},
      {layeredMesh(10, {{0, 1, 2}}, {5}), 0, 2,
       "count of layers 2 = 10/3-1\nCountCellsOnLayer 1\nCountOfLayers 2\nLayerSize 3\n"},
      {layeredMesh(8, {{0, 1, 2}, {0, 1, 2, 3}}, {5, 10}), 0, 1,
       "convertVtkMultilayeredToUnstructedMesh: missing uncorrect type of cell (10)\n"
       "count of layers 1 = 8/3-1\nCountCellsOnLayer 1\nCountOfLayers 1\nLayerSize 3\n"},
      {layeredMesh(6, {}, {}), 1, 0, ""},
      {layeredMesh(6, {{0, -1, 2}}, {5}), 1, 0, "convertVtkMultilayeredToUnstructedMesh: negative point number -1\n"},
  };
  for (const Case &c : cases) {
    RunResult run = run_in_child([&] {
      UnstructedMesh result;
      const int status = convertVtkMultilayeredToUnstructedMesh(&c.layered, &result);
      std::printf("status %d cells %d points %d\n", status, result.ncells, result.npoints);
    });
    // The expected point count is the input's in every case, refusals included.
    EXPECT_EQ(run.out, c.out + "status " + std::to_string(c.status) + " cells " + std::to_string(c.ncells) +
                           " points " + std::to_string(c.layered.npoints) + "\n");
  }
}

TEST(Multilayered, QuadrilateralIsAFatalStop) {
  const UnstructedMesh layered = layeredMesh(8, {{0, 1, 2}, {0, 1, 2, 3}}, {5, 9});
  RunResult run = run_in_child([&] {
    UnstructedMesh result;
    // Unlike the skipped tetrahedron, the quadrilateral is counted on the layer
    // ("CountCellsOnLayer 2"). It then ends the process with status 1 and a fatal message that
    // includes a time line.
    convertVtkMultilayeredToUnstructedMesh(&layered, &result);
  });
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("CountCellsOnLayer 2\n"), std::string::npos);
  EXPECT_NE(run.out.find("Time:"), std::string::npos);
  EXPECT_NE(run.out.find("\nDie on line 439 in file src/vorlix\n"), std::string::npos) << run.out;
}

TEST(Multilayered, TwoLayerFileGivesWedgesAndConditions) {
  RunResult run = run_in_child([] {
    UnstructedMesh layered, result;
    initUnstructedMesh(&layered);
    EXPECT_EQ(unstructedMeshLoadFromVtkFile(&layered, test_data("vorlix/two_layers_multilayered.vtk").c_str()), 0);
    endChildOnFailure();
    EXPECT_EQ(convertVtkMultilayeredToUnstructedMesh(&layered, &result), 0);
    endChildOnFailure();
    // The fixture's layer holds four points, so each top is its bottom shifted by 4.
    EXPECT_EQ(cellNodes(result, 0), (std::vector<int>{0, 2, 1, 4, 6, 5}));
    EXPECT_EQ(cellNodes(result, 1), (std::vector<int>{1, 2, 3, 5, 6, 7}));
    // These are the same ids as in the two-material case built in memory.
    EXPECT_EQ(conditions(result),
              (std::vector<Condition>{{7, {0}, {4}}, {3, {1}, {4}}, {15, {0}, {5}}, {11, {1}, {5}}}));
    endChildOnFailure();
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "count of layers 1 = 8/4-1\nCountCellsOnLayer 2\nCountOfLayers 1\nLayerSize 6\n");
}
