#pragma once
// The main page's buttons that open the channel tool windows (btnDelayCale, btnDlyCalc2,
// btnDelayGroup, btnInVol, btnInVol2, btnSubSet), and what the main page shows of their effects
// once they close. Keeps the calculator's distances and the last delay group for the whole run.

#include <QObject>

#include "core/tools/delay_calculator.h"

namespace korvel::ui {

class MainClientArea;

class ChannelToolOpeners : public QObject {
    Q_OBJECT
  public:
    // Connects the buttons of area's side column; lives as long as area.
    ChannelToolOpeners(DspParams& params, MainClientArea& area);

    void OpenDelayCalculator();
    void OpenDelayGroups();
    void OpenInputLevels();
    void OpenSubChannels();

    const ChannelToolMemory& memory() const { return memory_; }

  private:
    QWidget* owner() const;

    DspParams& p_;
    MainClientArea& area_;
    ChannelToolMemory memory_;
};

// Gives the main page its channel tools.
void InstallChannelTools(DspParams& params, MainClientArea& area);

}  // namespace korvel::ui
