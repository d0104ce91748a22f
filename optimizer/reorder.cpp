/*
 * Reorders a sparse matrix to shrink its profile, using breadth-first (Cuthill-McKee) numbering of
 * its row graph, and measures the envelope of each order. ordcm calls cm_number_component for each
 * disconnected piece until every node has a position, and cm_profile_sums scores the result.
 * genprm runs ordcm from successive start nodes, reverses the best run, and keeps it only if it
 * beats volume0. chkprm checks the perm/inv pair and prmvs applies it to a vector.
 */
#include "optimizer/reorder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "optimizer/solver_support.h"

void cm_number_component(std::span<const int> ia, std::span<const int> ja, int start, int *last,
                         std::span<int> pos, std::span<int> order, std::span<const int> admit,
                         int admit_value) {
  // The start takes position *last + 1. order doubles as the queue: head walks from the start's
  // slot while *last grows as neighbours are appended.
  pos[start - 1] = ++*last;
  order[*last - 1] = start;
  for (int head = *last - 1; head < *last; ++head) {
    const int node = order[head];
    for (int k = ia[node - 1]; k < ia[node]; ++k) {
      const int c = ja[k];
      // pos must be zero for every unnumbered node. Self loops and nodes already numbered are
      // skipped, so each node is numbered once.
      if (c == node || pos[c - 1] != 0) continue;
      if (!admit.empty() && admit[c - 1] != admit_value) continue;
      pos[c - 1] = ++*last;
      order[*last - 1] = c;
    }
  }
}

void cm_profile_sums(int n, std::span<const int> ia, std::span<const int> ja,
                     std::span<const int> pos, std::span<const int> order, double *sum,
                     double *volume) {
  double s = 0.0, v = 0.0;
  for (int p = 1; p <= n; ++p) {
    const int node = order[p - 1];
    // lowest starts at p, so m is never negative. A node at position 5 with neighbours at
    // positions 2 and 7 gives m = 3, adding 3 to the sum and 9 to the volume.
    int lowest = p;
    for (int k = ia[node - 1]; k < ia[node]; ++k) lowest = std::min(lowest, pos[ja[k] - 1]);
    const double m = static_cast<double>(p - lowest);
    s += m;
    v += m * m;
  }
  *sum = s;
  *volume = v;
}

void bwstat(int n, std::span<const int> ja, std::span<const int> ia, std::span<int> work,
            long long *env, double *volume, int level) {
  WorkArea<int> first(work, static_cast<std::size_t>(n));
  std::fill(first.span().begin(), first.span().end(), 0);
  // Rows are scanned in ascending order, so the first row met in column c is the smallest one.
  for (int i = 1; i <= n; ++i)
    for (int k = ia[i - 1]; k < ia[i]; ++k)
      if (first[ja[k] - 1] == 0) first[ja[k] - 1] = i;
  double sum = 0.0, vol = 0.0;
  for (int i = 1; i <= n; ++i) {
    const int f = first[i - 1] == 0 ? i : first[i - 1];
    const double m = static_cast<double>(std::max(0, i - f));
    sum += m;
    vol += m * m;
  }
  *env = static_cast<long long>(sum);
  *volume = vol;
  if (level > 2) {
    const double nnz = static_cast<double>(ia[n]);
    printf(" AVERAGE HALF-BANDWIDTH =%g \n", sum / n);
    printf(" ENVELOPE VOLUME =%g \n", vol);
    printf(" PROFILE FACTORIZATION COSTS IN MVM`S  =%g \n", vol / nnz);
    printf(" PROFILE FACTORIZATION MEMORY IN NZA`S =%g \n", sum / nnz);
  }
}

void ordcm(int n, std::span<const int> ia, std::span<const int> ja, int start, int *end,
           double *sum, double *volume, std::span<int> pos, std::span<int> order) {
  std::fill(pos.begin(), pos.begin() + n, 0);
  int last = 0;
  // scan only moves forward, because every node before it stays numbered. Each restart therefore
  // takes the lowest unnumbered node.
  int scan = 1;
  cm_number_component(ia, ja, start, &last, pos, order, {}, 0);
  while (last < n) {
    while (pos[scan - 1] != 0) ++scan;
    cm_number_component(ia, ja, scan, &last, pos, order, {}, 0);
  }
  *end = order[n - 1];
  cm_profile_sums(n, ia, ja, pos, order, sum, volume);
}

