#include "ui/shell/status_note.h"

#include <QSpacerItem>

#include "ui/text/text_table.h"

namespace korvel::ui {
namespace {

// A stretch of the bar's layout that lays the note over the room it is given.
class NoteSlot : public QSpacerItem {
  public:
    explicit NoteSlot(StatusNote* note)
        : QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), note_(note) {}

    void setGeometry(const QRect& rect) override {
        QSpacerItem::setGeometry(rect);
        note_->setGeometry(rect);
    }

  private:
    StatusNote* note_;
};

}  // namespace

StatusNote::StatusNote(QWidget* parent) : QLabel(parent) {
    setObjectName("labStatusNote");
    setProperty("role", "statusnote");
    // The bar's free room is the note's: a long text is cut, never widens the bar.
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    timer_.setSingleShot(true);
    timer_.setInterval(kShownMs);
    connect(&timer_, &QTimer::timeout, this, &StatusNote::Clear);
}

QSpacerItem* StatusNote::Slot() {
    return new NoteSlot(this);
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
