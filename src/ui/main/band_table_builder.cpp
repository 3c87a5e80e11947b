/*
 * Builds the band table as six horizontal rows stacked in a vertical layout. Each row starts with
 * a caption cell and then holds one cell for every band, so each band forms a column across the
 * rows. The band widgets are stored in the BandTable's BandColumn entries for the editing and view
 * code. The rows hold their cells in line because every cell gets the same minimum width and an
 * Ignored horizontal policy. AlignCaptionColumn gives all captions the widest caption's width,
 * here and again later, so the first band cell starts at the same x in every row.
 */
#include "ui/main/band_table_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "ui/main/control_factory.h"
#include "ui/main/main_fonts.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

constexpr int kBandCellSpacing = 1;  // the table's background shows between cells as a grid line
constexpr int kEntryRowHeight = 18;
constexpr int kBypassRowHeight = 12;
constexpr int kSliderMinHeight = 72;

// Narrowest cell that shows every band value; cells grow alike with the table's width so the
// columns of all rows stay in line.
int CellWidth() {
    // The samples cover the widest frequency, gain and Q texts, and the border is 0. The result is
    // the widest sample's advance plus MakeEntry's trimmed text margins.
    return EntryWidth(fonts::Value(), {"20000", "-15.0", "10.00"}, 0);
}

QWidget* Row(QWidget* parent, const QString& name, QHBoxLayout*& layout) {
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    // The row's layout is returned through the reference so the caller can add cells later; the
    // widget itself is returned for the vertical layout and the captions.
    layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kBandCellSpacing);
    return row;
}

// Every cell asks for the same width (none of their own size hints), so the rows share the
// table's width out alike.
void Cell(QWidget* w, int width) {
    w->setMinimumWidth(width);
    // With an Ignored horizontal policy the layout hands out width evenly; the minimum width keeps
    // the widest value readable.
    w->setSizePolicy(QSizePolicy::Ignored, w->sizePolicy().verticalPolicy());
}

QLabel* RowCaption(QWidget* row, const QString& id) {
    auto* l = new QLabel(row);
    l->setProperty("role", "rowCaption");
    l->setFont(fonts::Caption());
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TextTable::SetTextId(l, id);
    return l;
}

// The gain slider row's caption: the scale "15", "0", "-15" from top to bottom.
QWidget* GainScale(QWidget* row) {
    auto* scale = new QWidget(row);
    auto* v = new QVBoxLayout(scale);
    v->setContentsMargins(0, 2, 0, 2);
    v->setSpacing(0);
    // Three labels with stretch 1 each split the scale's height evenly. Aligning the first to the
    // top, the second to the centre and the third to the bottom puts them at the slider's ends and
    // middle.
    const char* marks[] = {"15", "0", "-15"};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QString::fromLatin1(marks[i]), scale);
        l->setProperty("role", "scale");
        l->setFont(fonts::Small());
        l->setAlignment(Qt::AlignRight | (i == 0   ? Qt::AlignTop
                                          : i == 1 ? Qt::AlignVCenter
                                                   : Qt::AlignBottom));
        v->addWidget(l, 1);
    }
    return scale;
}

}  // namespace

