#pragma once
// References to the controls of the main page, kept once at construction and indexed by
// output, band, bit and pair, so that refreshes and handlers never search by name.

#include <array>
#include <vector>

#include "core/model/dsp_params.h"
#include "ui/main/layout_pages.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QWidget;

namespace korvel {
class CSpectrum;
}

namespace korvel::ui {

class ChannelSelector;
class LinkBadge;

// One output strip of one page.
struct StripControls {
    ChannelSelector* selector = nullptr;  // opt<K>ChSel<n>
    QLineEdit* level = nullptr;           // edt<K>ChVol<n>
    QSlider* levelSlider = nullptr;       // sli<K>ChVol<n>
    QPushButton* mute = nullptr;          // opt<K>ChMute<n>
    QPushButton* phase = nullptr;         // opt<K>ChPhase<n>
    LinkBadge* link = nullptr;            // opt<K>ChLink<n>
    QPushButton* delayUnit = nullptr;     // btn<K>ChDlyU<n>
    QLineEdit* delay = nullptr;           // edt<K>ChDelay<n>
    QWidget* frame = nullptr;             // the strip itself (unnamed)
    // By RoutingMask bit; null where the page has no such input (or no caption buttons).
    std::array<QPushButton*, kRoutingBits> routing{};  // opt<K>Ch<n>M<input>
    std::array<QPushButton*, kRoutingBits> caption{};  // btn<K>Ch<n>M<input>
};

// One layout key: its output-strip page and its curve-option page.
struct OutputPage {
    const LayoutPage* layout = nullptr;
    QWidget* stripPage = nullptr;       // page of tabOutNCh
    QWidget* curvePage = nullptr;       // verCurve<K>, page of tabCurveNCh
    std::vector<StripControls> strips;  // output n at index n - 1
    std::vector<QPushButton*> bridges;  // optBdg<K>Ch<a>_<b>, pair p at index p
    std::vector<QPushButton*> curves;   // optCurve<K>Ch<n>, output n at index n - 1
};

// One column of the band table.
struct BandColumn {
    QLabel* id = nullptr;           // labBandId<b>
    QLineEdit* freq = nullptr;      // edtBandFreq<b>
    QLineEdit* q = nullptr;         // edtBandQ<b>
    QLineEdit* gain = nullptr;      // edtBandGain<b>
    QSlider* slider = nullptr;      // sliBandGain<b>, value 300 - gain code
    QPushButton* bypass = nullptr;  // optBypassBand<b>, checked = band active
};

struct BandTable {
    QWidget* root = nullptr;
    QWidget* freqRow = nullptr;  // horBandFreq
    QWidget* qRow = nullptr;     // horBandQ
    std::array<BandColumn, kBandCount> bands{};
    std::array<QWidget*, 6> rowCaptions{};  // first cell of each row
};

// The column at the right of the graph and band table.
struct SideColumn {
    QWidget* root = nullptr;
    QPushButton* eqType = nullptr;      // btnEqType
    QPushButton* resetEq = nullptr;     // btnRstEq
    QPushButton* resetGain = nullptr;   // btnRstGain
    QPushButton* fileSet = nullptr;     // btnFileSet
    QPushButton* subSet = nullptr;      // btnSubSet
    QPushButton* delayCalc = nullptr;   // btnDelayCale
    QPushButton* delayCalc2 = nullptr;  // btnDlyCalc2 (full width, over its row)
    QPushButton* inVol = nullptr;       // btnInVol
    QPushButton* inVol2 = nullptr;      // btnInVol2 (full width, over its row)
    QPushButton* delayGroup = nullptr;  // btnDelayGroup
    QLabel* sysVolLabel = nullptr;      // labSysVol
    QLineEdit* sysVol = nullptr;        // edtSysVol
    QSlider* sysVolSlider = nullptr;    // sliSysVol (0..60)
    QPushButton* sysVolMute = nullptr;  // optSysVol
    QLineEdit* hpfFreq = nullptr;       // edtHpfFreq
    QComboBox* hpfType = nullptr;       // comHpfType
    QComboBox* hpfSlope = nullptr;      // comHpfSlope
    QLineEdit* lpfFreq = nullptr;       // edtLpfFreq
    QComboBox* lpfType = nullptr;       // comLpfType
    QComboBox* lpfSlope = nullptr;      // comLpfSlope
};

}  // namespace korvel::ui
