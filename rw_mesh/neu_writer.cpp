// Writer of GAMBIT neutral files.
#include <charconv>
#include <cstdio>
#include <string_view>

#include "rw_mesh/error_state.h"
#include "rw_mesh/neu_format.h"
#include "rw_mesh/text_writer.h"
#include "src/mesh/cell_faces.h"

namespace {

const char *const kProgramName = "RE_RARU_RAV";
const char *const kTitle = "RE_RARU_RAV FILE";
// Node and element numbers are written in columns of eight characters.
const int kLargestNumber = 99999999;

// File order of the stored nodes per written type.
const int _ch[8] = {0, 1, 3, 2, 4, 5, 7, 6};
// Position k of a file line takes stored node order[k]. This wedge order swaps nodes 1 and 2, and
// 4 and 5, which is the inverse of the reader's swaps.
const int _cw[6] = {0, 2, 1, 3, 5, 4};
// The pyramid order swaps nodes 2 and 3, as the reader does.
const int _cp[5] = {0, 1, 3, 2, 4};
// Tetrahedra and voxels are written in their stored order.
const int _cstored[8] = {0, 1, 2, 3, 4, 5, 6, 7};

// NTYPE and node order of a cell type that the file can hold; NTYPE 0 for
// any other type.
int neuElementType(int type, const int **order) {
  // The NTYPE values match the reader's table. A hexahedron is written as NTYPE 4 with nodes 2/3
  // and 6/7 exchanged, so reading the file back yields a CELL_VOXEL. Quads and triangles get 0
  // here, and checkCell refuses them.
  switch (type) {
    case CELL_TETRA: *order = _cstored; return 6;
    case CELL_VOXEL: *order = _cstored; return 4;
    case CELL_HEXAHEDRON: *order = _ch; return 4;
    case CELL_WEDGE: *order = _cw; return 5;
    case CELL_PYRAMID: *order = _cp; return 7;
    default: *order = nullptr; return 0;
  }
}

int fail(const char *message) {
  rw_mesh_set_error(0, message);
  return 1;
}

// Every count must be non-negative and every array at least as long as its count needs; longer
// arrays pass.
bool recordArraysHold(const neu_mesh_struct *r) {
  if (r->npoints < 0 || r->ncells < 0 || r->nbcs < 0) return false;
  if (r->points.size() < static_cast<std::size_t>(r->npoints) * r->dim) return false;
  std::size_t nc = static_cast<std::size_t>(r->ncells);
  // Cell arrays are only checked when there are cells.
  if (nc > 0 && (r->types.size() < nc || r->sizes.size() < nc || r->offsets.size() < nc + 1)) return false;
  if (r->bcs.size() < static_cast<std::size_t>(r->nbcs)) return false;
  for (int s = 0; s < r->nbcs; ++s) {
    const BoundaryCondition &bc = r->bcs[s];
    if (bc.count < 0 || bc.cells.size() < static_cast<std::size_t>(bc.count) ||
        bc.faces.size() < static_cast<std::size_t>(bc.count))
      return false;
  }
  return true;
}

// 0 when the cell can be written, else 1 with the failure recorded.
int checkCell(const neu_mesh_struct *r, int cell, int node_base) {
  char message[128];
  int type = r->types[cell];
  // An emptied cell is written as a line holding its number alone, so it has no nodes to check.
  if (type == CELL_NONE) return 0;
  const int *order = nullptr;
  if (neuElementType(type, &order) == 0) {
    std::snprintf(message, sizeof(message), "write neu file: unknown cell type %d\n", type);
    return fail(message);
  }
  int count = cellTypeNodeCount(type);
  // first is widened to long long so that first + count cannot overflow int.
  long long first = r->offsets[cell];
  bool ok = r->sizes[cell] == count && first >= 0 &&
            first + count <= static_cast<long long>(r->connectivity.size());
  for (int k = 0; ok && k < count; ++k) {
    // With NEU_NODES_AS_IN_FILE, node numbers are taken from 1, so a stored 1 is checked as
    // position 0.
    int node = r->connectivity[first + k] - node_base;
    ok = node >= 0 && node < r->npoints;
  }
  if (ok) return 0;
  std::snprintf(message, sizeof(message), "write neu file: wrong cell %d\n", cell + 1);
  return fail(message);
}

int checkBoundaryEntry(const neu_mesh_struct *r, int set, int entry, int node_base, int face_base) {
  char message[128];
  // Boundary cell numbers use the same base as nodes, following the reader's convention.
  int cell = r->bcs[set].cells[entry] - node_base;
  int face = r->bcs[set].faces[entry] - face_base;
  if (cell >= 0 && cell < r->ncells) {
    int type = r->types[cell];
    const int *order = nullptr;
    // A CELL_NONE cell gets NTYPE 0 here, so a boundary entry on an emptied cell fails.
    if (neuElementType(type, &order) == 0) {
      std::snprintf(message, sizeof(message), "write neu file: unknown cell type %d\n", type);
      return fail(message);
    }
    int nfaces = 0;
    cellFaceTable(type, &nfaces);
    if (face >= 0 && face < nfaces) return 0;
  }
  std::snprintf(message, sizeof(message), "write neu file: wrong boundary entry %d of set %d\n", entry + 1,
                set + 1);
  return fail(message);
}

// Everything that could stop the writer is found before the file is created.
int checkRecord(const neu_mesh_struct *r, int flags) {
  // All of these checks run before fopen, so a record that fails them leaves no file behind.
  if (r->dim != 2 && r->dim != 3) return fail("Incorrect dimension, must be 2 or 3");
  if (!recordArraysHold(r)) return fail("write neu file: inconsistent record\n");
  // 99999999 is the largest number that fits the 8-character element and node columns.
  if (r->npoints > kLargestNumber || r->ncells > kLargestNumber)
    return fail("write neu file: too many points or cells for the fixed columns\n");
  int node_base = (flags & NEU_NODES_AS_IN_FILE) ? 1 : 0;
  int face_base = (flags & NEU_FACES_AS_IN_FILE) ? 1 : 0;
  for (int i = 0; i < r->ncells; ++i)
    if (checkCell(r, i, node_base) != 0) return 1;
  for (int s = 0; s < r->nbcs; ++s)
    for (int e = 0; e < r->bcs[s].count; ++e)
      if (checkBoundaryEntry(r, s, e, node_base, face_base) != 0) return 1;
  return 0;
}

// Right-aligned fields of the fixed-column layout ("%*s", "%*d", "%*.*e").
void putPadded(TextWriter &out, std::string_view text, int width) {
  // A text longer than the width is written whole and shifts the fields after it. The widest width
  // used here is 32.
  static constexpr std::string_view kBlanks = "                                ";  // 32, the widest field
  if (width > static_cast<int>(text.size()))
    out.put(kBlanks.substr(0, static_cast<std::size_t>(width) - text.size()));
  out.put(text);
}

void putInt(TextWriter &out, int value, int width) {
  char buf[16];
  // 16 characters are enough for any int, including its sign.
  auto res = std::to_chars(buf, buf + sizeof(buf), value);
  putPadded(out, std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)), width);
}

