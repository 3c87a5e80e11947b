#pragma once
// Common frame of the console's secondary windows: a frameless modal tool window with a title
// strip (labTitle, closebtn) that drags it, a body and a button row (btnOk, btnCancel, or only
// btnCancel, or none). The accepted flag is set only by btnOk and by Enter in a window that has
// btnOk. It opens with the focus on its first control (not on closebtn or a button of its row);
// Enter presses the focused push button, and elsewhere accepts as btnOk does.

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace korvel::ui {

class SkinDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Buttons { OkCancel, CancelOnly, None };

    // name: the window's objectName; titleId: text id (or text) of the title.
    SkinDialog(const QString& name, const QString& titleId, QSize size, QWidget* owner,
               Buttons buttons = Buttons::OkCancel);

    bool accepted() const { return accepted_; }
    // Centres on the owner (or its screen), then runs modally. Returns the accepted flag.
    bool Run();

    // What the window asks, for whoever answers in the user's place (a scenario script): a
    // yes or no (btnOk or btnCancel), or a text typed into answerEntry() and confirmed with
    // btnOk. Windows that are no question (None) are used through their controls.
    enum class Question { None, YesNo, Text };
    Question question() const { return question_; }
    QLineEdit* answerEntry() const { return answerEntry_; }

  protected:
    QVBoxLayout* body() const { return body_; }
    QLabel* titleLabel() const { return title_; }
    // The row of the window's buttons, centred: further buttons are inserted before btnOk /
    // btnCancel. A window made with Buttons::None has no row (null).
    QHBoxLayout* buttonRow() const { return buttons_; }
    // Margins of the body and button row inside the window (24, 18, 24, 18 unless set).
    void SetBodyMargins(int left, int top, int right, int bottom);
    // Run() moves the centred window into the free area of the owner's screen (for windows
    // that may be as large as the screen).
    void SetKeepOnScreen(bool keep) { keepOnScreen_ = keep; }
    // Asked by btnOk and Enter first: false keeps the window open (nothing is taken yet).
    virtual bool CanAccept() const { return true; }
    // Called by btnOk and Enter before the window closes as accepted.
    virtual void OnAccept() {}
    void SetQuestion(Question question, QLineEdit* answerEntry = nullptr) {
        question_ = question;
        answerEntry_ = answerEntry;
    }

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void Accept();
    QHBoxLayout* BuildButtonRow(QWidget* content, bool withOk);

    QLabel* title_ = nullptr;
    QPushButton* close_ = nullptr;
    QVBoxLayout* content_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    bool enterAccepts_ = true;
    bool keepOnScreen_ = false;
    bool accepted_ = false;
    Question question_ = Question::None;
    QLineEdit* answerEntry_ = nullptr;
    bool dragging_ = false;
    QPoint dragOffset_;
};

}  // namespace korvel::ui
