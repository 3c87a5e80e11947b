// korvelctl response CHANNEL.json [HZ...]: one line per frequency, "HZ<tab>DB".

#include "app/ctl/response_command.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "app/ctl/exit_status.h"
#include "app/ctl/output_files.h"
#include "core/model/band_defaults.h"
#include "core/model/dsp_params.h"
#include "host/channel_json.h"
#include "host/model_json.h"
#include "host/regular_file.h"

namespace korvel {

namespace {

// Writes the message as UTF-8 bytes, prefixed with the command name, and flushes stderr so the
// message appears before the exit status is returned.
void PrintError(const QString& text) {
    const QByteArray bytes = QStringLiteral("korvelctl response: %1\n").arg(text).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

}  // namespace

// args.front() is the channel file; every later argument is one frequency, printed in the order
// given.
int RunResponseCommand(const QStringList& args) {
    if (args.isEmpty()) {
        PrintError(QStringLiteral("usage: korvelctl response CHANNEL.json [HZ...]"));
        return kExitBadInput;
    }
    std::vector<double> freqs;
    for (qsizetype i = 1; i < args.size(); ++i) {
        bool ok = false;
        const double hz = args[i].toDouble(&ok);
        // A frequency must parse, be finite and lie strictly between 0 and half of
        // kProcessorSampleRateHz; a value of exactly 0 or exactly half the rate is refused, along
        // with "abc", "inf" and "nan".
        if (!ok || !std::isfinite(hz) || hz <= 0.0 || hz >= kProcessorSampleRateHz / 2.0) {
            PrintError(QStringLiteral("'%1' is not a frequency above 0 and below %2 Hz")
                           .arg(args[i])
                           .arg(kProcessorSampleRateHz / 2.0));
            return kExitBadInput;
        }
        freqs.push_back(hz);
    }
    // With no frequencies given, one line is printed for each band's default centre, in band
    // order.
    if (freqs.empty()) {
        for (int b = 0; b < kBandCount; ++b)
            freqs.push_back(DefaultBandFrequency(b));
    }
    QByteArray bytes;
    QString error;
    // The frequencies are checked before the file is read, so a bad frequency is reported even
    // when the file is missing. The read is capped at kMaxModelJsonBytes.
    if (!ReadRegularFile(args.front(), kMaxModelJsonBytes, "a channel file", &bytes, &error)) {
        PrintError(error);
        return kExitBadInput;
    }
    const std::optional<ResponseSettings> settings =
        ChannelResponseSettings(bytes, args.front(), error);
    if (!settings) {
        PrintError(error);
        return kExitBadInput;
    }
    const ChannelResponse response(*settings);
    QByteArray text;
    for (double hz : freqs) {
        char line[64];
        // %g prints the frequency in its shortest form (1000 gives "1000", 31.5 gives "31.5"), and
        // the level is rounded to two decimals (-3.456 gives "-3.46").
        const int n = std::snprintf(line, sizeof line, "%g\t%.2f\n", hz, response.DbAt(hz));
        text.append(line, n);
    }
    // All lines are built first and written in one call; a write failure has its own exit status,
    // separate from bad input.
    if (!WriteStdout(text, &error)) {
        PrintError(error);
        return kExitOutputFailed;
    }
    return kExitOk;
}

}  // namespace korvel
