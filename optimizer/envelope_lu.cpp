/*
 * Solves a sparse linear system A x = b by an envelope (skyline) LU factorisation without
 * pivoting. A comes in CSR form, with 0-based row offsets ia and 1-based column indices ja, and
 * must have a structurally symmetric pattern. sol_uesolv checks the pattern with chckss, takes a
 * renumbering from genprm and permutes A in place with permat. It then spreads A into diagonal,
 * lower and upper envelope arrays with genvlu, factorises them with uesfct, and solves with
 * uelslv, a diagonal scaling and ueuslv before mapping the solution back to the original
 * numbering. Errors and warnings travel through one integer code: negative for rejected input,
 * above n for an exact zero pivot.
 */
#include "optimizer/envelope_lu.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "optimizer/reorder.h"
#include "optimizer/solver_support.h"

// Codes: -1 for n below 1 or ia shorter than n + 1; -2 for ia not starting at 0, pointing past ja
// or decreasing; -3 for a column outside 1..n; -4 or -5 when, for an entry (i, c), row c holds i
// zero times or more than once. Each entry scans row c, so the cost is nnz times the row length.
void chckss(int n, std::span<const int> ja, std::span<const int> ia, int *ierr) {
  if (n < 1 || ia.size() < static_cast<std::size_t>(n) + 1) {
    *ierr = -1;
    return;
  }
  if (ia[0] != 0) {
    *ierr = -2;
    return;
  }
  // Offsets that point outside the column array cannot be followed.
  for (int i = 1; i <= n; ++i)
    if (ia[i] < 0 || static_cast<std::size_t>(ia[i]) > ja.size()) {
      *ierr = -2;
      return;
    }
  for (int i = 1; i <= n; ++i) {
    if (ia[i] < ia[i - 1]) {
      *ierr = -2;
      return;
    }
    // Every k lies below ia[i], which the loop above kept within ja.size(), so ja is never read
    // past its end.
    for (int k = ia[i - 1]; k < ia[i]; ++k) {
      const int c = ja[k];
      if (c < 1 || c > n) {
        *ierr = -3;
        return;
      }
      int count = 0;
      for (int q = ia[c - 1]; q < ia[c]; ++q)
        if (ja[q] == i) ++count;
      if (count == 0) {
        *ierr = -4;
        return;
      }
      if (count > 1) {
        *ierr = -5;
        return;
      }
    }
  }
  *ierr = 0;
}

void permat(int n, std::span<double> a, std::span<int> ja, std::span<int> ia,
            std::span<double> wa, std::span<int> wja, std::span<int> wia,
            std::span<const int> perm, std::span<const int> inv) {
  // The old matrix is copied to wa, wja and wia (at least nnz and n + 1 long) because a, ja and ia
  // are rewritten in place. Row i of the result is old row inv[i-1] with columns renumbered
  // through perm, giving P A P^T; perm and inv both hold 1-based values.
  const int nnz = ia[n];
  std::copy(ia.begin(), ia.begin() + n + 1, wia.begin());
  std::copy(ja.begin(), ja.begin() + nnz, wja.begin());
  std::copy(a.begin(), a.begin() + nnz, wa.begin());
  int cnt = 0;
  ia[0] = 0;
  for (int i = 1; i <= n; ++i) {
    const int old = inv[i - 1];
    for (int k = wia[old - 1]; k < wia[old]; ++k) {
      ja[cnt] = perm[wja[k] - 1];
      a[cnt] = wa[k];
      ++cnt;
    }
    ia[i] = cnt;
    // Renumbering breaks column order, so each new row is sorted by column together with its
    // values.
    sort_row_by_column(ia[i] - ia[i - 1], ja.data() + ia[i - 1], a.data() + ia[i - 1]);
  }
}

