/*
 * Tests two groups of reordering routines on small sparse matrices. The first group is the profile
 * reordering (bwstat, genprm, ordcm, chkprm, prmvs), which works on full CSR storage. The second
 * is the incomplete Cholesky reordering (reords, bwinfo, xtract, expand, chkprms, jsorts, pupt2u),
 * which works on upper-triangle storage. In every array, ia holds 0-based row offsets, ja holds
 * 1-based column numbers and permutations hold 1-based row numbers. Printed traces and error exits
 * run through run_in_child, so each test compares the exact stdout and the exit status.
 */
#include "optimizer/reorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "optimizer/reorder_ic.h"
#include "support/run_program.h"
#include "tests/optimizer/csr_fixture.h"

namespace {

// Half-bandwidth of every row after the symmetric permutation perm.
std::vector<int> half_bandwidths(const Csr &c, const std::vector<int> &perm) {
  // For each stored entry, this maps both the row and the column through perm. When the entry
  // lands left of the new diagonal, the new row's half-bandwidth becomes the larger of its old
  // value and r - col. Entries right of the diagonal are skipped, so a symmetric pair counts once.
  // For example, if row 3 maps to 5 and its column maps to 2, m[4] becomes at least 3.
  std::vector<int> m(c.n, 0);
  for (int i = 0; i < c.n; ++i)
    for (int k = c.ia[i]; k < c.ia[i + 1]; ++k) {
      // perm[i] is the new number of old row i + 1, and ja is 1-based, hence the - 1.
      const int r = perm[i], col = perm[c.ja[k] - 1];
      if (col < r) m[r - 1] = std::max(m[r - 1], r - col);
    }
  return m;
}

// Checks that every perm value lies in 1..n and that inv undoes it, so inv[perm[i] - 1] == i.
// ASSERT ends the helper before an out-of-range value could index inv.
void expect_inverse_pair(const std::vector<int> &perm, const std::vector<int> &inv) {
  const int n = static_cast<int>(perm.size());
  for (int i = 1; i <= n; ++i) {
    ASSERT_GE(perm[i - 1], 1);
    ASSERT_LE(perm[i - 1], n);
    EXPECT_EQ(inv[perm[i - 1] - 1], i);
  }
}

// A tridiagonal matrix of order n whose rows are numbered by `label`
// (label[k] = row number of the k-th node along the chain).
Csr scrambled_chain(const std::vector<int> &label) {
  // Node k of the chain becomes row label[k] and gets 2 on the diagonal and -1 with its chain
  // neighbours, mirrored. For example, {2, 3, 1} joins rows 2-3 and 3-1, which makes row 3 the
  // middle of the chain.
  const int n = static_cast<int>(label.size());
  Dense m(n, std::vector<double>(n, 0.0));
  for (int k = 0; k < n; ++k) {
    m[label[k] - 1][label[k] - 1] = 2.0;
    if (k + 1 < n) m[label[k] - 1][label[k + 1] - 1] = m[label[k + 1] - 1][label[k] - 1] = -1.0;
  }
  return csr_from_dense(m, false);
}

// With no off-diagonal entries, the envelope and the volume are both zero, and genprm must leave
// the identity numbering.
TEST(ProfileReordering, DiagonalMatrixKeepsIdentity) {
  const Csr c = csr_from_dense({{1, 0, 0}, {0, 2, 0}, {0, 0, 3}}, false);
  long long env = -1;
  double vol = -1;
  // The empty vector fills a work argument; the last argument is the message level, and 0 keeps
  // the call silent.
  bwstat(c.n, c.ja, c.ia, {}, &env, &vol, 0);
  EXPECT_EQ(env, 0);
  EXPECT_EQ(vol, 0.0);
  std::vector<int> perm(3), inv(3);
  double sum = -1;
  genprm(c.n, c.ja, c.ia, vol, perm, inv, &sum, 0);
  EXPECT_EQ(perm, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(inv, (std::vector<int>{1, 2, 3}));
}

// Neighbours are labelled far apart, for example 5 and 2 are distance 3, so the starting volume
// exceeds 7. After genprm, every row may reach at most one column left, so the chain must be
// renumbered in chain order.
TEST(ProfileReordering, ScrambledTridiagonalBecomesBanded) {
  const Csr c = scrambled_chain({5, 2, 8, 1, 7, 3, 6, 4});
  long long env = 0;
  double vol = 0;
  bwstat(c.n, c.ja, c.ia, {}, &env, &vol, 0);
  EXPECT_GT(vol, 7.0);
  std::vector<int> perm(c.n), inv(c.n);
  double sum = 0;
  genprm(c.n, c.ja, c.ia, vol, perm, inv, &sum, 0);
  expect_inverse_pair(perm, inv);
  for (int m : half_bandwidths(c, perm)) EXPECT_LE(m, 1);
}

TEST(ProfileReordering, DisconnectedBlocksNumberedInTurn) {
  // Rows 1, 3 form one block and rows 2, 4, 5 another.
  const Csr c = csr_from_dense({{1, 0, 1, 0, 0},
                                {0, 1, 0, 1, 0},
                                {1, 0, 1, 0, 0},
                                {0, 1, 0, 1, 1},
                                {0, 0, 0, 1, 1}},
                               false);
  // order lists old rows by new position, and pos is its inverse, which the loop below checks.
  std::vector<int> pos(5), order(5);
  int end = 0;
  double sum = 0, vol = 0;
  // Numbering starts from row 3. This takes row 3, then its only neighbour 1, then the second
  // block from row 2 in turn. end counts the rows numbered, here all 5.
  ordcm(c.n, c.ia, c.ja, 3, &end, &sum, &vol, pos, order);
  EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 4, 5}));
  EXPECT_EQ(end, 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(order[pos[i] - 1], i + 1);
  EXPECT_EQ(sum, 3.0);  // one step inside each of the three joined pairs
  EXPECT_EQ(vol, 3.0);
}

