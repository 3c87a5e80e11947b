/*
 * Connects each item of the graph's measurement menu to a handler for the selected output. Each
 * handler copies the output's OutputMeasurement from the graph, changes only the measurement or
 * only the target, and hands the whole value back with SetMeasurement, so the other part is kept.
 * A measurement and a target file both come through ReadFile, which yields a response only when
 * the file was read and parsed. Fit and Clear are enabled afresh each time the menu opens.
 */
#include "ui/measure/measure_menu.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <variant>

#include "core/measure/measurement_file.h"
#include "host/link_advice.h"
#include "host/regular_file.h"
#include "ui/dialogs/file_dialog_look.h"
#include "ui/dialogs/msg_wnd.h"
#include "ui/graph/spectrum.h"
#include "ui/main/main_client_area.h"
#include "ui/measure/fit_wnd.h"
#include "ui/measure/house_curve_wnd.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

// The QObject parent is area, so the menu dies with it. graph_ is taken once from area.graph(),
// which must be non-null here.
MeasureMenu::MeasureMenu(DspParams& params, MainClientArea& area)
    : QObject(&area), p_(params), area_(area), graph_(*area.graph()) {
    setObjectName("MeasureMenu");
    // Binds one menu action's triggered signal to a member handler.
    const auto on = [this](MeasureItem item, void (MeasureMenu::*what)()) {
        connect(graph_.MeasureAction(item), &QAction::triggered, this, what);
    };
    on(MeasureItem::kLoadMeasurement, &MeasureMenu::LoadMeasurement);
    on(MeasureItem::kTargetFlat, &MeasureMenu::SetTargetFlat);
    on(MeasureItem::kTargetHouse, &MeasureMenu::AskHouseCurve);
    on(MeasureItem::kTargetFile, &MeasureMenu::LoadTargetFile);
    on(MeasureItem::kFit, &MeasureMenu::OpenFit);
    on(MeasureItem::kClear, &MeasureMenu::Clear);
    // Enabling on aboutToShow tests the output selected at that moment, not the one selected when
    // the menu was built.
    connect(graph_.MeasureButtonMenu(), &QMenu::aboutToShow, this, &MeasureMenu::EnableItems);
}

// The fit and the clearing need a measurement of the selected output.
void MeasureMenu::EnableItems() {
    const bool has = graph_.Measurement(p_.selectedOutput).has();
    graph_.MeasureAction(MeasureItem::kFit)->setEnabled(has);
    graph_.MeasureAction(MeasureItem::kClear)->setEnabled(has);
}

std::optional<MeasuredResponse> MeasureMenu::ReadFile(const QString& titleId) {
    QWidget* owner = area_.window();
    QFileDialog dialog(owner, Tr(titleId));
    dialog.setObjectName("dlgMeasureFile");
    UseConsoleFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({Tr("idsMeasureFileFilter"), "(*.*)"});
    // A cancelled dialog, or one with no file chosen, returns nothing without a message.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().first();
    QByteArray bytes;
    QString why;
    // The read is bounded by kMaxMeasurementFileBytes. If the read fails, why already holds the
    // reason. If the parse fails, why is replaced by the file name and the parser's message. Both
    // failures end in the same message window.
    if (ReadRegularFile(path, kMaxMeasurementFileBytes, "a measurement file", &bytes, &why)) {
        const ResponseRead read =
            ReadResponseText(std::string_view(bytes.constData(), bytes.size()));
        if (read.ok())
            return read.response;
        why = QFileInfo(path).fileName() + ": " + QString::fromStdString(read.Message());
    }
    ShowMessage(why + "\n" + Tr("idsMeasureNothingLoaded"), Tr(titleId), owner);
    return std::nullopt;
}

void MeasureMenu::LoadMeasurement() {
    std::optional<MeasuredResponse> read = ReadFile("idsMeasureLoad");
    if (!read)
        return;
    // Working on a copy of the current value keeps any target already set when a new measurement
    // is loaded.
    OutputMeasurement m = graph_.Measurement(p_.selectedOutput);
    m.measured = std::move(*read);
    graph_.SetMeasurement(p_.selectedOutput, std::move(m));
}

void MeasureMenu::SetTargetFlat() {
    OutputMeasurement m = graph_.Measurement(p_.selectedOutput);
    m.target = FlatTarget{};
    graph_.SetMeasurement(p_.selectedOutput, std::move(m));
}

void MeasureMenu::AskHouseCurve() {
    OutputMeasurement m = graph_.Measurement(p_.selectedOutput);
    // The house curve window starts from the current curve when the target already is one, and
    // otherwise from a default HouseCurve.
    const HouseCurve* now = std::get_if<HouseCurve>(&m.target);
    const std::optional<HouseCurve> curve =
        ::korvel::ui::AskHouseCurve(area_.window(), now ? *now : HouseCurve{});
    if (!curve)
        return;
    m.target = *curve;
    graph_.SetMeasurement(p_.selectedOutput, std::move(m));
}

void MeasureMenu::LoadTargetFile() {
    std::optional<MeasuredResponse> read = ReadFile("idsTargetFile");
    if (!read)
        return;
    OutputMeasurement m = graph_.Measurement(p_.selectedOutput);
    // The response read from the file goes through PlacedTargetFile before it becomes the target.
    m.target = PlacedTargetFile(std::move(*read));
    graph_.SetMeasurement(p_.selectedOutput, std::move(m));
}

void MeasureMenu::OpenFit() {
    // This repeats EnableItems' rule, so without a measurement the fit window is not opened.
    if (graph_.Measurement(p_.selectedOutput).has())
        OpenFitWindow(area_.window(), p_, area_);
}

void MeasureMenu::Clear() {
    // An empty OutputMeasurement drops both the measurement and the target.
    graph_.SetMeasurement(p_.selectedOutput, OutputMeasurement{});
}

void InstallMeasureMenu(DspParams& params, MainClientArea& area) {
    // The pointer is not kept: the object is owned through its QObject parent, area.
    new MeasureMenu(params, area);
}

}  // namespace korvel::ui
