// The equaliser fit: the time of one fit of a car-like measurement with 10 and 31 bands over
// 20 Hz-20 kHz, and the fit quality: RMS error in dB over 20 Hz-10 kHz against a flat target
// (constant offset removed), the mean over kSeeds generated measurements, for no equaliser, the
// one-peak-at-a-time fitter and the fit, with 10 and 31 bands.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "core/fit/baseline_fit.h"
#include "core/fit/eq_fit.h"
#include "generated_measurement.h"

namespace korvel {
namespace {

constexpr uint32_t kSeeds = 8;
constexpr double kQualityHiHz = 10000.0;

generated::Measurement FlatTargetCorrection(generated::Measurement m) {
    for (double& db : m.db)
        db = -db;
    return m;
}

FitRequest RequestFor(const generated::Measurement& m, int bands) {
    FitRequest r;
    r.freqHz = m.hz;
    r.correctionDb = m.db;
    r.bandCount = bands;
    r.hiHz = kQualityHiHz;
    return r;
}

// Over the whole default range, 20 Hz-20 kHz.
void BM_FitCarLike(benchmark::State& state) {
    const generated::Measurement m = FlatTargetCorrection(generated::CarLikeMeasurement(1));
    FitRequest r = RequestFor(m, static_cast<int>(state.range(0)));
    r.hiHz = kMaxFreqHz;
    FitResult fit;
    for (auto _ : state) {
        fit = FitEqualiser(r);
        benchmark::DoNotOptimize(fit);
    }
    state.counters["rms_db"] = fit.rmsDb;
    state.counters["bands_in_use"] = fit.bandsInUse;
}
BENCHMARK(BM_FitCarLike)->Arg(10)->Arg(31)->Unit(benchmark::kMillisecond);

template <generated::Measurement (*Generate)(uint32_t)>
void BM_FitQuality(benchmark::State& state) {
    double none = 0.0, base10 = 0.0, fit10 = 0.0, base31 = 0.0, fit31 = 0.0, worst31 = 0.0;
    for (auto _ : state) {
        none = base10 = fit10 = base31 = fit31 = worst31 = 0.0;
        for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
            const generated::Measurement m = FlatTargetCorrection(Generate(seed));
            const FitRequest r10 = RequestFor(m, 10);
            const FitRequest r31 = RequestFor(m, 31);
            none += FitEqualiser(r10).startRmsDb;
            base10 += FitOnePeakAtATime(r10).rmsDb;
            fit10 += FitEqualiser(r10).rmsDb;
            base31 += FitOnePeakAtATime(r31).rmsDb;
            const double f31 = FitEqualiser(r31).rmsDb;
            fit31 += f31;
            worst31 = std::max(worst31, f31);
        }
    }
    state.counters["none_db"] = none / kSeeds;
    state.counters["baseline10_db"] = base10 / kSeeds;
    state.counters["fit10_db"] = fit10 / kSeeds;
    state.counters["baseline31_db"] = base31 / kSeeds;
    state.counters["fit31_db"] = fit31 / kSeeds;
    state.counters["fit31_worst_db"] = worst31;
}
BENCHMARK(BM_FitQuality<generated::CarLikeMeasurement>)
    ->Name("BM_FitQuality/car_like")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitQuality<generated::SmoothMeasurement>)
    ->Name("BM_FitQuality/smooth")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvel
