// The second-order incomplete LU factorisation, its application and the
// estimate of the inverse factor norm.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

#include "optimizer/ilu2_gmres.h"
#include "optimizer/solver_support.h"

namespace {

// Segments under construction, one after the other in (jlu, gl, gu) from
// ilu[segment]; each waits on the list of the index of its next position.
struct IluSegments {
  std::span<int> ilu, jlu;
  std::span<double> gl, gu;
  // ptr[s] is the position in segment s of the next index the row loop will reach, or the segment
  // end once all are passed; compaction remaps it.
  std::vector<int> ptr;
  int used = 0;
};

bool first_order(double l, double u, double tau1sq) { return l * l + u * u >= tau1sq; }

// Removes the second-order pairs with an index below `limit` from segments
// 0..count-1 (never a segment's diagonal); their squared sizes go to *r2.
int compact_segments(IluSegments &f, int count, int limit, double tau1sq, bool keep_pointers,
                     double *r2) {
  int out = 0;
  for (int s = 0; s < count; ++s) {
    const int begin = f.ilu[s], end = f.ilu[s + 1];
    const int start = out;
    int newPtr = -1;
    for (int k = begin; k < end; ++k) {
      // Writes never overtake reads, since out <= k. The position at ptr[s] holds an index of at
      // least limit and stays, so newPtr finds its new place; a finished segment gets its new end.
      if (keep_pointers && k == f.ptr[s]) newPtr = out;
      // A removed pair's index lies before the current row, so all its updates are done; it leaves
      // the factor and its size joins r2.
      if (k > begin && f.jlu[k] < limit && !first_order(f.gl[k], f.gu[k], tau1sq)) {
        *r2 += f.gl[k] * f.gl[k] + f.gu[k] * f.gu[k];
        continue;
      }
      f.jlu[out] = f.jlu[k];
      f.gl[out] = f.gl[k];
      f.gu[out] = f.gu[k];
      ++out;
    }
    f.ilu[s] = start;
    if (keep_pointers) f.ptr[s] = newPtr >= 0 ? newPtr : out;
  }
  const int removed = f.used - out;
  f.ilu[count] = out;
  f.used = out;
  return removed;
}

}  // namespace

