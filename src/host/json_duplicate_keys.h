#pragma once
// A JSON object that names a key twice: the parser keeps one of the values and drops the other
// without a word, so an edit could mean something else than its author read in it.

#include <QByteArray>
#include <QString>

namespace korvel {

// The path of the first key named twice in one object of json ("outputs.3.bands.2.gain"; array
// items as [i]), empty when every object names each key once. json must already have been
// parsed without error; keys are compared after their escapes are read ("a" and "\u0061" are
// the same key).
QString FirstDuplicateKey(const QByteArray& json);

}  // namespace korvel