void genvlu(int n, std::span<const double> a, std::span<const int> ja, std::span<const int> ia,
            std::span<int> env, std::span<double> diag, std::span<double> lower,
            std::span<double> upper, std::span<int> work) {
  // first[i-1] is the smallest column of row i, at most i; the envelope of row i spans columns
  // first..i-1, and its length accumulates in env. Example: a row 3 with columns 1 and 3 has first
  // 1 and envelope length 2, column 2 being stored as an explicit zero.
  WorkArea<int> first(work, static_cast<std::size_t>(n));
  env[0] = 0;
  for (int i = 1; i <= n; ++i) {
    int f = i;
    for (int k = ia[i - 1]; k < ia[i]; ++k) f = std::min(f, ja[k]);
    first[i - 1] = f;
    env[i] = env[i - 1] + (i - f);
  }
  const int size = env[n];
  std::fill(lower.begin(), lower.begin() + size, 0.0);
  std::fill(upper.begin(), upper.begin() + size, 0.0);
  std::fill(diag.begin(), diag.begin() + n, 0.0);
  // Entries above the diagonal are stored by column, at the place of (c, i) in the envelope of row
  // c; the symmetric pattern puts first[c-1] <= i, so the offset lands inside that row's range.
  for (int i = 1; i <= n; ++i)
    for (int k = ia[i - 1]; k < ia[i]; ++k) {
      const int c = ja[k];
      if (c < i)
        lower[env[i - 1] + (c - first[i - 1])] = a[k];
      else if (c == i)
        diag[i - 1] = a[k];
      else
        upper[env[c - 1] + (i - first[c - 1])] = a[k];
    }
}

void uesfct(int n, std::span<const int> env, std::span<double> diag, std::span<double> lower,
            std::span<double> upper, double tol, int *ierr) {
  // First column (0-based) of the envelope of row r.
  const auto first = [&](int r) { return r - (env[r + 1] - env[r]); };
  // A = L D U with unit triangular L and U; lower ends holding L by rows, upper holds U by columns
  // in the same layout, and diag holds 1/D. ierr starts at -1 when the first pivot is below tol.
  const double d0 = diag[0];
  *ierr = std::fabs(d0) < tol ? -1 : 0;
  if (d0 == 0.0) {
    *ierr = n + 1;
    return;
  }
  diag[0] = 1.0 / d0;
  // Row r takes two passes: the first reduces each envelope entry against earlier finished rows
  // and columns, leaving L(r,k) D(k) and D(k) U(k,r); the second scales both by 1/D(k) and
  // subtracts their products from the diagonal. Scaling must wait because the first pass
  // multiplies the row's still unscaled values.
  for (int r = 1; r < n; ++r) {
    const int fr = first(r);
    // Entry (r, c) of L is lower[lr + c]; entry (c, r) of U is upper[lr + c].
    const int lr = env[r] - fr;
    for (int k = fr; k < r; ++k) {
      const int lk = env[k] - first(k);
      double dotL = 0.0, dotU = 0.0;
      // The inner product runs only where both envelopes overlap, from the later of their first
      // columns up to k.
      for (int j = std::max(fr, first(k)); j < k; ++j) {
        dotL += lower[lr + j] * upper[lk + j];
        dotU += lower[lk + j] * upper[lr + j];
      }
      lower[lr + k] -= dotL;
      upper[lr + k] -= dotU;
    }
    double d = diag[r];
    for (int k = fr; k < r; ++k) {
      const double reducedL = lower[lr + k], reducedU = upper[lr + k], rd = diag[k];
      lower[lr + k] = reducedL * rd;
      d = d - reducedL * reducedU * rd;
      upper[lr + k] = reducedU * rd;
    }
    // A pivot below tol records minus its 1-based row, replacing any earlier such code; otherwise,
    // while the code is not negative, each sign change between neighbouring pivots is counted
    // (diag[r-1] holds 1/D, with the pivot's sign). Example: pivots 2, -1, 3 leave ierr = 2.
    if (std::fabs(d) < tol)
      *ierr = -(r + 1);
    else if (*ierr >= 0 && ((d < 0.0) != (diag[r - 1] < 0.0)))
      ++*ierr;
    // An exact zero pivot stops with n plus its 1-based row, so a code above n always means a zero
    // pivot; the first row gives n + 1.
    if (d == 0.0) {
      diag[r] = d;
      *ierr = n + r + 1;
      return;
    }
    diag[r] = 1.0 / d;
  }
}

