/*
 * Builds a layout key's output page from its LayoutPage entry. BuildOutputPage centres a block
 * with the bridge row over the strip row. Each strip (from BuildStrip) holds a selector, a routing
 * column and a control column. The widgets are stored in the returned OutputPage's strips, bridges
 * and curves, so later code reaches them by output and bit. Both rows use EqualColumns so each
 * bridge lies over its pair, and both stop growing at the same width, derived from the widest
 * strip. A separate curve page gets one option per output.
 */
#include "ui/main/output_page_builder.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "core/graph/pen_colors.h"
#include "ui/main/channel_selector.h"
#include "ui/main/control_factory.h"
#include "ui/main/link_badge.h"
#include "ui/main/main_fonts.h"
#include "ui/main/main_palette.h"
#include "ui/main/mute_icon.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

constexpr int kStripSpacing = 2;
constexpr int kRouteOptionSize = 12;  // a routing row is as high as its option
constexpr int kRouteRowSpacing = 1;
constexpr int kStripMargin = 2;
constexpr int kStripButtonHeight = 18;
constexpr int kCurveOptionHeight = 20;
constexpr int kStripGrowth = 40;
constexpr int kBlockStretch = 100;  // the strips take the row's width before the margins do

// The name is prefix, then the page key, then rest; for example "edt", key, "Vol3" for output 3's
// level entry.
QString N(const QString& prefix, const LayoutPage& page, const QString& rest) {
    return prefix + page.key + rest;
}

// Width of the value entries of a strip, and so of its control column: the widest text they
// show.
int StripEntryWidth() {
    // Measured in the strip value font, so the column fits the longest level, delay or off text.
    return EntryWidth(fonts::StripValue(), {"-59.9dB", "602.072", "OFF"}, 1);
}

// Swatch for a 0-based output in its curve pen colour, at both pixel ratios: an outlined rounded
// square when off, filled when on.
QIcon CurveSwatch(int output) {
    const QColor colour = QColor::fromRgba(CurvePenArgb(output));
    QIcon icon;
    for (qreal dpr : {1.0, 2.0}) {
        for (bool on : {false, true}) {
            QPixmap pm(QSize(10, 10) * dpr);
            pm.setDevicePixelRatio(dpr);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(colour, 1.5));
            p.setBrush(on ? QBrush(colour) : QBrush(Qt::NoBrush));
            p.drawRoundedRect(QRectF(1, 1, 8, 8), 2, 2);
            icon.addPixmap(pm, QIcon::Normal, on ? QIcon::On : QIcon::Off);
        }
    }
    return icon;
}

// The routing column: one row per input, the option followed by its caption button on pages
// with captions.
QWidget* BuildRoutingColumn(const LayoutPage& layout, int n, QWidget* parent,
                            StripControls& strip) {
    auto* column = new QWidget(parent);
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(kRouteRowSpacing);
    // Only the bits listed by layout.inputs() get controls in strip.routing and strip.caption; the
    // option and caption of a row share that bit index.
    for (const RoutingInput& in : layout.inputs()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(1);
        QPushButton* opt = MakeOption(column, RoutingOptionName(layout, n, in.suffix), "route");
        opt->setFixedSize(kRouteOptionSize, kRouteOptionSize);
        strip.routing[in.bit] = opt;
        row->addWidget(opt, 0, Qt::AlignVCenter);
        // Without caption buttons, the caption becomes the option's tooltip, and
        // BuildRoutingLegend names the rows beside the strips instead.
        if (layout.captionButtons) {
            QPushButton* cap =
                MakeButton(column, RoutingCaptionName(layout, n, in.suffix), "routeCaption");
            cap->setFont(fonts::Small());
            cap->setFixedHeight(kRouteOptionSize);
            cap->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            TextTable::SetTextId(cap, in.captionId);
            strip.caption[in.bit] = cap;
            // The caption takes the row's remaining width, while the option keeps its fixed
            // square.
            row->addWidget(cap, 1);
        } else {
            TextTable::SetToolTipTextId(opt, in.captionId);
        }
        v->addLayout(row);
    }
    // The trailing stretch keeps the rows packed at the top, so they stay level with the legend's
    // labels.
    v->addStretch(1);
    return column;
}

