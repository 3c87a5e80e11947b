#include "ui/shell/status_note.h"

#include "ui/text/text_table.h"

namespace korvel::ui {

StatusNote::StatusNote(QWidget* parent) : QLabel(parent) {
    setObjectName("labStatusNote");
    setProperty("role", "statusnote");
    // The bar's free room is the note's: a long text is cut, never widens the bar.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    timer_.setSingleShot(true);
    timer_.setInterval(kShownMs);
    connect(&timer_, &QTimer::timeout, this, &StatusNote::Clear);
}

void StatusNote::ShowNoteId(const QString& textId) {
    noteId_ = textId;
    Retranslate();
    timer_.start();
}

void StatusNote::Retranslate() {
    const QString text = noteId_.isEmpty() ? QString() : Tr(noteId_);
    setText(text);
    setToolTip(text);
}

void StatusNote::Clear() {
    noteId_.clear();
    Retranslate();
}

}  // namespace korvel::ui