void uelslv(int n, std::span<const int> env, std::span<const double> lower, std::span<double> y) {
  // Forward substitution with unit lower L stored by rows; row 0 has an empty envelope, so the
  // loop starts at row 1.
  for (int i = 1; i < n; ++i) {
    const int f = i - (env[i + 1] - env[i]);
    double s = 0.0;
    for (int k = f; k < i; ++k) s += lower[env[i] + (k - f)] * y[k];
    y[i] = y[i] - s;
  }
}

void ueuslv(int n, std::span<const int> env, std::span<const double> upper, std::span<double> y) {
  // Back substitution with unit upper U stored by columns: once y[i] is final, its column is
  // subtracted from the rows above.
  for (int i = n - 1; i >= 1; --i) {
    const int f = i - (env[i + 1] - env[i]);
    for (int k = f; k < i; ++k) y[k] -= upper[env[i] + (k - f)] * y[i];
  }
}

void weamv(int n, std::span<const double> a, std::span<const int> ja, std::span<const int> ia,
           std::span<const double> x, std::span<double> y) {
  // Product A x with 1-based columns, used only for the printed residual.
  for (int i = 0; i < n; ++i) {
    double s = 0.0;
    for (int k = ia[i]; k < ia[i + 1]; ++k) s += a[k] * x[ja[k] - 1];
    y[i] = s;
  }
}

namespace {

// Message lines for chckss codes -2 to -5; any other code, -1 among them, adds nothing.
const char *input_error_line(int code) {
  switch (code) {
    case -2: return " THE SEQUENCE IA(I) MUST BE NONDECREASING WITH IA(1)=0\n";
    case -3: return " THE INDEXES JA(K) MUST BE POSITIVE INTEGERS NOT GREATER THAN N\n";
    case -4: return " THE SPARSITY PATTERN OF THE MATRIX IS NOT STRUCTURALLY SYMMETRIC\n";
    case -5: return " EACH ROW SEGMENT OF ARRAY  JA  MUST CONTAIN PAIRWISE DISTINCT INDEXES\n";
    default: return "";
  }
}

constexpr int kNoMemory = -6;

}  // namespace

