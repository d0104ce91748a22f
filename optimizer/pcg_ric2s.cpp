// The second-order incomplete Cholesky factorisation and the driver that
// uses it as the preconditioner of the conjugate gradients.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "optimizer/pcg.h"
#include "optimizer/reorder.h"
#include "optimizer/reorder_ic.h"
#include "optimizer/solver_support.h"

namespace {

// Factor rows under construction: rows are stored one after the other in
// (ju, u) from iu[row]; each stored row waits on the list of the column of
// its next entry (next position ptr[row]).
struct Ric2sRows {
  // These are the caller's factor arrays; used counts the entries stored so far.
  std::span<int> iu, ju;
  std::span<double> u;
  // ptr[row] is the position of the next entry of that row not yet applied to later rows.
  std::vector<int> ptr;
  int used = 0;
};

// Compares squares, so this means |value| < tau1.
bool second_order(double value, double tau1sq) { return value * value < tau1sq; }

// Removes, from rows 0..rows-1, the second-order off-diagonal entries with a
// 1-based column below `limit`. Returns the number removed.
int compact_rows(Ric2sRows &f, int rows, int limit, double tau1sq, bool keep_pointers) {
  // Compacting in place is possible because out never passes k. The first entry of each row (the
  // diagonal) is always kept.
  int out = 0;
  for (int row = 0; row < rows; ++row) {
    const int begin = f.iu[row], end = f.iu[row + 1];
    const int start = out;
    int newPtr = -1;
    for (int k = begin; k < end; ++k) {
      // Only columns below limit are dropped. During the factorisation limit is the current
      // 1-based row v, so only entries already applied go; entries still waiting on later columns
      // stay.
      const bool drop = k > begin && f.ju[k] < limit && second_order(f.u[k], tau1sq);
      // If the entry ptr points at is dropped, the pointer moves to where the next kept entry
      // lands. A row with nothing pending keeps ptr at its new end.
      if (keep_pointers && k == f.ptr[row]) newPtr = out;
      if (drop) continue;
      f.ju[out] = f.ju[k];
      f.u[out] = f.u[k];
      ++out;
    }
    f.iu[row] = start;
    if (keep_pointers) f.ptr[row] = newPtr >= 0 ? newPtr : out;
  }
  // Measured against the old total before used is overwritten.
  const int removed = f.used - out;
  f.iu[rows] = out;
  f.used = out;
  return removed;
}

void report_breakdown(int v, int column, double value, double theta, int msglev) {
  if (msglev < 1) return;
  // With theta other than 1 the message suggests theta = 1; the printed row is 0-based.
  if (theta != 1.0) {
    printf(" NONPOSITIVE PIVOT FOUND: RIC2S ERROR ON STEP%d \n", v);
    printf(" IROW, J, DIAG =%d %d %g \n", v - 1, column, value);
    printf(" USE THETA = 1.0\n");
  } else {
    printf(" THE MATRIX IS NOT SPD: RIC2S ERROR ON STEP%d \n", v);
    printf(" IROW, J, DIAG =%d %d %g \n", v - 1, column, value);
  }
}

}  // namespace

