/*
 * Keeps one table, shared by the whole process, that maps text ids to the strings of the current
 * language, and applies it to widgets. Load reads the XML file into a temporary hash and swaps it
 * in only when parsing succeeds. Text falls back to the id itself and records it in missing_.
 * Resolve sends only strings that start with "ids" through Text. The static setters store the id
 * in a dynamic property and set the text once, so that Apply can later walk a widget tree and
 * resolve every stored property again against whatever table was loaded since.
 */
#include "ui/text/text_table.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>
#include <QXmlStreamReader>

namespace korvel::ui {

namespace {
constexpr const char* kTextId = "textId";
constexpr const char* kTitleTextId = "titleTextId";
constexpr const char* kToolTipTextId = "toolTipTextId";

// Only these four widget kinds take a text, and any other widget with a textId property is left
// unchanged. A group box gets its title set, since it has no setText.
void SetWidgetText(QWidget* w, const QString& text) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(text);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(text);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(text);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(text);
    }
}
}  // namespace

TextTable& TextTable::Instance() {
    // A function-local static is built on its first call, and the language guarantees that this
    // initialisation runs only once. The static setters and Tr all reach the table through this
    // one object.
    static TextTable table;
    return table;
}

bool TextTable::Load(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QString("cannot open %1").arg(path);
        return false;
    }
    // The file is parsed into a local hash, so a failure further down leaves texts_ and fileName_
    // as they were.
    QHash<QString, QString> texts;
    QXmlStreamReader xml(&f);
    bool sawRoot = false;
    while (!xml.atEnd()) {
        // Only start elements matter. Characters, end tags and comments are passed over.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Res is not skipped, so the reader goes on into its children. An element of another name
        // is skipped together with its whole subtree, so a Res or Text nested inside one is never
        // seen.
        if (xml.name() == QLatin1String("Res")) {
            sawRoot = true;
        } else if (xml.name() == QLatin1String("Text")) {
            const auto attrs = xml.attributes();
            // QHash::insert replaces an existing key, so when an id appears twice, the later value
            // wins.
            texts.insert(attrs.value("id").toString(), attrs.value("value").toString());
            xml.skipCurrentElement();
        } else {
            xml.skipCurrentElement();
        }
    }
    // When both conditions hold, the XML error is reported rather than the missing root.
    if (xml.hasError() || !sawRoot) {
        if (error)
            *error =
                QString("%1: %2").arg(path, xml.hasError() ? xml.errorString() : "no Res root");
        return false;
    }
    texts_ = std::move(texts);
    // Only the bare file name is kept, without its directory.
    fileName_ = QFileInfo(path).fileName();
    return true;
}

// missing_ is mutable so that this const lookup can record misses. Each missing id is listed once,
// in the order it was first asked for.
QString TextTable::Text(const QString& id) const {
    const auto it = texts_.constFind(id);
    if (it != texts_.constEnd())
        return it.value();
    if (!missing_.contains(id))
        missing_.append(id);
    return id;
}

QString TextTable::Resolve(const QString& textOrId) const {
    // The prefix test is case-sensitive. For example, "idsReset" goes through the table, while a
    // channel name comes back as it is.
    return textOrId.startsWith("ids") ? Text(textOrId) : textOrId;
}

void TextTable::SetTextId(QWidget* w, const QString& id) {
    // The id is stored before the text is set, so a later Apply repeats exactly this lookup.
    w->setProperty(kTextId, id);
    SetWidgetText(w, Instance().Resolve(id));
}

void TextTable::SetTitleTextId(QWidget* w, const QString& id) {
    w->setProperty(kTitleTextId, id);
    w->setWindowTitle(Instance().Resolve(id));
}

void TextTable::SetToolTipTextId(QWidget* w, const QString& id) {
    w->setProperty(kToolTipTextId, id);
    w->setToolTip(Instance().Resolve(id));
}

void TextTable::Apply(QWidget* root) const {
    // findChildren searches recursively by default, so every descendant is visited. root is added
    // by hand because findChildren does not include the object it is called on.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        // The three properties are tested separately, so one widget can carry a text id, a title
        // id and a tooltip id at once. isValid is false for a property that was never set.
        if (const QVariant id = w->property(kTextId); id.isValid()) {
            SetWidgetText(w, Resolve(id.toString()));
        }
        if (const QVariant id = w->property(kTitleTextId); id.isValid()) {
            w->setWindowTitle(Resolve(id.toString()));
        }
        if (const QVariant id = w->property(kToolTipTextId); id.isValid()) {
            w->setToolTip(Resolve(id.toString()));
        }
    }
}

QString Tr(const QString& id) {
    return TextTable::Instance().Text(id);
}

}  // namespace korvel::ui