BandTable BuildBandTable(QWidget* parent) {
    BandTable table;
    table.root = new QWidget(parent);
    table.root->setProperty("role", "bandTable");
    auto* v = new QVBoxLayout(table.root);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(2);

    const int cell = CellWidth();
    QHBoxLayout* idRow = nullptr;
    QHBoxLayout* freqRow = nullptr;
    QHBoxLayout* qRow = nullptr;
    QHBoxLayout* gainRow = nullptr;
    QHBoxLayout* sliderRow = nullptr;
    QHBoxLayout* bypassRow = nullptr;
    // The row order here, 0 to 5 (id, frequency, Q, gain entry, gain slider, bypass), is the index
    // that captions, layouts and the stretch loop below rely on.
    QWidget* rows[] = {
        Row(table.root, "horBandId", idRow),
        Row(table.root, "horBandFreq", freqRow),
        Row(table.root, "horBandQ", qRow),
        Row(table.root, "horEditBandGain", gainRow),
        Row(table.root, "horSliderBandGain", sliderRow),
        Row(table.root, "horBandBypass", bypassRow),
    };
    table.freqRow = rows[1];
    table.qRow = rows[2];

    // Caption cells share one width so that the band columns line up.
    QWidget* captions[] = {RowCaption(rows[0], "idsId"),
                           RowCaption(rows[1], "idsBandFreq"),
                           RowCaption(rows[2], "idsBandQ"),
                           RowCaption(rows[3], "idsBandGain"),
                           GainScale(rows[4]),
                           RowCaption(rows[5], "idsBandBypass")};
    // Entry r of this array must be the layout that Row filled for rows[r], because captions[r]
    // goes into it.
    QHBoxLayout* layouts[] = {idRow, freqRow, qRow, gainRow, sliderRow, bypassRow};
    for (int r = 0; r < 6; ++r) {
        layouts[r]->addWidget(captions[r]);
        layouts[r]->addSpacing(3);
        table.rowCaptions[r] = captions[r];
    }
    // RowCaption returns a QLabel, so captions[0] can be cast back to set the smaller font of the
    // band number row.
    static_cast<QLabel*>(captions[0])->setFont(fonts::Small());
    // The corner button stands left of the caption's text, never over it.
    captions[0]->setContentsMargins(kCornerButtonWidth + 2, 0, 0, 0);

    // b runs from 1 so the object names and shown numbers are 1-based, while bands[] is indexed
    // from 0.
    for (int b = 1; b <= kBandCount; ++b) {
        BandColumn& col = table.bands[b - 1];
        const QString num = QString::number(b);
        col.id = MakeLabel(rows[0], "labBandId" + num, "bandId");
        col.id->setFont(fonts::Small());
        col.id->setText(num);
        col.id->setAlignment(Qt::AlignCenter);
        col.id->setFixedHeight(kBandIdRowHeight);
        Cell(col.id, cell);
        idRow->addWidget(col.id);

        col.freq = MakeEntry(rows[1], "edtBandFreq" + num, "band", "20");
        col.q = MakeEntry(rows[2], "edtBandQ" + num, "band", "4.32");
        col.gain = MakeEntry(rows[3], "edtBandGain" + num, "band", "0.0");
        // All three entries get the value font, one height and the shared cell width, so they line
        // up under the band number.
        for (QLineEdit* e : {col.freq, col.q, col.gain}) {
            e->setFont(fonts::Value());
            e->setFixedHeight(kEntryRowHeight);
            Cell(e, cell);
        }
        freqRow->addWidget(col.freq);
        qRow->addWidget(col.q);
        gainRow->addWidget(col.gain);

        // The slider runs from 0 to 300 and starts at the middle, 150, until the first
        // ShowBandGain sets it from the model.
        col.slider = MakeSlider(rows[4], "sliBandGain" + num, "bandGain", 0, 300, 150);
        col.slider->setMinimumHeight(kSliderMinHeight);
        Cell(col.slider, cell);
        sliderRow->addWidget(col.slider);

        col.bypass = MakeOption(rows[5], "optBypassBand" + num, "bypass");
        col.bypass->setFixedHeight(kBypassRowHeight);
        Cell(col.bypass, cell);
        bypassRow->addWidget(col.bypass);
    }
    for (int r = 0; r < 6; ++r) {
        // Only the slider row (index 4) gets a stretch factor, so extra height goes to the sliders
        // while the other rows keep their fixed heights.
        v->addWidget(rows[r], r == 4 ? 1 : 0);
    }
    // This runs after all captions exist, because the caption widths are measured from their text.
    AlignCaptionColumn(table);
    return table;
}

void AlignCaptionColumn(BandTable& table) {
    int w = 0;
    for (QWidget* c : table.rowCaptions) {
        // Any fixed width set by an earlier call is lifted before measuring, so the captions are
        // sized again after their text changes.
        c->setMinimumWidth(0);
        c->setMaximumWidth(QWIDGETSIZE_MAX);
        w = qMax(w, c->sizeHint().width());
    }
    for (QWidget* c : table.rowCaptions) {
        // Each caption gets the widest hint plus 2 pixels; for hints of 30, 42 and 38 every
        // caption becomes 44 pixels wide.
        c->setFixedWidth(w + 2);
    }
}

}  // namespace korvel::ui