void ric2s(int n, std::span<const int> ia, std::span<const int> ja, std::span<const double> a,
           double tau1, double tau2, double theta, std::span<int> iu, std::span<int> ju,
           std::span<double> u, std::span<double> w, std::span<int> r, std::span<int> links,
           int *capacity, int *ierr, int msglev) {
  const std::size_t rows = static_cast<std::size_t>(n);
  // The usable capacity is the smallest of the requested capacity and the sizes of ju and u.
  const long long cap =
      std::min<long long>({static_cast<long long>(*capacity), static_cast<long long>(ju.size()),
                           static_cast<long long>(u.size())});
  const double tau1sq = tau1 * tau1;
  WorkArea<double> work(w, 2 * rows + 1);
  WorkArea<int> mark(r, rows + 1), next(links, rows + 1);
  // The first n entries of w accumulate the current row's off-diagonals; the next n hold the
  // running diagonals.
  double *acc = work.data();
  double *diag = work.data() + n;
  // head[c] starts a list, chained through next, of earlier rows whose next pending entry lies in
  // column c.
  std::vector<int> head(rows, -1), cand;
  cand.reserve(rows);
  std::vector<int> sortList;

  Ric2sRows f{iu, ju, u, std::vector<int>(rows, 0), 0};
  for (int i = 0; i < n; ++i) {
    acc[i] = 0.0;
    diag[i] = a[ia[i]];
    mark[i] = 0;
  }
  iu[0] = 0;
  double pivMin = 1e14, pivMax = 0.0;
  int hist[21] = {0};
  // Bucket h counts pivots with |u_ii| < 2^(-h/2); for example, h = 2 gives 0.5.
  const double histStep = 1.0 / 1.4142135623730951;

  for (int v = 1; v <= n; ++v) {
    const int rv = v - 1;
    if (msglev >= 2 && rv >= 10000 && rv % 10000 == 0) printf(" Irow=%d locg=%d\n", v, f.used);
    // Keeps 4 entries per remaining row free; for example, n = 10 and v = 3 reserve 28.
    const long long reserve = 4LL * (n - v);
    const auto out_of_storage = [&] {
      // The estimate is at least 4n; otherwise it is the shortfall plus one.
      const long long need = std::max<long long>(4LL * n, f.used + reserve - cap + 1);
      *ierr = static_cast<int>(std::min<long long>(need, INT_MAX));
      if (msglev > 0)
        printf(" MXG=%d  IS NOT SUFFICIENT LENGTH FOR G,JG IN *RIC2S*\n", static_cast<int>(cap));
    };
    // Spent second-order entries are compacted away first; storage failure is reported only if
    // that still leaves too little room.
    if (f.used + reserve >= cap) {
      const int removed = compact_rows(f, rv, v, tau1sq, true);
      if (msglev > 2) printf(" G is compressed by%d \n", removed);
      if (f.used + reserve >= cap) {
        out_of_storage();
        return;
      }
    }

    // Row v of A, then the contributions of the earlier rows.
    cand.clear();
    // The diagonal entry is skipped; it lives in diag instead.
    for (int k = ia[rv] + 1; k < ia[rv + 1]; ++k) {
      const int c = ja[k] - 1;
      acc[c] += a[k];
      if (!mark[c]) {
        mark[c] = 1;
        cand.push_back(c);
      }
    }
    // Rows k with a pending entry o = u_k,v each subtract o·u_kj from the row. When o is second
    // order, only the first-order entries of row k take part, so second-order × second-order
    // products are never formed.
    for (int k = head[rv]; k != -1;) {
      const int following = next[k];
      const int p = f.ptr[k];
      const double o = u[p];
      const bool firstOrder = !(std::fabs(o) < tau1);
      for (int q = p + 1; q < iu[k + 1]; ++q) {
        if (!firstOrder && second_order(u[q], tau1sq)) continue;
        const int j = ju[q] - 1;
        acc[j] -= o * u[q];
        if (!mark[j]) {
          mark[j] = 1;
          cand.push_back(j);
        }
      }
      // Row k is advanced and relinked under its next column. next[k] is overwritten here, which
      // is why following was saved first.
      f.ptr[k] = p + 1;
      if (p + 1 < iu[k + 1]) {
        const int col = ju[p + 1] - 1;
        next[k] = head[col];
        head[col] = k;
      }
      k = following;
    }

    // Dropping with diagonal compensation.
    int kept = 0;
    for (int j : cand) {
      const double mag = std::fabs(acc[j]);
      // Values at or below tau2 are discarded, and theta·|value| is added to both affected
      // diagonals as compensation; theta = 0 drops them without compensation.
      if (mag <= tau2) {
        const double comp = theta * mag;
        diag[rv] += comp;
        diag[j] += comp;
        acc[j] = 0.0;
        mark[j] = 0;
      } else {
        cand[kept++] = j;
      }
    }
    cand.resize(kept);
    if (kept > 1) {
      std::size_t room = 1;
      while (room < static_cast<std::size_t>(kept)) room *= 2;
      sortList.assign(2 * room, 0);
      std::copy(cand.begin(), cand.end(), sortList.begin());
      isort2(kept, sortList);
      std::copy(sortList.begin(), sortList.begin() + kept, cand.begin());
    }

    if (diag[rv] < 1e-28) {
      report_breakdown(v, v, diag[rv], theta, msglev);
      *ierr = -v;
      return;
    }
    // The reserve always holds a row; a row that repeats its own diagonal
    // column could still exceed it.
    if (f.used + 1 + kept > cap) {
      out_of_storage();
      return;
    }
    // The stored diagonal is u_vv itself; sol_pcg_ic inverts it later for mvmpr.
    const double uvv = std::sqrt(diag[rv]);
    iu[rv] = f.used;
    ju[f.used] = v;
    u[f.used] = uvv;
    ++f.used;
    pivMin = std::min(pivMin, std::fabs(uvv));
    pivMax = std::max(pivMax, std::fabs(uvv));
    double bound = 1.0;
    for (int h = 1; h <= 20; ++h) {
      bound *= histStep;
      if (std::fabs(uvv) < bound) ++hist[h];
    }
    for (int j : cand) {
      // Every surviving entry is stored, second order included. Only first-order ones (|u_vj| >
      // tau1) reduce the later diagonal, and that may reveal a breakdown there early.
      const double uvj = acc[j] / uvv;
      ju[f.used] = j + 1;
      u[f.used] = uvj;
      ++f.used;
      // acc and mark are cleared here, so the next row starts from zeros.
      acc[j] = 0.0;
      mark[j] = 0;
      if (std::fabs(uvj) > tau1) {
        diag[j] -= uvj * uvj;
        if (diag[j] < 1e-28) {
          report_breakdown(v, j + 1, diag[j], theta, msglev);
          *ierr = -v;
          return;
        }
      }
    }
    iu[rv + 1] = f.used;
    // A row's first pending entry is its first off-diagonal; rows without one join no list.
    f.ptr[rv] = iu[rv] + 1;
    if (f.ptr[rv] < iu[rv + 1]) {
      const int col = ju[f.ptr[rv]] - 1;
      next[rv] = head[col];
      head[col] = rv;
    }
  }

  // The final pass removes every second-order entry in any column; pointers are no longer needed.
  const int removed = compact_rows(f, n, INT_MAX, tau1sq, false);
  if (msglev > 2) printf(" G is compressed by%d \n", removed);
  *capacity = iu[n];
  *ierr = 0;
  if (msglev > 2) {
    printf("       |U_ii|_min =%10.3e ; |U_ii|_max =%10.3e \n", pivMin, pivMax);
    double bound = 1.0;
    for (int h = 1; h <= 20; ++h) {
      bound *= histStep;
      printf("          Hist:%8d  values of |U_ii| <%8.5f \n", hist[h], bound);
      // The histogram stops after the first empty bucket, since the buckets are nested.
      if (hist[h] == 0) break;
    }
  }
}

