#include "ui/shell/start_hint.h"

#include <QStyle>

#include "host/link_advice.h"
#include "ui/base/language.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

StartHint::StartHint(QString fixCommand, QWidget* parent)
    : QLabel(parent), fixCommand_(std::move(fixCommand)) {
    setObjectName("labStartHint");
    setProperty("role", "starthint");
    setAlignment(Qt::AlignCenter);
    // One line of text; a narrow window wraps it rather than cutting the command off.
    setWordWrap(true);
    // The command is meant to be copied into a terminal.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(&Language::Instance(), &Language::switched, this, &StartHint::Retranslate);
    Retranslate();
}

void StartHint::Show(const link::LinkDiagnosis& diagnosis) {
    diagnosis_ = diagnosis;
    Retranslate();
}

void StartHint::Retranslate() {
    const QString id = DiagnosisTextId(diagnosis_.kind);
    setVisible(!id.isEmpty());
    setText(id.isEmpty() ? QString() : FillIn(Tr(id), DiagnosisValues(diagnosis_, fixCommand_)));
    // A processor that is there but cannot be used stands out from the plain "none found".
    if (property("problem").toBool() != diagnosis_.blocking()) {
        setProperty("problem", diagnosis_.blocking());
        style()->unpolish(this);
        style()->polish(this);
    }
}

}  // namespace korvel::ui
