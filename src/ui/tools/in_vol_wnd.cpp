/*
 * Runs a modal matrix of input levels, with one row per input-level row and one column per output.
 * Each cell pairs a line edit and a slider over the same p_.inputLevels value. The window size
 * comes from the model's logical size, scaled by the screen's DPI, while the matrix keeps its own
 * size inside a scroll area. Edits go straight into the model through SetInputLevel or
 * ApplyInputLevelText, and Show redraws both controls of a cell from the model. entries_ and
 * sliders_ are indexed by the row's bit, and InputSlotOfBit maps that bit to the slot in
 * inputLevels.
 */
#include "ui/tools/in_vol_wnd.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "core/edit/channel_edits.h"
#include "core/edit/text_entries.h"
#include "core/model/device_model.h"
#include "core/tools/input_level_matrix.h"
#include "ui/main/control_factory.h"
#include "ui/text/text_table.h"
#include "ui/tools/tool_widgets.h"

namespace korvel::ui {

namespace {

// The logical sizes are taken at this density. A logical DPI of 120 gives a scale of 1.25, so a
// logical width of 800 becomes 1000 pixels.
constexpr double kBaseDpi = 96.0;
constexpr int kTitleAndBorder = 42;  // the title strip and the window's border
constexpr int kMargin = 8;
constexpr int kRowHeight = 24;
constexpr int kMatrixRowSpacing = 3;
// The model's logical width leaves 88 pixels per output; a narrower column leaves room for the
// longest row caption of every language.
constexpr int kEntryWidth = 42;
constexpr int kSliderWidth = 32;
constexpr int kMatrixCellSpacing = 2;
constexpr int kColumnSpacing = 4;
// 42 + 2 + 32 = 76 pixels. Every column label and every cell gets this fixed width, so the header
// lines up with the rows.
constexpr int kCellWidth = kEntryWidth + kMatrixCellSpacing + kSliderWidth;
// A caption column is never narrower than 56 pixels, and 10 pixels are added to each measured
// text.
constexpr int kMinCaptionWidth = 56;
constexpr int kCaptionPadding = 10;

QString CellName(const char* kind, const InputLevelRow& row, int output) {
    // Outputs are numbered from 1 in the name, so output index 2 gives a name ending in "Ch3".
    return QString("%1In%2Ch%3").arg(QLatin1String(kind), QLatin1String(row.cell)).arg(output + 1);
}

// The header and the rows share this layout, so equal spacing keeps the columns aligned.
QHBoxLayout* RowLayout(QWidget* row) {
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(kColumnSpacing);
    return h;
}

}  // namespace

QSize CInVolWnd::ClientSize(int modelIndex, const QScreen* screen) {
    const LogicalSize logical = InputLevelWindowSize(modelIndex);
    // Without a screen the logical size is used unscaled.
    const double scale = screen ? screen->logicalDotsPerInchX() / kBaseDpi : 1.0;
    QSize size(qRound(logical.width * scale), qRound(logical.height * scale));
    if (screen)
        size = size.boundedTo(screen->availableGeometry().size());
    return size;
}

CInVolWnd::CInVolWnd(DspParams& params, QWidget* owner)
    : SkinDialog("InVolWnd", "idsInputVol", QSize(400, 300), owner, Buttons::None), p_(params) {
    keys_ = new ToolEntryKeys(this);
    SetBodyMargins(kMargin, kMargin, kMargin, kMargin);
    SetKeepOnScreen(true);
    scroller_ = new QScrollArea(this);
    scroller_->setObjectName("verInVolMatrix");
    scroller_->setProperty("role", "matrixScroller");
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);  // the keys stay with the cells
    // The matrix keeps its own size, centred; it scrolls where the window is smaller.
    scroller_->setWidgetResizable(false);
    scroller_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroller_->setWidget(BuildMatrix());
    body()->addWidget(scroller_, 1);
    // Scaling follows the owner's screen, or the primary screen when there is no owner.
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    setFixedSize(ClientSize(p_.modelIndex, screen));
}

CInVolWnd::~CInVolWnd() {
    delete keys_;  // no commit while the entries go
}

int CInVolWnd::outputs() const {
    // Capped at kMaxOutputs because entries_, sliders_ and the column loops are sized by it.
    return std::min(OutputCount(p_.modelIndex), kMaxOutputs);
}