// Works row by row. Row i of U and column i of L are gathered into dense accumulators and updated
// by earlier segments through linked lists keyed by each segment's next index. Each is then
// thinned by the tau2 test, pivot-corrected, scaled and appended as segment i. A second-order pair
// updates only together with a first-order one and leaves storage once passed.
void ilu2a(int n, std::span<const double> a, std::span<const int> ja, std::span<const int> ia,
           std::span<const int> diag, std::span<const int> lcount, std::span<const int> lrows,
           std::span<const int> lpos, std::span<double> work, std::span<double> gl,
           std::span<double> gu, std::span<int> jlu, std::span<int> ilu, std::span<int> iwork,
           double *ops, std::span<int> pwork, double tau1, double tau2, double *tau2sq,
           int *capacity, int *ierr, int msglev) {
  const std::size_t rows = static_cast<std::size_t>(n);
  const long long cap = std::min<long long>(
      {static_cast<long long>(*capacity), static_cast<long long>(gl.size()),
       static_cast<long long>(gu.size()), static_cast<long long>(jlu.size())});
  const double tau1sq = tau1 * tau1;
  *tau2sq = tau2 * tau2;
  if (msglev >= 1) printf(" ILU2S (%8.6f ,%8.6f ;%8.6f ) PRECN.\n", tau1, tau2, *tau2sq);

  WorkArea<double> dwork(work, 3 * rows);
  WorkArea<int> iw(iwork, 5 * rows);
  WorkArea<int> candidates(pwork, rows);
  double *uacc = dwork.data(), *lacc = dwork.data() + n, *g = dwork.data() + 2 * n;
  int *mark = iw.data(), *head = iw.data() + n, *next = iw.data() + 2 * n;
  int *cand = candidates.data();
  std::vector<int> sortList;

  // Shifted diagonal and the dropped-part norm.
  double frob2 = 0.0;
  for (int i = 0; i < n; ++i) {
    double row2 = 0.0;
    for (int k = ia[i]; k < ia[i + 1]; ++k) row2 += a[k] * a[k];
    frob2 += row2;
    const double aii = a[diag[i]];
    const double sign = aii >= 0.0 ? 1.0 : -1.0;
    // Each diagonal moves away from zero by tau2 times its row's 2-norm, keeping its sign, with
    // zero treated as positive. For example, a_ii = -2, norm 5 and tau2 = 0.1 give g = -2.5.
    g[i] = aii + sign * tau2 * std::sqrt(row2);
    uacc[i] = lacc[i] = 0.0;
    mark[i] = 0;
    head[i] = -1;
  }
  double s2 = *tau2sq * frob2, r2 = 0.0, count = 0.0;
  int nzR = 0, nzS = 0, negative = 0, corrections = 0;
  long long lastMxg = 0;
  double pivMin = 1e14, pivMax = 0.0;
  int hist[22] = {0};

  IluSegments f{ilu, jlu, gl, gu, std::vector<int>(rows, 0), 0};
  ilu[0] = 0;
  for (int i = 1; i <= n; ++i) {
    const int ri = i - 1;
    // mxg is about cap less half the lower entries of A in columns i+1..n that are still to be
    // gathered. reserve keeps four slots per remaining row, and crossing the bound first tries
    // compaction of the finished segments.
    const long long mxg = (2 * cap - 3 - (lcount[n] - lcount[i])) / 2;
    lastMxg = mxg;
    const long long reserve = 4LL * (n - i);
    const auto out_of_storage = [&] {
      printf(" MXG=%d  IS NOT SUFFICIENT LENGTH FOR GL,GU,JG IN *ILU2S*\n", f.used);
      printf(" ILU2S  ERR. ON STEP %d \n", i);
      *capacity = f.used;
      *ierr = -i;
    };
    if (f.used + reserve >= mxg) {
      const int removed = compact_segments(f, ri, i, tau1sq, true, &r2);
      nzR += removed;
      if (msglev > 2) printf(" GL&GU ARE COMPRESSED BY%d \n", removed);
      if (f.used + reserve >= mxg) {
        out_of_storage();
        return;
      }
    }

    // Row i of U and column i of L of A.
    int ncand = 0;
    const auto add = [&](int j) {
      if (!mark[j]) {
        mark[j] = 1;
        cand[ncand++] = j;
      }
    };
    for (int k = diag[ri] + 1; k < ia[ri + 1]; ++k) {
      uacc[ja[k] - 1] = a[k];
      add(ja[k] - 1);
    }
    for (int q = lcount[ri]; q < lcount[i]; ++q) {
      const int r = lrows[q] - 1;
      lacc[r] = a[lpos[q]];
      add(r);
    }
    // Contributions of the earlier steps whose segments hold index i.
    for (int k = head[ri]; k != -1;) {
      // next[k] is saved first because relinking overwrites it. The relink goes to a larger index,
      // so it does not touch the list being walked.
      const int following = next[k];
      const int p = f.ptr[k];
      const double lik = gl[p], uki = gu[p];
      const bool firstPair = first_order(lik, uki, tau1sq);
      for (int q = p + 1; q < ilu[k + 1]; ++q) {
        if (!firstPair && !first_order(gl[q], gu[q], tau1sq)) continue;
        const int j = jlu[q] - 1;
        lacc[j] -= uki * gl[q];
        uacc[j] -= lik * gu[q];
        count += 4.0;
        add(j);
      }
      // The segment moves past index i onto the list of its next index. Because segments are
      // sorted, each segment is met at each of its indices in turn.
      f.ptr[k] = p + 1;
      if (p + 1 < ilu[k + 1]) {
        const int col = jlu[p + 1] - 1;
        next[k] = head[col];
        head[col] = k;
      }
      k = following;
    }

    // Dropping and the pivot correction.
    int kept = 0;
    double nu2 = 0.0, nl2 = 0.0;
    for (int c = 0; c < ncand; ++c) {
      const int j = cand[c];
      const double size = lacc[j] * lacc[j] + uacc[j] * uacc[j];
      // A pair is dropped when its squared size is at most tau2^2 |g_i| |g_j|, with g_j the partly
      // updated diagonal of j. Dropped sizes add to s2 and the accumulator slots are cleared.
      if (size <= *tau2sq * std::fabs(g[ri]) * std::fabs(g[j])) {
        s2 += size;
        ++nzS;
        lacc[j] = uacc[j] = 0.0;
        mark[j] = 0;
      } else {
        cand[kept++] = j;
        nu2 += uacc[j] * uacc[j];
        nl2 += lacc[j] * lacc[j];
      }
    }
    // P = (tau1/2) sqrt(||u|| ||l||) over the kept entries. With tau1 = 0.1, ||u|| = 4 and ||l|| =
    // 1, P = 0.1, so g_i = 0.05 becomes 0.1 and -0.05 becomes -0.1.
    const double P = 0.5 * tau1 * std::sqrt(std::sqrt(nu2) * std::sqrt(nl2));
    if (P > std::fabs(g[ri])) {
      g[ri] = g[ri] >= 0.0 ? P : -P;
      ++corrections;
    }
    // Sorting makes each segment's indices increase, which the list walk and the ptr advance rely
    // on.
    if (kept > 1) {
      std::size_t room = 1;
      while (room < static_cast<std::size_t>(kept)) room *= 2;
      sortList.assign(2 * room, 0);
      std::copy(cand, cand + kept, sortList.begin());
      isort2_ilu(kept, sortList);
      std::copy(sortList.begin(), sortList.begin() + kept, cand);
    }

    const double gi = g[ri];
    if (msglev > 2 && i % 1000 == 0)
      printf(" I, Locg, Mxg_i, U(I,I) =%11d %11d %11d %12.3e \n", i, f.used,
             static_cast<int>(mxg), gi);
    pivMin = std::min(pivMin, std::fabs(gi));
    pivMax = std::max(pivMax, std::fabs(gi));
    if (gi < 0.0) ++negative;
    double bound = 1.0;
    for (int h = 1; h <= 20; ++h) {
      bound /= 10.0;
      if (std::fabs(gi) < bound) ++hist[h];
    }
    // A zero pivot survives only when P was zero as well, that is, when either kept norm is zero.
    if (gi == 0.0) {
      printf(" pivot correction failed:\n");
      printf(" irow, gd(irow) =%d %g \n", i, gi);
      *ierr = -999;
      return;
    }
    // The reserve always holds a segment; checked all the same.
    if (f.used + 1 + kept > cap) {
      out_of_storage();
      return;
    }
    // The pivot is split so that L_ii U_ii = g_i with L_ii positive: g_i = -4 gives L_ii = 2 and
    // U_ii = -2.
    const double lii = std::sqrt(std::fabs(gi));
    const double uii = gi / lii;
    ilu[ri] = f.used;
    jlu[f.used] = i;
    gl[f.used] = lii;
    gu[f.used] = uii;
    ++f.used;
    for (int c = 0; c < kept; ++c) {
      const int j = cand[c];
      const double lji = lacc[j] / uii;
      const double uij = uacc[j] / lii;
      jlu[f.used] = j + 1;
      gl[f.used] = lji;
      gu[f.used] = uij;
      ++f.used;
      // The diagonal of j is updated here and not in the list walk, and only by pairs whose
      // squared size exceeds tau1 squared.
      if (lji * lji + uij * uij > tau1sq) g[j] -= uij * lji;
      lacc[j] = uacc[j] = 0.0;
      mark[j] = 0;
    }
    count += 2.0 * kept;
    ilu[ri + 1] = f.used;
    f.ptr[ri] = ilu[ri] + 1;
    if (f.ptr[ri] < ilu[ri + 1]) {
      const int col = jlu[f.ptr[ri]] - 1;
      next[ri] = head[col];
      head[col] = ri;
    }
  }

  // Every second-order off-diagonal pair is removed here, so the stored factor keeps diagonals and
  // first-order pairs only.
  const int removed = compact_segments(f, n, INT_MAX, tau1sq, false, &r2);
  nzR += removed;
  *ops = count;
  if (msglev > 2) {
    printf(" GL&GU are compressed by%d \n", removed);
    printf(" # of negative pivots =%d \n", negative);
    double bound = 1.0;
    for (int k = 1; k <= 20; ++k) {
      bound /= 10.0;
      const int following = k < 20 ? hist[k + 1] : 0;
      if (hist[k] > following) printf("%d  pivots are <%g \n", hist[k], bound);
      if (following == 0) break;
    }
    printf(" Pivot_MIN, Pivot_MAX =%g %g \n", pivMin, pivMax);
    printf(" Pivot corrections =%d \n", corrections);
    printf(" NZ(U), NZ(R), NZ(S) =%d %d %d \n", ilu[n], nzR, nzS);
    printf(" ||R||_F^2, ||S||_F^2  =%12.4e %12.3e \n", r2, s2);
    printf(" MXGI, MXG =%d %d \n", static_cast<int>(lastMxg), static_cast<int>(cap));
    double estimate = 0.0;
    einlu(n, gl, gu, jlu, ilu, {}, {}, &estimate);
    printf(" ||U^{-1}*L^{-1}|| >%g \n", estimate);
  }
  *capacity = ilu[n];
  *ierr = 0;
}

