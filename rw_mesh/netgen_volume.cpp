/*
 * Holds the parts of the Netgen .vol module shared with the reader (record and handle reset, line
 * helpers, and the node-order table) together with the writer.
 * _write_format_vol_netgen_mesh_struct first rejects compression. It then has recordConsistent
 * check that every array holds what the counts announce and that every node number names a point.
 * Only then does it open the file and write, in fixed order: the header, surface elements, volume
 * elements, an empty edge-segment section, the points and endmesh. A record rejected before
 * opening leaves the file untouched.
 */
#include "rw_mesh/netgen_volume.h"

#include <cstdarg>

#include "rw_mesh/error_state.h"
#include "rw_mesh/text_writer.h"
#include "src/mesh/mesh_records.h"

vol_netgen_mesh_struct *vol_netgen_mesh_struct_init(vol_netgen_mesh_struct *record) {
  *record = vol_netgen_mesh_struct{};
  return record;
}

// Resetting to a default record releases every vector and sets dim back to 3.
void vol_netgen_mesh_struct_free(vol_netgen_mesh_struct *record) { *record = vol_netgen_mesh_struct{}; }

volFile *volFileInit(volFile *file) {
  *file = volFile{};
  return file;
}

int volFileClose(volFile *file) {
  int r = 0;
  // The handle is cleared whether or not fclose fails, so a second close returns 0.
  if (file->file != nullptr) r = std::fclose(file->file);
  file->file = nullptr;
  return r;
}

int write_line_vol_netgen(volFile *file, const char *format, ...) {
  // A compressed handle writes nothing and reports 0 characters.
  if (file->compressed != 0) return 0;
  va_list args;
  va_start(args, format);
  int n = std::vfprintf(file->file, format, args);
  va_end(args);
  return n;
}

int read_line_skip_comments_vol_netgen(volFile *file, std::string_view *line, int *line_counter) {
  if (file->compressed != 0) return 0;
  int n = 0;
  // The first character is tested only on lines that read_line_skip_empty returned, so '#' lines
  // are dropped; a negative result at the end of the file is passed back as is.
  while ((n = read_line_skip_empty(file->reader, line, line_counter)) >= 0)
    if ((*line)[0] != '#') return n;
  return n;
}

const int *vol_netgen_node_order(int type) {
  // The tetra order swaps the last two nodes. The pyramid and hexahedron orders reverse the
  // winding of each quadrilateral, for example 0,1,2,3 becomes 0,3,2,1. Applying any of them twice
  // gives back the identity.
  static const int tetra[4] = {0, 1, 3, 2};
  static const int pyramid[5] = {0, 3, 2, 1, 4};
  static const int hexahedron[8] = {0, 3, 2, 1, 4, 7, 6, 5};
  switch (type) {
    case CELL_TETRA: return tetra;
    case CELL_PYRAMID: return pyramid;
    case CELL_HEXAHEDRON: return hexahedron;
    default: return nullptr;
  }
}

