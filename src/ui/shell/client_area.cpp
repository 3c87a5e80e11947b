#include "ui/shell/client_area.h"

#include "ui/graph/spectrum.h"
#include "ui/shell/stand_in_client_area.h"

#if __has_include("ui/main/main_client_area.h")
#include "ui/main/main_client_area.h"
#define KORVEL_HAVE_MAIN_CLIENT_AREA 1
#endif

namespace korvel::ui {

namespace {

#ifdef KORVEL_HAVE_MAIN_CLIENT_AREA
class MainPageArea : public ClientArea {
  public:
    MainPageArea(DspParams& params, QWidget* parent) : area_(new MainClientArea(params, parent)) {}
    QWidget* widget() override { return area_; }
    CSpectrum* graph() override { return area_->graph(); }
    void RefreshModelParts() override { area_->RefreshModelParts(); }
    void OnSourceChanged(int lastSource, int currentSource) override {
        // Both the old and the new source code are handed on, so the captions can be recoloured
        // for the change.
        area_->RefreshRoutingCaptions(lastSource, currentSource);
    }
    void SetGraphScale(float hScale, float vScale) override {
        area_->SetGraphScale(hScale, vScale);
    }
    void Retranslate() override { area_->RetranslateLists(); }
    bool isStandIn() const override { return false; }

  private:
    MainClientArea* area_;  // owned by its parent widget
};
#endif

class StandInArea : public ClientArea {
  public:
    StandInArea(DspParams& params, QWidget* parent)
        : area_(new StandInClientArea(params, parent)) {}
    QWidget* widget() override { return area_; }
    CSpectrum* graph() override { return area_->graph(); }
    void RefreshModelParts() override { area_->RefreshModelParts(); }
    // The stand-in has no routing captions and no lists of its own.
    void OnSourceChanged(int, int) override {}
    void SetGraphScale(float hScale, float vScale) override {
        area_->graph()->SetScales(hScale, vScale);
    }
    void Retranslate() override {}
    bool isStandIn() const override { return true; }

  private:
    StandInClientArea* area_;
};

}  // namespace

std::unique_ptr<ClientArea> CreateClientArea(DspParams& params, QWidget* parent) {
#ifdef KORVEL_HAVE_MAIN_CLIENT_AREA
    return std::make_unique<MainPageArea>(params, parent);
#else
    return std::make_unique<StandInArea>(params, parent);
#endif
}

}  // namespace korvel::ui
