#include "ui/main/main_fonts.h"

#include <QApplication>

namespace korvel::ui::fonts {

namespace {

QFont Sized(int pixels, bool bold = false) {
    QFont f = QApplication::font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

}  // namespace

QFont Value() {
    return Sized(12);
}
QFont StripValue() {
    return Sized(11);
}
QFont Control() {
    return Sized(12);
}
QFont Caption() {
    return Sized(11);
}
QFont Selector() {
    return Sized(12);
}
QFont Heading() {
    return Sized(12, true);
}

}  // namespace korvel::ui::fonts