// L is stored by columns, so the forward pass divides z_i by L_ii and then subtracts it from later
// entries. U is stored by rows, so the backward pass sums its row before dividing by U_ii. b and z
// may be the same array.
void inglu(int n, std::span<const double> gl, std::span<const double> gu, std::span<const int> jlu,
           std::span<const int> ilu, std::span<const double> b, std::span<double> z) {
  if (z.data() != b.data()) std::copy(b.begin(), b.begin() + n, z.begin());
  for (int i = 0; i < n; ++i) {
    const int d = ilu[i];
    z[i] = z[i] / gl[d];
    for (int k = d + 1; k < ilu[i + 1]; ++k) z[jlu[k] - 1] -= gl[k] * z[i];
  }
  for (int i = n - 1; i >= 0; --i) {
    const int d = ilu[i];
    double s = 0.0;
    for (int k = d + 1; k < ilu[i + 1]; ++k) s += gu[k] * z[jlu[k] - 1];
    z[i] = (z[i] - s) / gu[d];
  }
}

// Take y = L^-1 e1 and z = U^-T e2 for vectors of ±1 entries. Then z^T y = e2^T U^-1 L^-1 e1, at
// most n ||U^-1 L^-1||_2 in size since each e has norm sqrt(n), so sum / n is a lower bound.
// Segment i holds column i of both L and U^T, so both solves run forward together.
void einlu(int n, std::span<const double> gl, std::span<const double> gu, std::span<const int> jlu,
           std::span<const int> ilu, std::span<double> w1, std::span<double> w2, double *estimate) {
  WorkArea<double> py(w1, static_cast<std::size_t>(n)), pz(w2, static_cast<std::size_t>(n));
  std::fill(py.data(), py.data() + n, 0.0);
  std::fill(pz.data(), pz.data() + n, 0.0);
  // Partial solutions of L y = e1 and U^T z = e2 with the signs of e1 and e2
  // chosen step by step so that |z^T y| grows most.
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const int d = ilu[i];
    double bestY = 0.0, bestZ = 0.0, bestSum = -1.0;
    // Of the four sign pairs, the first giving the largest |sum + y z| wins; bestSum starts at -1
    // so one is taken.
    for (double e1 : {1.0, -1.0})
      for (double e2 : {1.0, -1.0}) {
        const double y = (e1 + py[i]) / gl[d];
        const double z = (e2 + pz[i]) / gu[d];
        const double candidate = std::fabs(sum + y * z);
        if (candidate > bestSum) {
          bestSum = candidate;
          bestY = y;
          bestZ = z;
        }
      }
    sum += bestY * bestZ;
    for (int k = d + 1; k < ilu[i + 1]; ++k) {
      py[jlu[k] - 1] -= gl[k] * bestY;
      pz[jlu[k] - 1] -= gu[k] * bestZ;
    }
  }
  *estimate = std::fabs(sum) / n;
}
