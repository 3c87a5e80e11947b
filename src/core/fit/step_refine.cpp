/*
 * Polishes bands that are already on the processor's steps by trying one value at a time. Each
 * band's gain, Q and frequency is pushed one step up or down while the offset-free squared error
 * falls. eq_ holds the summed response of all bands and is updated per move by one band's change,
 * so a trial evaluates two biquads rather than every band. The caller's vector is changed in
 * place.
 */
#include "core/fit/step_refine.h"

#include <algorithm>
#include <cmath>

namespace korvel {

namespace {

// Rounds over all bands; a round without a move ends the refinement early.
constexpr int kGridSweeps = 40;
// Frequency moves: this share of the frequency, at least 1 Hz.
constexpr double kGridFreqShare = 0.002;
// One band value at a time moved by whole steps while the error falls.
class GridRefiner {
  public:
    GridRefiner(const FitPoints& points, const FitRequest& request, std::vector<PeakBand>& bands)
        : points_(points), request_(request), bands_(bands), eq_(points.size(), 0.0) {
        for (const PeakBand& b : bands_)
            AddBandDb(b, points_, eq_);
        cost_ = OffsetFreeSquares(points_.wantedDb, eq_);
    }

    void Run() {
        for (int sweep = 0; sweep < kGridSweeps; ++sweep) {
            bool moved = false;
            for (size_t k = 0; k < bands_.size(); ++k) {
                // For each band the order is gain, then Q, then frequency, each tried upward
                // first. A direction keeps stepping until a step fails.
                for (int which = 0; which < 3; ++which)
                    for (int dir : {1, -1})
                        while (TryMove(k, which, dir))
                            moved = true;
            }
            if (!moved)
                break;
        }
    }

  private:
    PeakBand Moved(const PeakBand& b, int which, int dir) const {
        PeakBand m = b;
        if (which == 0)
            m.gainDb = b.gainDb + dir * kGainStepDb;
        else if (which == 1)
            m.q = b.q + dir * kQStep;
        else
            m.freqHz = b.freqHz + dir * std::max(1.0, std::round(b.freqHz * kGridFreqShare));
        return QuantisedBand(m, request_.maxBoostDb, request_.maxCutDb);
    }

    bool TryMove(size_t k, int which, int dir) {
        const PeakBand old = bands_[k];
        const PeakBand moved = Moved(old, which, dir);
        // A step clamped back at a limit by QuantisedBand yields the same band and ends that
        // direction.
        if (moved.freqHz == old.freqHz && moved.gainDb == old.gainDb && moved.q == old.q)
            return false;
        // QuantisedBand clamps only to the processor's limits, so the request's own range is
        // checked here.
        if (moved.freqHz < request_.loHz || moved.freqHz > request_.hiHz)
            return false;
        std::vector<double> trial = eq_;
        std::vector<double> delta(points_.size(), 0.0);
        AddBandDb(moved, points_, delta);
        PeakBand negated = old;
        negated.gainDb = -old.gainDb;  // a peaking band's dB response is odd in its gain
        // With the negated old band added, delta is exactly the change from old to moved.
        AddBandDb(negated, points_, delta);
        for (size_t i = 0; i < trial.size(); ++i)
            trial[i] += delta[i];
        const double cost = OffsetFreeSquares(points_.wantedDb, trial);
        // The tiny relative margin keeps rounding noise from counting as a gain, so the while
        // loops in Run always end.
        if (!(cost < cost_ * (1.0 - 1e-12)))
            return false;
        cost_ = cost;
        eq_ = std::move(trial);
        bands_[k] = moved;
        return true;
    }

    const FitPoints& points_;
    const FitRequest& request_;
    std::vector<PeakBand>& bands_;
    std::vector<double> eq_;
    double cost_ = 0.0;
};

}  // namespace

void RefineOnSteps(const FitPoints& points, const FitRequest& limits,
                   std::vector<PeakBand>& bands) {
    GridRefiner(points, limits, bands).Run();
}

}  // namespace korvel
