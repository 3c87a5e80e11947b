// The filter file button in the band table's corner (btnEqFile): the selected output's
// equaliser exported as filter text for other tuning programs, and their peaking filters
// imported into its bands. An import is all or nothing: a refused file changes no value, and
// what was trimmed or skipped is shown after the bands were taken. The imported bands follow
// the selected output's link group or bridge partner as typed values do; the image
// synchronisation writes them.

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSaveFile>
#include <QToolButton>

#include "core/edit/propagate.h"
#include "core/eqfile/eq_text_export.h"
#include "core/eqfile/eq_text_import.h"
#include "ui/graph/spectrum.h"
#include "ui/main/eq_editing.h"
#include "ui/main/graph_feed.h"
#include "ui/main/main_client_area.h"

namespace korvel::ui {

namespace {

constexpr qint64 kMaxFilterFileBytes = 1 << 20;
constexpr int kButtonSize = 13;  // the height of the band number row

QString AskPath(QWidget* owner, bool save, const QString& title) {
    QFileDialog dialog(owner, title);
    dialog.setObjectName("dlgEqFilterFile");
    // Qt's own dialog: the same on every desktop, and one a scenario script can answer.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters({"Filter text (*.txt)", "(*.*)"});
    if (save)
        dialog.setDefaultSuffix("txt");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString Lines(const std::vector<std::string>& notes) {
    QStringList lines;
    for (const std::string& n : notes)
        lines << QString::fromStdString(n);
    return lines.join('\n');
}

}  // namespace

void EqEditing::ConnectEqFileButton() {
    QWidget* corner = area_.bandTable().rowCaptions[0];
    auto* button = new QToolButton(corner);
    button->setObjectName("btnEqFile");
    button->setText(QString::fromUtf8("\u2026"));
    button->setToolTip("Import or export this output's filters (REW, Equalizer APO)");
    button->setFocusPolicy(Qt::NoFocus);

    button->setFixedSize(kButtonSize + 4, kButtonSize);
    button->setStyleSheet(
        "QToolButton{padding:0px;border:1px solid #3B4635;}"
        "QToolButton::menu-indicator{image:none;}");
    button->move(0, 0);
    auto* menu = new QMenu(button);
    QAction* import = menu->addAction("Import peaking filters...");
    import->setObjectName("actEqImport");
    QAction* apo = menu->addAction("Export as Equalizer APO configuration...");
    apo->setObjectName("actEqExportApo");
    QAction* rew = menu->addAction("Export as REW filter settings...");
    rew->setObjectName("actEqExportRew");
    connect(import, &QAction::triggered, this, &EqEditing::ImportEqFile);
    connect(apo, &QAction::triggered, this, [this] { ExportEqFile(false); });
    connect(rew, &QAction::triggered, this, [this] { ExportEqFile(true); });
    // The menu opens without a nested event loop (a scenario script goes on with its keys).
    connect(button, &QToolButton::clicked, menu,
            [button, menu] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
}

void EqEditing::ImportEqFile() {
    QWidget* owner = area_.window();
    const QString path = AskPath(owner, false, "Import peaking filters");
    if (path.isEmpty())
        return;
    QFile file(path);
    EqImport import;
    if (!file.open(QIODevice::ReadOnly)) {
        import.error = "cannot be read: " + file.errorString().toStdString();
    } else {
        const QByteArray bytes = file.read(kMaxFilterFileBytes + 1);
        import = bytes.size() > kMaxFilterFileBytes
                     ? EqImport{{}, {}, "longer than a filter file can be (1 MiB)"}
                     : ParseEqText(std::string_view(bytes.constData(), bytes.size()));
    }
    if (!import.ok()) {
        QMessageBox::warning(
            owner, "Import peaking filters",
            QString("%1: %2\nNothing was imported.")
                .arg(QFileInfo(path).fileName(), QString::fromStdString(import.error)));
        return;
    }
    const int s = p_.selectedOutput;
    ApplyEqImport(p_, s, import);
    OutputSet written = OutputBit(s);
    for (int b = 0; b < kBandCount; ++b) {
        for (Field f : {Field::kBandFreq, Field::kBandGain, Field::kBandQ})
            written |= Propagate(p_, s, f, b);
    }
    // Every output that took the bands keeps their gains to come back to after a bypass.
    for (int o = 0; o < kMaxOutputs; ++o) {
        if (written & OutputBit(o)) {
            for (EqBand& band : p_.outputs[o].bands)
                band.savedGain = band.gain;
        }
    }
    graph_.SetAllQs(AllQs(p_));
    graph_.SetAllFreqs(AllFreqs(p_));
    graph_.SetAllGainCodes(AllGainCodes(p_));
    graph_.update();
    area_.RefreshBandTable();
    area_.RefreshResetGainText();
    if (!import.notes.empty()) {
        QMessageBox::information(owner, "Import peaking filters",
                                 QString("%1 peaking filters were taken. Skipped or trimmed:\n%2")
                                     .arg(import.bands.size())
                                     .arg(Lines(import.notes)));
    }
}

void EqEditing::ExportEqFile(bool rew) {
    QWidget* owner = area_.window();
    const QString path =
        AskPath(owner, true,
                rew ? "Export as REW filter settings" : "Export as Equalizer APO configuration");
    if (path.isEmpty())
        return;
    const int s = p_.selectedOutput;
    const std::string text = rew ? ExportRewText(p_, s) : ExportApoText(p_, s);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        QMessageBox::warning(owner, "Export filters",
                             QString("%1 cannot be written: %2").arg(path, file.errorString()));
    }
}

}  // namespace korvel::ui
