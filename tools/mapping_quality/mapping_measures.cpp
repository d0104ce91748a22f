/*
 * Measures how a mapping distorts each triangle by pairing source and mapped cells by index. Each
 * triangle becomes a 2 x 2 frame matrix, and the Jacobian J = Mm · Mo⁻¹ carries source edges onto
 * mapped ones. From G = JᵀJ come the area ratio and the square root of the eigenvalue ratio. A
 * cell whose source frame cannot be inverted keeps 0 in both outputs; a non-positive denominator
 * gives kNotComputed.
 */
#include "tools/mapping_quality/mapping_measures.h"

#include <cmath>
#include <cstdio>

#include "tools/mapping_quality/small_matrices.h"
#include "utils/triangle_measures.h"

namespace {

// Written where a ratio has no positive denominator: zero source area, or no positive smaller
// eigenvalue.
constexpr double kNotComputed = 1e10;

// Takes the first three node indices at the cell's offset, so every cell is treated as a triangle;
// callers check this beforehand.
void trianglePoints(const UnstructedMesh *mesh, int cell, const double *p[3]) {
  const int *n = mesh->cells.data() + mesh->cell_offsets[cell];
  for (int k = 0; k < 3; ++k) p[k] = mesh->points.data() + 3 * static_cast<size_t>(n[k]);
}

}  // namespace

MappingMeasures compute_mapping_measures(const UnstructedMesh *source, const UnstructedMesh *mapped) {
  MappingMeasures r;
  r.areaDistortion.assign(static_cast<size_t>(source->ncells), 0.0);
  r.shapeConditionNumber.assign(static_cast<size_t>(source->ncells), 0.0);
  for (int i = 0; i < source->ncells; ++i) {
    const double *po[3], *pm[3];
    trianglePoints(source, i, po);
    trianglePoints(mapped, i, pm);
    double Mo[4], Mm[4], inv[4];
    matrix22formTriangle(po[0], po[1], po[2], Mo);
    matrix22formTriangle(pm[0], pm[1], pm[2], Mm);
    if (matrix22inverse(inv, Mo) != 0) {
      std::printf("#warn can't compute J for cell #%d\n", i);
      continue;
    }
    double J[4], G[4];
    // matrix22mult overwrites its first argument, so Mm is first copied into J and J then becomes
    // Mm · Mo⁻¹.
    matrix22mult(matrix22move(J, Mm), inv);
    // G starts as the transpose of J, and the next line multiplies it by J, giving G = JᵀJ.
    matrix22transpose(matrix22move(G, J));
    matrix22mult(G, J);
    const double so = triangle_square(po[0], po[1], po[2]), sm = triangle_square(pm[0], pm[1], pm[2]);
    r.areaDistortion[i] = so > 0 ? sm / so : kNotComputed;
    double l1 = 0, l2 = 0;
    // Example: J = diag(2, 1) gives G = diag(4, 1), so l1 = 4, l2 = 1 and the result is 2; a pure
    // rotation or the identity gives 1.
    r.shapeConditionNumber[i] = matrix22eigenvalues(G, &l1, &l2) == 2 && l2 > 0 ? std::sqrt(l1 / l2) : kNotComputed;
  }
  return r;
}
