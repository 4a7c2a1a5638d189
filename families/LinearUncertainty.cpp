#include "families/LinearUncertainty.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace MCQuillon_931 {

void StandardErrorsOf(std::size_t rows, const double* variance, double* stdErr) {
    std::size_t r = 0;
#if defined(__SSE2__)
    // sqrtpd rounds as sqrt does; max(v, 0) is std::max(0.0, v) (a -0 gives
    // +0), and a NaN variance is kept as StandardErrorOf keeps it. The
    // compiler does not vectorise std::sqrt, which may set errno.
    const __m128d zero = _mm_setzero_pd();
    for (; r + 2 <= rows; r += 2) {
        const __m128d v = _mm_loadu_pd(variance + r);
        const __m128d root = _mm_sqrt_pd(_mm_max_pd(v, zero));
        const __m128d nan = _mm_cmpunord_pd(v, v);
        _mm_storeu_pd(stdErr + r, _mm_or_pd(_mm_and_pd(nan, v), _mm_andnot_pd(nan, root)));
    }
#endif
    for (; r < rows; ++r) {
        stdErr[r] = StandardErrorOf(variance[r]);
    }
}

void IntervalsOf(std::size_t rows, const double* prediction, const double* stdErr, double t,
                 double* lower, double* upper) {
    for (std::size_t r = 0; r < rows; ++r) {
        IntervalOf(prediction[r], stdErr[r], t, lower[r], upper[r]);
    }
}

} // namespace MCQuillon_931
