/*
 * Tests the 3 x 3 and 2 x 2 block stores. A store is made by init with a storage flag (1 for the
 * upper triangle, in which blocks below the diagonal are ignored), a node count and an optional
 * mask. Blocks are added per node pair, and iaja then builds 1-based CSR indices. It also builds
 * three per-component value arrays a0, a1 and a2, each scaled on both sides by the per-node
 * inverse diagonal factors kept in linv. A second iaja call returns nullptr.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "optimizer/sma_block.h"
#include "support/run_program.h"

namespace {

TEST(SmaBlock, MultiplesOfTheIdentityGiveThreeEqualSystems) {
  const int mask[3] = {1, 1, 0};
  // The initial capacity is twice the node count, 6 for 3 nodes.
  auto m = sma33_init(1, 3, mask);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->n, 3);
  EXPECT_EQ(m->capacity, 6);
  auto scaled = [](double s) {
    std::vector<double> b(9, 0.0);
    b[0] = b[4] = b[8] = s;
    return b;
  };
  auto add = [&](int r, int c, double s) {
    const std::vector<double> b = scaled(s);
    return sma33_add1(m.get(), r, c, reinterpret_cast<const double(*)[3]>(b.data()));
  };
  EXPECT_EQ(add(0, 0, 4.0), 0);
  EXPECT_EQ(add(1, 1, 9.0), 0);
  EXPECT_EQ(add(0, 1, -3.0), 0);
  EXPECT_EQ(add(1, 0, -3.0), 0);  // below the diagonal: ignored
  EXPECT_EQ(add(1, 2, 1.5), 0);
  // Four blocks are kept, and the fifth entry is node 2's diagonal, which exists although nothing
  // was added to it.
  EXPECT_EQ(m->used, 5);
  ASSERT_EQ(sma33_iaja(m.get()), m.get());
  EXPECT_EQ(m->ia, (std::vector<int>{0, 2, 4, 5}));
  EXPECT_EQ(m->ja, (std::vector<int>{1, 2, 2, 3, 3}));
  // Scaled by 1/2, 1/3 and 1 (the fixed node keeps the identity).
  const std::vector<double> expect = {1.0, -0.5, 1.0, 0.5, 1.0};
  EXPECT_EQ(m->a0, expect);
  EXPECT_EQ(m->a1, expect);
  EXPECT_EQ(m->a2, expect);
  // There are six numbers per node, with the diagonal at positions 0, 3 and 5. The values are
  // 1/sqrt(4) = 0.5, 1/sqrt(9) = 1/3, and 1 for the masked node. The off-diagonal entries scale to
  // -3 * 0.5 * 1/3 = -0.5 and 1.5 * 1/3 * 1 = 0.5.
  EXPECT_EQ(m->linv, (std::vector<double>{0.5, 0, 0, 0.5, 0, 0.5, 1.0 / 3, 0, 0, 1.0 / 3, 0, 1.0 / 3, 1, 0, 0, 1, 0, 1}));
  EXPECT_TRUE(m->head.empty());
  EXPECT_EQ(sma33_iaja(m.get()), nullptr);
}

TEST(SmaBlock, FullBlocksAndTransposedAdds) {
  auto m = sma33_init(0, 2, nullptr);
  const double A[3][3] = {{4, 2, 0}, {2, 5, 1}, {0, 1, 3}};
  const double B[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  sma33_add1(m.get(), 0, 0, A);
  sma33_add1(m.get(), 1, 1, A);
  sma33_add1(m.get(), 0, 1, B);
  // With full storage, the (1,0) entry is stored as B transposed. Its row-major value[1] is
  // B[1][0] = 4 and its value[3] is B[0][1] = 2.
  sma33_add1_transposed(m.get(), 1, 0, B);  // full storage: kept, not mirrored
  EXPECT_EQ(m->used, 4);
  EXPECT_EQ(m->entries[3].col, 0);
  EXPECT_EQ(m->entries[3].value[1], 4.0);
  EXPECT_EQ(m->entries[3].value[3], 2.0);
  ASSERT_EQ(sma33_iaja(m.get()), m.get());
  EXPECT_EQ(m->ja, (std::vector<int>{1, 2, 1, 2}));
  // The diagonal blocks scale to exactly... a unit diagonal up to rounding.
  for (int pos : {0, 3}) {
    EXPECT_NEAR(m->a0[pos], 1.0, 1e-15);
    EXPECT_NEAR(m->a1[pos], 1.0, 1e-15);
    EXPECT_NEAR(m->a2[pos], 1.0, 1e-15);
  }
}

TEST(SmaBlock, UnstableDiagonalBlockIsReportedAndRaised) {
  RunResult r = run_in_child([] {
    auto m = sma33_init(1, 1, nullptr);
    // The leading 2 x 2 part is singular, so the factorization reports it.
    const double S[3][3] = {{1, 1, 0}, {1, 1, 0}, {0, 0, 0.25}};  // singular
    sma33_add1(m.get(), 0, 0, S);
    sma33_iaja(m.get());
    std::printf("%g %g %g\n", m->a0[0], m->a1[0], m->a2[0]);
  });
  EXPECT_NE(r.out.find("llt: t11 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("llt unstable kk 0, i 0, a0 "), std::string::npos) << r.out;
  // The last output line shows that the unstable diagonal still scales to 1 in all three
  // components.
  EXPECT_EQ(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1), "1 1 1\n");
}

TEST(SmaBlock, TwoByTwoStore) {
  const int mask[2] = {1, 1};
  auto m = sma22_init(1, 2, mask);
  const double D0[2][2] = {{4, 1}, {1, 9}};
  const double D1[2][2] = {{1, 0}, {0, 16}};
  const double C[2][2] = {{2, 7}, {5, 3}};
  sma22_add1(m.get(), 0, 0, D0);
  sma22_add1(m.get(), 1, 1, D1);
  // The (0,1) block is stored as C transposed, {2, 5, 7, 3}. The (1,0) call falls below the
  // diagonal.
  sma22_add1_transposed(m.get(), 0, 1, C);
  sma22_add1_transposed(m.get(), 1, 0, C);  // upper storage: ignored
  ASSERT_EQ(m->used, 3);
  EXPECT_EQ(std::vector<double>(m->entries[2].value, m->entries[2].value + 4), (std::vector<double>{2, 5, 7, 3}));
  ASSERT_EQ(sma22_iaja(m.get()), m.get());
  // The 2 x 2 factor is the diagonal scaling: the off-diagonal 1 of D0 does not enter.
  EXPECT_EQ(m->linv, (std::vector<double>{0.5, 0, 1.0 / 3, 1, 0, 0.25}));
  EXPECT_EQ(m->a0, (std::vector<double>{1, 1, 1}));
  // Component 1 of the (0,1) block, C transposed (1,1) = 3, is scaled by node 0's 1/3 and node 1's
  // 0.25.
  EXPECT_EQ(m->a1, (std::vector<double>{1, (1.0 / 3) * 3 * 0.25, 1}));
}

}  // namespace
