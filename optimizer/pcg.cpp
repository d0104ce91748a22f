/*
 * Solves sparse symmetric positive definite systems by preconditioned conjugate gradients, with
 * the matrix held as its upper triangle in compressed rows. pcg_par_check validates the structure
 * first. fct_pj (reciprocal diagonals) or fct_ic0 (IC(0) on A's own pattern) then builds a
 * preconditioner, and pcg_ic iterates. Each step of pcg_ic uses mvmas, or a caller product, for A
 * p and mvmpr for M^-1 r. The drivers sol_pcg_pj and sol_pcg_ic0 chain check, allocation,
 * factorisation and iteration, map the converged flag to 0 or 1 and map allocation failure to -9.
 * scala, scalv and scalx apply and undo a symmetric diagonal scaling.
 */
#include "optimizer/pcg.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "optimizer/solver_support.h"

namespace {

double dot(int n, std::span<const double> x, std::span<const double> y) {
  double s = 0.0;
  for (int i = 0; i < n; ++i) s += x[i] * y[i];
  return s;
}

void matvec(int n, std::span<const int> ia, std::span<const int> ja, std::span<const double> a,
            void *udata, PcgMatvec fn, std::span<const double> x, std::span<double> y) {
  // A caller-supplied product takes precedence; ia, ja and a are then not read for the product.
  if (fn != nullptr)
    fn(n, udata, x.data(), y.data());
  else
    mvmas(n, ia, ja, a, x, y);
}

// Vectors x and b shorter than n cannot be solved: the n code.
int check_vectors(int n, std::size_t xsize, std::size_t bsize, int msglev) {
  if (xsize >= static_cast<std::size_t>(n) && bsize >= static_cast<std::size_t>(n)) return 0;
  if (msglev > 0) printf("Error in sol_pcg: incorrect input parameter: n =%d \n", n);
  return -1;
}

constexpr int kNoMemory = -9;

}  // namespace

void pcg_par_check(int n, std::span<const int> ia, std::span<const int> ja,
                   std::span<const double> a, double eps, int maxit, int msglev, int *ierr) {
  const bool talk = msglev > 0;
  *ierr = 0;
  // ia needs n+1 offsets, because row i spans [ia[i], ia[i+1]).
  if (n < 1 || ia.size() < static_cast<std::size_t>(n) + 1) {
    if (talk) printf("Error in sol_pcg: incorrect input parameter: n =%d \n", n);
    *ierr = -1;
    return;
  }
  if (ia[0] != 0) {
    if (talk) printf("Error in sol_pcg: incorrect input parameter: ia(1) =%d \n", ia[0]);
    *ierr = -2;
    return;
  }
  // Offsets must be non-decreasing. An empty row passes this test and is rejected by the diagonal
  // check below.
  for (int i = 0; i < n; ++i)
    if (ia[i] > ia[i + 1]) {
      if (talk)
        printf("Error in sol_pcg: incorrect input parameter: i =%d ; ia(i) =%d  must be <= a(i+1) =%d \n",
               i + 1, ia[i], ia[i + 1]);
      *ierr = -2;
      return;
    }
  // Offsets beyond the column or value arrays cannot be read.
  if (static_cast<std::size_t>(ia[n]) > ja.size() || static_cast<std::size_t>(ia[n]) > a.size()) {
    if (talk) printf("Error in sol_pcg: incorrect input parameter: ia(n+1) =%d \n", ia[n]);
    *ierr = -2;
    return;
  }
  const int nnz = ia[n];
  for (int i = 0; i < n; ++i) {
    // Columns are 1-based, so the diagonal of 0-based row i has column i+1. The || short-circuits,
    // so ja[ia[i]] is not read for an empty row.
    if (ia[i] == ia[i + 1] || ja[ia[i]] != i + 1) {
      // An empty row has no diagonal either.
      const int shown = ia[i] < nnz ? ja[ia[i]] : 0;
      if (talk)
        printf("Error in sol_pcg: incorrect input parameter: i =%d ; ia(i) =%d ; absence of diagonal entry; k =%d ; the value ja(k) =%d  must be equal to i\n",
               i + 1, ia[i], ia[i] + 1, shown);
      *ierr = -3;
      return;
    }
    for (int k = ia[i]; k < ia[i + 1]; ++k) {
      const int c = ja[k];
      // Each stored column, the diagonal included, must lie in [i+1, n], the upper triangle of a
      // matrix of order n.
      if (c < i + 1 || c > n) {
        if (talk)
          printf("Error in sol_pcg: incorrect input parameter: i =%d ; ia(i) =%d ; a(i+1) =%d ; k =%d ; the value ja(k) =%d is out of range\n",
                 i + 1, ia[i], ia[i + 1], k + 1, c);
        *ierr = -3;
        return;
      }
    }
  }
  // Written as !(x > 0) so that a NaN diagonal is rejected as well as zero and negative ones.
  for (int i = 0; i < n; ++i)
    if (!(a[ia[i]] > 0.0)) {
      if (talk)
        printf("Error in sol_pcg: incorrect input parameter: i =%d ; ia(i) =%d ; k =%d ; the diagonal entry a(k) =%g  must be > 0\n",
               i + 1, ia[i], ia[i], a[ia[i]]);
      *ierr = -4;
      return;
    }
  // eps = 0 is accepted; the iteration then stops only on an exactly zero residual or at maxit.
  if (eps < 0.0) {
    if (talk) printf("Error in sol_pcg: incorrect input parameter: eps =%g \n", eps);
    *ierr = -7;
    return;
  }
  if (maxit <= 0) {
    if (talk) printf("Error in sol_pcg: incorrect input parameter: maxite =%d \n", maxit);
    *ierr = -8;
  }
}

