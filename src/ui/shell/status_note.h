#pragma once
// A short note of the console's own in the app bar (the undo history cleared, the A/B compare
// reset): shown for a few seconds, then gone. It lies over the bar's free room, which the bar's
// layout hands it through Slot(): it takes no width of its own, so neither the page below nor the
// window's smallest width ever changes with it.

#include <QLabel>
#include <QTimer>

class QSpacerItem;

namespace korvel::ui {

class StatusNote : public QLabel {
    Q_OBJECT

  public:
    // How long a note stays.
    static constexpr int kShownMs = 5000;

    explicit StatusNote(QWidget* parent = nullptr);

    // The stretch to put in the bar's layout where the note shows; the bar's layout owns it.
    QSpacerItem* Slot();

    // Shows the text of textId (again in a new language after a switch) for kShownMs.
    void ShowNoteId(const QString& textId);
    // After a language switch.
    void Retranslate();

  private:
    void Clear();

    QString noteId_;
    QTimer timer_;
};

}  // namespace korvel::ui
