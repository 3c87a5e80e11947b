#pragma once
// Checking JSON values field by field against a schema, keeping the path of the first fault.
// Every value is compared with the value held before: an equal value is taken as unchanged
// and not checked further (so what was read out can always be given back).

#include <QJsonValue>
#include <QString>

#include <functional>

namespace korvel {

class JsonFields {
  public:
    // "outputs.3.level is out of range 0..600": the path of the first fault and why.
    QString error;

  protected:
    JsonFields() = default;
    // Faults told as path, separator, why (the edit checks: a space).
    explicit JsonFields(QString separator) : separator_(std::move(separator)) {}

    using Field = std::function<bool(const QString& key, const QString& path, const QJsonValue&)>;
    using Item = std::function<bool(const QString& path, const QJsonValue&, int index)>;

    // Keeps the fault and returns false.
    bool Fail(const QString& path, const QString& why);

    // A whole number in lo..hi, handed to set unless it equals held. The range is checked on
    // the number as given, before it is converted, so that no value (huge, fractional,
    // infinite) is ever converted out of range.
    bool Int(const QString& path, const QJsonValue& v, int lo, int hi, double held,
             const std::function<void(int)>& set);
    bool Bool(const QString& path, const QJsonValue& v, bool held,
              const std::function<void(bool)>& set);
    // A field nothing writes: accepted only with the value held.
    bool ReadOnly(const QString& path, const QJsonValue& v, const QJsonValue& held,
                  const char* why);

    // An array of exactly n items (the whole list, as a dump gives it), item i for index i.
    bool List(const QString& path, const QJsonValue& v, int n, const Item& item);
    // An array, or an object keyed by number 1..n (written plainly: "3", not "03" or "+3")
    // holding only what changes; item i for number i + 1.
    bool Keyed(const QString& path, const QJsonValue& v, int n, const Item& item);
    // An object whose keys are field names; each is handed on with its key and its own path (a
    // key with a dot in it is a name, never a path).
    bool Object(const QString& path, const QJsonValue& v, const Field& field);

  private:
    QString separator_ = " ";
};

}  // namespace korvel
