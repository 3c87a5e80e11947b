#include "host/json_duplicate_keys.h"

#include <QSet>
#include <QStringList>

#include <vector>

namespace korvel {

namespace {

// One open object or array: the keys seen so far (objects), the item count (arrays), and the
// path of the container.
struct Level {
    bool object = false;
    QSet<QString> keys;
    int items = 0;
    QString path;
    QString key;  // the object's key that waits for its value
};

// Reads the string that starts at json[i] (the opening quote) with its escapes; i ends after
// the closing quote.
QString ReadString(const QByteArray& json, qsizetype& i) {
    QByteArray raw;
    QString out;
    auto flush = [&] {
        out += QString::fromUtf8(raw);
        raw.clear();
    };
    for (++i; i < json.size() && json[i] != '"'; ++i) {
        if (json[i] != '\\') {
            raw += json[i];
            continue;
        }
        const char e = ++i < json.size() ? json[i] : '\0';
        flush();
        switch (e) {
            case 'b':
                out += QChar('\b');
                break;
            case 'f':
                out += QChar('\f');
                break;
            case 'n':
                out += QChar('\n');
                break;
            case 'r':
                out += QChar('\r');
                break;
            case 't':
                out += QChar('\t');
                break;
            case 'u':
                out += QChar(static_cast<char16_t>(json.mid(i + 1, 4).toUShort(nullptr, 16)));
                i += 4;
                break;
            default:
                out += QChar::fromLatin1(e);
                break;
        }
    }
    flush();
    ++i;
    return out;
}

QString Join(const QString& path, const QString& part) {
    return path.isEmpty() ? part : path + "." + part;
}

}  // namespace

QString FirstDuplicateKey(const QByteArray& json) {
    std::vector<Level> stack;
    // The path a value opened now gets: its key in an object, its index in an array.
    auto childPath = [&stack]() -> QString {
        if (stack.empty())
            return {};
        const Level& top = stack.back();
        return top.object ? Join(top.path, top.key) : top.path + QString("[%1]").arg(top.items);
    };
    bool expectKey = false;
    for (qsizetype i = 0; i < json.size();) {
        const char c = json[i];
        if (c == '"') {
            const QString text = ReadString(json, i);
            if (expectKey) {
                Level& top = stack.back();
                if (top.keys.contains(text))
                    return Join(top.path, text);
                top.keys.insert(text);
                top.key = text;
                expectKey = false;
            }
            continue;
        }
        if (c == '{' || c == '[') {
            stack.push_back(Level{c == '{', {}, 0, childPath(), {}});
            expectKey = c == '{';
        } else if (c == '}' || c == ']') {
            stack.pop_back();
            expectKey = false;
        } else if (c == ',') {
            if (!stack.empty() && stack.back().object)
                expectKey = true;
            else if (!stack.empty())
                ++stack.back().items;
        }
        ++i;
    }
    return {};
}

}  // namespace korvel
