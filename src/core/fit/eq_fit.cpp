#include "core/fit/eq_fit.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include <Eigen/Core>
#include <unsupported/Eigen/NonLinearOptimization>

#include "core/fit/fit_points.h"
#include "core/fit/half_height_q.h"
#include "core/fit/peak_slopes.h"
#include "core/fit/step_refine.h"

namespace korvel {

namespace {

// How many of the error's largest peaks and dips are tried for each new band.
constexpr int kCandidatesPerBand = 6;
// Function evaluations allowed to the solver: one new band alone, all bands after each
// addition, and all bands at the end.
constexpr int kSingleBandEvaluations = 40;
constexpr int kGrowingEvaluations = 10;
constexpr int kFinalEvaluations = 300;
// A light pull of every gain towards 0 dB (weight per dB, against errors in dB at each point):
// a band that barely helps drifts to flat instead of wandering.
constexpr double kGainPull = 0.01;
// Start values stay this far inside the bounds (as a share of the half range), where the sine
// change of variables still has a slope.
constexpr double kInsideBounds = 0.98;
// A new band must take at least this share of the remaining squared error away; and no band is
// added once the error is this small (far below what one gain step changes).
constexpr double kLeastGain = 1e-4;
constexpr double kNegligibleRmsDb = 0.005;

// A bounded value as mid + half * sin(x): the solver moves x freely, the value stays inside.
struct Bounds {
    double lo = 0.0, hi = 0.0;
    double Mid() const { return 0.5 * (lo + hi); }
    double Half() const { return 0.5 * (hi - lo); }
    double Decode(double x) const { return Mid() + Half() * std::sin(x); }
    double Slope(double x) const { return Half() * std::cos(x); }
    double Encode(double v) const {
        if (!(Half() > 0.0))
            return 0.0;
        return std::asin(std::clamp((v - Mid()) / Half(), -kInsideBounds, kInsideBounds));
    }
};

struct BandBounds {
    Bounds logFreq, gain, logQ;
};

PeakBand DecodeBand(const BandBounds& b, const double* x) {
    return {std::exp(b.logFreq.Decode(x[0])), b.gain.Decode(x[1]), std::exp(b.logQ.Decode(x[2]))};
}

void EncodeBand(const BandBounds& b, const PeakBand& band, double* x) {
    x[0] = b.logFreq.Encode(std::log(band.freqHz));
    x[1] = b.gain.Encode(band.gainDb);
    x[2] = b.logQ.Encode(std::log(band.q));
}

// zero rows so that there are never fewer residuals than unknowns.
class BandsResidual {
  public:
    using Scalar = double;
    enum { InputsAtCompileTime = Eigen::Dynamic, ValuesAtCompileTime = Eigen::Dynamic };
    using InputType = Eigen::VectorXd;
    using ValueType = Eigen::VectorXd;
    using JacobianType = Eigen::MatrixXd;

    BandsResidual(const FitPoints& points, std::span<const double> wanted, const BandBounds& bounds,
                  int bandCount)
        : points_(points), wanted_(wanted), bounds_(bounds), bands_(bandCount) {}

    int inputs() const { return 3 * bands_; }
    int values() const { return points_.size() + 3 * bands_; }

    int operator()(const Eigen::VectorXd& x, Eigen::VectorXd& f) const {
        const int m = points_.size();
        std::vector<double> eq(m, 0.0);
        for (int k = 0; k < bands_; ++k)
            AddBandDb(DecodeBand(bounds_, &x[3 * k]), points_, eq);
        std::vector<double> r(m);
        for (int i = 0; i < m; ++i)
            r[i] = wanted_[i] - eq[i];
        RemoveMean(r);
        f.setZero(values());
        for (int i = 0; i < m; ++i)
            f[i] = r[i];
        for (int k = 0; k < bands_; ++k)
            f[m + k] = kGainPull * bounds_.gain.Decode(x[3 * k + 1]);
        return 0;
    }

    int df(const Eigen::VectorXd& x, Eigen::MatrixXd& j) const {
        const int m = points_.size();
        j.setZero(values(), inputs());
        for (int k = 0; k < bands_; ++k) {
            const PeakBand b = DecodeBand(bounds_, &x[3 * k]);
            const PeakSlopeFunction slopes(kProcessorSampleRateHz, b.freqHz, b.gainDb, b.q);
            const double cf = bounds_.logFreq.Slope(x[3 * k]);
            const double cg = bounds_.gain.Slope(x[3 * k + 1]);
            const double cq = bounds_.logQ.Slope(x[3 * k + 2]);
            for (int i = 0; i < m; ++i) {
                const PeakSlopes s = slopes.At(points_.cosW[i], points_.sinW2[i]);
                j(i, 3 * k) = -s.dLogFreq * cf;
                j(i, 3 * k + 1) = -s.dGain * cg;
                j(i, 3 * k + 2) = -s.dLogQ * cq;
            }
            j(m + k, 3 * k + 1) = kGainPull * cg;
        }
        // The residuals have their mean taken away, and so have their slopes.
        if (m > 0) {
            const Eigen::RowVectorXd mean = j.topRows(m).colwise().mean();
            j.topRows(m).rowwise() -= mean;
        }
        return 0;
    }