QWidget* BuildControlColumn(const LayoutPage& layout, int n, QWidget* parent,
                            StripControls& strip) {
    const QString num = QString::number(n);
    auto* column = new QWidget(parent);
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    const int entryWidth = StripEntryWidth();
    // The column and both value entries share this width, so the slider, the options and the
    // entries line up in one column.
    column->setFixedWidth(entryWidth);

    strip.level = MakeEntry(column, N("edt", layout, "Vol" + num), "value", "0.0dB");
    strip.level->setFont(fonts::StripValue());
    strip.level->setFixedWidth(entryWidth);
    v->addWidget(strip.level, 0, Qt::AlignHCenter);

    strip.levelSlider = MakeSlider(column, N("sli", layout, "Vol" + num), "level", 0, 600, 600);
    strip.levelSlider->setMinimumHeight(60);
    v->addWidget(strip.levelSlider, 1, Qt::AlignHCenter);

    strip.mute = MakeOption(column, N("opt", layout, "Mute" + num), "mute");
    strip.mute->setIcon(MuteIcon());
    strip.mute->setIconSize(QSize(14, 14));
    v->addWidget(strip.mute);

    strip.phase = MakeOption(column, N("opt", layout, "Phase" + num), "phase");
    strip.phase->setFont(fonts::Small());
    TextTable::SetTextId(strip.phase, "idsPhaseP");
    v->addWidget(strip.phase);

    strip.link = new LinkBadge(column);
    strip.link->setObjectName(N("opt", layout, "Link" + num));
    strip.link->setProperty("role", "link");
    strip.link->setFocusPolicy(kKeyboardFocus);
    strip.link->setFont(fonts::Small());
    TextTable::SetToolTipTextId(strip.link, "idsLink");
    v->addWidget(strip.link);

    auto* delayCaption = new QLabel(column);
    delayCaption->setProperty("role", "stripCaption");
    delayCaption->setFont(fonts::Small());
    delayCaption->setAlignment(Qt::AlignCenter);
    TextTable::SetTextId(delayCaption, "idsDelay");
    v->addWidget(delayCaption);

    strip.delayUnit = MakeButton(column, N("btn", layout, "DlyU" + num), "delayUnit");
    strip.delayUnit->setFont(fonts::Small());
    strip.delayUnit->setText(QStringLiteral("ms"));
    v->addWidget(strip.delayUnit);

    strip.delay = MakeEntry(column, N("edt", layout, "Delay" + num), "value", "0.000");
    strip.delay->setFont(fonts::StripValue());
    strip.delay->setFixedWidth(entryWidth);
    v->addWidget(strip.delay, 0, Qt::AlignHCenter);
    // Mute, phase, link and delay unit get one fixed height; the casts let a single initializer
    // list hold the four widget types.
    for (QWidget* b : {static_cast<QWidget*>(strip.mute), static_cast<QWidget*>(strip.phase),
                       static_cast<QWidget*>(strip.link), static_cast<QWidget*>(strip.delayUnit)}) {
        b->setFixedHeight(kStripButtonHeight);
    }
    return column;
}

