#include "ui/base/skin.h"

#include <QApplication>
#include <QFile>
#include <QFont>

// The resource initialiser lives in the global namespace.
static void InitKorvelSkinResource() {
    Q_INIT_RESOURCE(korvel_skin);
}

namespace korvel::ui {

void InitSkinResources() {
    static bool done = false;
    if (!done) {
        InitKorvelSkinResource();
        done = true;
    }
}

QString LanguageFilePath(const QString& fileName) {
    InitSkinResources();
    return ":/skin/" + fileName;
}

QString PicturePath(const QString& fileName) {
    InitSkinResources();
    return ":/skin/pictures/" + fileName;
}

QString SkinStyleSheet() {
    InitSkinResources();
    QFile f(":/skin/korvel.qss");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

void LoadSkin(QApplication& app) {
    InitSkinResources();
    // One sans face that carries Latin and CJK glyphs, so Chinese never shows as boxes.
    QFont font("WenQuanYi Micro Hei");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    app.setFont(font);
    app.setStyleSheet(SkinStyleSheet());
}

}  // namespace korvel::ui
