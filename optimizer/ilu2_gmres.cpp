/*
 * Drives the ILU2-GMRES solve. The input is checked and optionally reordered with a permutation
 * from genprm. The matrix is rewritten in place in the new numbering, and every right-hand side is
 * moved with it. ilu2a then factors it, and gmres solves each right-hand side in turn before the
 * solution is permuted back into x. The helpers validate compressed rows, build the by-column
 * lower structure through two setlt passes, and wrap permutation, copy and product routines. A
 * return after reordering leaves ia, ja and a permuted.
 */
#include "optimizer/ilu2_gmres.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "optimizer/envelope_lu.h"
#include "optimizer/reorder.h"
#include "optimizer/solver_support.h"

namespace {

void bad_data(const char *what) {
  printf(" incorrectly defined matrix data: \n");
  printf("%s", what);
}

void bad_offsets(int i, int from, int to) {
  bad_data(" the condition 0 = ia(1) < ia(2) <...< ia(n+1) is violated \n");
  printf(" i, ia(i), ia(i+1) =%d %d %d \n", i, from, to);
}

}  // namespace

void chkmtr(int n, std::span<const int> ia, std::span<const int> ja, std::span<const double> a,
            int *ierr, int msglev) {
  // A too-short ia is reported as a bad order, -1, since ia[n] could not be read.
  if (n < 1 || ia.size() < static_cast<std::size_t>(n) + 1) {
    bad_data("");
    printf(" the order of the system is not positive integer: n =%d \n", n);
    *ierr = -1;
    return;
  }
  if (ia[0] != 0) {
    bad_offsets(1, ia[0], ia[1]);
    *ierr = -2;
    return;
  }
  // Strictly increasing offsets also mean every row holds at least one entry.
  for (int i = 1; i <= n; ++i)
    if (ia[i - 1] >= ia[i]) {
      printf("%d %d %d \n", i, ia[i - 1], ia[i]);
      bad_offsets(i, ia[i - 1], ia[i]);
      *ierr = -2;
      return;
    }
  // Offsets beyond the column or value arrays cannot be followed.
  if (static_cast<std::size_t>(ia[n]) > ja.size() || static_cast<std::size_t>(ia[n]) > a.size()) {
    bad_offsets(n, ia[n - 1], ia[n]);
    *ierr = -2;
    return;
  }
  // A zero diagonal value only raises a warning; a missing diagonal position is an error.
  int zeros = 0;
  for (int i = 1; i <= n; ++i) {
    bool diagonal = false;
    for (int k = ia[i - 1]; k < ia[i]; ++k) {
      const int c = ja[k];
      if (c < 1 || c > n) {
        bad_data(" the condition 1 _< ja(k) _< n is violated\n");
        printf(" i, ja(k) =%d %d \n", i, c);
        *ierr = -3;
        return;
      }
      if (k > ia[i - 1] && c <= ja[k - 1]) {
        bad_data(" each row segment of the array  ja  must contain indexes in the increasing order\n");
        printf(" error in the row: i=%d \n", i);
        *ierr = -5;
        return;
      }
      if (c == i) {
        diagonal = true;
        if (a[k] == 0.0) ++zeros;
      }
    }
    if (!diagonal) {
      bad_data("");
      printf(" the diagonal is lost: i =%d \n", i);
      *ierr = -4;
      return;
    }
  }
  *ierr = 0;
  if (msglev >= 1) {
    printf(" CHKMTR: matrix data seem to be O.K.\n");
    if (zeros > 0) printf(" Warning:%d  diagonal elements of the matrix are zero!\n", zeros);
  }
}

void setlt(int mode, int n, std::span<const int> ia, std::span<const int> ja, std::span<int> diag,
           std::span<int> counts, std::span<int> rows, std::span<int> positions) {
  if (mode == 0) {
    std::fill(counts.begin(), counts.begin() + n + 1, 0);
    for (int i = 1; i <= n; ++i) {
      diag[i - 1] = -1;
      for (int k = ia[i - 1]; k < ia[i]; ++k) {
        if (ja[k] == i) diag[i - 1] = k;
        if (ja[k] < i) ++counts[ja[k]];
      }
      if (diag[i - 1] < 0) {
        printf(" Structurally zero A(i,i), i=%d \n", i);
        exit(0);
      }
    }
    // Prefix sums turn column counts into column starts. For the lower entries (2,1), (3,1) and
    // (3,2) with n = 3, counts goes from [0, 2, 1, 0] to [0, 2, 3, 3]. Column 1 then owns slots
    // 0..1 and column 2 owns slot 2.
    for (int c = 1; c <= n; ++c) counts[c] += counts[c - 1];
    return;
  }
  // fill[c-1] starts at the first slot of column c and advances as rows are met in increasing
  // order. Each column's rows therefore come out ascending, and positions index a directly.
  std::vector<int> fill(counts.begin(), counts.begin() + n);
  for (int i = 1; i <= n; ++i)
    for (int k = ia[i - 1]; k < ia[i]; ++k)
      if (ja[k] < i) {
        const int q = fill[ja[k] - 1]++;
        rows[q] = i;
        positions[q] = k;
      }
}