void mvmas(int n, std::span<const int> ia, std::span<const int> ja, std::span<const double> a,
           std::span<const double> x, std::span<double> y) {
  // y must be cleared first, because each stored off-diagonal a_ij adds to both y[i] and y[j], and
  // y[j] may belong to a later row.
  for (int i = 0; i < n; ++i) y[i] = 0.0;
  for (int i = 0; i < n; ++i) {
    const int d = ia[i];
    y[i] += a[d] * x[i];
    for (int k = d + 1; k < ia[i + 1]; ++k) {
      const int j = ja[k] - 1;
      y[i] += a[k] * x[j];
      y[j] += a[k] * x[i];
    }
  }
}

void mvmpr(int kind, int n, std::span<const int> il, std::span<const int> jl,
           std::span<const double> l, std::span<const double> r, std::span<double> z) {
  // With Jacobi, l holds 1/a_ii per row (from fct_pj), so z = D^-1 r.
  if (kind == kPcgJacobi) {
    for (int i = 0; i < n; ++i) z[i] = r[i] * l[i];
    return;
  }
  // The triangular case solves U^T y = r forward, then U z = y backward. Row i of U is column i of
  // U^T, so the forward pass scatters into later rows. l[d] holds 1/u_ii, so it multiplies.
  // Example: n = 1 and u = 2 (A = 4) give l = 0.5 and z = r/4.
  for (int i = 0; i < n; ++i) z[i] = r[i];
  for (int i = 0; i < n; ++i) {
    const int d = il[i];
    z[i] = z[i] * l[d];
    for (int k = d + 1; k < il[i + 1]; ++k) z[jl[k] - 1] -= l[k] * z[i];
  }
  for (int i = n - 1; i >= 0; --i) {
    const int d = il[i];
    double s = 0.0;
    for (int k = d + 1; k < il[i + 1]; ++k) s += l[k] * z[jl[k] - 1];
    z[i] = (z[i] - s) * l[d];
  }
}

