#pragma once
// Symmetric profile reorderings of sparse matrices in compressed rows
// (0-based offsets ia[n+1], 1-based columns ja, values a).
//
// Permutation pairs hold 1-based values: perm maps an old row number to its
// new position, inv a new position to the old row number.
//
// Work arrays handed in by the caller are used when large enough; a shorter
// one is replaced by an owned array of the needed size.

#include <span>

// ---- Profile reordering of the direct solvers ----

// Envelope statistics of the current order: *env = sum of the half-bandwidths
// m_i = max(0, i - f_i) (f_i the smallest row holding column i), *volume =
// sum of m_i^2. At level > 2 prints four statistics. work: int[n].
void bwstat(int n, std::span<const int> ja, std::span<const int> ia, std::span<int> work,
            long long *env, double *volume, int level);

// Cuthill-McKee ordering from node `start` (1-based): pos maps a row to its
// position, order a position to its row (both int[n], 1-based); *end is the
// node numbered last; *sum and *volume the sums of m and m^2.
void ordcm(int n, std::span<const int> ia, std::span<const int> ja, int start, int *end,
           double *sum, double *volume, std::span<int> pos, std::span<int> order);

// Reverse Cuthill-McKee ordering with restarts, kept only when its envelope
// volume is below volume0 (that of the input order); otherwise the identity.
// *sum receives the sum of m of the best Cuthill-McKee run. The pair is
// checked with chkprm.
void genprm(int n, std::span<const int> ja, std::span<const int> ia, double volume0,
            std::span<int> perm, std::span<int> inv, double *sum, int level);

// Checks that perm and inv are inverse permutations of 1..n; on failure
// prints the reason and ends the process with status 1.
void chkprm(int n, std::span<const int> perm, std::span<const int> inv);

// Sorts one row by ascending column, values moving along.
void jsorts(int len, std::span<int> cols, std::span<double> vals);

// Folds rows holding entries on both sides of the diagonal back into the
// upper triangle (a, ja, ia), diagonal first.
void pupt2u(int n, std::span<const double> vals, std::span<const int> cols,
            std::span<const int> offsets, std::span<double> a, std::span<int> ja,
            std::span<int> ia);

// Permutes x in place: direction != 0 scatters (new[perm[i]] = x[i]), 0
// gathers (new[i] = x[perm[i]]). work: double[n].
void prmvs(int n, std::span<double> x, std::span<double> work, std::span<const int> perm,
           int direction);

// ---- Helpers shared by both reorderings ----

// Numbers breadth-first the nodes reachable from `start` (1-based, already
// unnumbered), giving positions from *last + 1 on. Neighbours are the
// columns of a node's row in storage order; only nodes with admit[node-1]
// equal to admit_value are admitted when admit is not empty.
void cm_number_component(std::span<const int> ia, std::span<const int> ja, int start, int *last,
                         std::span<int> pos, std::span<int> order, std::span<const int> admit,
                         int admit_value);

// Sums of m and m^2 of an ordering, m = max(0, position - smallest position
// among the node's neighbours), taken in position order.
void cm_profile_sums(int n, std::span<const int> ia, std::span<const int> ja,
                     std::span<const int> pos, std::span<const int> order, double *sum,
                     double *volume);