void putExp(TextWriter &out, double value, int precision, int width) {
  char buf[64];
  // With precision 11, "-1.23456789012e+05" takes 18 characters, so width 20 leaves two blanks. A
  // three-digit exponent leaves one.
  auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::scientific, precision);
  putPadded(out, std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)), width);
}

void writeHeader(TextWriter &out, const neu_mesh_struct *r) {
  putPadded(out, "CONTROL INFO", 20);
  // The reader matches the words of "CONTROL INFO" and ignores whatever follows them, such as this
  // version.
  putPadded(out, "1.2.1", 20);
  out.put("\n** GAMBIT NEUTRAL FILE\n");
  putPadded(out, kTitle, 20);
  out.put("\nPROGRAM:  ");
  putPadded(out, kProgramName, 20);
  // The title line, the PROGRAM line and the empty line written here are the three lines that
  // readHeader passes over.
  out.put("     VERSION:   1.00\n\n");
  // Each label is right-aligned in 10 characters, which gives exactly the line that readHeader
  // compares.
  for (const char *name : {"NUMNP", "NELEM", "NGRPS", "NBSETS", "NDFCD", "NDFVL"}) putPadded(out, name, 10);
  out.put_char('\n');
  // Each field is a blank plus 9 characters, 10 in all, matching the reader's width-10 scans.
  // NGRPS is written as 1 and NDFVL as 3.
  for (int value : {r->npoints, r->ncells, 1, r->nbcs, r->dim, 3}) {
    out.put_char(' ');
    putInt(out, value, 9);
  }
  out.put("\nENDOFSECTION\n");
}

void writePoints(TextWriter &out, const neu_mesh_struct *r) {
  putPadded(out, "NODAL COORDINATES", 20);
  out.put_char('\n');
  const double *p = r->points.data();
  for (int i = 0; i < r->npoints; ++i, p += r->dim) {
    // Nodes are numbered from 1 by position, which is how readCell checks node numbers.
    putInt(out, i + 1, 10);
    for (int d = 0; d < r->dim; ++d) putExp(out, p[d], 11, 20);
    out.put_char('\n');
  }
  out.put("ENDOFSECTION\n");
}

