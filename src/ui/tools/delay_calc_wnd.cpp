/*
 * Runs the distance calculator as a modal dialog, with one line edit per model output holding that
 * loudspeaker's distance in the chosen unit. distance_ is the working copy, filled from the
 * channel-tool memory by LoadDistances. ToolEntryKeys routes each entry's commit and step to
 * Commit and Step, which parse or step a value into distance_ and let Show rewrite the entry.
 * Calculate and Reset pass distance_ to CalculateDelays, which updates the model and the memory.
 * The outputs that changed then go to delaysChanged_ while the window stays open.
 */
#include "ui/tools/delay_calc_wnd.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/format/value_format.h"
#include "core/format/value_parse.h"
#include "core/model/dsp_params.h"
#include "ui/text/text_table.h"
#include "ui/tools/tool_widgets.h"

namespace korvel::ui {

namespace {

// Used both for the initial size and for the final setFixedSize, so only the height follows the
// built layout.
constexpr int kCalculatorWidth = 640;
// Indexed by unit_, which the constructor clamps into 0..kDelayUnitCount-1. For example, a unit of
// -1 shows the first entry.
const char* const kUnitIds[kDelayUnitCount] = {"idsDelayMs", "idsDelayCm", "idsDelayIn"};

// Stacks a caption above its entry with no outer margin, so the cells of the output grid line up.
QWidget* Cell(QWidget* parent, QWidget* label, QWidget* entry) {
    auto* cell = new QWidget(parent);
    auto* v = new QVBoxLayout(cell);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);
    v->addWidget(label);
    v->addWidget(entry);
    return cell;
}

}  // namespace

// unit is clamped in the initialiser list, before anything reads unit_, so kUnitIds, FormatDelay
// and ParseDelay always see a value within the unit range.
CDelayCalcWnd::CDelayCalcWnd(DspParams& params, ChannelToolMemory& memory, int unit,
                             std::function<void(OutputSet)> delaysChanged, QWidget* owner)
    : SkinDialog("DelayCaleWnd", "idsDelayCale", QSize(kCalculatorWidth, 300), owner,
                 Buttons::CancelOnly),
      p_(params),
      memory_(memory),
      unit_(std::clamp(unit, 0, kDelayUnitCount - 1)),
      delaysChanged_(std::move(delaysChanged)) {
    // keys_ must exist before BuildCells registers the entries with it. Its wheel turns go to
    // Wheel, the same path that wheelEvent takes.
    keys_ = new ToolEntryKeys(this);
    keys_->SetWheel([this](int angleDelta) { Wheel(angleDelta); });

    auto* unitRow = new QHBoxLayout;
    unitRow->setSpacing(8);
    auto* unitCaption = new QLabel(this);
    unitCaption->setProperty("role", "toolCaption");
    TextTable::SetTextId(unitCaption, "idsUint");
    unitRow->addWidget(unitCaption);
    auto* unitText = new QLabel(this);
    unitText->setObjectName("labUint");
    unitText->setProperty("role", "toolValue");
    TextTable::SetTextId(unitText, kUnitIds[unit_]);
    unitRow->addWidget(unitText);
    unitRow->addStretch(1);
    body()->addLayout(unitRow);

    // The distances are loaded before BuildCells because each cell calls Show, and Show reads
    // distance_.
    distance_ = LoadDistances(memory_, p_.maxDelay);
    BuildCells();
    body()->addStretch(1);

    auto* reset = new QPushButton(this);
    reset->setObjectName("btnRst");
    reset->setMinimumSize(110, 34);
    reset->setAutoDefault(false);
    TextTable::SetTextId(reset, "idsReset");
    connect(reset, &QPushButton::clicked, this, &CDelayCalcWnd::Reset);
    auto* calc = new QPushButton(this);
    calc->setObjectName("btnCalc");
    calc->setProperty("role", "primary");
    calc->setMinimumSize(110, 34);
    calc->setAutoDefault(false);
    TextTable::SetTextId(calc, "idsCalculat");
    connect(calc, &QPushButton::clicked, this, &CDelayCalcWnd::Calculate);
    // Positions 1 and 2 put Reset and then Calculate after the first item of the base dialog's
    // button row.
    buttonRow()->insertWidget(1, reset);
    buttonRow()->insertWidget(2, calc);

    // The height comes from the size hint only after every cell and button has been added, so the
    // window fits the model's grid.
    setFixedSize(kCalculatorWidth, sizeHint().height());
}

CDelayCalcWnd::~CDelayCalcWnd() {
    // This runs in the destructor body, before QWidget's destructor deletes the remaining
    // children. Deleting a child removes it from its parent's list, so it is not deleted twice.
    delete keys_;  // no commit while the entries go
}