void genprm(int n, std::span<const int> ja, std::span<const int> ia, double volume0,
            std::span<int> perm, std::span<int> inv, double *sum, int level) {
  std::vector<int> pos(n), order(n);
  std::vector<double> volumes;
  // The first run starts at the middle node, for example node 5 when n = 9. Each later run starts
  // from the node numbered last in the previous run.
  int start = (n + 1) / 2;
  int bestStart = start, bestRun = -1;
  double bestVolume = 0.0, bestSum = 0.0;
  for (int run = 0; run < 10; ++run) {
    int end = 0;
    double s = 0.0, v = 0.0;
    ordcm(n, ia, ja, start, &end, &s, &v, pos, order);
    if (level > 2) printf(" ISTART =%d  IEND =%d  PROF = LOW.ENV.VOL. =%g \n", start, end, v);
    // A volume seen before ends the search, and there are at most ten runs. The strict < keeps the
    // earliest of equal volumes.
    const bool repeated = std::find(volumes.begin(), volumes.end(), v) != volumes.end();
    volumes.push_back(v);
    if (run == 0 || v < bestVolume) {
      bestRun = run;
      bestVolume = v;
      bestStart = start;
      bestSum = s;
    }
    if (repeated) break;
    start = end;
  }
  *sum = bestSum;
  if (level > 2) printf(" prfo, prf0 =%g %g \n", volume0, bestVolume);
  if (bestVolume >= volume0) {
    if (level > 2) printf(" The original ordering is used\n");
    for (int i = 0; i < n; ++i) perm[i] = inv[i] = i + 1;
  } else {
    // pos and order hold the last run, so the best run is rebuilt only when it was an earlier one.
    if (bestRun != static_cast<int>(volumes.size()) - 1) {
      int end = 0;
      double s = 0.0, v = 0.0;
      if (level > 2) printf(" RE-COMPUTE THE OPTIMUM PERMUTATION:\n");
      ordcm(n, ia, ja, bestStart, &end, &s, &v, pos, order);
      if (level > 2) printf(" ISTART =%d  IEND =%d  PROF = LOW.ENV.VOL. =%g \n", bestStart, end, v);
    }
    // New position k takes the node at position n - k + 1 of the best run, and perm inverts inv.
    // *sum still holds the unreversed run's value.
    for (int k = 1; k <= n; ++k) inv[k - 1] = order[n - k];
    for (int k = 1; k <= n; ++k) perm[inv[k - 1] - 1] = k;
  }
  chkprm(n, perm, inv);
}

void chkprm(int n, std::span<const int> perm, std::span<const int> inv) {
  const char *msg = nullptr;
  switch (check_permutation_pair(n, perm, inv)) {
    case kPermOk: return;
    case kPermInvRange: msg = " CHKPRM err.: IOR out of range\n"; break;
    case kPermPermRange: msg = " CHKPRM err.: IOC out of range\n"; break;
    case kPermNotInverse: msg = " CHKPRM err.: IOR.ne.IOC^{-1}\n"; break;
  }
  fputs(msg, stdout);
  exit(1);
}

void jsorts(int len, std::span<int> cols, std::span<double> vals) {
  sort_row_by_column(len, cols.data(), vals.data());
}

void prmvs(int n, std::span<double> x, std::span<double> work, std::span<const int> perm,
           int direction) {
  // Writing into x directly would overwrite values still to be read. With perm = {2, 3, 1} and x =
  // {a, b, c}, scattering gives {c, a, b} and gathering gives {b, c, a}.
  WorkArea<double> tmp(work, static_cast<std::size_t>(n));
  if (direction != 0) {
    for (int i = 0; i < n; ++i) tmp[perm[i] - 1] = x[i];
  } else {
    for (int i = 0; i < n; ++i) tmp[i] = x[perm[i] - 1];
  }
  std::copy(tmp.data(), tmp.data() + n, x.begin());
}