int sol_uesolv(const int *n_ptr, std::span<int> ia, std::span<int> ja, std::span<double> a,
               std::span<double> x, std::span<const double> b, int msglev) {
  const int n = *n_ptr;
  int ierr = 0;
  chckss(n, ja, ia, &ierr);
  // Values and vectors too short for the pattern: the offsets or n code.
  if (ierr == 0 && static_cast<std::size_t>(ia[n]) > a.size()) ierr = -2;
  if (ierr == 0 && (x.size() < static_cast<std::size_t>(n) || b.size() < static_cast<std::size_t>(n)))
    ierr = -1;
  if (msglev != 0) {
    printf(" DATA       IERR =%d \n", ierr);
    if (ierr < 0) printf(" INCORRECTLY DEFINED  N,JA,IA\n%s", input_error_line(ierr));
  }
  // Rejected input returns before anything is allocated or permuted.
  if (ierr < 0) return ierr;

  // Any failed allocation below is returned as kNoMemory, -6.
  try {
    const std::size_t rows = static_cast<std::size_t>(n);
    const int nnz = ia[n];
    std::vector<int> perm(rows), inv(rows), wja(nnz), wia(rows + 1), iwork(rows);
    std::vector<double> wa(nnz);
    if (msglev != 0) {
      printf(" THE EXACT STORAGE NEEDED FOR INTEGERS IS       MXIBF =%lld \n",
             3LL * n + nnz + 1);
      printf(" >>>>====>  for the original matrix: \n");
    }
    const int level = msglev != 0 ? 2 : 0;
    long long env = 0;
    double volume = 0.0, sum = 0.0;
    bwstat(n, ja, ia, iwork, &env, &volume, level);
    genprm(n, ja, ia, volume, perm, inv, &sum, level);
    // permat rewrites a, ja and ia in place, so the caller's arrays come back in the new
    // numbering.
    permat(n, a, ja, ia, wa, wja, wia, perm, inv);

    if (msglev != 0) printf(" >>>>====>  for the permuted matrix: \n");
    bwstat(n, ja, ia, iwork, &env, &volume, level);
    // Values needed: y and diag of n each plus lower and upper of env each, or nnz if larger,
    // capped at INT_MAX. Example: n = 3, env = 2, nnz = 7 give max(7, 10) = 10.
    const long long mxbf = std::max<long long>(nnz, 2LL * n + 2 * env);
    if (mxbf > INT_MAX) return kNoMemory;
    if (msglev != 0)
      printf(" THE EXACT STORAGE NEEDED FOR REAL*8 NUMBERS IS  MXBF =%d \n", static_cast<int>(mxbf));
    // The copy of the old values is asked to be released before the larger buffer is requested, so
    // the two need not be held together.
    wa.clear();
    wa.shrink_to_fit();
    std::vector<double> store(static_cast<std::size_t>(mxbf));
    const std::span<double> all(store);
    const std::span<double> y = all.subspan(0, rows);
    const std::span<double> diag = all.subspan(rows, rows);
    const std::span<double> lower = all.subspan(2 * rows, static_cast<std::size_t>(env));
    const std::span<double> upper = all.subspan(2 * rows + env, static_cast<std::size_t>(env));
    std::vector<int> envOffsets(rows + 1);
    genvlu(n, a, ja, ia, envOffsets, diag, lower, upper, iwork);

    uesfct(n, envOffsets, diag, lower, upper, 1e-16, &ierr);
    if (msglev != 0) printf(" PROCESSING IERR =%d \n", ierr);
    // Only a zero pivot ends the solve early, returning minus its 1-based row; this line prints
    // even when msglev is 0.
    if (ierr > n) {
      const int k = ierr - n;
      printf("%d -TH ZERO PIVOT\n", k);
      if (msglev != 0)
        printf(" WARNING: BAD %d -TH LU PIVOT, FLOATING POINT ERRORS ARE POSSIBLE\n", k);
      return -k;
    }

    // b is gathered into the new numbering, then L z = b', w = D^-1 z and U y = w are solved in
    // turn on y.
    for (int i = 0; i < n; ++i) y[i] = b[inv[i] - 1];
    uelslv(n, envOffsets, lower, y);
    for (int i = 0; i < n; ++i) y[i] = y[i] * diag[i];
    ueuslv(n, envOffsets, upper, y);

    if (msglev != 0) {
      // x serves as scratch for A y before it receives the answer; the residual is taken in the
      // permuted numbering against the gathered b.
      weamv(n, a, ja, ia, y, x);
      double s = 0.0;
      for (int i = 0; i < n; ++i) {
        const double diff = x[i] - b[inv[i] - 1];
        s += diff * diff;
      }
      printf(" EUCLIDEAN NORM OF THE RESIDUAL =%g \n", std::sqrt(s));
    }
    // perm[i] is the 1-based new index of old unknown i, so this maps the solution back to the
    // caller's numbering.
    for (int i = 0; i < n; ++i) x[i] = y[perm[i] - 1];
    if (msglev != 0) {
      if (ierr > 0)
        printf(" WARNING: LU PIVOTS CHANGE SIGN %d  TIMES, YOUR MATRIX IS NOT DEFINITE\n", ierr);
      if (ierr < 0)
        printf(" WARNING: BAD %d -TH LU PIVOT, FLOATING POINT ERRORS ARE POSSIBLE\n", -ierr);
    }
    // The code left is 0, a positive count of pivot sign changes, or minus the row of the last
    // pivot below 1e-16.
    return ierr;
  } catch (const std::bad_alloc &) {
    return kNoMemory;
  }
}
