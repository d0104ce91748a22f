#include "rw_mesh/format_file.h"
#include "rw_mesh/off_format.h"
#include "rw_mesh/text_output.h"

namespace {

// `count` values, each as "%lf ".
void putValues(TextOutput *out, const double *values, int count) {
  for (int k = 0; k < count; ++k) {
    out->lf(values[k]);
    out->ch(' ');
  }
}

void putHeader(TextOutput *out, int npoints, int ndim, const double *fourth, const double *normals,
               const int *pointMaterials, const double *pointColors, const double *texture, int nfaces) {
  if (texture) out->str("ST");
  if (pointMaterials || pointColors) out->ch('C');
  if (normals) out->ch('N');
  if (fourth) out->ch('4');
  if (ndim != 3) out->ch('n');
  out->str("OFF\n");
  if (ndim != 3) {
    out->d(ndim);
    out->ch('\n');
  }
  out->d(npoints);
  out->ch(' ');
  out->d(nfaces);
  out->str(" 0\n");
}

}  // namespace

int write_format_off(int npoints, const double *points, int ndim, const double *fourth, const double *normals,
                     const int *pointMaterials, const double *pointColors, const double *texture, int nfaces,
                     const int *faceNodes, const int *faceOffsets, const int *faceMaterials,
                     const double *faceColors, const char *path) {
  FilePtr file = format_open(path, "w");
  if (!file) return 1;
  TextOutput out(file.get());
  putHeader(&out, npoints, ndim, fourth, normals, pointMaterials, pointColors, texture, nfaces);
  for (std::size_t i = 0; i < static_cast<std::size_t>(npoints > 0 ? npoints : 0); ++i) {
    putValues(&out, points + i * ndim, ndim);
    if (fourth) putValues(&out, fourth + i, 1);
    if (normals) putValues(&out, normals + i * ndim, ndim);
    if (pointMaterials) {
      out.d(pointMaterials[i]);
      out.ch(' ');
    } else if (pointColors) {
      putValues(&out, pointColors + 4 * i, 4);
    }
    if (texture) putValues(&out, texture + 2 * i, 2);
    out.ch('\n');
  }
  for (std::size_t f = 0; f < static_cast<std::size_t>(nfaces > 0 ? nfaces : 0); ++f) {
    out.d(faceOffsets[f + 1] - faceOffsets[f]);
    for (int k = faceOffsets[f]; k < faceOffsets[f + 1]; ++k) {
      out.ch(' ');
      out.d(faceNodes[k]);
    }
    if (faceMaterials) {
      out.ch(' ');
      out.d(faceMaterials[f]);
      out.ch(' ');
    } else if (faceColors) {
      out.ch(' ');
      putValues(&out, faceColors + 4 * f, 4);
    }
    out.ch('\n');
  }
  return format_finish_write(std::move(file), &out);
}
