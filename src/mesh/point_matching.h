#pragma once
// Matching two point lists by coordinates with a relative tolerance.

#include <vector>

// 1 when p and q differ on some axis by more than 1e-5 (|x| + |y|), else 0.
int _comp_vector_real3(const double *p, const double *q);

// Matches the na points of a with the nb points of b (three doubles each):
// the a points from the last to the first each take the highest-numbered
// still unmatched b point that matches. mapA[i] is the b index of a point i
// or -1, mapB likewise; either output may be null. Returns 0, or -1 when
// both lists are empty.
int _getConformityArrayForReal3(const double *a, int na, const double *b, int nb, std::vector<int> *mapA,
                                std::vector<int> *mapB);
