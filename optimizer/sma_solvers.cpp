// Solver front ends of the sparse assembly stores.

#include "optimizer/sma_solvers.h"

#include <cstdio>
#include <span>
#include <vector>

#include "optimizer/envelope_lu.h"
#include "optimizer/ilu2_gmres.h"

namespace {

// Checks the storage kind (printing the front end's complaint) and converts.
bool prepare(SmaMatrix *m, int want_upper, const char *name, int msglev) {
  // A store of the other storage kind is refused before conversion, so its lists stay as they
  // were. msglev > 0 only decides whether the complaint is printed.
  if (m->upper != want_upper) {
    if (msglev > 0) std::printf("Error in %s: inconsistent parameter upper = %d\n", name, m->upper);
    return false;
  }
  // sma_iaja builds ia/ja/a from the lists. A null return means the conversion failed, and the
  // front end then reports -1.
  return sma_iaja(m) != nullptr;
}

// Views n doubles from p. A negative n gives an empty span instead of a huge size.
std::span<double> vec(double *p, int n) { return std::span<double>(p, n > 0 ? static_cast<size_t>(n) : 0); }

// One incomplete Cholesky solve per component of a converted block store.
template <class M>
int blockSolve(M *m, std::vector<double> *values[], int ncomp, double *x, double *b, void *udata,
               PcgMatvec fn, double eps, int maxit, int msglev) {
  if (m->upper != 1) {
    if (msglev > 0) std::printf("Error in sma_pcg_ic: inconsistent parameter upper = %d\n", m->upper);
    return -1;
  }
  // Block stores are not converted here. An empty ia means the caller has not converted the store,
  // and the solve is refused.
  if (m->ia.empty()) return -1;  // not converted
  // The row structure is copied before the first solve. Each later component restores ia and ja
  // from these copies, so every solve starts from the same pattern. Only the value array differs
  // per component.
  const std::vector<int> ia0 = m->ia, ja0 = m->ja;
  const int n = m->n;
  int result = 0;
  for (int d = 0; d < ncomp; ++d) {
    if (d > 0) {
      m->ia = ia0;
      m->ja = ja0;
    }
    // Component d occupies x and b from offset d * n. With n = 4, the second component (d = 1)
    // solves on elements 4..7.
    result = sol_pcg_ic(n, m->ia, m->ja, *values[d], vec(x + static_cast<size_t>(d) * n, n),
                        vec(b + static_cast<size_t>(d) * n, n), udata, fn, m->ireord, m->iscal, m->dens,
                        m->tau1, m->tau2, m->theta, eps, maxit, msglev);
  }
  // Only the last component's result comes back; a failure of an earlier component is overwritten.
  return result;
}

}  // namespace

int sma_pcg_ic(SmaMatrix *m, double *x, double *b, void *udata, PcgMatvec fn, double eps, int maxit,
               int msglev) {
  if (!prepare(m, 1, "sma_pcg_ic", msglev)) return -1;
  return sol_pcg_ic(m->n, m->ia, m->ja, m->a, vec(x, m->n), vec(b, m->n), udata, fn, m->ireord, m->iscal,
                    m->dens, m->tau1, m->tau2, m->theta, eps, maxit, msglev);
}

int sma_pcg_ic0(SmaMatrix *m, double *x, double *b, void *udata, PcgMatvec fn, double eps, int maxit,
                int msglev) {
  if (!prepare(m, 1, "sma_pcg_ic0", msglev)) return -1;
  return sol_pcg_ic0(m->n, m->ia, m->ja, m->a, vec(x, m->n), vec(b, m->n), udata, fn, eps, maxit, msglev);
}

int sma_pcg_pj(SmaMatrix *m, double *x, double *b, void *udata, PcgMatvec fn, double eps, int maxit,
               int msglev) {
  if (!prepare(m, 1, "sma_pcg_pj", msglev)) return -1;
  return sol_pcg_pj(m->n, m->ia, m->ja, m->a, vec(x, m->n), vec(b, m->n), udata, fn, eps, maxit, msglev);
}

int sma_uesolv(SmaMatrix *m, double *x, double *b, int msglev) {
  if (!prepare(m, 0, "sma_uesolv", msglev)) return -1;
  return sol_uesolv(&m->n, m->ia, m->ja, m->a, vec(x, m->n), vec(b, m->n), msglev);
}

int sma_ilu2mr(SmaMatrix *m, double *x, double *b, double eps, int maxit, int msglev) {
  if (!prepare(m, 0, "sma_ilu2mr", msglev)) return -1;
  // x receives a copy of b and is the only vector handed to the solver.
  for (int i = 0; i < m->n; ++i) x[i] = b[i];
  // With maxit = -50, the Krylov dimension and the iteration limit are both 50. With maxit = 200,
  // they are 100 and 200.
  const int kdim = maxit < 0 ? -maxit : 100;
  const int limit = maxit < 0 ? -maxit : maxit;
  return sol_ilu2mr(m->n, m->ia, m->ja, m->a, 1, vec(x, m->n), m->ireord, m->dens, m->tau1, m->tau2, eps, kdim,
                    limit, msglev);
}

int sma33_pcg_ic(Sma33Matrix *m, double *x, double *b, void *udata, PcgMatvec fn, double eps, int maxit,
                 int msglev) {
  // The value arrays belong to the components in order and share the structure in m->ia and m->ja.
  std::vector<double> *values[3] = {&m->a0, &m->a1, &m->a2};
  return blockSolve(m, values, 3, x, b, udata, fn, eps, maxit, msglev);
}

int sma22_pcg_ic(Sma22Matrix *m, double *x, double *b, void *udata, PcgMatvec fn, double eps, int maxit,
                 int msglev) {
  std::vector<double> *values[2] = {&m->a0, &m->a1};
  return blockSolve(m, values, 2, x, b, udata, fn, eps, maxit, msglev);
}
