// Restarted GMRES with right preconditioning by the ILU2 factor.

#include <cmath>
#include <cstdio>

#include "optimizer/ilu2_gmres.h"

namespace {

// Plain sum of products of the first n entries.
double dot(int n, const double *x, const double *y) {
  double s = 0.0;
  for (int i = 0; i < n; ++i) s += x[i] * y[i];
  return s;
}

}  // namespace

// Each outer pass puts the true residual b - A x in v_1, normalises it and runs at most m-1
// Arnoldi steps on A M^-1, M^-1 being inglu. The residual norm is tracked through Givens rotations
// on hess and g. count tallies every product with A and is checked against maxit.
void gmres(int m, int n, std::span<const double> a, std::span<const int> ja, std::span<const int> ia,
           std::span<const double> b, std::span<double> x, std::span<const double> gl,
           std::span<const double> gu, std::span<const int> jlu, std::span<const int> ilu,
           std::span<double> basis, std::span<double> hess, std::span<double> g,
           std::span<double> cs, std::span<double> sn, double *ops, double eps, int maxit,
           int msglev) {
  const std::size_t rows = static_cast<std::size_t>(n);
  // v(j) is the 1-based basis vector j, n values long; v(m+1) is never an Arnoldi vector and
  // serves as scratch.
  const auto v = [&](int j) { return basis.subspan((j - 1) * rows, rows); };  // v_1 .. v_(m+1)
  // hess is column-major with leading dimension m, so every h(i, j) with i <= j+1 <= m lies inside
  // its (m-1) m values.
  const auto h = [&](int i, int j) -> double & { return hess[(j - 1) * m + (i - 1)]; };
  const std::span<double> scratch = v(m + 1);
  const double nnzA = ia[n], nnzF = ilu[n];
  const double productOps = 2.0 * nnzA, precondOps = 4.0 * nnzF;

  int count = 0;
  double beta0 = 0.0, beta = 0.0, flops = 0.0;
  bool converged = false;
  for (bool first = true;; first = false) {
    const std::span<double> r = v(1);
    weamv_ilu(n, a, ja, ia, x, r);
    ++count;
    for (int i = 0; i < n; ++i) r[i] = b[i] - r[i];
    beta = std::sqrt(dot(n, r.data(), r.data()));
    flops += productOps + 3.0 * n;
    if (first) beta0 = beta;
    if (msglev > 2 && beta > 0.0)
      printf("     iter =%5d     true LOG10 norm (res) =%10.5f \n", count, std::log10(beta));
    // A pass that set converged still comes back here, so the loop ends on the true residual just
    // computed; beta0 = 0 ends it at once. This test uses count > maxit, so one residual product
    // past the limit can be made.
    if (beta <= eps * beta0 || converged || count > maxit) break;

    for (int i = 0; i < n; ++i) r[i] = r[i] / beta;
    g[0] = beta;
    for (int i = 1; i < m; ++i) g[i] = 0.0;
    int steps = 0;
    for (int j = 1; j <= m - 1; ++j) {
      const std::span<double> w = v(j + 1);
      inglu(n, gl, gu, jlu, ilu, v(j), scratch);
      weamv_ilu(n, a, ja, ia, scratch, w);
      ++count;
      flops += productOps + precondOps;
      for (int i = 1; i <= j; ++i) {
        const std::span<double> vi = v(i);
        const double hij = dot(n, w.data(), vi.data());
        h(i, j) = hij;
        for (int k = 0; k < n; ++k) w[k] = w[k] - hij * vi[k];
      }
      const double hnext = std::sqrt(dot(n, w.data(), w.data()));
      flops += 4.0 * n * j + 2.0 * n;
      // A zero hnext leaves w zero instead of dividing. Then s = 0 below, so g[j] becomes 0 and
      // the estimate reports convergence.
      if (hnext != 0.0)
        for (int k = 0; k < n; ++k) w[k] = w[k] / hnext;
      for (int i = 1; i < j; ++i) {
        const double hi = h(i, j), hi1 = h(i + 1, j);
        h(i, j) = cs[i - 1] * hi - sn[i - 1] * hi1;
        h(i + 1, j) = sn[i - 1] * hi + cs[i - 1] * hi1;
      }
      const double hjj = h(j, j);
      const double rho = std::sqrt(hjj * hjj + hnext * hnext);
      if (rho == 0.0) break;
      // The rotation maps (hjj, hnext) to (rho, 0). For hjj = 3 and hnext = 4: rho = 5, c = 0.6, s
      // = -0.8 and h(j, j) = 1.8 + 3.2 = 5. g[j] = -0.8 g[j-1] is the new residual estimate.
      const double c = hjj / rho, s = -hnext / rho;
      cs[j - 1] = c;
      sn[j - 1] = s;
      h(j, j) = c * hjj - s * hnext;
      if (j + 1 <= m) h(j + 1, j) = 0.0;
      g[j] = s * g[j - 1];
      g[j - 1] = c * g[j - 1];
      steps = j;
      const double estimate = std::fabs(g[j]);
      if (msglev > 2 && (count % 10 == 0 || j == m - 1 || estimate <= eps * beta0))
        printf("     ITER =%5d     EST. LOG10 NORM (RES) =%10.5f \n", count, std::log10(estimate));
      if (estimate <= eps * beta0) {
        converged = true;
        break;
      }
      if (count >= maxit) break;
    }

    // y from the triangular system, then x += M^-1 (V y).
    for (int k = steps; k >= 1; --k) {
      double s = g[k - 1];
      for (int l = k + 1; l <= steps; ++l) s -= h(k, l) * g[l - 1];
      g[k - 1] = s / h(k, k);
    }
    for (int i = 0; i < n; ++i) scratch[i] = 0.0;
    for (int k = 1; k <= steps; ++k) {
      const std::span<double> vk = v(k);
      for (int i = 0; i < n; ++i) scratch[i] = scratch[i] + g[k - 1] * vk[i];
    }
    // v_1 can be overwritten because the next pass rewrites it with the residual. Applying M^-1
    // once to V y matches combining preconditioned basis vectors, so those are never stored.
    const std::span<double> z = v(1);
    inglu(n, gl, gu, jlu, ilu, scratch, z);
    for (int i = 0; i < n; ++i) x[i] = x[i] + z[i];
    flops += 2.0 * n * steps + precondOps + n;
  }
  if (msglev >= 2) printf(" GMRES(%d ) METHOD, MVM, ENR =%d %g \n", m, count, beta);
  *ops = flops;
}