  private:
    const FitPoints& points_;
    std::span<const double> wanted_;
    BandBounds bounds_;
    int bands_;
};

void Solve(const FitPoints& points, std::span<const double> wanted, const BandBounds& bounds,
           Eigen::VectorXd& x, int evaluations) {
    BandsResidual residual(points, wanted, bounds, static_cast<int>(x.size() / 3));
    Eigen::LevenbergMarquardt<BandsResidual> lm(residual);
    lm.parameters.maxfev = evaluations;
    lm.parameters.xtol = 1e-10;
    lm.parameters.ftol = 1e-12;
    lm.minimize(x);
}

// The points where the error has its largest local peaks and dips, largest first.
std::vector<int> LargestExtrema(std::span<const double> e, int count) {
    std::vector<int> at;
    const int n = static_cast<int>(e.size());
    for (int i = 0; i < n; ++i) {
        const double l = i > 0 ? e[i - 1] : e[i];
        const double r = i + 1 < n ? e[i + 1] : e[i];
        const bool peak = e[i] > 0.0 && e[i] >= l && e[i] >= r;
        const bool dip = e[i] < 0.0 && e[i] <= l && e[i] <= r;
        if (peak || dip)
            at.push_back(i);
    }
    std::stable_sort(at.begin(), at.end(),
                     [&](int a, int b) { return std::abs(e[a]) > std::abs(e[b]); });
    if (static_cast<int>(at.size()) > count)
        at.resize(count);
    return at;
}

std::vector<double> EqOf(const FitPoints& points, const BandBounds& bounds,
                         const Eigen::VectorXd& x) {
    std::vector<double> eq(points.size(), 0.0);
    for (int k = 0; k < x.size() / 3; ++k)
        AddBandDb(DecodeBand(bounds, &x[3 * k]), points, eq);
    return eq;
}

// Bands added one at a time, all refined together after each addition and at the end.
std::vector<PeakBand> GrowBands(const FitPoints& points, const BandBounds& bounds, int count) {
    Eigen::VectorXd x(0);
    std::vector<double> eq(points.size(), 0.0);
    for (int k = 0; k < count; ++k) {
        std::vector<double> e(points.size());
        for (int i = 0; i < points.size(); ++i)
            e[i] = points.wantedDb[i] - eq[i];
        RemoveMean(e);
        const double before = OffsetFreeSquares(points.wantedDb, eq);
        if (before <= kNegligibleRmsDb * kNegligibleRmsDb * points.size())
            break;
        double bestCost = before * (1.0 - kLeastGain);
        Eigen::VectorXd best;
        for (int i : LargestExtrema(e, kCandidatesPerBand)) {
            Eigen::VectorXd one(3);
            EncodeBand(bounds, {points.hz[i], e[i], HalfHeightQ(points, e, i)}, one.data());
            Solve(points, e, bounds, one, kSingleBandEvaluations);
            std::vector<double> eqOne(points.size(), 0.0);
            AddBandDb(DecodeBand(bounds, one.data()), points, eqOne);
            const double cost = OffsetFreeSquares(e, eqOne);
            if (cost < bestCost) {
                bestCost = cost;
                best = one;
            }
        }
        if (best.size() == 0)
            break;
        x.conservativeResize(x.size() + 3);
        x.tail(3) = best;
        Solve(points, points.wantedDb, bounds, x, kGrowingEvaluations);
        eq = EqOf(points, bounds, x);
    }
    if (x.size() > 0)
        Solve(points, points.wantedDb, bounds, x, kFinalEvaluations);
    std::vector<PeakBand> bands;
    for (int k = 0; k < x.size() / 3; ++k)
        bands.push_back(DecodeBand(bounds, &x[3 * k]));
    return bands;
}

}  // namespace

FitResult FitEqualiser(const FitRequest& request) {
    const int count = FitBandCount(request);
    const FitPoints points = PointsInRange(request);

    const double boost = std::clamp(request.maxBoostDb, 0.0, kMaxBandGainDb);
    const double cut = std::clamp(request.maxCutDb, 0.0, kMaxBandGainDb);
    // Band centres in whole Hz inside both the range and the processor's frequencies.
    const double loHz = std::ceil(std::max(request.loHz, static_cast<double>(kMinFreqHz)));
    const double hiHz = std::floor(std::min(request.hiHz, static_cast<double>(kMaxFreqHz)));
    std::vector<PeakBand> used;
    if (points.size() > 0 && loHz <= hiHz && boost + cut > 0.0) {
        const BandBounds bounds{
            {std::log(loHz), std::log(hiHz)}, {-cut, boost}, {std::log(kMinQ), std::log(kMaxQ)}};
        FitRequest clipped = request;
        clipped.loHz = loHz;
        clipped.hiHz = hiHz;
        clipped.maxBoostDb = boost;
        clipped.maxCutDb = cut;
        for (const PeakBand& b : GrowBands(points, bounds, count)) {
            PeakBand q = QuantisedBand(b, boost, cut);
            q.freqHz = std::clamp(q.freqHz, clipped.loHz, clipped.hiHz);
            used.push_back(q);
        }
        RefineOnSteps(points, clipped, used);
        std::erase_if(used, [](const PeakBand& b) { return b.gainDb == 0.0; });
        std::stable_sort(used.begin(), used.end(),
                         [](const PeakBand& a, const PeakBand& b) { return a.freqHz < b.freqHz; });
    }
    return FitResultOf(request, std::move(used));
}

}  // namespace korvel
