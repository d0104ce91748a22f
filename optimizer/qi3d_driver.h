#pragma once
// The qi3d optimisation driver: untangles and smooths a tetrahedral mesh by
// moving its free points to decrease the sum of the qi3d cell terms.

#include "optimizer/qi3d_surface.h"

// points: x, y, z per point, moved in place; tets: four 0-based point indices
// per cell; ref_points/ref_tets: optional reference shapes (both null for the
// identity); cell_modes: one per cell; node_mask: 0 fixed, 1 free, 2 on the
// surface fn (fn may be null when no point has mask 2).
// Returns 0, or -1 when the functional saturates or the final smallest
// determinant is negative.
int qi3d(double *points, const int *tets, const double *ref_points, const int *ref_tets,
         const int *cell_modes, int ncells, const int *node_mask, int npoints, int no_quality_stop,
         int use_sparse, int itmin, int itmax, int allow_t_phase, double theta, int untangle_stop,
         double target_t, int msglev, int reserved1, int reserved2, void *fdata,
         ImplicitSurfaceFn fn, int reserved3);
