#pragma once
// The skin packed into the program: the five language files, the stylesheet and the pictures.

#include <QString>

class QApplication;

namespace korvel::ui {

// Makes the packed skin available (idempotent). Called by LoadSkin; tests that only need the
// language files call it directly.
void InitSkinResources();
// Path of a language file inside the packed skin (":/skin/lan_en.xml").
QString LanguageFilePath(const QString& fileName);
// Path of a picture inside the packed skin.
QString PicturePath(const QString& fileName);
// The skin's stylesheet text (empty when it is missing).
QString SkinStyleSheet();
// Makes the skin available, sets the CJK-capable interface font and the stylesheet.
void LoadSkin(QApplication& app);

}  // namespace korvel::ui