void pcg_ic(int kind, int n, std::span<const int> ia, std::span<const int> ja,
            std::span<const double> a, std::span<const int> il, std::span<const int> jl,
            std::span<const double> l, std::span<double> x, std::span<const double> b,
            void *udata, PcgMatvec fn, std::span<double> r, std::span<double> p,
            std::span<double> q, double eps, int maxit, int msglev, int *ierr) {
  *ierr = 1;
  // q is scratch: first A x, then z = M^-1 r, later A p.
  matvec(n, ia, ja, a, udata, fn, x, q);
  for (int i = 0; i < n; ++i) r[i] = b[i] - q[i];
  mvmpr(kind, n, il, jl, l, r, q);  // q holds z = M^-1 r until the next product
  for (int i = 0; i < n; ++i) p[i] = q[i];
  // rho = r^T z drives beta and alpha; sigma = r^T r drives the stopping test.
  double rho = dot(n, r, q);
  double sigma = dot(n, r, r);
  const double rho0 = rho, sigma0 = sigma;
  if (msglev >= 1) {
    printf("   iter sqrt(rHr/rHr0) sqrt(rr/rr0)\n");
    printf("%7d  %13.5e%13.5e", 0, std::sqrt(rho / rho0), std::sqrt(sigma / sigma0));
  }
  // The trace inserts a blank line every 10 iterations, or every 50 when maxit exceeds 200.
  const int blankEvery = maxit > 200 ? 50 : 10;
  double rhoOld = rho;
  for (int k = 0;; ) {
    // Relative residual test ||r|| <= eps ||r0||; for example, eps = 1e-6 stops at sigma <= 1e-12
    // sigma0. It runs before the maxit test, so meeting it after exactly maxit steps still counts
    // as converged. A zero initial residual stops here at once.
    if (sigma <= eps * eps * sigma0) break;
    if (k >= maxit) {
      *ierr = 0;
      if (msglev > 0) printf("\n The convergence is not achieved\n");
      break;
    }
    if (k > 0) {
      const double beta = rho / rhoOld;
      for (int i = 0; i < n; ++i) p[i] = q[i] + beta * p[i];
    }
    ++k;
    matvec(n, ia, ja, a, udata, fn, p, q);
    // alpha = r^T z / (p^T A p).
    const double alpha = rho / dot(n, p, q);
    for (int i = 0; i < n; ++i) x[i] = x[i] + alpha * p[i];
    for (int i = 0; i < n; ++i) r[i] = r[i] - alpha * q[i];
    mvmpr(kind, n, il, jl, l, r, q);
    rhoOld = rho;
    rho = dot(n, r, q);
    sigma = dot(n, r, r);
    if (msglev >= 1) {
      if ((k - 1) % blankEvery == 0) printf("\n");
      // msglev 1 overwrites one trace line with \r; higher levels print each iteration on its own
      // line.
      if (msglev == 1)
        printf("\r");
      else if (k >= 2)
        printf("\n");
      printf("%7d  %13.5e%13.5e", k, std::sqrt(rho / rho0), std::sqrt(sigma / sigma0));
    }
  }
  if (msglev >= 1) printf("\n maxite =%6d   eps =%12.5e\n", maxit, eps);
}

void fct_pj(int n, std::span<const int> ia, std::span<const double> a, std::span<double> d) {
  // pcg_par_check has already made each a_ii positive, so the division is finite.
  for (int i = 0; i < n; ++i) d[i] = 1.0 / a[ia[i]];
}

void fct_ic0(int n, std::span<const int> ia, std::span<const int> ja, std::span<const double> a,
             std::span<double> l, int msglev, int *ierr) {
  const int nnz = ia[n];
  // The factor starts as a copy of A and is reduced in place, row by row.
  for (int k = 0; k < nnz; ++k) l[k] = a[k];
  for (int i = 0; i < n; ++i) {
    const int d = ia[i], end = ia[i + 1];
    const double pivot = l[d];
    // On a nonpositive pivot, *ierr is the 1-based row, and l is left partly factored.
    if (pivot <= 0.0) {
      if (msglev > 0) printf("ic0: pivot =%g factored %g%%\n", pivot, 100.0 * (i + 1) / n);
      *ierr = i + 1;
      return;
    }
    const double sd = std::sqrt(pivot);
    // The diagonal is stored as 1/u_ii, the form that mvmpr multiplies by.
    l[d] = 1.0 / sd;
    for (int k = d + 1; k < end; ++k) l[k] = l[k] / sd;
    // Each scaled entry u_ic subtracts u_ic * u_ij from entry (c, j) of row c, for every column j
    // >= c of row i. Entries outside A's pattern are discarded. kk starts at k, so j = c reduces
    // row c's diagonal by u_ic². The two-pointer merge relies on ascending columns. Example: A =
    // [[4,2],[2,5]] gives u00 = 2 (stored 0.5), u01 = 1, and row 1's pivot becomes 5 - 1 = 4.
    for (int k = d + 1; k < end; ++k) {
      const int c = ja[k] - 1;
      const double lic = l[k];
      int pc = ia[c];
      const int cend = ia[c + 1];
      for (int kk = k; kk < end && pc < cend; ++kk) {
        const int j = ja[kk];
        while (pc < cend && ja[pc] < j) ++pc;
        if (pc < cend && ja[pc] == j) l[pc] -= lic * l[kk];
      }
    }
  }
  *ierr = 0;
}

