#pragma once
// The line of the start area's picker page that says why the console works without a
// processor: none is plugged in (a model can be chosen to work offline), or one is plugged in
// that this user may not open (with the command that installs the udev rule), or USB HID access
// could not start. Empty while a processor is open.

#include <QLabel>

#include "link/link_diagnosis.h"

namespace korvel::ui {

class StartHint : public QLabel {
    Q_OBJECT

  public:
    // fixCommand: the shell line that installs the udev rule.
    StartHint(QString fixCommand, QWidget* parent = nullptr);

    void Show(const link::LinkDiagnosis& diagnosis);
    const QString& fixCommand() const { return fixCommand_; }

  private:
    void Retranslate();

    QString fixCommand_;
    link::LinkDiagnosis diagnosis_;
};

}  // namespace korvel::ui
