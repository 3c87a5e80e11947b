#pragma once
// The equaliser fit: the peaking bands that make measurement plus equaliser follow the target
// over a frequency range, within what the processor holds exactly.
//
// Bands are added one at a time where they take most error away (a few of the error's largest
// peaks and dips are tried, each band fitted on its own), and after each addition all bands are
// refined together by Levenberg-Marquardt with the exact slopes of the peaking response (bounds
// kept by a sine change of variables). The result is rounded onto the processor's steps and
// refined once more on those steps, one band value at a time. The same request always gives the
// same bands: no randomness, no threads.
//
// Use: MeasuredFit (measured_fit.h) resamples the shifted measurement onto a log grid, takes the
// crossovers' response out of the correction and clips the range to their passband; then
// FitEqualiser of its request. The window previews result.bands (measurement + their
// ChannelResponse) and writes them as one edit (frequency as is, gain code GainCodeOf(gainDb), Q
// as is); korvelctl autoeq prints the bands in use and rmsDb.

#include "core/fit/fit_result.h"

namespace korvel {

FitResult FitEqualiser(const FitRequest& request);

}  // namespace korvel
