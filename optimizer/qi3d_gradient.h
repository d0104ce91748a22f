#pragma once
// Gradient and axis-wise Hessian approximation of the qi3d cell functional,
// assembled over the active cells into a component-major gradient and either
// per-point diagonal blocks or a sparse store.

#include "optimizer/qi3d_functional.h"
#include "optimizer/qi3d_surface.h"
#include "optimizer/sma_matrix.h"

// out = A * B, 3 x 3 row-major A, B given by its rows.
void aheqb33(const double *A, const double *b0, const double *b1, const double *b2, double *out);
// out = B^T * A, B given by its rows.
void atheqbt33(const double *A, const double *b0, const double *b1, const double *b2, double *out);
// out = A^T * B, both row-major.
void atbeqc33(const double *A, const double *B, double *out);

// One cell: adds its gradient into grad (component-major, npoints per axis)
// and its element matrices into sma, or their diagonals into hess (9 doubles
// per point) when sma is null. Writes determinant, value and quality.
int qi3dlowgradh(const Qi3dParams *params, const double *points, const int *cell,
                 const double *ref_points, const int *ref_cell, int mode, const int *node_mask,
                 int npoints, double *grad, double *hess, double *det_out, double *value_out,
                 double *quality_out, double t, SmaMatrix *sma, int flag, double w,
                 ImplicitSurfaceFn fn, void *fdata);

// All active cells; fixed points get 1.0 added to their three diagonal
// entries of sma.
int qi3dgradh(const Qi3dParams *params, const double *points, const int *tets,
              const double *ref_points, const int *ref_tets, const int *cell_modes,
              const int *active, int ncells, const int *node_mask, int npoints, double *grad,
              double *hess, double *Jmin_out, double *fsum_out, double *qmin_out, double t,
              SmaMatrix *sma, int reserved1, int reserved2, ImplicitSurfaceFn fn, void *fdata);
