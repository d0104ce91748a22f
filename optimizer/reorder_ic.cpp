/*
 * Reorders the upper triangle of a weighted symmetric matrix by numbering the graph of its large
 * entries. reords runs the steps in a fixed order. xtract keeps entries whose weighted size
 * reaches tau, expand mirrors them into a symmetric graph, and omdcmf numbers that graph. chkprms
 * checks the pair, permats moves and sorts the rows, and pupt2u folds entries below the diagonal
 * back into a, ja and ia. bwinfo reports the envelope before and after.
 */
#include "optimizer/reorder_ic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "optimizer/reorder.h"
#include "optimizer/solver_support.h"

void bwinfo(int n, std::span<const double> a, std::span<const int> ja, std::span<const int> ia,
            std::span<const double> w, double tau, std::span<int> work) {
  WorkArea<int> first(work, static_cast<std::size_t>(n));
  std::fill(first.span().begin(), first.span().end(), 0);
  for (int i = 1; i <= n; ++i)
    for (int k = ia[i - 1]; k < ia[i]; ++k) {
      const int c = ja[k];
      // The test here is a strict >, while xtract keeps an entry when tau <= its weighted size. An
      // entry exactly at tau therefore enters the graph but not this envelope.
      if (first[c - 1] == 0 && std::fabs(a[k] * w[i - 1] * w[c - 1]) > tau) first[c - 1] = i;
    }
  double envelope = 0.0;
  for (int j = 1; j <= n; ++j)
    if (first[j - 1] != 0) envelope += std::max(0, j - first[j - 1]);
  // A single row has no strictly upper triangle: report 0 rather than 0/0.
  const double percent = n > 1 ? 200.0 / (n - 1) * (envelope / n) : 0.0;
  // The percentage is the envelope divided by n(n-1)/2, the size of the strict upper triangle. For
  // n = 4 with envelope 3 it is 200/3 * 0.75 = 50 %.
  printf(" relative threshold envelope =%g %%\n", percent);
}

int xtract(int n, std::span<const double> a, std::span<const int> ja, std::span<const int> ia,
           std::span<const double> w, double tau, std::span<int> jg, std::span<int> ig) {
  int kept = 0;
  ig[0] = 0;
  for (int i = 1; i <= n; ++i) {
    for (int k = ia[i - 1]; k < ia[i]; ++k) {
      const int c = ja[k];
      if (tau <= std::fabs(w[c - 1] * (w[i - 1] * a[k]))) jg[kept++] = c;
    }
    ig[i] = kept;
  }
  return kept;
}

void expand(int n, std::span<int> jg, std::span<int> ig, std::span<int> iw1, std::span<int> iw2) {
  WorkArea<int> lower(iw1, static_cast<std::size_t>(n) + 1);
  WorkArea<int> oldig(iw2, static_cast<std::size_t>(n) + 1);
  // The old offsets and columns are copied first, because the expanded rows overwrite jg and ig
  // while they are still being read.
  std::copy(ig.begin(), ig.begin() + n + 1, oldig.data());
  const int kept = oldig[n];
  const std::vector<int> own(jg.begin(), jg.begin() + kept);

  // Entries each row receives from smaller rows.
  std::fill(lower.span().begin(), lower.span().end(), 0);
  for (int i = 1; i <= n; ++i)
    for (int k = oldig[i - 1]; k < oldig[i]; ++k)
      if (own[k] > i) ++lower[own[k] - 1];
  ig[0] = 0;
  for (int r = 1; r <= n; ++r) ig[r] = ig[r - 1] + lower[r - 1] + (oldig[r] - oldig[r - 1]);
  // lower[] becomes the fill pointer of the mirrored part of each row.
  for (int r = 0; r < n; ++r) lower[r] = ig[r];
  // For n = 2 with row 1 = {1, 2} and row 2 = {2}, the result is ig = {0, 2, 4} and jg = {1, 2, 1,
  // 2}. Row 2 gets the mirrored 1 before its own 2.
  for (int i = 1; i <= n; ++i)
    for (int k = oldig[i - 1]; k < oldig[i]; ++k)
      if (own[k] > i) jg[lower[own[k] - 1]++] = i;
  for (int r = 1; r <= n; ++r)
    for (int k = oldig[r - 1]; k < oldig[r]; ++k) jg[lower[r - 1]++] = own[k];
}

void omdcmf(int n, std::span<const int> jg, std::span<const int> ig, std::span<int> perm,
            std::span<int> order, std::span<int> work, int mode, int msglev) {
  std::fill(perm.begin(), perm.begin() + n, 0);
  std::fill(order.begin(), order.begin() + n, 0);
  int classes = 0;
  int last = 0;
  if (mode == 1) {
    classes = 1;
    for (int scan = 1; last < n; ++scan)
      if (perm[scan - 1] == 0) cm_number_component(ig, jg, scan, &last, perm, order, {}, 0);
  } else if (mode == 2) {
    WorkArea<int> degree(work, static_cast<std::size_t>(n));
    int maxdeg = 0;
    for (int i = 0; i < n; ++i) {
      // The degree is the stored row length, so a kept diagonal entry adds one.
      degree[i] = ig[i + 1] - ig[i];
      maxdeg = std::max(maxdeg, degree[i]);
    }
    // Nodes by ascending degree, in row order within a degree.
    std::vector<int> start(static_cast<std::size_t>(maxdeg) + 2, 0);
    // This is a counting sort. start[d + 1] counts the nodes of degree d, and the prefix sum turns
    // start[d] into the first slot for that degree. Degrees {2, 1, 2} give byDegree = {2, 1, 3}.
    for (int i = 0; i < n; ++i) ++start[degree[i] + 1];
    for (int d = 0; d <= maxdeg; ++d) {
      if (start[d + 1] > 0) {
        ++classes;
        if (msglev > 0) printf(" deg, num_deg =%d %d \n", d, start[d + 1]);
      }
      start[d + 1] += start[d];
    }
    std::vector<int> byDegree(n);
    for (int i = 0; i < n; ++i) byDegree[start[degree[i]]++] = i + 1;
    const std::span<const int> admit(degree.data(), static_cast<std::size_t>(n));
    // Each search admits only nodes of its start node's degree, so numbering never crosses a
    // degree class. Lower degrees take the first positions.
    for (int node : byDegree)
      if (perm[node - 1] == 0)
        cm_number_component(ig, jg, node, &last, perm, order, admit, degree[node - 1]);
  } else {
    // perm and order are left all zero here.
    return;
  }
  if (msglev > 0) {
    double sum = 0.0, volume = 0.0;
    cm_profile_sums(n, ig, jg, perm, order, &sum, &volume);
    printf(" num, xprf =%d %g \n", classes, sum);
  }
}