QWidget* CInVolWnd::BuildMatrix() {
    // Made inside the window, so that the skin's rules reach it before it is measured; the
    // scroll area takes it afterwards.
    auto* matrix = new QWidget(this);
    matrix->setObjectName("verInVol");
    auto* v = new QVBoxLayout(matrix);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(kMatrixRowSpacing);

    // The caption column takes the widest caption the model shows in this language.
    auto* corner = new QLabel(matrix);
    corner->setObjectName("labInOut");
    corner->setProperty("role", "matrixCorner");
    TextTable::SetTextId(corner, "idsInOut");
    int captionWidth = kMinCaptionWidth;
    // ensurePolished applies the style now, so font() is the styled font. Every caption is then
    // measured with the corner's font.
    corner->ensurePolished();
    const QFontMetrics fm(corner->font());
    // A text 80 pixels wide gives a caption width of 90. Anything up to 46 pixels keeps the
    // minimum of 56.
    captionWidth = qMax(captionWidth, fm.horizontalAdvance(corner->text()) + kCaptionPadding);
    for (const InputLevelRow& row : InputLevelRows()) {
        // Rows the model hides do not widen the caption column.
        if (InputRowShown(p_.modelIndex, row.bit)) {
            const QString caption =
                Tr(QString::fromStdString(InputRowCaptionId(p_.modelIndex, p_.source, row.bit)));
            captionWidth = qMax(captionWidth, fm.horizontalAdvance(caption) + kCaptionPadding);
        }
    }

    auto* header = new QWidget(matrix);
    header->setObjectName("horInOut");
    QHBoxLayout* h = RowLayout(header);
    corner->setFixedSize(captionWidth, kRowHeight);
    h->addWidget(corner);
    // All kMaxOutputs column labels are built and the ones past outputs() are hidden, so the
    // header has as many columns as each row.
    for (int c = 0; c < kMaxOutputs; ++c) {
        auto* name = new QLabel(header);
        name->setObjectName(QString("labOutCh%1").arg(c + 1));
        name->setProperty("role", "matrixColumn");
        name->setAlignment(Qt::AlignCenter);
        name->setFixedSize(kCellWidth, kRowHeight);
        name->setText(QString::fromLatin1(ChannelDisplayName(p_, c).c_str()));
        name->setVisible(c < outputs());
        h->addWidget(name);
    }
    h->addStretch(1);
    v->addWidget(header);
    // Every row is built, hidden ones included, so entries_ and sliders_ hold a control for every
    // row bit.
    for (int r = 0; r < kInputLevelRows; ++r)
        v->addWidget(BuildRow(matrix, r, captionWidth));
    v->addStretch(1);
    return matrix;
}

