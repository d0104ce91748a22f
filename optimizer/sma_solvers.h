#pragma once
// Solver front ends of the sparse assembly store: check the storage kind,
// convert the store once into compressed rows and call the solver with the
// store's own settings. x is the start vector and the solution, b the
// right-hand side; udata/fn an optional matrix-vector product (null for the
// built-in one).

#include "optimizer/sma_matrix.h"

using PcgMatvecFn = void (*)(int n, void *udata, const double *x, double *y);  // TEMP

int sma_pcg_ic(SmaMatrix *m, double *x, double *b, void *udata, PcgMatvecFn fn, double eps, int maxit,
               int msglev);
int sma_pcg_ic0(SmaMatrix *m, double *x, double *b, void *udata, PcgMatvecFn fn, double eps, int maxit,
                int msglev);
int sma_pcg_pj(SmaMatrix *m, double *x, double *b, void *udata, PcgMatvecFn fn, double eps, int maxit,
               int msglev);
int sma_uesolv(SmaMatrix *m, double *x, double *b, int msglev);
int sma_ilu2mr(SmaMatrix *m, double *x, double *b, double eps, int maxit, int msglev);
