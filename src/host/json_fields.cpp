/*
 * Implements the field checks of JsonFields. Each checker tests a value's JSON type (and range,
 * for numbers) and passes a changed value to a setter or an item callback. On the first fault it
 * stores path, separator and reason in error and returns false, and each caller passes that false
 * up so checking stops there. The container checkers build child paths: brackets with an index for
 * arrays, a dot and the key for objects.
 */
#include "host/json_fields.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace korvel {

bool JsonFields::Fail(const QString& path, const QString& why) {
    error = path + separator_ + why;
    return false;
}

bool JsonFields::Int(const QString& path, const QJsonValue& v, int lo, int hi, double held,
                     const std::function<void(int)>& set) {
    if (!v.isDouble())
        return Fail(path, "must be a whole number");
    const double d = v.toDouble();
    // The held value is accepted before any other test, so a held 700 against a range of 0..600
    // still passes unchanged and set is not called.
    if (d == held)
        return true;
    if (!std::isfinite(d) || d != std::trunc(d))
        return Fail(path, "must be a whole number");
    // The range is tested on the double before the cast, so a value such as 1e20 fails here and is
    // never converted to int.
    if (d < lo || d > hi)
        return Fail(path, QString("is out of range %1..%2").arg(lo).arg(hi));
    set(static_cast<int>(d));
    return true;
}

bool JsonFields::Bool(const QString& path, const QJsonValue& v, bool held,
                      const std::function<void(bool)>& set) {
    if (!v.isBool())
        return Fail(path, "must be true or false");
    if (v.toBool() != held)
        set(v.toBool());
    return true;
}

bool JsonFields::ReadOnly(const QString& path, const QJsonValue& v, const QJsonValue& held,
                          const char* why) {
    // When both values are numbers they are compared by value; otherwise the two JSON values must
    // be equal, type included.
    const bool same = v.isDouble() && held.isDouble() ? v.toDouble() == held.toDouble() : v == held;
    return same || Fail(path, why);
}

bool JsonFields::List(const QString& path, const QJsonValue& v, int n, const Item& item) {
    if (!v.isArray())
        return Fail(path, "must be an array");
    const QJsonArray a = v.toArray();
    if (a.size() != n)
        return Fail(path, QString("must have %1 items, not %2").arg(n).arg(a.size()));
    for (int i = 0; i < a.size(); ++i) {
        // The callback gets a path such as "outputs[2]" together with index 2.
        if (!item(QString("%1[%2]").arg(path).arg(i), a[i], i))
            return false;
    }
    return true;
}

bool JsonFields::Keyed(const QString& path, const QJsonValue& v, int n, const Item& item) {
    if (v.isArray())
        return List(path, v, n, item);
    if (!v.isObject())
        return Fail(path, "must be an array or an object keyed by number");
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool ok = false;
        const int number = it.key().toInt(&ok);
        // The round trip through QString::number refuses "03", "+3" and " 3". With n of 4, the key
        // "3" reaches the item as index 2.
        if (!ok || number < 1 || number > n || QString::number(number) != it.key())
            return Fail(path + "." + it.key(), QString("is not a number 1..%1").arg(n));
        if (!item(path + "." + it.key(), it.value(), number - 1))
            return false;
    }
    return true;
}

bool JsonFields::Object(const QString& path, const QJsonValue& v, const Field& field) {
    if (!v.isObject())
        return Fail(path, "must be an object");
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        // The key goes to the callback as a name, and the path is built from it separately, so a
        // key that holds a dot is never split.
        if (!field(it.key(), path + "." + it.key(), it.value()))
            return false;
    }
    return true;
}

}  // namespace korvel
