/*
 * Writes an OFF file in the layout read_format_off reads. The header announces each attribute
 * array that is given, and each point line holds coordinates, fourth value, normals, material or
 * colour, then texture. Each face line holds its size, its nodes and then a material or colour.
 * Numbers are written with six decimals, each followed by a space.
 */
#include "rw_mesh/format_file.h"
#include "rw_mesh/off_format.h"
#include "rw_mesh/text_writer.h"

namespace {

// `count` values, each as "%lf ".
void putValues(TextWriter *out, const double *values, int count) {
  for (int k = 0; k < count; ++k) {
    out->put_fixed(values[k], 6);
    out->put_char(' ');
  }
}

void putHeader(TextWriter *out, int npoints, int ndim, const double *fourth, const double *normals,
               const int *pointMaterials, const double *pointColors, const double *texture, int nfaces) {
  if (texture) out->put("ST");
  // Either array sets C. When both are given, the materials are written and the colours are not.
  if (pointMaterials || pointColors) out->put_char('C');
  if (normals) out->put_char('N');
  if (fourth) out->put_char('4');
  // A dimension other than 3 is marked by 'n' and written on its own line; the edge count is
  // always written as 0.
  if (ndim != 3) out->put_char('n');
  out->put("OFF\n");
  if (ndim != 3) {
    out->put_int(ndim);
    out->put_char('\n');
  }
  out->put_int(npoints);
  out->put_char(' ');
  out->put_int(nfaces);
  out->put(" 0\n");
}

}  // namespace

int write_format_off(int npoints, const double *points, int ndim, const double *fourth, const double *normals,
                     const int *pointMaterials, const double *pointColors, const double *texture, int nfaces,
                     const int *faceNodes, const int *faceOffsets, const int *faceMaterials, const double *faceColors,
                     const char *path) {
  FilePtr file = format_open(path, "w");
  if (!file) return 1;
  TextWriter out(file.get());
  putHeader(&out, npoints, ndim, fourth, normals, pointMaterials, pointColors, texture, nfaces);
  for (std::size_t i = 0; i < static_cast<std::size_t>(npoints > 0 ? npoints : 0); ++i) {
    putValues(&out, points + i * ndim, ndim);
    if (fourth) putValues(&out, fourth + i, 1);
    if (normals) putValues(&out, normals + i * ndim, ndim);
    if (pointMaterials) {
      out.put_int(pointMaterials[i]);
      out.put_char(' ');
    } else if (pointColors) {
      // Colours are always written as 4 values, so the reader finds 4 extra words per point.
      putValues(&out, pointColors + 4 * i, 4);
    }
    if (texture) putValues(&out, texture + 2 * i, 2);
    out.put_char('\n');
  }
  for (std::size_t f = 0; f < static_cast<std::size_t>(nfaces > 0 ? nfaces : 0); ++f) {
    out.put_int(faceOffsets[f + 1] - faceOffsets[f]);
    for (int k = faceOffsets[f]; k < faceOffsets[f + 1]; ++k) {
      out.put_char(' ');
      // Nodes are written as given, counted from 0.
      out.put_int(faceNodes[k]);
    }
    if (faceMaterials) {
      out.put_char(' ');
      out.put_int(faceMaterials[f]);
      out.put_char(' ');
    } else if (faceColors) {
      out.put_char(' ');
      putValues(&out, faceColors + 4 * f, 4);
    }
    out.put_char('\n');
  }
  return format_finish_write(std::move(file), &out);
}
