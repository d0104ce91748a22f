/*
 * Checks the thresholdcut steps on a VTK record of three triangles. extract_data keeps only the
 * cells a cell or point mask selects and shrinks each cell array to the kept tuples. compute_mask
 * builds a point mask by comparing a named scalar array with a value. Each test runs in a child
 * process so that the printed percentage summary can be compared. exitOnFailure turns any failed
 * check in the child into exit status 1 for the parent to test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <vector>

#include "rw_mesh/vtk_append.h"
#include "rw_mesh/vtk_create.h"
#include "support/run_program.h"
#include "tools/thresholdcut/cell_extraction.h"
#include "tools/thresholdcut/threshold_mask.h"

namespace {

// Three triangles on five points: (0 1 2), (1 3 2), (2 3 4).
std::unique_ptr<rw_mesh_vtk_struct> threeTriangles() {
  const double points[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0, 2, 0};
  const int connectivity[] = {0, 1, 2, 1, 3, 2, 2, 3, 4};
  // Type code 5 is the VTK triangle. The four offsets are one more than the cells, the last
  // marking the end of the connectivity.
  const int sizes[] = {3, 3, 3}, types[] = {5, 5, 5}, offsets[] = {0, 3, 6, 9};
  return rw_mesh_vtk_create_unstructured_simplified(5, points, 3, connectivity, sizes, types, offsets);
}

// Checks that fail inside a child process end it with status 1.
void exitOnFailure() {
  // _exit ends the child at once without running exit handlers, so status 1 reaches the parent.
  if (::testing::Test::HasFailure()) _exit(1);
}

std::vector<double> doublesOf(const vtk_values &values) {
  // The raw bytes are read back as doubles; integer division drops any trailing partial value.
  std::vector<double> out(values.size() / sizeof(double));
  std::memcpy(out.data(), values.data(), out.size() * sizeof(double));
  return out;
}

}  // namespace

TEST(ThresholdcutExtraction, CellVectorsAndScalarsFollowTheKeptCells) {
  RunResult r = run_in_child([] {
    auto vtk = threeTriangles();
    const double f[] = {10, 20, 30};
    const double v[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    rw_mesh_vtk_add_function_cells(vtk.get(), 3, f, "f");
    rw_mesh_vtk_add_vectors(vtk.get(), VTK_SECTION_CELLS, 3, VTK_DOUBLE, v, "v");
    // The mask {1, 0, 1} keeps cells 0 and 2, so the middle triangle's connectivity and its scalar
    // 20 and vector (4, 5, 6) disappear.
    thresholdcut::extract_data(vtk.get(), {1, 0, 1}, thresholdcut::kCellMask);
    const auto *grid = vtk_unstructured_grid(vtk.get());
    EXPECT_EQ(grid->ncells, 2);
    EXPECT_EQ(grid->connectivity, (std::vector<int>{0, 1, 2, 2, 3, 4}));
    EXPECT_EQ(grid->offsets, (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(grid->sizes, (std::vector<int>{3, 3}));
    EXPECT_EQ(grid->types, (std::vector<int>{5, 5}));
    // Points are not removed, even where no kept cell uses them.
    EXPECT_EQ(grid->npoints, 5);
    const rw_mesh_vtk_dataset_struct &fd = vtk->cell_data[0];
    EXPECT_EQ(fd.ntuples, 2);
    EXPECT_EQ(doublesOf(std::get<rw_mesh_vtk_scalars_struct>(fd.data).values), (std::vector<double>{10, 30}));
    const rw_mesh_vtk_dataset_struct &vd = vtk->cell_data[1];
    EXPECT_EQ(vd.ntuples, 2);
    EXPECT_EQ(doublesOf(std::get<rw_mesh_vtk_vectors_struct>(vd.data).values), (std::vector<double>{1, 2, 3, 7, 8, 9}));
    exitOnFailure();
  });
  EXPECT_EQ(r.status, 0);
  // 2 of 3 cells is 66.666667%. The kept triangles use all five points, giving 100%.
  EXPECT_EQ(r.out, "\n66.666667% of cells and 100.000000% of points satisfy the condition\n");
}

TEST(ThresholdcutExtraction, PointMaskKeepsCellsWithASelectedPoint) {
  RunResult r = run_in_child([] {
    auto vtk = threeTriangles();
    // Only point 4 passes: only the last triangle uses it.
    thresholdcut::extract_data(vtk.get(), {0, 0, 0, 0, 1}, thresholdcut::kPointMask);
    const auto *grid = vtk_unstructured_grid(vtk.get());
    EXPECT_EQ(grid->ncells, 1);
    EXPECT_EQ(grid->connectivity, (std::vector<int>{2, 3, 4}));
    exitOnFailure();
  });
  EXPECT_EQ(r.status, 0);
  // In point-mask mode a "VTK file" line is printed first. One of three cells is kept
  // (33.333333%), and its points 2, 3 and 4 are 3 of 5 (60%).
  EXPECT_EQ(r.out, "VTK file\n\n33.333333% of cells and 60.000000% of points satisfy the condition\n");
}

TEST(ThresholdcutExtraction, MaskFromTheLastScalarArrayOfTheName) {
  RunResult r = run_in_child([] {
    auto vtk = threeTriangles();
    const double first[] = {0, 0, 0, 0, 0}, second[] = {1, 2, 3, 4, 5};
    rw_mesh_vtk_add_function_points(vtk.get(), 5, first, "a");
    rw_mesh_vtk_add_function_points(vtk.get(), 5, second, "a");
    std::optional<std::vector<int>> mask;
    // Read from the second array {1..5}, "-le" 2.0 selects points 0 and 1; the all-zero first
    // array would have selected all five.
    EXPECT_EQ(thresholdcut::compute_mask(vtk.get(), "in.vtk", "out.vtk", "a", "-le", 2.0, &mask), 0);
    ASSERT_TRUE(mask.has_value());
    EXPECT_EQ(*mask, (std::vector<int>{1, 1, 0, 0, 0}));
    // An unknown array name returns -1 and leaves the optional empty; the output name may be null.
    EXPECT_EQ(thresholdcut::compute_mask(vtk.get(), "in.vtk", nullptr, "b", "-le", 2.0, &mask), -1);
    EXPECT_FALSE(mask.has_value());
    const double x = 1.0, y = 2.0;
    EXPECT_EQ(thresholdcut::vtk_data_less(&x, &y, VTK_DOUBLE), 1);
    EXPECT_EQ(thresholdcut::vtk_data_less(&y, &x, VTK_DOUBLE), 0);
    // With the VTK_FLOAT code, the same pair of doubles gives -1.
    EXPECT_EQ(thresholdcut::vtk_data_less(&x, &y, VTK_FLOAT), -1);
    exitOnFailure();
  });
  // The child's output is shown if the status check fails.
  EXPECT_EQ(r.status, 0) << r.out;
}