// Chain {2, 3, 1} at message level 3. The original half-bandwidths are 0, 0 and 2 (row 3 reaches
// column 1), so the printed average is 2/3. The expected inv {1, 3, 2} places old row 3 in the
// middle. A wrong order shows up in the captured output.
TEST(ProfileReordering, TraceAtLevelAboveTwo) {
  const RunResult r = run_in_child([] {
    const Csr c = scrambled_chain({2, 3, 1});
    long long env = 0;
    double vol = 0;
    bwstat(c.n, c.ja, c.ia, {}, &env, &vol, 3);
    std::vector<int> perm(3), inv(3);
    double sum = 0;
    genprm(c.n, c.ja, c.ia, vol, perm, inv, &sum, 3);
    if (inv != std::vector<int>{1, 3, 2}) printf("unexpected order\n");
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            " AVERAGE HALF-BANDWIDTH =0.666667 \n"
            " ENVELOPE VOLUME =4 \n"
            " PROFILE FACTORIZATION COSTS IN MVM`S  =0.571429 \n"
            " PROFILE FACTORIZATION MEMORY IN NZA`S =0.285714 \n"
            " ISTART =2  IEND =1  PROF = LOW.ENV.VOL. =2 \n"
            " ISTART =1  IEND =2  PROF = LOW.ENV.VOL. =2 \n"
            " prfo, prf0 =4 2 \n"
            " RE-COMPUTE THE OPTIMUM PERMUTATION:\n"
            " ISTART =2  IEND =1  PROF = LOW.ENV.VOL. =2 \n");
}

// chkprm checks, in this order: the second vector (IOR) in range, the first vector (IOC) in range,
// then that the two are mutual inverses. On the first failure it prints one message and ends the
// process with status 1. A valid pair prints nothing.
TEST(ProfileReordering, ChkprmStopsOnBadPair) {
  struct Case {
    std::vector<int> perm, inv;
    const char *msg;
  };
  const Case cases[] = {
      {{1, 2}, {0, 2}, " CHKPRM err.: IOR out of range\n"},
      {{3, 2}, {1, 2}, " CHKPRM err.: IOC out of range\n"},
      {{2, 1}, {1, 2}, " CHKPRM err.: IOR.ne.IOC^{-1}\n"},
  };
  for (const Case &c : cases) {
    const RunResult r = run_in_child([&] { chkprm(2, c.perm, c.inv); });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.msg);
  }
  const RunResult ok = run_in_child([] { chkprm(2, std::vector<int>{2, 1}, std::vector<int>{2, 1}); });
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ok.out, "");
}

TEST(ProfileReordering, VectorPermutation) {
  std::vector<double> x = {10, 20, 30}, work(3);
  const std::vector<int> perm = {3, 1, 2};
  // Flag 1 scatters old x[i] to position perm[i]: 10 goes to 3, 20 to 1 and 30 to 2, giving {20,
  // 30, 10}.
  prmvs(3, x, work, perm, 1);
  EXPECT_EQ(x, (std::vector<double>{20, 30, 10}));
  // Flag 0 applies the reverse and restores the original order, and here it gets by with an empty
  // work vector.
  prmvs(3, x, {}, perm, 0);
  EXPECT_EQ(x, (std::vector<double>{10, 20, 30}));
}

