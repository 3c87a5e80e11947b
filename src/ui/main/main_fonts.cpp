/*
 * Makes each of the page's fonts from the application font at a fixed pixel size; only the heading
 * is bold.
 */
#include "ui/main/main_fonts.h"

#include <QApplication>

namespace korvel::ui::fonts {

namespace {

// Copies the application font at the moment of the call, so a font made before the application
// font changes keeps the old face.
QFont Sized(int pixels, bool bold = false) {
    QFont f = QApplication::font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

}  // namespace

QFont Value() {
    return Sized(11);
}
QFont StripValue() {
    return Sized(10);
}
QFont Control() {
    return Sized(11);
}
QFont Caption() {
    return Sized(11);
}
QFont Small() {
    return Sized(10);
}
QFont Selector() {
    return Sized(11);
}
QFont Heading() {
    return Sized(12, true);
}

}  // namespace korvel::ui::fonts
