// Fuzz target: the channel JSON of korvelctl curve, read and run through the curve model.

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/ctl/curve_command.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const auto result = korvel::CurveJson(json, QStringLiteral("fuzz"), error);
    if (!result) {
        if (error.isEmpty())
            std::abort();  // refused without saying why
        return 0;
    }
    QJsonDocument(*result).toJson(QJsonDocument::Compact);
    return 0;
}
