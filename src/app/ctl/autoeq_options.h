#pragma once
// The arguments of korvelctl autoeq, read and checked before any file is read or any processor
// is looked for.

#include <QString>
#include <QStringList>

#include <optional>

#include "core/fit/fit_points.h"
#include "core/fit/measured_fit.h"

namespace korvel {

struct AutoEqOptions {
    QString measurement;  // the measurement file
    QString target;       // "flat", "house:G,C,S" or a target file (see ReadTarget)
    int bandCount = kBandCount;
    double maxBoostDb = kDefaultMaxBoostDb;
    FitRange range;   // whole Hz
    int output = -1;  // 0-based; -1: no --output, the fit needs no processor
    bool apply = false;
};

// The options after the command word. Nothing, and what is wrong in problem, for an unknown or
// repeated option, a missing or second MEASUREMENT, a value out of its range, or --apply
// without --output.
std::optional<AutoEqOptions> ParseAutoEqOptions(const QStringList& args, QString& problem);

// What the options mean, from the usage line on (for --help and after a usage problem).
QString AutoEqHelp();

}  // namespace korvel