void isort2(int len, std::span<int> list) {
  // Lengths above 2^29 end the process with status 0.
  if (len > (1 << 29)) {
    printf(" YOUR VECTOR IS TOO LONG FOR *ISORT2* \n");
    exit(0);
  }
  merge_sort_ints(len, list, 0);
}

void scala(int n, std::span<const int> ia, std::span<const int> ja, std::span<double> a,
           std::span<double> s) {
  // s_i = 1/sqrt(a_ii), so every scaled diagonal becomes 1; for example, a_ii = 4 gives s = 0.5
  // and 4·0.25 = 1.
  for (int i = 0; i < n; ++i) s[i] = 1.0 / std::sqrt(a[ia[i]]);
  for (int i = 0; i < n; ++i)
    for (int k = ia[i]; k < ia[i + 1]; ++k) a[k] = s[i] * a[k] * s[ja[k] - 1];
}

void scalv(int n, std::span<double> x, std::span<double> b, std::span<const double> s) {
  // With S = diag(s), (S A S)(S^-1 x) = S b, so the guess is divided and the right side
  // multiplied; scalx maps the solution back.
  for (int i = 0; i < n; ++i) {
    x[i] = x[i] / s[i];
    b[i] = b[i] * s[i];
  }
}

void scalx(int n, std::span<double> x, std::span<const double> s) {
  for (int i = 0; i < n; ++i) x[i] = x[i] * s[i];
}

int sol_pcg_pj(int n, std::span<const int> ia, std::span<const int> ja, std::span<const double> a,
               std::span<double> x, std::span<const double> b, void *udata, PcgMatvec fn,
               double eps, int maxit, int msglev) {
  int ierr = 0;
  pcg_par_check(n, ia, ja, a, eps, maxit, msglev, &ierr);
  // The vector lengths are checked only after the matrix passes; both failures share the code -1.
  if (ierr == 0) ierr = check_vectors(n, x.size(), b.size(), msglev);
  if (ierr != 0) return ierr;
  try {
    std::vector<double> l(n), r(n), p(n), q(n);
    fct_pj(n, ia, a, l);
    int converged = 0;
    // Jacobi mvmpr never reads il or jl, so empty spans are passed.
    pcg_ic(kPcgJacobi, n, ia, ja, a, {}, {}, l, x, b, udata, fn, r, p, q, eps, maxit, msglev,
           &converged);
    return converged ? 0 : 1;
  } catch (const std::bad_alloc &) {
    return kNoMemory;
  }
}

int sol_pcg_ic0(int n, std::span<const int> ia, std::span<const int> ja, std::span<const double> a,
                std::span<double> x, std::span<const double> b, void *udata, PcgMatvec fn,
                double eps, int maxit, int msglev) {
  int ierr = 0;
  pcg_par_check(n, ia, ja, a, eps, maxit, msglev, &ierr);
  if (ierr == 0) ierr = check_vectors(n, x.size(), b.size(), msglev);
  if (ierr != 0) return ierr;
  try {
    // IC(0) keeps A's pattern, so the factor needs exactly nnz entries.
    std::vector<double> l(ia[n]), r(n), p(n), q(n);
    int breakdown = 0;
    fct_ic0(n, ia, ja, a, l, msglev, &breakdown);
    int kind = kPcgTriangular;
    // After a breakdown, l is shrunk to n reciprocal diagonals and the kind is switched, so the
    // iteration runs with Jacobi instead.
    if (breakdown != 0) {
      kind = kPcgJacobi;
      l.resize(n);
      fct_pj(n, ia, a, l);
    }
    int converged = 0;
    // The factor shares A's pattern, so ia and ja double as its row offsets and columns.
    pcg_ic(kind, n, ia, ja, a, ia, ja, l, x, b, udata, fn, r, p, q, eps, maxit, msglev,
           &converged);
    return converged ? 0 : 1;
  } catch (const std::bad_alloc &) {
    return kNoMemory;
  }
}
