/*
 * Times PointsForRating at four ratings beside a single std::pow call. Both benchmarks keep the
 * last result and check it after the timed loop, so a wrong answer is reported as an error.
 */
#include "points/points.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace {

// The cost of one power call is the yardstick: the curve needs exactly one.
void BM_StdPow(benchmark::State &state)
{
    double base = 2.71828;
    double exponent = -8.24;
    double result = 0;
    for (auto _ : state) {
        // Makes the compiler assume the input may have changed, so it cannot compute the power
        // once and reuse it.
        benchmark::DoNotOptimize(base);
        benchmark::DoNotOptimize(exponent);
        result = std::pow(base, exponent);
        benchmark::DoNotOptimize(result);
    }
    // The true value is about 0.00026, well inside these bounds.
    if (!(result > 0 && result < 1))
        state.SkipWithError("pow gave a wrong result");
}
BENCHMARK(BM_StdPow);

void BM_PointsForRating(benchmark::State &state, double rating, long expected5v5)
{
    long points5v5 = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rating);
        BracketPoints points = PointsForRating(rating);
        benchmark::DoNotOptimize(points);
        points5v5 = points.points5v5;
    }
    if (points5v5 != expected5v5)
        state.SkipWithError("PointsForRating gave a wrong result");
}
BENCHMARK_CAPTURE(BM_PointsForRating, line_1000, 1000.0, 234);
BENCHMARK_CAPTURE(BM_PointsForRating, threshold_1500, 1500.0, 344);
BENCHMARK_CAPTURE(BM_PointsForRating, curve_2060, 2060.0, 1129);
BENCHMARK_CAPTURE(BM_PointsForRating, saturation_9999, 9999.0, 1511);

} // namespace

BENCHMARK_MAIN();
