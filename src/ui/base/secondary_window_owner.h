#pragma once
// What the opener of a secondary window (setup, preset manager) asks of the main window: the
// widget it opens over and whose button opens it, and the main window's answers to what the
// secondary window changed once it closed.

class QWidget;

namespace korvel::ui {

class SecondaryWindowOwner {
  public:
    virtual ~SecondaryWindowOwner() = default;
    // The widget the secondary window opens over; its buttons open the secondary windows.
    virtual QWidget& ownerWidget() = 0;
    // Copies every displayed value from the model into the controls.
    virtual void RefreshAll() = 0;
    // Start area with the picker.
    virtual void ShowStartArea() = 0;
    // Checks the picker option of the current model (no events).
    virtual void MarkCurrentModel() = 0;
};

}  // namespace korvel::ui
