#pragma once
// Choosing the output being edited with the channel selectors, and renaming an output by a
// double click on its selector. The only command sent from the main page is a new output name.

#include <QObject>
#include <QPointer>
#include <functional>
#include <unordered_map>

#include "core/model/dsp_params.h"
#include "core/protocol/hid_report.h"
#include "ui/main/live_strips.h"

class QWidget;

namespace korvel::ui {

class MainClientArea;

class ChannelSelection : public QObject {
    Q_OBJECT

  public:
    ChannelSelection(MainClientArea& area, DspParams& params, LiveStrips live);

    // The channel selectors of one page set.
    void Connect(int page);
    // Where the channel name command of a rename goes (the window's device link).
    void SetCommandSender(std::function<void(const Payload&)> send) { send_ = std::move(send); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Rename(int output);

    MainClientArea& area_;
    DspParams& p_;
    LiveStrips live_;
    std::function<void(const Payload&)> send_;
    std::unordered_map<const QObject*, int> selectorOutputs_;  // selector -> output (0-based)
    QPointer<QWidget> focusParking_;                           // labMachineName, once found
};

}  // namespace korvel::ui
