#pragma once
// Common frame of the console's small windows: a frameless modal tool window with a title
// strip (labTitle, closebtn) that drags it, a body and a button row (btnOk, btnCancel). The
// accepted flag is set only by btnOk (and Enter where the window accepts it).

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace korvel::ui {

class SkinDialog : public QDialog {
    Q_OBJECT
  public:
    // Windows with pages of their own buttons have no common button row (and Enter does not
    // close them).
    enum class Buttons { OkCancel, None };

    // name: the window's objectName; titleId: text id (or text) of the title.
    SkinDialog(const QString& name, const QString& titleId, QSize size, QWidget* owner,
               Buttons row = Buttons::OkCancel);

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
    // Called by btnOk and Enter before the window closes as accepted.
    virtual void OnAccept() {}
    void SetQuestion(Question question, QLineEdit* answerEntry = nullptr) {
        question_ = question;
        answerEntry_ = answerEntry;
    }

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void Accept();

    QLabel* title_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    bool accepted_ = false;
    bool buttonRow_ = true;
    Question question_ = Question::None;
    QLineEdit* answerEntry_ = nullptr;
    bool dragging_ = false;
    QPoint dragOffset_;
};

}  // namespace korvel::ui
