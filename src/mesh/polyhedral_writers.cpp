/*
 * Writes the polyhedral record either as a VTK XML unstructured grid of polyhedra or as a text
 * ngeom file, and wraps both behind writers that start from the unstructured mesh. For VTU, the
 * face-based record is first regrouped cell by cell into sorted distinct nodes and a face stream.
 * Both writers open their file through createFile, and both report a failed flush through the
 * error state. The file closes when its File handle leaves scope.
 */
#include "src/mesh/polyhedral_writers.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "rw_mesh/error_state.h"
#include "rw_mesh/text_writer.h"
#include "utils/log.h"

namespace {

const char *const kModule = "src/mesh/polyhedralmesh";

// Deleter for unique_ptr, so the stream is closed on every return path.
struct FileCloser {
  void operator()(std::FILE *f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The path goes to the error state before opening; a failed open sets an error and yields an empty
// handle, on which callers return 1.
File createFile(const char *path) {
  rw_mesh_enter_file(path);
  File f(std::fopen(path, "w"));
  if (!f) rw_mesh_set_error(0, "Can't create file");
  return f;
}

// Per cell, the sorted distinct nodes of its faces (CSR) and its face stream.
struct CellStreams {
  // Each offset array has ncells + 1 entries: pointOffsets index into points, and faceOffsets
  // index into faces.
  std::vector<int> pointOffsets, points;
  std::vector<int> faceOffsets, faces;
};

// Two passes over the faces: the first sizes each cell's share, and the second fills it. A face
// with two cells goes to both, with its nodes reversed for the cell in the second slot, so each
// cell sees the face from its own side.
CellStreams buildStreams(const PolyhedralMesh *r) {
  const size_t nc = static_cast<size_t>(r->ncells);
  CellStreams s;
  // streamSize starts at 1 for the leading face count, and each face adds its nodes plus one for
  // its node count; e.g. a tetrahedron's four triangles give 1 + 4 * 4 = 17.
  std::vector<int> nodeCount(nc, 0), streamSize(nc, 1);
  for (int f = 0; f < r->nfaces; ++f) {
    const int n = r->face_offsets[f + 1] - r->face_offsets[f];
    for (int side = 0; side < 2; ++side) {
      const int c = r->face_cells[2 * static_cast<size_t>(f) + side];
      if (c == -1) continue;
      // A cell number other than -1 must lie in 0..ncells-1; anything else goes to die_on_line.
      if (c < 0 || c >= r->ncells) die_on_line(112, kModule);
      nodeCount[c] += n;
      streamSize[c] += n + 1;
    }
  }
  s.pointOffsets.assign(nc + 1, 0);
  s.faceOffsets.assign(nc + 1, 0);
  for (size_t c = 0; c < nc; ++c) {
    s.pointOffsets[c + 1] = s.pointOffsets[c] + nodeCount[c];
    s.faceOffsets[c + 1] = s.faceOffsets[c] + streamSize[c];
  }
  s.points.resize(static_cast<size_t>(s.pointOffsets[nc]));
  s.faces.assign(static_cast<size_t>(s.faceOffsets[nc]), 0);
  // Point cursors start at each cell's first slot in points.
  std::vector<int> pointFill(s.pointOffsets.begin(), s.pointOffsets.end() - 1);
  std::vector<int> faceFill(nc);
  for (size_t c = 0; c < nc; ++c) faceFill[c] = s.faceOffsets[c] + 1;  // after the face count
  for (int f = 0; f < r->nfaces; ++f) {
    const int *nodes = r->face_nodes.data() + r->face_offsets[f];
    const int n = r->face_offsets[f + 1] - r->face_offsets[f];
    for (int side = 0; side < 2; ++side) {
      const int c = r->face_cells[2 * static_cast<size_t>(f) + side];
      if (c == -1) continue;
      for (int k = 0; k < n; ++k) s.points[pointFill[c]++] = nodes[k];
      // Stops before a face would run past the cell's share of the stream.
      if (faceFill[c] + n + 1 > s.faceOffsets[c + 1]) die_on_line(195, kModule);
      // The leading slot of the cell's stream counts its faces, one increment per face.
      ++s.faces[s.faceOffsets[c]];
      s.faces[faceFill[c]++] = n;
      for (int k = 0; k < n; ++k) s.faces[faceFill[c]++] = side == 0 ? nodes[k] : nodes[n - 1 - k];
    }
  }
  // Every face cursor must end exactly at the next cell's offset, or the two passes disagree.
  for (size_t c = 0; c < nc; ++c)
    if (faceFill[c] != s.faceOffsets[c + 1]) die_on_line(200, kModule);
  // Sort and compact the point lists.
  std::vector<int> packedOffsets(nc + 1, 0);
  size_t used = 0;
  // Each cell's nodes are sorted and deduplicated, then copied down to position used. This cannot
  // overwrite unread data, because used never passes the start of the current cell.
  for (size_t c = 0; c < nc; ++c) {
    auto first = s.points.begin() + s.pointOffsets[c], last = s.points.begin() + s.pointOffsets[c + 1];
    std::sort(first, last);
    last = std::unique(first, last);
    used = static_cast<size_t>(std::copy(first, last, s.points.begin() + static_cast<std::ptrdiff_t>(used)) - s.points.begin());
    packedOffsets[c + 1] = static_cast<int>(used);
  }
  s.points.resize(used);
  s.pointOffsets = std::move(packedOffsets);
  return s;
}

// Writes values[from, to) with a space after each, so every list ends in a trailing space.
void putValues(TextWriter &w, const std::vector<int> &values, size_t from, size_t to) {
  for (size_t k = from; k < to; ++k) {
    w.put_int(values[k]);
    w.put_char(' ');
  }
}

}  // namespace

// Returns 1 if the file cannot be created or the flush fails, and 0 otherwise.
int polyhedralMeshWriteVtu(const PolyhedralMesh *r, const char *path) {
  File file = createFile(path);
  if (!file) return 1;
  const CellStreams s = buildStreams(r);
  TextWriter w(file.get());
  w.put("<?xml version=\"1.0\"?>\n<VTKFile type=\"UnstructuredGrid\" version=\"1.0\" byte_order=\"LittleEndian\">\n"
        "<UnstructuredGrid>\n<Piece NumberOfPoints=\"");
  w.put_int(r->npoints);
  w.put("\" NumberOfCells=\"");
  w.put_int(r->ncells);
  w.put("\">\n<PointData>\n</PointData>\n<CellData>\n");
  // Each mask becomes an Int64 cell-data array named CellMask_1, CellMask_2 and so on.
  for (int m = 0; m < r->nmasks; ++m) {
    w.put("<DataArray type=\"Int64\" Name=\"CellMask_");
    w.put_int(m + 1);
    w.put("\" Format=\"ascii\">\n");
    for (int c = 0; c < r->ncells; ++c) {
      w.put_int(r->cell_masks[m][c]);
      // A newline follows every tenth value; otherwise a space follows, except after the last
      // value.
      if ((c + 1) % 10 == 0) w.put_char('\n');
      else if (c + 1 < r->ncells) w.put_char(' ');
    }
    w.put("</DataArray>\n");
  }
  w.put("</CellData>\n<Points>\n<DataArray type=\"Float64\" Name=\"Points\" NumberOfComponents=\"3\" format=\"ascii\">\n");
  for (int p = 0; p < r->npoints; ++p) {
    for (int d = 0; d < 3; ++d) {
      // Six decimals per coordinate, one point per line.
      w.put_fixed(r->points[3 * static_cast<size_t>(p) + d], 6);
      w.put_char(d < 2 ? ' ' : '\n');
    }
  }
  w.put("</DataArray>\n</Points>\n<Cells>\n<DataArray type=\"Int64\" Name=\"connectivity\" format=\"ascii\">\n");
  putValues(w, s.points, 0, s.points.size());
  w.put("\n</DataArray>\n<DataArray type=\"Int64\" Name=\"offsets\" format=\"ascii\">\n");
  // VTK offsets give the end of each cell, so the leading 0 is skipped by starting at index 1.
  putValues(w, s.pointOffsets, 1, s.pointOffsets.size());
  w.put("\n</DataArray>\n<DataArray type=\"UInt8\" Name=\"types\" format=\"ascii\">\n");
  // 42 is the VTK polyhedron cell type, so every cell is written as a polyhedron.
  for (int c = 0; c < r->ncells; ++c) w.put("42 ");
  w.put("\n</DataArray>\n<DataArray type=\"Int64\" Name=\"faces\" format=\"ascii\">\n");
  for (int c = 0; c < r->ncells; ++c) {
    putValues(w, s.faces, static_cast<size_t>(s.faceOffsets[c]), static_cast<size_t>(s.faceOffsets[c + 1]));
    w.put_char('\n');
  }
  w.put("</DataArray>\n<DataArray type=\"Int64\" Name=\"faceoffsets\" format=\"ascii\">\n");
  // faceoffsets likewise gives each cell's end in the faces array.
  putValues(w, s.faceOffsets, 1, s.faceOffsets.size());
  w.put("\n</DataArray>\n</Cells>\n</Piece>\n</UnstructuredGrid>\n</VTKFile>\n");
  // A failed flush is the only write failure checked; it sets the error state and returns 1.
  if (!w.flush()) {
    rw_mesh_set_error(0, "Can't write file");
    return 1;
  }
  return 0;
}

// Writes a header of counts, then sections 1.1 to 1.4 with vertices, face nodes, face cells and
// marked faces, all numbered from 1.
int polyhedralMeshWriteNgeom(const PolyhedralMesh *r, const char *path) {
  File file = createFile(path);
  if (!file) return 1;
  std::FILE *f = file.get();
  // A face counts as marked only when its mark is above 0, the same test that section 1.4 uses, so
  // the header count matches that section.
  int marked = 0;
  if (!r->face_marks.empty())
    for (int k = 0; k < r->nfaces; ++k) marked += r->face_marks[k] > 0 ? 1 : 0;
  std::fprintf(f, "%10d                <- nombre DE DOMAINES DANS CE FICHIER\n", 1);
  std::fprintf(f, "%s\n", std::string(120, '-').c_str());
  std::fprintf(f, "%d.0. DONNEES GENERALES DU DOMAINE\n", 1);
  std::fprintf(f, "%10s                <- nom DU DOMAINE\n", "D1");
  std::fprintf(f, "%10s                <- ESPACE DE SIMULATION (2D_PLAN, 2D_AXI, 3D)\n", "3D");
  std::fprintf(f, "%+11f               <- ECHELLE DE LONGUEUR\n", 1.0);
  std::fprintf(f, "%10d                <- nombre DE SOMMETS, maximum no DE SOMMETS\n", r->npoints);
  std::fprintf(f, "%10d                <- nombre DE FACES\n", r->nfaces);
  std::fprintf(f, "%10d                <- nombre DE CELLULES INTERNES, maximum no DE CELLULES INTERNES\n", r->ncells);
  std::fprintf(f, "%10d                <- nombre DE MARQUAGES DE FACES\n", marked);
  std::fprintf(f, "%d.1. SOMMETS DU MAILLAGE: no DE SOMMET, x, y, z\n", 1);
  TextWriter w(f);
  char number[TEXT_NUMBER_ROOM];
  for (int p = 0; p < r->npoints; ++p) {
    w.put_int(p + 1);
    for (int d = 0; d < 3; ++d) {
      w.put_char(' ');
      // Each coordinate is formatted with 16 decimals into the local buffer and written in a field
      // of width 23.
      w.put_field(std::string_view(number, format_fixed(number, r->points[3 * static_cast<size_t>(p) + d], 16)), 23);
    }
    w.put_char('\n');
  }
  w.put("1.2. FACES -> SOMMETS : no DE FACE, nbre DE SOMMETS, no SOMMET 1, no SOMMET 2\n");
  for (int k = 0; k < r->nfaces; ++k) {
    const int *nodes = r->face_nodes.data() + r->face_offsets[k];
    const int n = r->face_offsets[k + 1] - r->face_offsets[k];
    // A face with no cell in its first slot is written reversed, so it is given from the side of
    // the cell in the second slot.
    const bool reverse = r->face_cells[2 * static_cast<size_t>(k)] == -1;
    w.put_int(k + 1);
    w.put_char(' ');
    w.put_int(n);
    for (int j = 0; j < n; ++j) {
      w.put_char(' ');
      w.put_int((reverse ? nodes[n - 1 - j] : nodes[j]) + 1);
    }
    w.put_char('\n');
  }
  w.put("1.3. FACES -> CELLULES : no DE FACE, nbre DE CELLULES INTERNES, no CELLULE 1, no CELLULE 2\n");
  for (int k = 0; k < r->nfaces; ++k) {
    // Each line holds the face number, the count of its cells and two cell numbers (1-based, 0 for
    // an absent slot); e.g. face_cells (-1, 4) gives a count of 1, then 5 and 0.
    int cells[2] = {0, 0}, n = 0;
    for (int side = 0; side < 2; ++side) {
      const int c = r->face_cells[2 * static_cast<size_t>(k) + side];
      if (c != -1) cells[n++] = c + 1;
    }
    w.put_int(k + 1);
    for (int v : {n, cells[0], cells[1]}) {
      w.put_char(' ');
      w.put_int(v);
    }
    w.put_char('\n');
  }
  w.put("1.4. FACES MARQUEES-> FACE : no DE FACE MARQUEE, no DE FACE, nom\n");
  int running = 0;
  if (!r->face_marks.empty())
    for (int k = 0; k < r->nfaces; ++k) {
      if (r->face_marks[k] <= 0) continue;
      // running numbers the marked faces from 1 in face order, and each one is named s- followed
      // by its mark.
      w.put_int(++running);
      w.put_char(' ');
      w.put_int(k + 1);
      w.put(" s-");
      w.put_int(r->face_marks[k]);
      w.put_char('\n');
    }
  if (!w.flush()) {
    rw_mesh_set_error(0, "Can't write file");
    return 1;
  }
  return 0;
}

namespace {

// Neither format carries the mesh's boundary conditions.
void reportMissingConditions(const UnstructedMesh *mesh, const char *writer) {
  // The condition is only logged, and the write goes on.
  if (mesh->nbcs != 0) log_write("%s: missing boundary conditions (%d counts)\n", writer, mesh->nbcs);
}

}  // namespace

int writeUnstructedMeshToVtuFile(UnstructedMesh *mesh, const char *path) {
  PolyhedralMesh record;
  // A failed conversion returns 1 before anything is logged or any file is opened.
  if (convertUnstructedMeshToPolyhedralMesh(mesh, &record) != 0) return 1;
  reportMissingConditions(mesh, "writeUnstructedMeshToVtuFile");
  return polyhedralMeshWriteVtu(&record, path);
}

int writeUnstructedMeshToNgeomFile(UnstructedMesh *mesh, const char *path) {
  PolyhedralMesh record;
  if (convertUnstructedMeshToPolyhedralMesh(mesh, &record) != 0) return 1;
  reportMissingConditions(mesh, "writeUnstructedMeshToNgeomFile");
  return polyhedralMeshWriteNgeom(&record, path);
}