void isort2_ilu(int len, std::span<int> list) {
  if (len > (1 << 29)) {
    printf(" YOUR VECTOR IS TOO LONG FOR *ISORT2_ilu* \n");
    exit(0);
  }
  merge_sort_ints(len, list, 1);
}

void chkprm_ilu(int n, std::span<const int> perm, std::span<const int> inv, int msglev, int *ierr) {
  switch (check_permutation_pair(n, perm, inv)) {
    case kPermOk:
      *ierr = 0;
      if (msglev > 1) printf(" IOC & IOR are O.K. \n");
      return;
    case kPermInvRange:
      printf(" CHKPRM_ilu err.: IOR out of range\n");
      *ierr = -2;
      return;
    case kPermPermRange:
      printf(" CHKPRM_ilu err.: IOC out of range\n");
      *ierr = -3;
      return;
    case kPermNotInverse:
      printf(" CHKPRM_ilu err.: IOR.ne.IOC^{-1}\n");
      *ierr = -4;
      return;
  }
}

void jsort(int len, std::span<int> cols, std::span<double> vals) {
  sort_row_by_column(len, cols.data(), vals.data());
}

void permat_ilu(int n, std::span<double> a, std::span<int> ja, std::span<int> ia,
                std::span<const double> a2, std::span<const int> ja2, std::span<const int> ia2,
                std::span<int> inv, std::span<const int> perm) {
  // inv[new-1] = old, so old row inv[i] becomes new row i and old column c becomes perm[c-1].
  for (int i = 1; i <= n; ++i) inv[perm[i - 1] - 1] = i;
  int cnt = 0;
  ia[0] = 0;
  for (int i = 1; i <= n; ++i) {
    const int old = inv[i - 1];
    for (int k = ia2[old - 1]; k < ia2[old]; ++k) {
      ja[cnt] = perm[ja2[k] - 1];
      a[cnt] = a2[k];
      ++cnt;
    }
    ia[i] = cnt;
    // Relabelled columns lose their order, so each row is sorted before the next is built.
    jsort(ia[i] - ia[i - 1], ja.subspan(ia[i - 1]), a.subspan(ia[i - 1]));
  }
}

void prmv(int n, std::span<double> x, std::span<double> work, std::span<const int> perm,
          int direction) {
  prmvs(n, x, work, perm, direction);
}

void copyab(int n, std::span<const double> a, std::span<const int> ja, std::span<const int> ia,
            std::span<double> a2, std::span<int> ja2, std::span<int> ia2) {
  const int nnz = ia[n];
  std::copy(ia.begin(), ia.begin() + n + 1, ia2.begin());
  std::copy(ja.begin(), ja.begin() + nnz, ja2.begin());
  std::copy(a.begin(), a.begin() + nnz, a2.begin());
}

void weamv_ilu(int n, std::span<const double> a, std::span<const int> ja, std::span<const int> ia,
               std::span<const double> x, std::span<double> y) {
  weamv(n, a, ja, ia, x, y);
}

