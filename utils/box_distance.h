#pragma once
// The gap between a point and a box along one axis, squared, without
// branches: the greater of (min - grow) - p, p - (max + grow) and 0, times
// itself. The branches a compiler makes of the plain form follow the data
// and are mispredicted at every other box of a walk; the maximum
// instructions give the same bits. Pair computes two boxes side by side.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace box_distance {

#if defined(__SSE2__)

using Pair = __m128d;

inline Pair both(double x) { return _mm_set1_pd(x); }
inline Pair add(Pair a, Pair b) { return _mm_add_pd(a, b); }
inline void store(double *out, Pair a) { _mm_storeu_pd(out, a); }
inline Pair load(const double *in) { return _mm_loadu_pd(in); }

inline Pair squared_gap(Pair min, Pair max, Pair p, Pair grow) {
  const Pair below = _mm_sub_pd(_mm_sub_pd(min, grow), p), above = _mm_sub_pd(p, _mm_add_pd(max, grow));
  const Pair gap = _mm_max_pd(_mm_max_pd(below, above), _mm_setzero_pd());
  return _mm_mul_pd(gap, gap);
}

inline double squared_gap(double min, double max, double p, double grow) {
  const __m128d below = _mm_set_sd((min - grow) - p), above = _mm_set_sd(p - (max + grow));
  const double gap = _mm_cvtsd_f64(_mm_max_sd(_mm_max_sd(below, above), _mm_setzero_pd()));
  return gap * gap;
}

#else

struct Pair {
  double v[2];
};

inline Pair both(double x) { return {{x, x}}; }
inline Pair add(Pair a, Pair b) { return {{a.v[0] + b.v[0], a.v[1] + b.v[1]}}; }
inline Pair load(const double *in) { return {{in[0], in[1]}}; }
inline void store(double *out, Pair a) {
  out[0] = a.v[0];
  out[1] = a.v[1];
}

inline double squared_gap(double min, double max, double p, double grow) {
  const double below = (min - grow) - p, above = p - (max + grow);
  const double gap = below > 0 ? below : above > 0 ? above : 0.0;
  return gap * gap;
}

inline Pair squared_gap(Pair min, Pair max, Pair p, Pair grow) {
  return {{squared_gap(min.v[0], max.v[0], p.v[0], grow.v[0]), squared_gap(min.v[1], max.v[1], p.v[1], grow.v[1])}};
}

#endif

}  // namespace box_distance
