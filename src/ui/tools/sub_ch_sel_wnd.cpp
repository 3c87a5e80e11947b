/*
 * Builds the sub-channel window from a copy of the model's SubChannelMask. Each output's chip
 * toggles that copy, and Render redraws every chip from it. The model itself is changed only when
 * OnAccept has the selection confirm into it. OpenSubChannels runs the window and returns whether
 * it was accepted and which output levels the confirmation changed.
 */
#include "ui/tools/sub_ch_sel_wnd.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/model/dsp_params.h"
#include "ui/text/text_table.h"
#include "ui/tools/tool_widgets.h"

namespace korvel::ui {

namespace {

constexpr int kSubChannelWindowWidth = 600;

// Name(2, "I") gives "optSubCh3I": the output is counted from 1 and the suffix follows it.
QString Name(int output, const char* suffix = "") {
    return QString("optSubCh%1%2").arg(output + 1).arg(QLatin1String(suffix));
}

}  // namespace

CSubChSelWnd::CSubChSelWnd(DspParams& params, QWidget* owner)
    : SkinDialog("SubChSelWnd", "idsSubSet", QSize(kSubChannelWindowWidth, 300), owner),
      p_(params),
      selection_(params.subChannelMask) {
    auto* caption = new QLabel(this);
    caption->setObjectName("labSubChSel");
    caption->setProperty("role", "toolHeading");
    caption->setWordWrap(true);
    TextTable::SetTextId(caption, "idsSubChSel");
    body()->addWidget(caption);
    body()->addSpacing(4);

    const auto cell = [this](int k) {
        QPushButton* b = MakeToolOption(this, Name(k), "chip");
        b->setText(QString::fromLatin1(ChannelDisplayName(p_, k).c_str()));
        connect(b, &QPushButton::clicked, this, [this, k] {
            selection_.Toggle(k);
            Render();
        });
        // BuildOutputGrid asks for the cell of every output, so Render finds a button at each
        // index of options_.
        options_[k] = b;
        return b;
    };
    const auto placeholder = [this](int k) { return MakePlaceholderOption(this, Name(k, "I")); };
    body()->addWidget(BuildOutputGrid(this, p_.modelIndex, "horSubCh", cell, placeholder).root);
    body()->addStretch(1);
    Render();
    setFixedSize(kSubChannelWindowWidth, sizeHint().height());
}

void CSubChSelWnd::Render() {
    for (int k = 0; k < kMaxOutputs; ++k) {
        const OptionState state = selection_.Option(k);
        QPushButton* b = options_[k];
        // The button's signals stay blocked while its state is set from the selection, so the
        // redraw reports no change of its own.
        const QSignalBlocker block(b);
        b->setEnabled(state.enabled);
        b->setChecked(state.selected);
    }
}

void CSubChSelWnd::OnAccept() {
    levelsChanged_ = selection_.Confirm(p_);
}

SubChannelAnswer OpenSubChannels(QWidget* owner, DspParams& params) {
    CSubChSelWnd wnd(params, owner);
    SubChannelAnswer answer;
    answer.accepted = wnd.Run();
    // levelsChanged_ keeps its initial 0 unless OnAccept ran.
    answer.levelsChanged = wnd.levelsChanged();
    return answer;
}

}  // namespace korvel::ui
