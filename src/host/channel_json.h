#pragma once
// One channel's settings as JSON (the input of korvelctl curve and response): the plot's size,
// the 31 bands, the two crossover filters and what is selected. Every field is checked; the
// first fault is told with its path ("bands[2].q: must be above 0 and at most 1000").

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "core/graph/curve_builders.h"
#include "core/graph/curve_types.h"
#include "core/response/channel_response.h"

namespace korvel {

struct ChannelBand {
    uint32_t freq = 0;
    double gainDb = 0.0;
    double q = 0.0;
};

struct ChannelJson {
    int width = 0;
    int height = 0;
    int dpi = 0;
    double hScale = 1.0;
    std::array<ChannelBand, kCurveBandCount> bands{};
    FilterSettings hpf;
    FilterSettings lpf;
    int selectedBand = -1;
    int selectedFilter = -1;
    uint32_t filterFlags = 0;
};

// Reads one channel's JSON. On bad input returns nothing and sets error to the message to show;
// source names the input in that message.
std::optional<ChannelJson> ReadChannelJson(const QByteArray& json, const QString& source,
                                           QString& error);

// The settings the same channel JSON's bands and filters stand for, for the true response. A
// filter whose slopeDbPerOct is not 6..48 in steps of 6 is off; an active filter's family must
// be 0, 1 or 2.
std::optional<ResponseSettings> ChannelResponseSettings(const QByteArray& json,
                                                        const QString& source, QString& error);

}  // namespace korvel
