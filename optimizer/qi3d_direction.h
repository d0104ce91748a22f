#pragma once
// The search direction of the qi3d optimisation from the assembled gradient
// and Hessian approximation.

#include <memory>

#include "optimizer/qi3d_functional.h"
#include "optimizer/sma_matrix.h"

// Direction (x, y, z per point) = inverse Hessian approximation times the
// gradient: a Jacobi-preconditioned CG solve with the store, else the
// diagonal blocks (entries at or below diagmin give 0).
int qi3d_invhessian(const Qi3dParams *params, const double *hess, double *direction, double *grad,
                    int npoints, SmaMatrix *sma);
// Hands the store once to the solver front end with an iteration limit of 0
// (which only converts it) and releases it.
int Prjsma_free(std::unique_ptr<SmaMatrix> sma, double *rhs, int n);
