#pragma once
// The main page below the app bar (graph, band table, tool column, crossover panel, output
// strips), as the main window uses it. The full client area comes from the main-page module;
// until that module is built in, a plain stand-in with the graph, the tool column and the
// master volume takes its place.

#include <cstdint>
#include <memory>

class QWidget;

namespace korvel {
struct DspParams;
class CSpectrum;
}  // namespace korvel

namespace korvel::ui {

class ClientArea {
  public:
    virtual ~ClientArea() = default;
    virtual QWidget* widget() = 0;
    virtual CSpectrum* graph() = 0;
    // Every model-dependent part of the page from the model (graph channel, curve options, band
    // table, crossover panel, output strips, routing); not the tool buttons, not the master volume.
    virtual void RefreshModelParts() = 0;
    // The status timer saw the input source change: routing captions and their colours.
    virtual void OnSourceChanged(int lastSource, int currentSource) = 0;
    // Graph scaling after the window was maximised (current / initial size) or restored (1, 1).
    virtual void SetGraphScale(float hScale, float vScale) = 0;
    // After a language switch: what the text table cannot reach (list items).
    virtual void Retranslate() = 0;
    // True when this is the stand-in without band table and output strips.
    virtual bool isStandIn() const = 0;
};

std::unique_ptr<ClientArea> CreateClientArea(DspParams& params, QWidget* parent);

}  // namespace korvel::ui
