#pragma once
// The current language's text table: every visible text that begins with "ids" is looked up
// here. Controls remember their text id in the property "textId" so that a language switch can
// re-resolve them all at once.

#include <QHash>
#include <QString>
#include <QStringList>

class QWidget;

namespace korvel::ui {

class TextTable {
public:
    static TextTable& Instance();

    // Loads a language file (root Res, elements Text id value). Returns false and keeps the
    // current table when the file cannot be read or parsed.
    bool Load(const QString& path, QString* error = nullptr);
    // The text of an id; an id the table lacks shows as the id itself (and is remembered).
    QString Text(const QString& id) const;
    // Texts that are not ids are returned unchanged.
    QString Resolve(const QString& textOrId) const;
    // Ids asked for that the table lacks.
    QStringList MissingIds() const { return missing_; }
    const QString& fileName() const { return fileName_; }

    // Sets a control's text from an id and remembers the id (labels, buttons, options, group
    // boxes; window titles use the property "titleTextId").
    static void SetTextId(QWidget* w, const QString& id);
    static void SetTitleTextId(QWidget* w, const QString& id);
    static void SetToolTipTextId(QWidget* w, const QString& id);
    // Re-resolves every remembered id below (and including) root.
    void Apply(QWidget* root) const;

private:
    QHash<QString, QString> texts_;
    mutable QStringList missing_;
    QString fileName_;
};

// Shorthand for TextTable::Instance().Text(id).
QString Tr(const QString& id);

}  // namespace korvel::ui