int sol_pcg_ic(int n, std::span<int> ia, std::span<int> ja, std::span<double> a,
               std::span<double> x, std::span<double> b, void *udata, PcgMatvec fn, int ireord,
               int iscal, double dens, double tau1, double tau2, double theta, double eps,
               int maxit, int msglev) {
  int ierr = 0;
  pcg_par_check(n, ia, ja, a, eps, maxit, msglev, &ierr);
  if (ierr == 0 && (x.size() < static_cast<std::size_t>(n) || b.size() < static_cast<std::size_t>(n))) {
    if (msglev > 0) printf("Error in sol_pcg: incorrect input parameter: n =%d \n", n);
    ierr = -1;
  }
  if (ierr != 0) return ierr;
  try {
    const std::size_t rows = static_cast<std::size_t>(n);
    const int nnz = ia[n];
    // Capacity is nnz·max(dens, 2), clamped to INT_MAX; for example, nnz = 1000 and dens = 1.5
    // give 2000.
    const double factor = dens > 2.0 ? dens : 2.0;
    const double want = static_cast<double>(nnz) * factor;
    const int lsize = want >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(want);
    std::vector<double> u(lsize), w(2 * rows + 1), r(rows), p(rows), q(rows), tmp(rows);
    std::vector<int> ju(lsize), iu(rows + 1), iw1(rows + 1), iw2(rows + 1);
    // The scaling and permutation arrays shrink to one element when unused.
    std::vector<double> s(iscal != 0 ? rows : 1);
    std::vector<int> perm(ireord != 0 ? rows : 1);

    // Scaling changes a, x and b in place, before any reordering.
    if (iscal != 0) {
      scala(n, ia, ja, a, s);
      scalv(n, x, b, s);
    }
    if (ireord != 0) {
      // reords is given unit weights in the first n entries of w.
      std::fill(w.begin(), w.begin() + n, 1.0);
      reords(n, a, ja, ia, std::span<const double>(w.data(), rows), tau2, u, ju, iu, perm, iw1,
             iw2, ireord, msglev);
      prmvs(n, x, tmp, perm, 1);
      prmvs(n, b, tmp, perm, 1);
    }

    int capacity = lsize, status = 0;
    ric2s(n, ia, ja, a, tau1, tau2, theta, iu, ju, u, w, iw1, iw2, &capacity, &status, msglev);
    int converged = 0;
    if (status == 0) {
      if (msglev > 0) printf("ric2s:%4.0f%%\n", 100.0 * iu[n] / nnz);
      // ric2s stores u_ii itself, but mvmpr multiplies by the stored diagonal, so it is inverted
      // here.
      for (int i = 0; i < n; ++i) u[iu[i]] = 1.0 / u[iu[i]];
      pcg_ic(kPcgTriangular, n, ia, ja, a, iu, ju, u, x, b, udata, fn, r, p, q, eps, maxit,
             msglev, &converged);
    } else {
      std::vector<double> l(rows);
      fct_pj(n, ia, a, l);
      pcg_ic(kPcgJacobi, n, ia, ja, a, {}, {}, l, x, b, udata, fn, r, p, q, eps, maxit, msglev,
             &converged);
    }
    // The forward steps are undone in reverse order: the permutation first, then the scaling.
    if (ireord != 0) prmvs(n, x, tmp, perm, 0);
    if (iscal != 0) scalx(n, x, s);
    return converged ? 0 : 1;
  } catch (const std::bad_alloc &) {
    return -9;
  }
}
