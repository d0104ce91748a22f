#pragma once
// Solver front ends of the sparse assembly stores: check the storage kind,
// convert the store once into compressed rows and call the solver with the
// store's own settings. x is the start vector and the solution, b the
// right-hand side; udata/fn an optional matrix-vector product (null for the
// built-in one). Each returns the solver's result, or -1 for the wrong
// storage kind or a failed conversion.

#include "optimizer/pcg.h"
#include "optimizer/sma_block.h"
#include "optimizer/sma_matrix.h"

// Upper storage: the conjugate gradient drivers.
int sma_pcg_ic(SmaMatrix *m, double *x, double *b, void *udata, PcgMatvec fn, double eps, int maxit,
               int msglev);
int sma_pcg_ic0(SmaMatrix *m, double *x, double *b, void *udata, PcgMatvec fn, double eps, int maxit,
                int msglev);
int sma_pcg_pj(SmaMatrix *m, double *x, double *b, void *udata, PcgMatvec fn, double eps, int maxit,
               int msglev);
// Full storage: the envelope LU solver, and ILU2-preconditioned GMRES
// (maxit < 0: Krylov dimension and iteration limit -maxit; else 100 and maxit).
int sma_uesolv(SmaMatrix *m, double *x, double *b, int msglev);
int sma_ilu2mr(SmaMatrix *m, double *x, double *b, double eps, int maxit, int msglev);

// Block stores, already converted: one incomplete Cholesky solve per
// component on the scaled systems (x and b hold the components one after
// the other); the result of the last solve.
int sma33_pcg_ic(Sma33Matrix *m, double *x, double *b, void *udata, PcgMatvec fn, double eps, int maxit,
                 int msglev);
int sma22_pcg_ic(Sma22Matrix *m, double *x, double *b, void *udata, PcgMatvec fn, double eps, int maxit,
                 int msglev);
