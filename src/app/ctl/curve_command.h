#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>
#include <optional>

namespace korvel {

// korvelctl curve CHANNEL.json: prints the curve model's output for one channel as JSON.
// args holds the arguments after the command word. Returns the process exit status.
int RunCurveCommand(const QStringList& args);

// Reads one channel's JSON (host/channel_json.h) and runs the curve model on it. On bad input
// returns nothing and sets error to the message korvelctl prints; source names the input in that
// message.
std::optional<QJsonObject> CurveJson(const QByteArray& json, const QString& source, QString& error);

}  // namespace korvel