// ---- incomplete Cholesky side ----

// Runs reords on the upper triangle of m and checks that the result is the
// same matrix renumbered by perm, diagonal first in every row.
std::vector<int> reorder_and_check(const Dense &m, int mode, int msglev) {
  // Weights are all 1 and the threshold is 0. jg gets 2 * nnz because the symmetric expansion
  // roughly doubles the off-diagonal entries. ig, iw1 and iw2 each hold n + 1 offsets.
  Csr c = csr_from_dense(m, true);
  const int n = c.n;
  const int nnz = c.ia[n];
  std::vector<double> w(n, 1.0), vwork(nnz);
  std::vector<int> jg(2 * nnz), ig(n + 1), perm(n), iw1(n + 1), iw2(n + 1);
  reords(n, c.a, c.ja, c.ia, w, 0.0, vwork, jg, ig, perm, iw1, iw2, mode, msglev);
  // The entry count must not change. Each row must start with its diagonal and hold only columns
  // at or right of it, and the dense form must equal m with old row i moved to perm[i].
  EXPECT_EQ(c.ia[n], nnz);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(c.ja[c.ia[i]], i + 1) << "row " << i + 1 << " does not start with its diagonal";
    for (int k = c.ia[i]; k < c.ia[i + 1]; ++k) EXPECT_GE(c.ja[k], i + 1);
  }
  const Dense got = dense_from_upper(c);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) EXPECT_EQ(got[perm[i] - 1][perm[j] - 1], m[i][j]);
  return perm;
}

TEST(IcReordering, BreadthFirstKeepsTheMatrix) {
  const Dense m = grid_laplacian(3, 0.5);
  // Mode 1 is run on a 3 x 3 grid Laplacian.
  const std::vector<int> perm = reorder_and_check(m, 1, 0);
  EXPECT_EQ(perm[0], 1);  // mode 1 starts at row 1
}

TEST(IcReordering, DegreeClassesNumberCornersFirst) {
  const Dense m = grid_laplacian(4, 0.0);
  // Mode 2 numbers by degree classes. In a 4 x 4 grid, the corner rows hold 3 entries (2
  // neighbours plus the diagonal), which is the fewest, so they must fill positions 1 to 4.
  const std::vector<int> perm = reorder_and_check(m, 2, 0);
  // Corners (degree 3 with the diagonal) take positions 1 to 4.
  const int corners[4] = {1, 4, 13, 16};
  for (int c : corners) EXPECT_LE(perm[c - 1], 4) << "corner " << c;
  for (int i = 1; i <= 16; ++i) {
    if (std::find(std::begin(corners), std::end(corners), i) == std::end(corners)) {
      EXPECT_GT(perm[i - 1], 4);
    }
  }
}

TEST(IcReordering, TraceOfDegreeClasses) {
  // A 3 x 3 grid has degree classes 3, 4 and 5 (corners, edges and centre) of sizes 4, 4 and 1,
  // totalling 9 rows. The envelope is printed before and after the permutation.
  const RunResult r = run_in_child([] { reorder_and_check(grid_laplacian(3, 0.0), 2, 1); });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            " >>>>====>  for the original matrix: \n"
            " relative threshold envelope =55.5556 %\n"
            " deg, num_deg =3 4 \n"
            " deg, num_deg =4 4 \n"
            " deg, num_deg =5 1 \n"
            " num, xprf =3 23 \n"
            " ioc & ior are o.k. \n"
            " >>>>====>  after permutation: \n"
            " relative threshold envelope =63.8889 %\n");
}

