#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "rw_mesh/vtk_append.h"
#include "support/mesh_fixtures.h"
#include "support/run_program.h"
#include "tools/common/mesh_vtk_output.h"

namespace {

// The file of the record made from the mesh, with a cell and a point field.
std::string written(std::unique_ptr<rw_mesh_vtk_struct> vtk, const UnstructedMesh &counts, const std::string &path) {
  const std::vector<double> cellValues(static_cast<std::size_t>(counts.ncells), 0.25);
  const std::vector<double> pointValues(static_cast<std::size_t>(counts.npoints), -1.5);
  if (vtk) {
    rw_mesh_vtk_add_function_cells(vtk.get(), counts.ncells, cellValues.data(), "c");
    rw_mesh_vtk_add_function_points(vtk.get(), counts.npoints, pointValues.data(), "p");
  }
  EXPECT_EQ(write_mesh_vtk_record(std::move(vtk), path.c_str()), 0);
  return read_file(path);
}

}  // namespace

// A record that takes the mesh's arrays writes the file of one that copies
// them: arrays of the record's lengths (voxels among the cells), a cell list
// longer than its cells, and a mesh without cells.
TEST(MeshVtkOutput, TakingTheArraysWritesTheSameFile) {
  UnstructedMesh padded = meshOf({{CELL_TRIANGLE, {0, 1, 2}}, {CELL_QUAD, {0, 1, 2, 3}}});
  padded.cells.push_back(7);
  const UnstructedMesh meshes[] = {everyCellType(2), meshOf({{CELL_TRIANGLE, {0, 1, 2}}}), padded,
                                   meshOf({}, 4)};
  TempDir dir;
  for (const UnstructedMesh &mesh : meshes) {
    UnstructedMesh taken = mesh;
    const std::string copied = written(mesh_vtk_record(&mesh), mesh, dir.file("copied.vtk"));
    EXPECT_EQ(written(mesh_vtk_record_taking(&taken), mesh, dir.file("taken.vtk")), copied);
    EXPECT_EQ(taken.npoints, mesh.npoints);
    EXPECT_EQ(taken.ncells, mesh.ncells);
  }
}
