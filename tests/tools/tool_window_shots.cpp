// Pictures of the four channel tool windows of an installation (16 outputs unless a ModelIndex
// is given), in English and in Chinese, for people to judge the look:
// tool_window_shots <folder> [ModelIndex].

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "core/format/value_format.h"
#include "core/model/device_model.h"
#include "core/tools/delay_calculator.h"
#include "demo_params.h"
#include "ui/base/language.h"
#include "ui/base/skin.h"
#include "ui/tools/delay_calc_wnd.h"
#include "ui/tools/delay_group_wnd.h"
#include "ui/tools/in_vol_wnd.h"
#include "ui/tools/sub_ch_sel_wnd.h"

namespace {

using namespace korvel;

// Shows the window and lets it lay out and paint, then takes the focus away and paints again
// before grabbing. It prints the file name and size, marked NOT WRITTEN when saving fails, and
// hides the window again.
bool Save(QWidget& window, const QString& file) {
    window.show();
    QApplication::processEvents();
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();  // no text cursor in the picture
    QApplication::processEvents();
    const bool ok = window.grab().save(file);
    std::printf("%s: %dx%d%s\n", qPrintable(file), window.width(), window.height(),
                ok ? "" : " NOT WRITTEN");
    window.hide();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform is used only when QT_QPA_PLATFORM is unset, so a real display can
    // still be chosen from the environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tool_window_shots <folder> [ModelIndex]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // std::atoi yields 0 for an argument that is not a number, so such an argument picks
    // ModelIndex 0.
    const int model = argc > 2 ? std::atoi(argv[2]) : 10;
    if (!QDir().mkpath(folder))
        return 1;
    ui::LoadSkin(app);
    bool ok = true;
    for (auto [lang, tag] :
         {std::pair{ui::kLangEnglish, "en"}, std::pair{ui::kLangChinese, "cn"}}) {
        ui::Language::Instance().UseForThisRun(lang);
        DspParams p = test::DemoParams(model);
        p.source = 2;  // AUX: its rows are the ones to edit
        for (int c = 0; c < kMaxOutputs; ++c) {
            // The modulo keeps every level within 0..60. For example, output index 9 gives 63 % 61
            // = 2 in slot 8, and index 5 gives 65 % 61 = 4 in slot 9.
            p.inputLevels[c][8] = static_cast<uint8_t>((c * 7) % 61);
            p.inputLevels[c][9] = static_cast<uint8_t>((c * 13) % 61);
        }
        ChannelToolMemory memory;
        // Distances 40, 57, 74, 91, 108 and 125 fill the six fields.
        for (int k = 0; k < 6; ++k)
            memory.calcDistance[k] = static_cast<uint16_t>(40 + 17 * k);
        memory.lastDelayGroup = 1;
        // For example, folder/input_levels_16ch_en.png when the model has 16 outputs.
        const auto file = [&](const char* name) {
            return QString("%1/%2_%3ch_%4.png").arg(folder, name).arg(OutputCount(model)).arg(tag);
        };
        {
            ui::CDelayCalcWnd w(p, memory, kDelayCm, nullptr, nullptr);
            // Save comes before && so every picture is still attempted after one fails. Each block
            // destroys its window before the next is built.
            ok = Save(w, file("delay_calculator")) && ok;
        }
        {
            ui::CDelayGroupWnd w(p, memory, nullptr);
            ok = Save(w, file("delay_groups")) && ok;
        }
        {
            ui::CInVolWnd w(p, nullptr);
            ok = Save(w, file("input_levels")) && ok;
        }
        {
            ui::CSubChSelWnd w(p, nullptr);
            ok = Save(w, file("sub_channels")) && ok;
        }
    }
    return ok ? 0 : 1;
}