TEST(IcReordering, NoReorderOnlyPrints) {
  const RunResult r = run_in_child([] {
    // Mode 0 with message level 1 reports only the original envelope. The matrix stays equal to
    // before, perm keeps its -7 fill, and empty work arrays are accepted.
    Csr c = csr_from_dense(grid_laplacian(2, 0.0), true);
    const Csr before = c;
    std::vector<double> w(4, 1.0);
    std::vector<int> perm(4, -7);
    reords(4, c.a, c.ja, c.ia, w, 0.0, {}, {}, {}, perm, {}, {}, 0, 1);
    printf("%d %d %d\n", c.ia == before.ia && c.ja == before.ja && c.a == before.a, perm[0],
           perm[3]);
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            " >>>>====>  for the original matrix: \n"
            " relative threshold envelope =83.3333 %\n"
            "1 -7 -7\n");
}

TEST(IcReordering, SingleRowEnvelopeIsZero) {
  const RunResult r = run_in_child([] {
    const std::vector<int> ia = {0, 1}, ja = {1};
    const std::vector<double> a = {3.0}, w = {1.0};
    // One row has no off-diagonal entries, so the printed envelope is 0 %.
    bwinfo(1, a, ja, ia, w, 0.0, {});
  });
  EXPECT_EQ(r.out, " relative threshold envelope =0 %\n");
}

TEST(IcReordering, UnsupportedModeEndsTheProcess) {
  // Mode 3 reaches chkprms with a permutation out of range. The child's output holds only that
  // message, and the child exits with status 0.
  const RunResult r = run_in_child([] { reorder_and_check(grid_laplacian(2, 0.0), 3, 0); });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, " chkprm err.: ior out of range\n");
}

TEST(IcReordering, ThresholdGraphAndSymmetricExpansion) {
  // Entry (1,3) falls below the threshold and leaves the graph.
  const Csr c = csr_from_dense({{4, 1, 0.01}, {1, 4, 1}, {0.01, 1, 4}}, true);
  std::vector<double> w(3, 1.0);
  std::vector<int> jg(2 * c.ia[3]), ig(4);
  EXPECT_EQ(xtract(3, c.a, c.ja, c.ia, w, 0.5, jg, ig), 5);
  EXPECT_EQ(ig, (std::vector<int>{0, 2, 4, 5}));
  // expand adds each off-diagonal entry's mirror. Row 1 becomes {1, 2}, row 2 becomes {1, 2, 3}
  // and row 3 becomes {2, 3}, for 7 entries in all.
  expand(3, jg, ig, {}, {});
  EXPECT_EQ(ig, (std::vector<int>{0, 2, 5, 7}));
  EXPECT_EQ(std::vector<int>(jg.begin(), jg.begin() + 7), (std::vector<int>{1, 2, 1, 2, 3, 2, 3}));
}

TEST(IcReordering, ChkprmsMessages) {
  // In chkprms, the first vector is checked as ioc. {1, 1} is in range but is no inverse of {1,
  // 2}. Unlike chkprm, the process ends with status 0.
  const RunResult bad = run_in_child([] { chkprms(2, std::vector<int>{1, 1}, std::vector<int>{1, 2}, 1); });
  EXPECT_EQ(bad.status, 0);
  EXPECT_EQ(bad.out, " chkprm err.: ior.ne.ioc^{-1}\n");
  const RunResult range = run_in_child([] { chkprms(2, std::vector<int>{1, 5}, std::vector<int>{1, 2}, 0); });
  EXPECT_EQ(range.out, " chkprm err.: ioc out of range\n");
}

TEST(IcReordering, RowSortAndFoldBack) {
  std::vector<int> cols = {5, 2, 9, 1};
  std::vector<double> vals = {50, 20, 90, 10};
  // Sorts the column numbers ascending and carries each value with its column.
  jsorts(4, cols, vals);
  EXPECT_EQ(cols, (std::vector<int>{1, 2, 5, 9}));
  EXPECT_EQ(vals, (std::vector<double>{10, 20, 50, 90}));

  // A permuted upper triangle of [[1,2,6],[2,3,4],[6,4,5]]: each pair once,
  // on either side of the diagonal.
  const std::vector<int> off = {0, 2, 4, 6}, jc = {1, 3, 1, 2, 2, 3};
  const std::vector<double> v = {1, 6, 2, 3, 4, 5};
  std::vector<int> ia(4), ja(6);
  std::vector<double> a(6);
  // The input rows are: row 1 with (1,1)=1 and (1,3)=6, row 2 with (2,1)=2 and (2,2)=3, and row 3
  // with (3,2)=4 and (3,3)=5. The entries below the diagonal, (2,1) and (3,2), move to rows 1 and
  // 2 as (1,2) and (2,3). They are appended after each row's own entries, unsorted.
  pupt2u(3, v, jc, off, a, ja, ia);
  EXPECT_EQ(ia, (std::vector<int>{0, 3, 5, 6}));
  // Row 1 holds its own entries, then the one moved up from row 2.
  EXPECT_EQ(ja, (std::vector<int>{1, 3, 2, 2, 3, 3}));
  EXPECT_EQ(a, (std::vector<double>{1, 6, 2, 3, 4, 5}));
}

}  // namespace