int sol_ilu2mr(int n, std::span<int> ia, std::span<int> ja, std::span<double> a, int nrhs,
               std::span<double> x, int ireord, double dens, double tau1, double tau2, double eps,
               int m, int maxit, int msglev) {
  int ierr = 0;
  chkmtr(n, ia, ja, a, &ierr, msglev);
  // Right-hand sides beyond x cannot be read: the n code.
  const long long rhs = nrhs > 0 ? nrhs : 0;
  // All rhs blocks of n values must fit in x; the product is formed in long long.
  if (ierr == 0 && static_cast<unsigned long long>(rhs * n) > x.size()) ierr = -1;
  if (ierr != 0) {
    printf(" chkspd ierr =%d \n", ierr);
    return ierr;
  }
  if (msglev > 1) printf(" #=====>> ILU2 preconditioning stage:\n");
  try {
    const std::size_t rows = static_cast<std::size_t>(n);
    const int nnz = ia[n];
    // Capacity is nnz times dens, at least twice nnz and capped at INT_MAX; nnz = 1000 with dens =
    // 1.5 gives 2000.
    const double factor = dens > 2.0 ? dens : 2.0;
    const double want = static_cast<double>(nnz) * factor;
    int capacity = want >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(want);
    const int restart = m > 1 ? m : 1;

    std::vector<int> perm(rows), inv(rows), iwork(rows);
    if (ireord != 0) {
      if (msglev > 0) printf(" >>>>====>  for the original matrix: \n");
      long long env = 0;
      double volume = 0.0, sum = 0.0;
      // bwstat's volume is handed to genprm, which returns perm and inv; without reordering both
      // stay the identity.
      bwstat(n, ja, ia, iwork, &env, &volume, 2 * msglev);
      genprm(n, ja, ia, volume, perm, inv, &sum, 2 * msglev);
    } else {
      for (int i = 0; i < n; ++i) perm[i] = inv[i] = i + 1;
    }
    int permStatus = 0;
    chkprm_ilu(n, perm, inv, msglev, &permStatus);
    {
      // The copy lives only in this block, so it is freed before the factor arrays are allocated.
      std::vector<double> a2(nnz);
      std::vector<int> ja2(nnz), ia2(rows + 1);
      copyab(n, a, ja, ia, a2, ja2, ia2);
      permat_ilu(n, a, ja, ia, a2, ja2, ia2, inv, perm);
    }
    if (ireord != 0 && msglev > 0) {
      printf(" >>>>====>  for the permuted matrix: \n");
      long long env = 0;
      double volume = 0.0;
      bwstat(n, ja, ia, iwork, &env, &volume, 2 * msglev);
    }
    std::vector<double> vwork(rows);
    // Each right-hand side is gathered into the new numbering; the scatter after gmres returns
    // each solution to the caller's numbering.
    for (long long k = 0; k < rhs; ++k) prmv(n, x.subspan(k * n, rows), vwork, inv, 0);

    std::vector<int> diag(rows), lcount(rows + 1);
    // The first pass fixes diag and the column starts, whose last value sizes lrows and lpos for
    // the second pass.
    setlt(0, n, ia, ja, diag, lcount, {}, {});
    std::vector<int> lrows(lcount[n]), lpos(lcount[n]);
    setlt(1, n, ia, ja, diag, lcount, lrows, lpos);

    std::vector<double> gl(capacity), gu(capacity);
    std::vector<int> jlu(capacity), ilu(rows + 1);
    double factorOps = 0.0, tau2sq = 0.0;
    int status = 0;
    ilu2a(n, a, ja, ia, diag, lcount, lrows, lpos, {}, gl, gu, jlu, ilu, {}, &factorOps, {}, tau1,
          tau2, &tau2sq, &capacity, &status, msglev);
    if (status == -999) return status;
    if (status < 0) {
      const long long row = -status;
      // capacity now holds the entries in use at the failing row, and the estimate scales it to
      // the remaining rows. For example, 1000 entries at row 250 of n = 1000 give 1000 * 3 * 750 /
      // 250 = 9000.
      long long estimate = static_cast<long long>(capacity) * 3 * (n - row) / row;
      // Running out at the last row still needs more room than was given.
      estimate = std::clamp<long long>(estimate, 1, INT_MAX);
      printf("Insufficient memory for ILU2: increase dens, ierr = %d\n", static_cast<int>(estimate));
      return static_cast<int>(estimate);
    }
    const int nzu = ilu[n];
    if (msglev > 1)
      printf(" the relative precn. density (nz(l)+nz(u))/nz(a) =%7.2f %%\n",
             100.0 * 2 * nzu / nnz);
    // The factor is trimmed to its final size and the lower lists are released before the GMRES
    // arrays are allocated.
    gl.resize(nzu);
    gu.resize(nzu);
    jlu.resize(nzu);
    std::vector<int>().swap(lrows);
    std::vector<int>().swap(lpos);

    if (msglev > 1) printf(" #=====>> GMRes iterations stage:\n");
    const std::size_t mm = static_cast<std::size_t>(restart);
    std::vector<double> basis((mm + 1) * rows), hess((mm - 1) * mm), g(mm), cs(mm - 1),
        sn(mm - 1), rhsv(rows);
    double totalOps = factorOps;
    for (long long k = 0; k < rhs; ++k) {
      const std::span<double> xk = x.subspan(k * n, rows);
      std::copy(xk.begin(), xk.end(), rhsv.begin());
      // The slot is zeroed after copying, so gmres starts from x = 0 and writes the solution in
      // place.
      std::fill(xk.begin(), xk.end(), 0.0);
      double ops = 0.0;
      gmres(restart, n, a, ja, ia, rhsv, xk, gl, gu, jlu, ilu, basis, hess, g, cs, sn, &ops, eps,
            maxit, msglev);
      totalOps += ops;
      prmv(n, xk, vwork, inv, 1);
    }
    if (msglev > 0) printf(" total ops.=%g \n", totalOps);
    return 0;
  } catch (const std::bad_alloc &) {
    return -1000;
  }
}