void chkprms(int n, std::span<const int> perm, std::span<const int> order, int msglev) {
  const char *msg = nullptr;
  switch (check_permutation_pair(n, perm, order)) {
    case kPermOk:
      if (msglev >= 1) printf(" ioc & ior are o.k. \n");
      return;
    case kPermInvRange: msg = " chkprm err.: ior out of range\n"; break;
    case kPermPermRange: msg = " chkprm err.: ioc out of range\n"; break;
    case kPermNotInverse: msg = " chkprm err.: ior.ne.ioc^{-1}\n"; break;
  }
  fputs(msg, stdout);
  exit(0);
}

void permats(int n, std::span<double> vout, std::span<int> jout, std::span<int> iout,
             std::span<const double> a, std::span<const int> ja, std::span<const int> ia,
             std::span<int> inv, std::span<const int> perm) {
  // Columns are renamed through perm. Rows that were upper-triangular can now hold entries left of
  // the diagonal, which pupt2u folds back.
  for (int i = 1; i <= n; ++i) inv[perm[i - 1] - 1] = i;
  int cnt = 0;
  iout[0] = 0;
  for (int i = 1; i <= n; ++i) {
    const int old = inv[i - 1];
    for (int k = ia[old - 1]; k < ia[old]; ++k) {
      jout[cnt] = perm[ja[k] - 1];
      vout[cnt] = a[k];
      ++cnt;
    }
    iout[i] = cnt;
    jsorts(iout[i] - iout[i - 1], jout.subspan(iout[i - 1]), vout.subspan(iout[i - 1]));
  }
}

void pupt2u(int n, std::span<const double> vals, std::span<const int> cols,
            std::span<const int> offsets, std::span<double> a, std::span<int> ja,
            std::span<int> ia) {
  std::vector<int> fill(static_cast<std::size_t>(n) + 1, 0);
  for (int i = 1; i <= n; ++i)
    for (int k = offsets[i - 1]; k < offsets[i]; ++k) {
      const int c = cols[k];
      // Entry (i, c) goes to row min(i, c) with column max(i, c), so row 5, column 3 becomes row
      // 3, column 5. fill is indexed by 1-based row.
      ++fill[(c >= i ? i : c)];
    }
  ia[0] = 0;
  for (int r = 1; r <= n; ++r) ia[r] = ia[r - 1] + fill[r];
  for (int r = 1; r <= n; ++r) fill[r] = ia[r - 1];
  for (int i = 1; i <= n; ++i)
    for (int k = offsets[i - 1]; k < offsets[i]; ++k) {
      const int c = cols[k];
      const int row = c >= i ? i : c;
      const int pos = fill[row]++;
      // Row r first receives its own entries, sorted so that a present diagonal comes first.
      // Folded entries follow in ascending column, since only rows i > r send entries to row r.
      ja[pos] = c >= i ? c : i;
      a[pos] = vals[k];
    }
}

void reords(int n, std::span<double> a, std::span<int> ja, std::span<int> ia,
            std::span<const double> w, double tau, std::span<double> vwork, std::span<int> jg,
            std::span<int> ig, std::span<int> perm, std::span<int> iw1, std::span<int> iw2,
            int ireord, int msglev) {
  const std::size_t rows = static_cast<std::size_t>(n) + 1;
  WorkArea<int> w1(iw1, rows), w2(iw2, rows);
  if (msglev > 0) {
    printf(" >>>>====>  for the original matrix: \n");
    bwinfo(n, a, ja, ia, w, tau, w1.span());
  }
  if (ireord <= 0) return;
  const std::size_t nnz = static_cast<std::size_t>(ia[n]);
  // jg needs room for 2 nnz because expand can double the kept entries.
  WorkArea<int> g(jg, 2 * nnz), gi(ig, rows);
  WorkArea<double> v(vwork, nnz);
  xtract(n, a, ja, ia, w, tau, g.span(), gi.span());
  expand(n, g.span(), gi.span(), w1.span(), w2.span());
  // w1 receives order, and mode 2 keeps its degrees in w2. permats later overwrites w1 with the
  // same inverse and reuses g and gi for the permuted rows.
  omdcmf(n, g.span(), gi.span(), perm, w1.span(), w2.span(), ireord, msglev);
  chkprms(n, perm, w1.span(), msglev);
  permats(n, v.span(), g.span(), gi.span(), a, ja, ia, w1.span(), perm);
  // pupt2u reads only v, g and gi, so it can write over a, ja and ia. The entry count stays nnz.
  pupt2u(n, v.span(), g.span(), gi.span(), a, ja, ia);
  if (msglev > 0) {
    printf(" >>>>====>  after permutation: \n");
    bwinfo(n, a, ja, ia, w, tau, w1.span());
  }
}
