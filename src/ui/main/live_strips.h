#pragma once
// Which output strips answer an edit: only those of the page shown, and of them only the
// outputs the current model has. The strips of other page sets keep their controls but edit
// nothing.

namespace korvel::ui {

class MainClientArea;

class LiveStrips {
  public:
    explicit LiveStrips(const MainClientArea& area) : area_(area) {}

    // True when output (0-based) of page is a strip of the model shown now.
    bool Live(int page, int output) const;
    // Outputs of the current model that have strips on its page.
    int ModelOutputs() const;

  private:
    const MainClientArea& area_;
};

}  // namespace korvel::ui
