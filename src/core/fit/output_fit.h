#pragma once
// The equaliser fit of one output: the request made from the output's measurement session and
// crossovers, and the result stored into the output's bands. The window and its worker thread
// use these; everything is passed by value, so a fit can run on another thread while the
// window goes on.

#include <optional>

#include "core/eqfile/eq_text_import.h"
#include "core/fit/fit_result.h"
#include "core/measure/measure_session.h"
#include "core/model/dsp_params.h"

namespace korvel {

struct OutputFitOptions {
    int bandCount = kBandCount;
    double maxBoostDb = kDefaultMaxBoostDb;
};

// Fits the bands that make the shifted measurement plus the crossovers (settings' high- and
// low-pass; its bands are not used) follow the target over the session's range clipped to the
// passband (MeasuredFit). Nothing without a measurement or when the clipped range is empty.
std::optional<FitResult> FitOutput(const OutputMeasurement& m, const ResponseSettings& settings,
                                   const OutputFitOptions& options);

// The bands in use of result as a filter file's import holds them: frequency in whole Hz,
// GainCodeOf the gain, Q as fitted (already in the processor's hundredths).
EqImport FittedImport(const FitResult& result);

// The output's bands as the fit proposes them: band b takes result.bands[b] when it is in use
// (frequency, GainCodeOf its gain, Q) and every other band is flat at its default frequency and
// Q, as an imported filter file is stored (ApplyEqImport). Returns whether any band changed.
bool StoreFittedBands(DspParams& p, int output, const FitResult& result);

}  // namespace korvel
