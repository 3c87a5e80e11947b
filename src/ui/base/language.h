#pragma once
// The user-interface language: chosen at start from the 2-byte selection file "DspLanguage.ini"
// (the language id, little-endian) in the per-user config folder, switched at run time by the
// setup window. A switch loads the language's text table and re-resolves the texts of every
// open window.

#include <QObject>
#include <QString>

namespace korvel::ui {

// Windows language ids, as stored in the selection file.
inline constexpr int kLangChinese = 2052;
inline constexpr int kLangEnglish = 1033;
inline constexpr int kLangGerman = 1031;
inline constexpr int kLangFrench = 1036;
inline constexpr int kLangItalian = 1040;

// Language index (the order of the setup window's list): 0 automatic, 1 Chinese, 2 English,
// 3 German, 4 French, 5 Italian.
inline constexpr int kLanguageAuto = 0;
inline constexpr int kLanguageCount = 6;

// "lan_cn.xml" for Chinese and for any id outside the five.
QString LanguageFileName(int langId);
// The language index of a stored language id (1 for any id outside the five).
int LanguageIndexForId(int langId);
// The language id of an index 1..5 (Chinese for any other index).
int LanguageIdForIndex(int index);
// The language of the system: its primary language mapped onto the five, English otherwise.
int SystemLanguageId();
// "cn", "en", "de", "fr", "it" (command line) to a language id; 0 when unknown.
int LanguageIdForCode(const QString& code);

class Language : public QObject {
    Q_OBJECT
  public:
    static Language& Instance();

    // Full path of the selection file.
    static QString SelectionFilePath();

    // Reads the selection file (or falls back to the system language, index 0) and loads the
    // language's texts into the text table.
    void ChooseStartLanguage();
    // Uses a language for this run only: nothing is stored.
    void UseForThisRun(int langId);
    // The setup window's choice: stores (or, for index 0, deletes) the selection file, loads the
    // texts and re-resolves every open window at once.
    void SwitchLanguage(int index);

    int langId() const { return langId_; }
    int index() const { return index_; }

  signals:
    // After a switch has re-resolved every remembered text id: windows rebuild what the text
    // table cannot reach (list items, composed labels).
    void switched();

  private:
    Language() = default;
    void LoadTexts();
    void ApplyToThread();

    int langId_ = kLangEnglish;
    int index_ = kLanguageAuto;
};

}  // namespace korvel::ui
