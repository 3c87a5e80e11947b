/*
 * Keeps the interface language as two linked values, a Windows language id and the setup window's
 * list index, and maps between them, the text table file and the default QLocale. Start-up reads
 * the id from the selection file, a run-only choice leaves the file alone, and a switch from the
 * setup window writes or deletes it. Each path then loads the texts and sets the locale, but only
 * a switch re-applies texts to the open windows and emits switched.
 */
#include "ui/base/language.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QWidget>

#include "host/user_folders.h"
#include "ui/base/skin.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

QString LanguageFileName(int langId) {
    switch (langId) {
        case kLangGerman:
            return "lan_deutsch.xml";
        case kLangEnglish:
            return "lan_en.xml";
        case kLangFrench:
            return "lan_French.xml";
        case kLangItalian:
            return "lan_Italian.xml";
        // Any unknown id, including the 0 that LanguageIdForCode returns, falls here, matching
        // index 1 from LanguageIndexForId.
        default:
            return "lan_cn.xml";
    }
}

int LanguageIndexForId(int langId) {
    switch (langId) {
        case kLangEnglish:
            return 2;
        case kLangGerman:
            return 3;
        case kLangFrench:
            return 4;
        case kLangItalian:
            return 5;
        default:
            return 1;
    }
}

int LanguageIdForIndex(int index) {
    switch (index) {
        case 2:
            return kLangEnglish;
        case 3:
            return kLangGerman;
        case 4:
            return kLangFrench;
        case 5:
            return kLangItalian;
        // Index 0 (automatic) also lands here, so callers resolve automatic through
        // SystemLanguageId instead.
        default:
            return kLangChinese;
    }
}

int SystemLanguageId() {
    // Only the primary language counts: Chinese in any territory gives Chinese.
    switch (QLocale::system().language()) {
        case QLocale::Chinese:
            return kLangChinese;
        case QLocale::German:
            return kLangGerman;
        case QLocale::French:
            return kLangFrench;
        case QLocale::Italian:
            return kLangItalian;
        default:
            return kLangEnglish;
    }
}

int LanguageIdForCode(const QString& code) {
    const QString c = code.toLower();
    if (c == "cn" || c == "zh")
        return kLangChinese;
    if (c == "en")
        return kLangEnglish;
    if (c == "de")
        return kLangGerman;
    if (c == "fr")
        return kLangFrench;
    if (c == "it")
        return kLangItalian;
    return 0;
}

Language& Language::Instance() {
    static Language language;
    return language;
}

QString Language::SelectionFilePath() {
    return UserConfigFolder() + "/DspLanguage.ini";
}

void Language::ChooseStartLanguage() {
    QFile f(SelectionFilePath());
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly))
        bytes = f.read(2);
    // A missing or unreadable file, or one under two bytes, counts as no choice: the system
    // language is used and the index stays automatic.
    if (bytes.size() == 2) {
        // Little-endian: bytes 0x09 0x04 give 0x0409, which is 1033, English.
        langId_ = static_cast<uint8_t>(bytes[0]) | (static_cast<uint8_t>(bytes[1]) << 8);
        index_ = LanguageIndexForId(langId_);
        if (index_ == 1)
            langId_ = kLangChinese;  // an id outside the five reads as Chinese
    } else {
        langId_ = SystemLanguageId();
        index_ = kLanguageAuto;
    }
    LoadTexts();
    ApplyToThread();
}

void Language::UseForThisRun(int langId) {
    index_ = LanguageIndexForId(langId);
    // Going through the index turns an id outside the five into Chinese, as at start.
    langId_ = LanguageIdForIndex(index_);
    LoadTexts();
    ApplyToThread();
}

void Language::SwitchLanguage(int index) {
    // Choosing the index already in use does nothing, so choosing automatic again does not re-read
    // the system language.
    if (index == index_ || index < 0 || index >= kLanguageCount)
        return;
    index_ = index;
    const QString path = SelectionFilePath();
    if (index != kLanguageAuto) {
        langId_ = LanguageIdForIndex(index);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Written under a temporary name and renamed over the old file, so that a failed
        // write never leaves a short file behind. If it cannot be written the choice still
        // applies for this run.
        QSaveFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            const char bytes[2] = {static_cast<char>(langId_ & 0xFF),
                                   static_cast<char>((langId_ >> 8) & 0xFF)};
            if (f.write(bytes, 2) == 2)
                f.commit();
        }
    } else {
        QFile::remove(path);
        langId_ = SystemLanguageId();
    }
    // Texts load before the windows are re-resolved so Apply finds the new table, and switched is
    // emitted after so its slots see texts already re-resolved.
    LoadTexts();
    for (QWidget* w : QApplication::topLevelWidgets())
        TextTable::Instance().Apply(w);
    emit switched();
    ApplyToThread();
}

void Language::LoadTexts() {
    TextTable::Instance().Load(LanguageFilePath(LanguageFileName(langId_)));
}

void Language::ApplyToThread() {
    // Sets the default that QLocale objects made afterwards start from; English also covers any id
    // outside the four listed.
    switch (langId_) {
        case kLangChinese:
            QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
            break;
        case kLangGerman:
            QLocale::setDefault(QLocale(QLocale::German));
            break;
        case kLangFrench:
            QLocale::setDefault(QLocale(QLocale::French));
            break;
        case kLangItalian:
            QLocale::setDefault(QLocale(QLocale::Italian));
            break;
        default:
            QLocale::setDefault(QLocale(QLocale::English));
            break;
    }
}

}  // namespace korvel::ui
