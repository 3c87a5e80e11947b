/*
 * Turns a script's text into a list of checked commands. Each line loses a trailing carriage
 * return. Lines that are blank or whose first non-blank character is # are skipped. The first word
 * is looked up in kVerbs, and that row's Shape tells ReadArguments how to read the words after it
 * into a ScriptLine. The first bad line stops parsing: the result is empty and error gets "line N:
 * " and the fault. When every line is good, error is cleared.
 */
#include "ui/script/script_parser.h"

#include <QRegularExpression>
#include <QStringList>

namespace korvel::ui {

namespace {

// How the words after the verb are read.
enum class Shape {
    Control,         // CONTROL
    ControlText,     // CONTROL and the rest of the line
    ControlNumbers,  // CONTROL and numbers
    Numbers,         // numbers only
    Word,            // one word (a key name or a file)
    Nothing,         // no argument
    AnswerReply,     // yes | no | text NAME
};

// One row of the verb table. numbers is read only for the ControlNumbers and Numbers shapes, and
// usage is the text that follows "expected " in a fault.
struct Verb {
    const char* name;
    ScriptCommand command;
    Shape shape;
    int numbers;  // how many numbers follow
    const char* usage;
};

// Verbs are matched exactly and case-sensitively. The lookup loop does not stop at a match, so if
// a name were listed twice the later row would win.
constexpr Verb kVerbs[] = {
    {"click", ScriptCommand::Click, Shape::Control, 0, "click CONTROL"},
    {"dblclick", ScriptCommand::DoubleClick, Shape::Control, 0, "dblclick CONTROL"},
    {"type", ScriptCommand::Type, Shape::ControlText, 0, "type CONTROL TEXT"},
    {"key", ScriptCommand::Key, Shape::Word, 0, "key Enter|Tab|Up|Down|Left|Right"},
    {"wheel", ScriptCommand::Wheel, Shape::ControlNumbers, 1, "wheel CONTROL DELTA"},
    {"drag", ScriptCommand::Drag, Shape::ControlNumbers, 4, "drag CONTROL X1 Y1 X2 Y2"},
    {"select", ScriptCommand::Select, Shape::ControlNumbers, 1, "select CONTROL INDEX"},
    {"answer", ScriptCommand::Answer, Shape::AnswerReply, 0, "answer yes|no|text NAME"},
    {"wait", ScriptCommand::Wait, Shape::Numbers, 1, "wait MS"},
    {"wait-sync", ScriptCommand::WaitSync, Shape::Nothing, 0, "wait-sync"},
    {"wait-text", ScriptCommand::WaitText, Shape::ControlText, 0, "wait-text CONTROL TEXT"},
    {"expect-text", ScriptCommand::ExpectText, Shape::ControlText, 0, "expect-text CONTROL TEXT"},
    {"expect-selected", ScriptCommand::ExpectSelected, Shape::ControlNumbers, 1,
     "expect-selected CONTROL 0|1"},
    {"expect-enabled", ScriptCommand::ExpectEnabled, Shape::ControlNumbers, 1,
     "expect-enabled CONTROL 0|1"},
    {"expect-focus", ScriptCommand::ExpectFocus, Shape::Control, 0, "expect-focus CONTROL"},
    {"print", ScriptCommand::Print, Shape::Control, 0, "print CONTROL"},
    {"dump-model", ScriptCommand::DumpModel, Shape::Word, 0, "dump-model FILE.json"},
    {"screenshot", ScriptCommand::Screenshot, Shape::Word, 0, "screenshot FILE.png"},
    {"undo", ScriptCommand::Undo, Shape::Nothing, 0, "undo"},
    {"redo", ScriptCommand::Redo, Shape::Nothing, 0, "redo"},
    {"ab", ScriptCommand::Ab, Shape::Nothing, 0, "ab"},
};

// Checked only for the key verb; the list is also joined into the unknown-key message.
const QStringList kKeys = {"Enter", "Tab", "Up", "Down", "Left", "Right"};

bool IsBlank(QChar c) {
    return c == ' ' || c == '\t';
}

// The words of a line without a free text; a word starting with # ends them.
QStringList Words(const QString& line) {
    // Only spaces and tabs split words, the same blanks IsBlank accepts; SkipEmptyParts keeps
    // leading blanks from giving an empty first word.
    static const QRegularExpression kBlanks("[ \\t]+");
    QStringList words;
    for (const QString& w : line.split(kBlanks, Qt::SkipEmptyParts)) {
        // A # only counts at the start of a word, so "click btn # note" gives ["btn"] while "a#b"
        // stays one word.
        if (w.startsWith('#'))
            break;
        words << w;
    }
    return words;
}

// The text after the first word of rest and one blank: the rest of the line as written.
QString TextAfterFirstWord(const QString& rest) {
    // Skips the leading blanks, then the first word, and drops exactly one blank after it. For
    // rest " ed  hi # x" the result is " hi # x": other blanks and any # stay, because free text
    // does not go through Words. With no blank after the word, the text is empty.
    int i = 0;
    while (i < rest.size() && IsBlank(rest[i]))
        ++i;
    while (i < rest.size() && !IsBlank(rest[i]))
        ++i;
    return i < rest.size() ? rest.mid(i + 1) : QString();
}

// Reads the arguments of verb from words (the words after the verb) and rest (the line after
// the verb). Returns the fault, or nothing when the line is good.
QString ReadArguments(const Verb& verb, const QStringList& words, const QString& rest,
                      ScriptLine& out) {
    // Index of the first numeric word: 1 after a control, 0 for the Numbers shape.
    int first = 0;  // first number's word
    switch (verb.shape) {
        case Shape::Control:
            if (words.size() != 1)
                return "expected " + QString(verb.usage);
            out.control = words[0];
            return {};
        case Shape::ControlText:
            if (words.isEmpty())
                return "expected " + QString(verb.usage);
            out.control = words[0];
            // Only the control word is checked; the text may be empty.
            out.text = TextAfterFirstWord(rest);
            return {};
        case Shape::Word:
            if (words.size() != 1)
                return "expected " + QString(verb.usage);
            out.text = words[0];
            // Only the key verb restricts its word; dump-model and screenshot take any single
            // word.
            if (out.command == ScriptCommand::Key && !kKeys.contains(out.text))
                return "unknown key \"" + out.text + "\" (" + kKeys.join(", ") + ")";
            return {};
        case Shape::Nothing:
            return words.isEmpty() ? QString() : "expected " + QString(verb.usage);
        case Shape::AnswerReply:
            // Needs exactly one word, so "answer yes now" fails. "answer text" with nothing after
            // it gives an empty text.
            if (words.size() == 1 && (words[0] == "yes" || words[0] == "no")) {
                out.answer = words[0] == "yes" ? ScriptAnswer::Yes : ScriptAnswer::No;
                return {};
            }
            if (!words.isEmpty() && words[0] == "text") {
                out.answer = ScriptAnswer::Text;
                out.text = TextAfterFirstWord(rest);
                return {};
            }
            return "expected " + QString(verb.usage);
        case Shape::ControlNumbers:
            if (words.isEmpty())
                return "expected " + QString(verb.usage);
            out.control = words[0];
            first = 1;
            break;
        case Shape::Numbers:
            break;
    }
    // The count must be exact: "drag btn 1 2 3" has 3 numbers where 4 are needed and fails.
    if (words.size() - first != verb.numbers)
        return "expected " + QString(verb.usage);
    for (int i = first; i < words.size(); ++i) {
        bool ok = false;
        // A word outside the int range, or one with a non-digit, leaves ok false.
        const int n = words[i].toInt(&ok);
        if (!ok)
            return "\"" + words[i] + "\" is not a whole number (" + verb.usage + ")";
        out.numbers.push_back(n);
    }
    // Every range check below reads only the first number; verbs that take no number see 0 and
    // pass.
    const int n = out.numbers.empty() ? 0 : out.numbers[0];
    switch (out.command) {
        case ScriptCommand::ExpectSelected:
        case ScriptCommand::ExpectEnabled:
            if (n != 0 && n != 1)
                return "expected 0 or 1, not " + QString::number(n);
            break;
        case ScriptCommand::Wait:
        case ScriptCommand::Select:
            if (n < 0)
                return "expected a number of 0 or more, not " + QString::number(n);
            break;
        default:
            break;
    }
    return {};
}

}  // namespace

std::vector<ScriptLine> ParseScript(const QString& source, QString* error) {
    std::vector<ScriptLine> lines;
    // Splitting on '\n' alone leaves the '\r' of CRLF line endings, which the chop below removes.
    const QStringList raw = source.split('\n');
    for (int i = 0; i < raw.size(); ++i) {
        QString line = raw[i];
        if (line.endsWith('\r'))
            line.chop(1);
        int start = 0;
        while (start < line.size() && IsBlank(line[start]))
            ++start;
        if (start == line.size() || line[start] == '#')
            continue;
        int end = start;
        while (end < line.size() && !IsBlank(line[end]))
            ++end;
        const QString verbName = line.mid(start, end - start);
        // Starts with the blank that ended the verb, or is empty when the verb ends the line.
        const QString rest = line.mid(end);
        const Verb* verb = nullptr;
        for (const Verb& v : kVerbs) {
            if (verbName == QLatin1String(v.name))
                verb = &v;
        }
        QString fault;
        ScriptLine out;
        // Counts every raw line, including skipped ones, so the number matches the line in the
        // file.
        out.number = i + 1;
        out.verb = verbName;
        if (!verb) {
            fault = "unknown command \"" + verbName + "\"";
        } else {
            out.command = verb->command;
            fault = ReadArguments(*verb, Words(rest), rest, out);
        }
        if (!fault.isEmpty()) {
            if (error)
                *error = QString("line %1: %2").arg(out.number).arg(fault);
            // Lines already parsed are discarded; the caller gets nothing to run.
            return {};
        }
        lines.push_back(std::move(out));
    }
    // A successful parse leaves error empty, so the caller can tell success from failure.
    if (error)
        error->clear();
    return lines;
}

}  // namespace korvel::ui
