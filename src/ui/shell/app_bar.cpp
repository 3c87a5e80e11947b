#include "ui/shell/app_bar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/shell/skin.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

QPushButton* WindowButton(const char* name, const char* picture, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setProperty("role", QString(name) == "closebtn" ? "winclose" : "winbtn");
    b->setIcon(QIcon(PicturePath(picture)));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QWidget* Separator(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setProperty("role", "separator");
    line->setFixedSize(1, 24);
    return line;
}

}  // namespace

QWidget* BuildAppBar(QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setObjectName("horAppbar");
    bar->setProperty("role", "appbar");
    bar->setFixedHeight(48);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(16, 0, 8, 0);
    h->setSpacing(12);

    auto* brand = new QLabel("KORVEL", bar);
    brand->setObjectName("labAppBrand");
    brand->setProperty("role", "brand");
    h->addWidget(brand);
    h->addWidget(Separator(bar));

    auto* model = new QLabel(bar);
    model->setObjectName("labMachineName");
    model->setProperty("role", "modelname");
    h->addWidget(model);

    auto* usb = new QLabel(bar);
    usb->setObjectName("labUsbCon");
    usb->setProperty("role", "usb");
    TextTable::SetTextId(usb, "idsUsbDiscon");
    h->addWidget(usb);
    h->addWidget(Separator(bar));

    auto* srcCaption = new QLabel(bar);
    srcCaption->setObjectName("labSrc");
    srcCaption->setProperty("role", "caption");
    TextTable::SetTextId(srcCaption, "idsSrc");
    h->addWidget(srcCaption);
    auto* sources = new QComboBox(bar);
    sources->setObjectName("comSrcSel");
    sources->setMinimumWidth(150);
    sources->setFocusPolicy(Qt::NoFocus);
    h->addWidget(sources);

    auto* mixer = new QWidget(bar);
    mixer->setObjectName("horHLMixer");
    auto* mh = new QHBoxLayout(mixer);
    mh->setContentsMargins(0, 0, 0, 0);
    mh->setSpacing(4);
    auto* mixOpt = new QCheckBox(mixer);
    mixOpt->setObjectName("optHLMixer");
    mixOpt->setFocusPolicy(Qt::NoFocus);
    mh->addWidget(mixOpt);
    auto* mixBtn = new QPushButton(mixer);
    mixBtn->setObjectName("btnHLMixer");
    mixBtn->setProperty("role", "flat");
    mixBtn->setFocusPolicy(Qt::NoFocus);
    TextTable::SetTextId(mixBtn, "idsHighLevelMixer");
    mh->addWidget(mixBtn);
    h->addWidget(mixer);

    h->addStretch(1);
    auto* preset = new QLabel(bar);
    preset->setObjectName("labCurIndex");
    preset->setProperty("role", "preset");
    preset->hide();
    h->addWidget(preset, 0, Qt::AlignVCenter);
    h->addSpacing(8);

    auto* setup = WindowButton("btnSetup", "setup.png", bar);
    TextTable::SetToolTipTextId(setup, "idsSetup");
    h->addWidget(setup);
    h->addWidget(WindowButton("minbtn", "win_min.png", bar));
    h->addWidget(WindowButton("maxbtn", "win_max.png", bar));
    auto* restore = WindowButton("restorebtn", "win_restore.png", bar);
    restore->hide();
    h->addWidget(restore);
    h->addWidget(WindowButton("closebtn", "win_close.png", bar));
    return bar;
}

}  // namespace korvel::ui