QWidget* CInVolWnd::BuildRow(QWidget* parent, int rowIndex, int captionWidth) {
    const InputLevelRow& row = InputLevelRows()[rowIndex];
    // Rows that do not belong to the current source are drawn in the idle tone, and their cells
    // are disabled.
    const bool enabled = InputRowEnabled(p_.source, row.bit);
    auto* line = new QWidget(parent);
    line->setObjectName(QString("horIn%1").arg(QLatin1String(row.row)));
    QHBoxLayout* h = RowLayout(line);
    auto* caption = new QLabel(line);
    caption->setObjectName(QString("labIn%1").arg(QLatin1String(row.caption)));
    caption->setProperty("role", "matrixRow");
    // The rows of the current source read white, the others keep the grey of the layout.
    caption->setProperty("tone", enabled ? "live" : "idle");
    caption->setFixedSize(captionWidth, kRowHeight);
    TextTable::SetTextId(
        caption, QString::fromStdString(InputRowCaptionId(p_.modelIndex, p_.source, row.bit)));
    h->addWidget(caption);

    const int bit = row.bit;
    for (int c = 0; c < kMaxOutputs; ++c) {
        auto* cell = new QWidget(line);
        cell->setFixedSize(kCellWidth, kRowHeight);
        auto* ch = new QHBoxLayout(cell);
        ch->setContentsMargins(0, 0, 0, 0);
        ch->setSpacing(kMatrixCellSpacing);
        auto* entry = new QLineEdit(cell);
        entry->setObjectName(CellName("edt", row, c));
        entry->setProperty("role", "matrixValue");
        entry->setAlignment(Qt::AlignCenter);
        entry->setFixedSize(kEntryWidth, kRowHeight);
        auto* slider = new QSlider(Qt::Horizontal, cell);
        slider->setObjectName(CellName("sli", row, c));
        slider->setProperty("role", "matrixLevel");
        // The slider runs from 0 to kInputLevelOff, the same scale as the stored value.
        slider->setRange(0, kInputLevelOff);
        // The value is the attenuation; 0 dB sits at the right end.
        slider->setInvertedAppearance(true);
        slider->setFocusPolicy(kKeyboardFocus);
        slider->setFixedWidth(kSliderWidth);
        ch->addWidget(entry);
        ch->addWidget(slider);
        entries_[bit][c] = entry;
        sliders_[bit][c] = slider;
        for (QWidget* w : {static_cast<QWidget*>(entry), static_cast<QWidget*>(slider)})
            w->setEnabled(enabled);
        // Cells past outputs() exist but stay hidden. Show still fills them from p_.inputLevels.
        cell->setVisible(c < outputs());
        h->addWidget(cell);
        // Show runs before the slider is connected, and it also blocks the slider's signals, so
        // filling the cell never reaches OnSlider.
        Show(bit, c);
        connect(slider, &QSlider::valueChanged, this,
                [this, bit, c](int value) { OnSlider(bit, c, value); });
    }
    h->addStretch(1);
    // Left and Right move along the row, wrapping round within the model's outputs.
    const int n = outputs();
    for (int c = 0; c < n; ++c) {
        keys_->Add(entries_[bit][c], {.commit = [this, bit, c] { Commit(bit, c); },
                                      .step = [this, bit, c](bool up) { return Step(bit, c, up); },
                                      .left = entries_[bit][WrapOutputColumn(c, -1, n)],
                                      .right = entries_[bit][WrapOutputColumn(c, +1, n)]});
    }
    // A hidden row keeps its controls and key entries. It only stops being shown.
    line->setVisible(InputRowShown(p_.modelIndex, row.bit));
    return line;
}

void CInVolWnd::Show(int bit, int output) {
    // The cell's value is read from the model at the slot that InputSlotOfBit gives for this row.
    const int value = p_.inputLevels[output][InputSlotOfBit(bit)];
    entries_[bit][output]->setText(QString::fromStdString(FormatInputLevel(value)));
    // With signals blocked, setValue cannot emit valueChanged, which would call OnSlider, write
    // the model again and take the focus.
    const QSignalBlocker block(sliders_[bit][output]);
    sliders_[bit][output]->setValue(value);
}

void CInVolWnd::Commit(int bit, int output) {
    // Whatever ApplyInputLevelText accepts or rejects, Show then rewrites the entry and slider
    // from the model. Rejected text is therefore replaced by the stored value.
    ApplyInputLevelText(entries_[bit][output]->text().toStdU16String(), p_, output, bit);
    Show(bit, output);
}

bool CInVolWnd::Step(int bit, int output, bool up) {
    const int value = p_.inputLevels[output][InputSlotOfBit(bit)];
    // When SetInputLevel reports no change, for example at the end of the range, Step returns
    // false so the key helper knows nothing moved.
    if (!SetInputLevel(p_, output, bit, StepInputLevel(value, up)))
        return false;
    Show(bit, output);
    return true;
}

void CInVolWnd::OnSlider(int bit, int output, int value) {
    SetInputLevel(p_, output, bit, value);
    QLineEdit* entry = entries_[bit][output];
    // The entry shows the value read back from the model rather than the slider's value, so it
    // matches what SetInputLevel stored.
    entry->setText(
        QString::fromStdString(FormatInputLevel(p_.inputLevels[output][InputSlotOfBit(bit)])));
    // Focus moves to this cell's entry with its text selected, so further keys act on the value
    // just dragged and typing replaces it.
    entry->setFocus(Qt::OtherFocusReason);
    entry->selectAll();
}

void OpenInputLevels(QWidget* owner, DspParams& params) {
    // Every change is already in the model, so nothing is stored when the dialog closes.
    CInVolWnd wnd(params, owner);
    wnd.Run();
}

}  // namespace korvel::ui