QFrame* BuildStrip(const LayoutPage& layout, int n, QWidget* parent, StripControls& strip) {
    auto* frame = new QFrame(parent);
    frame->setProperty("role", "strip");
    frame->setProperty("tie", "none");
    auto* h = new QHBoxLayout(frame);
    h->setContentsMargins(kStripMargin - 1, kStripMargin, kStripMargin - 1, kStripMargin);
    h->setSpacing(2);

    strip.selector = new ChannelSelector(frame);
    strip.selector->setObjectName(N("opt", layout, "Sel" + QString::number(n)));
    strip.selector->setFont(fonts::Selector());
    strip.selector->setText(QStringLiteral("CH%1").arg(n));
    h->addWidget(strip.selector);
    // Only the routing column stretches, so any extra strip width widens the captions.
    h->addWidget(BuildRoutingColumn(layout, n, frame, strip), 1);
    h->addWidget(BuildControlColumn(layout, n, frame, strip));
    // Wide rows share their room out among the strips, up to a little more than they need.
    frame->setMaximumWidth(frame->sizeHint().width() + kStripGrowth);
    // BuildOutputPage reads each strip's maximum width through strip.frame. That width is set only
    // after all three columns are in the layout, so the size hint covers them.
    strip.frame = frame;
    return frame;
}

// Input names beside the first strip on pages whose routing options have no captions.
QWidget* BuildRoutingLegend(const LayoutPage& layout, QWidget* parent) {
    auto* legend = new QWidget(parent);
    auto* v = new QVBoxLayout(legend);
    // Lines up with the routing column: strip border and margin above it.
    v->setContentsMargins(0, kStripMargin + 1, 0, 0);
    // The legend uses the routing column's spacing and row height, so each label faces its option
    // row.
    v->setSpacing(kRouteRowSpacing);
    for (const RoutingInput& in : layout.inputs()) {
        auto* l = new QLabel(legend);
        l->setProperty("role", "legend");
        l->setFont(fonts::Small());
        l->setFixedHeight(kRouteOptionSize);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        TextTable::SetTextId(l, in.captionId);
        v->addWidget(l);
    }
    v->addStretch(1);
    return legend;
}

// A row of `columns` equal columns; the strips' row and the bridge row use it alike so that a
// bridge option spans exactly the two strips of its pair.
QGridLayout* EqualColumns(QWidget* row, int columns) {
    // Equal stretch on every column gives every column the same width. Bridge p spans columns 2p
    // and 2p+1, exactly over strips 2p+1 and 2p+2.
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(kStripSpacing);
    grid->setVerticalSpacing(0);
    for (int c = 0; c < columns; ++c) {
        grid->setColumnStretch(c, 1);
    }
    return grid;
}

void BuildCurvePage(const LayoutPage& layout, QWidget* curveParent, OutputPage& page) {
    auto* curves = new QWidget(curveParent);
    curves->setObjectName("verCurve" + layout.key);
    curves->setProperty("role", "curvePage");
    auto* grid = new QGridLayout(curves);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(3);
    // Up to 8 outputs fill a single column. More are split into two columns, the first holding the
    // rounded-up half: 12 outputs give 6 rows, 13 give 7.
    const int rows = layout.outputs > 8 ? (layout.outputs + 1) / 2 : layout.outputs;
    for (int n = 1; n <= layout.outputs; ++n) {
        QPushButton* opt =
            MakeOption(curves, "optCurve" + layout.key + QString::number(n), "curve");
        opt->setFont(fonts::Control());
        opt->setText(QStringLiteral("CH%1").arg(n));
        opt->setIcon(CurveSwatch(n - 1));
        opt->setIconSize(QSize(10, 10));
        opt->setFixedHeight(kCurveOptionHeight);
        // Options fill each column top to bottom. Output n goes to row (n-1)%rows and column
        // (n-1)/rows, so with 12 outputs CH7 starts column 1 at row 0.
        grid->addWidget(opt, (n - 1) % rows, (n - 1) / rows);
        page.curves.push_back(opt);
    }
    // The stretch in the row below the last option keeps the options at the top of the page.
    grid->setRowStretch(rows, 1);
    page.curvePage = curves;
}

}  // namespace

QString RoutingOptionName(const LayoutPage& layout, int output, const QString& suffix) {
    return "opt" + layout.key + QString::number(output) + suffix;
}

QString RoutingCaptionName(const LayoutPage& layout, int output, const QString& suffix) {
    return "btn" + layout.key + QString::number(output) + suffix;
}

