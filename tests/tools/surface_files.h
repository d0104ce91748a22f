#pragma once
// Mesh files made from meshes in memory and meshes read back from written
// files, for the tests of the triangle surface programs.

#include <string>
#include <vector>

#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_dispatch.h"
#include "support/run_program.h"

// The text of `mesh` written in the format that `name` selects.
inline std::string meshFileText(UnstructedMesh mesh, const std::string &name) {
  TempDir dir;
  if (unstructedMeshWriteFile(&mesh, dir.file(name).c_str()) != 0) return "";
  return read_file(dir.file(name));
}

// The mesh in `text`, read as a file called `name`; no cells when it fails.
inline UnstructedMesh meshFromText(const std::string &text, const std::string &name) {
  TempDir dir;
  write_file(dir.file(name), text);
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  if (unstructedMeshAppendUnstructedMeshFromFile(&mesh, dir.file(name).c_str()) != 0) freeUnstructedMesh(&mesh);
  return mesh;
}

// The nodes of every cell, in order.
inline std::vector<std::vector<int>> cellNodes(const UnstructedMesh &mesh) {
  std::vector<std::vector<int>> cells;
  for (int c = 0; c < mesh.ncells; ++c) {
    const auto first = mesh.cells.begin() + mesh.cell_offsets[c];
    cells.emplace_back(first, first + mesh.cell_sizes[c]);
  }
  return cells;
}
