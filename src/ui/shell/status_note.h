#pragma once
// A short note of the console's own in the app bar (the undo history cleared, the A/B compare
// reset): shown for a few seconds, then gone. It keeps its place in the bar whether it shows a
// text or not, so the page below never moves.

#include <QLabel>
#include <QTimer>

namespace korvel::ui {

class StatusNote : public QLabel {
    Q_OBJECT

  public:
    // How long a note stays.
    static constexpr int kShownMs = 5000;

    explicit StatusNote(QWidget* parent = nullptr);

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