namespace {

// The error carries no line number; 1 is the writer's failure code.
int fail(const char *message) {
  rw_mesh_set_error(0, message);
  return 1;
}

// A negative need counts as unmet, so a negative product from the counts is rejected.
bool sizeAtLeast(std::size_t size, long long need) { return need >= 0 && size >= static_cast<std::size_t>(need); }

bool nodesInRange(const std::vector<int> &conn, const std::vector<int> &offsets, const std::vector<int> &sizes,
                  int count, int npoints) {
  for (int e = 0; e < count; ++e) {
    long long first = offsets[e];
    // The sum is taken in long long so that a large offset plus size cannot overflow before it is
    // compared with the connectivity length.
    if (sizes[e] < 0 || first < 0 || first + sizes[e] > static_cast<long long>(conn.size())) return false;
    for (int k = 0; k < sizes[e]; ++k)
      if (conn[first + k] < 0 || conn[first + k] >= npoints) return false;
  }
  return true;
}

// The arrays must hold what the counts announce before anything is written.
bool recordConsistent(const vol_netgen_mesh_struct *r) {
  if (r->dim < 1 || r->dim > 3 || r->npoints < 0 || r->nvol < 0 || r->nsurf < 0) return false;
  // Example: 10 points with dim 2 need at least 20 values; the product is formed in long long.
  if (!sizeAtLeast(r->points.size(), static_cast<long long>(r->npoints) * r->dim)) return false;
  // The offsets need nvol+1 entries, and volMat must be either empty or hold one value per
  // element.
  if (r->nvol > 0 && (!sizeAtLeast(r->volSizes.size(), r->nvol) || !sizeAtLeast(r->volTypes.size(), r->nvol) ||
                      !sizeAtLeast(r->volOffsets.size(), r->nvol + 1LL) ||
                      (!r->volMat.empty() && !sizeAtLeast(r->volMat.size(), r->nvol))))
    return false;
  if (r->nsurf > 0 && (!sizeAtLeast(r->surfSizes.size(), r->nsurf) ||
                       !sizeAtLeast(r->surfOffsets.size(), r->nsurf + 1LL) ||
                       (!r->surfBc.empty() && !sizeAtLeast(r->surfBc.size(), r->nsurf)) ||
                       (!r->surfUV.empty() && !sizeAtLeast(r->surfUV.size(), 2LL * r->nsurf))))
    return false;
  // Fixed types must carry exactly their node count, so a tetra listed with 5 nodes fails; other
  // types are only range-checked below.
  for (int e = 0; e < r->nvol; ++e) {
    const int type = r->volTypes[e];
    const bool fixed = type == CELL_TETRA || type == CELL_PYRAMID || type == CELL_WEDGE || type == CELL_HEXAHEDRON;
    if (fixed && r->volSizes[e] != rw_mesh_cell_type_size(type)) return false;
  }
  return nodesInRange(r->volConn, r->volOffsets, r->volSizes, r->nvol, r->npoints) &&
         nodesInRange(r->surfConn, r->surfOffsets, r->surfSizes, r->nsurf, r->npoints);
}

void writeSurfaceElements(TextWriter &out, const vol_netgen_mesh_struct *r) {
  // Each line's surface number is written as 1, domin as 1 and domout as 0; the condition number
  // comes from surfBc, or 0 when it is empty.
  out.put("\n# surfnr    bcnr   domin  domout      np      p1      p2      p3\nsurfaceelementsuv\n");
  out.put_int(r->nsurf);
  out.put_char('\n');
  for (int e = 0; e < r->nsurf; ++e) {
    const int n = r->surfSizes[e];
    out.put("1 ");
    out.put_int(r->surfBc.empty() ? 0 : r->surfBc[e]);
    out.put(" 1 0 ");
    out.put_int(n);
    const int *nodes = r->surfConn.data() + r->surfOffsets[e];
    for (int k = 0; k < n; ++k) {
      out.put_char(' ');
      out.put_int(nodes[k] + 1);
    }
    // The element's surface parameters, once per node.
    const double u = r->surfUV.empty() ? 0.0 : r->surfUV[2 * e];
    const double v = r->surfUV.empty() ? 0.0 : r->surfUV[2 * e + 1];
    for (int k = 0; k < n; ++k) {
      out.put_char(' ');
      out.put_fixed(u, 6);
      out.put_char(' ');
      out.put_fixed(v, 6);
    }
    out.put_char('\n');
  }
}

void writeVolumeElements(TextWriter &out, const vol_netgen_mesh_struct *r) {
  out.put("\n#  matnr      np      p1      p2      p3      p4\nvolumeelements\n");
  out.put_int(r->nvol);
  out.put_char('\n');
  for (int e = 0; e < r->nvol; ++e) {
    const int n = r->volSizes[e];
    out.put_int(r->volMat.empty() ? 0 : r->volMat[e]);
    out.put_char(' ');
    out.put_int(n);
    const int *nodes = r->volConn.data() + r->volOffsets[e];
    // No order, as for wedges, writes the nodes as stored. Example: a stored tetra {10,11,12,13}
    // is written as "11 12 14 13".
    const int *order = vol_netgen_node_order(r->volTypes[e]);
    for (int k = 0; k < n; ++k) {
      out.put_char(' ');
      out.put_int(nodes[order != nullptr ? order[k] : k] + 1);
    }
    out.put_char('\n');
  }
}

// Points are written with three coordinates; a lower dimension gets zeros.
void writePoints(TextWriter &out, const vol_netgen_mesh_struct *r) {
  out.put("#          X             Y             Z\npoints\n");
  out.put_int(r->npoints);
  out.put_char('\n');
  const double *p = r->points.data();
  // p steps by dim values, and missing coordinates are written as 0, so a dim 2 point (1,2)
  // becomes "1 2 0" in fixed notation.
  for (int i = 0; i < r->npoints; ++i, p += r->dim) {
    for (int d = 0; d < 3; ++d) {
      if (d > 0) out.put_char(' ');
      out.put_fixed(d < r->dim ? p[d] : 0.0, 6);
    }
    out.put_char('\n');
  }
}

}  // namespace

int write_format_vol_netgen_mesh_struct(const vol_netgen_mesh_struct *record, const char *path) {
  return _write_format_vol_netgen_mesh_struct(record, path, 0);
}

int _write_format_vol_netgen_mesh_struct(const vol_netgen_mesh_struct *record, const char *path, int compressed) {
  rw_mesh_enter_file(path);
  if (compressed != 0) return fail("ZLIB disabled, GZ unsupported");
  if (!recordConsistent(record)) return fail("Inconsistent volume mesh record");
  volFile vf;
  volFileInit(&vf);
  vf.file = std::fopen(path, "w");
  if (vf.file == nullptr) return fail("Can't find file");
  bool written = false;
  {
    TextWriter out(vf.file);
    // The header always declares dimension 3 because every point is written with three
    // coordinates.
    out.put("mesh3d\ndimension\n3\ngeomtype\n12\n");
    writeSurfaceElements(out, record);
    writeVolumeElements(out, record);
    // The edge-segment section is written with a count of 0.
    out.put("\n# surfid  0   p1   p2   trignum1    trignum2   domin/surfnr1    domout/surfnr2   ednr1   dist1   "
            "ednr2   dist2\nedgesegmentsgi2\n0\n\n");
    writePoints(out, record);
    out.put("\nendmesh\n");
    written = out.flush();
  }
  if (volFileClose(&vf) != 0 || !written) return fail("Can't write file");
  return 0;
}