void writeCells(TextWriter &out, const neu_mesh_struct *r, int node_add) {
  putPadded(out, "ELEMENTS/CELLS", 20);
  out.put_char('\n');
  for (int i = 0; i < r->ncells; ++i) {
    // An emptied cell (NTYPE 0) ends after this number, which readCell reads back as CELL_NONE.
    putInt(out, i + 1, 8);
    const int *order = nullptr;
    int ntype = neuElementType(r->types[i], &order);
    if (ntype != 0) {
      int count = cellTypeNodeCount(r->types[i]);
      putInt(out, ntype, 3);
      putInt(out, count, 3);
      out.put_char(' ');
      const int *nodes = r->connectivity.data() + r->offsets[i];
      for (int k = 0; k < count; ++k) {
        // The newline plus 15 blanks match the 15 characters the reader skips before the eighth
        // node.
        if (k == 7) out.put("\n               ");
        // order[k] picks the stored node for file position k, and node_add turns stored numbers
        // from 0 into file numbers from 1.
        putInt(out, nodes[order[k]] + node_add, 8);
      }
    }
    out.put_char('\n');
  }
  out.put("ENDOFSECTION\n");
}

void writeGroup(TextWriter &out, const neu_mesh_struct *r) {
  putPadded(out, "ELEMENT GROUP", 20);
  out.put("\nGROUP: ");
  putInt(out, 1, 10);
  out.put(" ELEMENTS: ");
  putInt(out, r->ncells, 10);
  out.put(" MATERIAL: ");
  putInt(out, 0, 10);
  out.put(" NFLAGS: ");
  putInt(out, 1, 10);
  out.put_char('\n');
  putPadded(out, "group", 32);
  out.put_char('\n');
  putInt(out, 0, 8);
  out.put_char('\n');
  // Ten element numbers go on each line, with a line break after every tenth except the last one.
  for (int i = 1; i <= r->ncells; ++i) {
    putInt(out, i, 8);
    if (i % 10 == 0 && i != r->ncells) out.put_char('\n');
  }
  out.put("\nENDOFSECTION\n");
}

void writeBoundarySet(TextWriter &out, const neu_mesh_struct *r, const BoundaryCondition &bc, int node_add,
                      int face_add) {
  putPadded(out, "BOUNDARY CONDITIONS", 20);
  out.put_char('\n');
  char name[16];
  auto res = std::to_chars(name, name + sizeof(name), bc.id);
  // The id is the right-aligned set name. The reader's columnInt on the 32-character name turns it
  // back into the id.
  putPadded(out, std::string_view(name, static_cast<std::size_t>(res.ptr - name)), 32);
  // These three 8-character fields are read back by width-10 scans after blanks, yielding 1, the
  // count and 0.
  putInt(out, 1, 8);
  putInt(out, bc.count, 8);
  putInt(out, 0, 8);
  out.put_char('\n');
  for (int e = 0; e < bc.count; ++e) {
    // After node_add the cell number counts from 1, hence types[cell - 1].
    int cell = bc.cells[e] + node_add;
    const int *order = nullptr;
    putInt(out, cell, 10);
    putInt(out, neuElementType(r->types[cell - 1], &order), 5);
    putInt(out, bc.faces[e] + face_add, 5);
    out.put_char('\n');
  }
  out.put("ENDOFSECTION\n");
}

}  // namespace

int write_format_neu_struct(const neu_mesh_struct *record, const char *path, int flags) {
  if (checkRecord(record, flags) != 0) return 1;
  // The file is only opened after checkRecord has passed.
  std::FILE *file = std::fopen(path, "w");
  if (file == nullptr) return fail("Can't find file");
  int node_add = (flags & NEU_NODES_AS_IN_FILE) ? 0 : 1;
  int face_add = (flags & NEU_FACES_AS_IN_FILE) ? 0 : 1;
  bool written = false;
  {
    TextWriter out(file);
    writeHeader(out, record);
    // Sections with a zero count are left out, which the reader's finish accepts.
    if (record->npoints != 0) writePoints(out, record);
    if (record->ncells != 0) {
      writeCells(out, record, node_add);
      // The group section follows the cells; the reader skips it as an unknown section.
      writeGroup(out, record);
    }
    for (int s = 0; s < record->nbcs; ++s) writeBoundarySet(out, record, record->bcs[s], node_add, face_add);
    // The block makes out go out of scope before fclose runs, and the flush result is kept so that
    // both failures are reported together below.
    written = out.flush();
  }
  if (std::fclose(file) != 0 || !written) return fail("Can't write file");
  return 0;
}
