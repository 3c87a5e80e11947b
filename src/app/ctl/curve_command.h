#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>
#include <optional>

#include "core/response/channel_response.h"

namespace korvel {

// korvelctl curve CHANNEL.json: prints the curve model's output for one channel as JSON.
// args holds the arguments after the command word. Returns the process exit status.
int RunCurveCommand(const QStringList& args);

// Reads one channel's JSON and runs the curve model on it. On bad input returns nothing and sets
// error to the message korvelctl prints; source names the input in that message.
std::optional<QJsonObject> CurveJson(const QByteArray& json, const QString& source, QString& error);

// Reads the same channel JSON and gives the settings its bands and filters stand for, for the
// true response (korvelctl response). A filter whose slopeDbPerOct is not 6..48 in steps of 6
// is off; an active filter's family must be 0, 1 or 2.
std::optional<ResponseSettings> ChannelResponseSettings(const QByteArray& json,
                                                        const QString& source, QString& error);

}  // namespace korvel