void CDelayCalcWnd::BuildCells() {
    // A real output gets a caption with its channel name and an entry registered in entries_ and
    // keys_. Grid positions the model lacks get placeholders with an "I" suffix, which never enter
    // entries_.
    const auto cell = [this](int k) {
        auto* label = new QLabel(this);
        label->setObjectName(NumberedName("labChDly", k));
        label->setProperty("role", "toolCaption");
        label->setText(QString::fromLatin1(ChannelDisplayName(p_, k).c_str()));
        auto* entry = new QLineEdit(this);
        entry->setObjectName(NumberedName("edtChDly", k));
        entry->setAlignment(Qt::AlignCenter);
        entries_[k] = entry;
        // step reports whether the distance moved, so the key helper can tell a step at a bound
        // from a real change.
        keys_->Add(entry, {.commit = [this, k] { Commit(k); },
                           .step = [this, k](bool up) { return Step(k, up); }});
        Show(k);
        return Cell(this, label, entry);
    };
    const auto placeholder = [this](int k) {
        auto* label = new QLabel(this);
        label->setObjectName(NumberedName("labChDly", k, "I"));
        return Cell(this, label, MakePlaceholderEntry(this, NumberedName("edtChDly", k, "I")));
    };
    body()->addWidget(BuildOutputGrid(this, p_.modelIndex, "horDlyCh", cell, placeholder).root);
}

void CDelayCalcWnd::Show(int output) {
    // distance_ holds integer steps, and FormatDelay renders them in the current unit.
    entries_[output]->setText(QString::fromStdString(FormatDelay(distance_[output], unit_)));
}

void CDelayCalcWnd::Commit(int output) {
    // ParseDelay is limited to p_.maxDelay and gives no value for text it rejects. In that case
    // the old distance stays, and Show replaces the typed text with it.
    const std::optional<int> steps =
        ParseDelay(entries_[output]->text().toStdU16String(), unit_, p_.maxDelay);
    if (steps)
        distance_[output] = *steps;
    Show(output);
}

bool CDelayCalcWnd::Step(int output, bool up) {
    // The step is bounded by p_.maxDelay. At a bound next equals the current value, and false
    // tells the caller nothing happened.
    const int next = DistanceKeyStep(distance_[output], up, p_.maxDelay);
    if (next == distance_[output])
        return false;
    distance_[output] = next;
    Show(output);
    return true;
}

int CDelayCalcWnd::FocusedOutput() const {
    // This is a linear scan over the entries that exist. It returns -1 when focus is elsewhere,
    // for example on a button.
    for (int k = 0; k < kMaxOutputs; ++k) {
        if (entries_[k] && entries_[k]->hasFocus())
            return k;
    }
    return -1;
}

void CDelayCalcWnd::wheelEvent(QWheelEvent* event) {
    // Only the vertical delta is used. The event is accepted, so it does not travel on to the
    // parent.
    Wheel(event->angleDelta().y());
    event->accept();
}

void CDelayCalcWnd::Wheel(int angleDelta) {
    // The wheel acts on the distance that has the focus, wherever the pointer is.
    const int k = FocusedOutput();
    if (k < 0)
        return;
    const int next = DistanceWheelStep(distance_[k], angleDelta, p_.maxDelay);
    if (next != distance_[k]) {
        distance_[k] = next;
        Show(k);
        // The new value is left selected, so typing right after a wheel turn replaces it.
        entries_[k]->selectAll();
    }
}

void CDelayCalcWnd::Calculate() {
    // A distance still being typed counts, as leaving its entry would commit it.
    if (const int k = FocusedOutput(); k >= 0)
        Commit(k);
    // CalculateDelays writes the delays into the model and the memory, and returns the outputs
    // whose delay changed.
    const OutputSet changed = CalculateDelays(p_, distance_, memory_);
    // An empty callback is allowed, in which case the calculation happens without a notification.
    if (delaysChanged_)
        delaysChanged_(changed);
}

void CDelayCalcWnd::Reset() {
    // Every distance becomes zero and every entry is redrawn. The calculation then runs at once,
    // so the reset reaches the model without pressing Calculate.
    distance_.fill(0);
    for (int k = 0; k < kMaxOutputs; ++k)
        Show(k);
    const OutputSet changed = CalculateDelays(p_, distance_, memory_);
    if (delaysChanged_)
        delaysChanged_(changed);
}

void OpenDelayCalculator(QWidget* owner, DspParams& params, ChannelToolMemory& memory, int unit,
                         std::function<void(OutputSet)> delaysChanged) {
    // The dialog lives on the stack, so Run returns only after it closes, and it is destroyed on
    // return.
    CDelayCalcWnd wnd(params, memory, unit, std::move(delaysChanged), owner);
    wnd.Run();
}

}  // namespace korvel::ui