QString BridgeOptionName(const LayoutPage& layout, int pair) {
    // Pair p is 0-based and names its two 1-based outputs; for example, pair 1 gives
    // optBdg<key>3_4.
    return QStringLiteral("optBdg%1%2_%3").arg(layout.key).arg(2 * pair + 1).arg(2 * pair + 2);
}

OutputPage BuildOutputPage(const LayoutPage& layout, QWidget* stripParent, QWidget* curveParent) {
    OutputPage page;
    page.layout = &layout;
    page.stripPage = new QWidget(stripParent);
    page.stripPage->setProperty("role", "stripPage");

    auto* outer = new QHBoxLayout(page.stripPage);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Together with the stretch added after the block, this centres the block. With stretch 100
    // against 1 on each side, the block takes most of the spare width until its maximum widths
    // stop it.
    outer->addStretch(1);

    auto* block = new QWidget(page.stripPage);
    auto* grid = new QGridLayout(block);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);

    // The 14-output page's bridge row carries the 16-output page's name.
    auto* bridgeRow = new QWidget(block);
    bridgeRow->setObjectName(layout.key == "14Ch" ? QStringLiteral("horBdg16Ch")
                                                  : "horBdg" + layout.key);
    QGridLayout* bridgeGrid = EqualColumns(bridgeRow, layout.outputs);
    for (int p = 0; p < layout.pairs(); ++p) {
        QPushButton* opt = MakeOption(bridgeRow, BridgeOptionName(layout, p), "bridge");
        opt->setFont(fonts::Control());
        opt->setFixedHeight(kStripButtonHeight);
        TextTable::SetTextId(opt, "idsBridging");
        // Each bridge occupies one row and spans the two columns starting at 2p.
        bridgeGrid->addWidget(opt, 0, 2 * p, 1, 2);
        page.bridges.push_back(opt);
    }
    // With an odd output count, the last column has no bridge. An empty widget fills it, as the
    // last strip does in the strip row.
    if (layout.outputs % 2 != 0) {
        bridgeGrid->addWidget(new QWidget(bridgeRow), 0, layout.outputs - 1);
    }
    // The bridge row is in column 1, over the strip row. Column 0 is used only by the legend on
    // pages without caption buttons.
    grid->addWidget(bridgeRow, 0, 1);

    if (!layout.captionButtons) {
        grid->addWidget(BuildRoutingLegend(layout, block), 1, 0, Qt::AlignTop);
    }
    auto* stripRow = new QWidget(block);
    QGridLayout* stripGrid = EqualColumns(stripRow, layout.outputs);
    // The vector is resized before the loop because BuildStrip fills page.strips[n-1] through a
    // reference. Resizing later could move the elements.
    page.strips.resize(layout.outputs);
    for (int n = 1; n <= layout.outputs; ++n) {
        stripGrid->addWidget(BuildStrip(layout, n, stripRow, page.strips[n - 1]), 0, n - 1);
    }
    // The strips and the bridge options above them stop growing together.
    int widest = 0;
    for (const StripControls& strip : page.strips) {
        widest = qMax(widest, strip.frame->maximumWidth());
    }
    // The row's maximum is outputs times the widest strip plus the gaps between strips. For
    // example, 8 strips of at most 100 give 8*100 + 7*2 = 814.
    const int rowMax = layout.outputs * widest + (layout.outputs - 1) * kStripSpacing;
    stripRow->setMaximumWidth(rowMax);
    bridgeRow->setMaximumWidth(rowMax);
    grid->addWidget(stripRow, 1, 1);
    // The strip row takes the block's spare height; the bridge row keeps its own height.
    grid->setRowStretch(1, 1);

    outer->addWidget(block, kBlockStretch);
    outer->addStretch(1);

    // The curve page is built last, into the same OutputPage, under curveParent.
    BuildCurvePage(layout, curveParent, page);
    return page;
}

}  // namespace korvel::ui
