/*
 * Tests the scalar sparse store. sma_init takes a storage flag (1 for the upper triangle), a
 * component count, a node count and an optional mask. Row and column number comp * nodes + node,
 * and every row gets a diagonal entry at init. Adds accumulate into per-row lists kept sorted, and
 * sma_db_elem and sma_db_row read those lists. sma_iaja converts the lists once to CSR ia, ja
 * (1-based) and a, then empties them. On an empty row it fails and keeps the lists, so they can
 * still be completed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "optimizer/sma_matrix.h"
#include "support/run_program.h"

namespace {

// sma_db_row hands back pointers into the store with 0-based global columns. They are copied at
// once, because later adds can move them.
std::vector<int> rowCols(SmaMatrix *m, int comp, int node, std::vector<double> *vals = nullptr) {
  const int *cols;
  const double *v;
  const int count = sma_db_row(m, comp, node, &cols, &v);
  if (vals) vals->assign(v, v + count);
  return std::vector<int>(cols, cols + count);
}

TEST(SmaMatrix, InitialDiagonalAndUpperInsertion) {
  const int mask[3] = {0, 1, 1};
  auto m = sma_init(1, 2, 3, mask);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->n, 6);
  // The capacity is 2n, and each of the 6 rows starts with its diagonal entry.
  EXPECT_EQ(m->capacity, 12);
  EXPECT_EQ(m->used, 6);
  EXPECT_EQ(m->dens, 15.0);
  EXPECT_EQ(m->tau1, 0.01);
  EXPECT_EQ(m->tau2, 0.0005);
  // Rows of node 0 (rows 0 and 3) start at 1.0, the others at 0.0.
  for (int comp = 0; comp < 2; ++comp)
    for (int node = 0; node < 3; ++node) EXPECT_EQ(sma_db_elem(m.get(), comp, comp, node, node), node == 0 ? 1.0 : 0.0);

  // Row 1 (comp 0, node 1): columns arrive out of order and twice.
  EXPECT_EQ(sma_add1(m.get(), 0, 1, 1, 2, 5.0), 0);  // column 5
  EXPECT_EQ(sma_add1(m.get(), 0, 0, 1, 2, 2.0), 0);  // column 2
  EXPECT_EQ(sma_add1(m.get(), 0, 1, 1, 0, 3.0), 0);  // column 3
  EXPECT_EQ(sma_add1(m.get(), 0, 1, 1, 2, 0.5), 0);  // column 5 again
  EXPECT_EQ(sma_add1(m.get(), 0, 0, 1, 1, 4.0), 0);  // diagonal
  std::vector<double> vals;
  // The row is kept sorted, and the repeated column 5 sums to 5 + 0.5. used grows by 3, for the
  // new columns 2, 3 and 5; the diagonal already existed.
  EXPECT_EQ(rowCols(m.get(), 0, 1, &vals), (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(vals, (std::vector<double>{4.0, 2.0, 3.0, 5.5}));
  EXPECT_EQ(m->used, 9);
  // Below the diagonal: ignored.
  EXPECT_EQ(sma_add1(m.get(), 1, 1, 2, 0, 7.0), 0);  // row 5, column 3
  EXPECT_EQ(sma_db_elem(m.get(), 1, 1, 2, 0), 0.0);
  EXPECT_EQ(rowCols(m.get(), 1, 2), (std::vector<int>{5}));
  EXPECT_EQ(m->used, 9);
  EXPECT_EQ(sma_db_elem(m.get(), 0, 1, 1, 4), 0.0);  // absent entry
}

TEST(SmaMatrix, FullStorageMirrorsNewEntries) {
  auto m = sma_init(0, 1, 8, nullptr);
  EXPECT_EQ(sma_add1(m.get(), 0, 0, 0, 7, 2.5), 0);
  EXPECT_EQ(sma_db_elem(m.get(), 0, 0, 0, 7), 2.5);
  // Adding (0,7) also gave row 7 a column 0 entry with value 0, so used reaches 8 diagonals plus
  // these 2.
  EXPECT_EQ(rowCols(m.get(), 0, 7), (std::vector<int>{0, 7}));
  EXPECT_EQ(sma_db_elem(m.get(), 0, 0, 7, 0), 0.0);
  EXPECT_EQ(sma_add1(m.get(), 0, 0, 7, 0, -1.0), 0);
  EXPECT_EQ(sma_db_elem(m.get(), 0, 0, 7, 0), -1.0);
  EXPECT_EQ(m->used, 10);
  for (int i = 0; i < 8; ++i) sma_add1(m.get(), 0, 0, i, i, 1.0 + i);
  ASSERT_EQ(sma_iaja(m.get()), m.get());
  EXPECT_EQ(m->ia, (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 10}));
  // This shows the CSR form: row 1 is columns 1 and 8, row 8 is columns 1 and 8, and every other
  // row holds only its diagonal.
  EXPECT_EQ(m->ja, (std::vector<int>{1, 8, 2, 3, 4, 5, 6, 7, 1, 8}));
  EXPECT_EQ(m->a, (std::vector<double>{1, 2.5, 2, 3, 4, 5, 6, 7, -1, 8}));
  EXPECT_TRUE(m->head.empty());
  EXPECT_TRUE(m->entries.empty());
}

TEST(SmaMatrix, ElementMatricesAndConversion) {
  const int mask[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  auto m = sma_init(1, 1, 10, mask);
  const int nodes[4] = {4, 9, 2, 2};
  double elem[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) elem[i][j] = 10 * i + j + 1;
  EXPECT_EQ(sma_add4(m.get(), 0, 0, nodes, elem), 0);
  // Only the 3 x 3 part on nodes 4, 9, 2, upper triangle: (2,2) (2,4) (2,9) (4,4) (4,9) (9,9).
  EXPECT_EQ(rowCols(m.get(), 0, 2), (std::vector<int>{2, 4, 9}));
  EXPECT_EQ(sma_db_elem(m.get(), 0, 0, 2, 2), 23.0);
  EXPECT_EQ(sma_db_elem(m.get(), 0, 0, 2, 4), 21.0);
  EXPECT_EQ(sma_db_elem(m.get(), 0, 0, 2, 9), 22.0);
  EXPECT_EQ(sma_db_elem(m.get(), 0, 0, 4, 9), 2.0);
  EXPECT_EQ(sma_db_elem(m.get(), 0, 0, 9, 9), 12.0);

  const int tri[3] = {0, 1, 3};
  const double e3[3][3] = {{1, 2, 3}, {2, 4, 5}, {3, 5, 6}};
  EXPECT_EQ(sma_add3(m.get(), 0, 0, tri, e3), 0);
  const int pair[2] = {5, 6};
  const double e2[4] = {1, -1, -1, 1};
  EXPECT_EQ(sma_addloc(m.get(), 2, 0, 0, pair, e2), 0);
  EXPECT_EQ(sma_add1(m.get(), 0, 0, 7, 7, 1.0), 0);
  EXPECT_EQ(sma_add1(m.get(), 0, 0, 8, 8, 1.0), 0);
  ASSERT_EQ(sma_iaja(m.get()), m.get());
  EXPECT_EQ(m->ia, (std::vector<int>{0, 3, 5, 8, 9, 11, 13, 14, 15, 16, 17}));
  EXPECT_EQ(m->ja, (std::vector<int>{1, 2, 4, 2, 4, 3, 5, 10, 4, 5, 10, 6, 7, 7, 8, 9, 10}));
  EXPECT_EQ(m->a, (std::vector<double>{1, 2, 3, 4, 5, 23, 21, 22, 6, 1, 2, 1, -1, 1, 1, 1, 12}));
  EXPECT_EQ(sma_iaja(m.get()), nullptr);  // converted once only
}

TEST(SmaMatrix, EmptyRowFailsConversion) {
  const int mask[3] = {0, 1, 1};
  auto m = sma_init(1, 1, 3, mask);
  sma_add1(m.get(), 0, 0, 1, 1, 2.0);
  sma_add1(m.get(), 0, 0, 1, 2, 3.0);  // row 2 stays empty
  RunResult r = run_in_child([&] { std::printf("%d\n", sma_iaja(m.get()) == nullptr); });
  // The conversion is first run in a child to capture its message, which names the empty row 2,
  // and then run again here.
  EXPECT_EQ(r.out, "Empty row is discovered: i = 2\n1\n");
  ASSERT_EQ(sma_iaja(m.get()), nullptr);
  // The lists are kept: the store can be completed and converted.
  EXPECT_FALSE(m->head.empty());
  EXPECT_TRUE(m->ia.empty());
  sma_add1(m.get(), 0, 0, 2, 2, 1.0);
  ASSERT_EQ(sma_iaja(m.get()), m.get());
  EXPECT_EQ(m->ia, (std::vector<int>{0, 1, 3, 4}));
}

TEST(SmaMatrix, EntryArrayGrowsByRows) {
  auto m = sma_init(0, 1, 4, nullptr);
  EXPECT_EQ(m->capacity, 8);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) ASSERT_EQ(sma_add1(m.get(), 0, 0, i, j, 1.0 + 4 * i + j), 0);
  EXPECT_EQ(m->used, 16);
  // The capacity starts at 8 and grows by n = 4 per step: 8, 12, 16, 20. At 20 the condition 16 <
  // 19 finally holds.
  EXPECT_EQ(m->capacity, 20);  // grown by n until used < capacity - 1 held
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(sma_db_elem(m.get(), 0, 0, i, j), 1.0 + 4 * i + j);
  // Out-of-range rows are refused.
  EXPECT_EQ(sma_add1(m.get(), 0, 0, 4, 0, 1.0), -1);
  EXPECT_EQ(sma_add1(m.get(), 1, 0, 0, 0, 1.0), -1);
  sma_free(std::move(m));
}

}  // namespace
