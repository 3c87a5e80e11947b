/*
 * Builds the start area shown before the main page: a title strip with a close button, a logo
 * strip, and a stack named tabStartup whose page 0 is the model picker and page 1 the loading
 * page. The picker holds a udev hint, the enter button and ten checkable model cards in one
 * exclusive button group whose ids are the option numbers. The cards are laid out in the two rows
 * from model_picker.h, with the start option checked. Widgets carry object names for later lookup
 * and role properties for styling, and their text comes from text ids.
 */
#include "ui/shell/start_area.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "host/link_advice.h"
#include "ui/base/skin.h"
#include "ui/main/control_factory.h"
#include "ui/shell/model_picker.h"
#include "ui/shell/start_hint.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

QWidget* BuildTitleStrip(QWidget* parent) {
    auto* strip = new QWidget(parent);
    strip->setObjectName("horStartTitle");
    strip->setProperty("role", "titlestrip");
    // The height is fixed, so the strip and its close button stay 48 pixels tall whatever the
    // window size.
    strip->setFixedHeight(48);
    auto* h = new QHBoxLayout(strip);
    h->setContentsMargins(18, 0, 8, 0);
    auto* brand = new QLabel("KORVEL", strip);
    brand->setObjectName("labStartBrand");
    brand->setProperty("role", "brand");
    h->addWidget(brand);
    h->addStretch(1);
    auto* close = new QPushButton(strip);
    close->setObjectName("btnStartupClose");
    close->setProperty("role", "winclose");
    close->setIcon(QIcon(PicturePath("win_close.png")));
    close->setFocusPolicy(kKeyboardFocus);
    h->addWidget(close);
    return strip;
}

QWidget* BuildLogoStrip(QWidget* parent) {
    auto* strip = new QWidget(parent);
    strip->setObjectName("verStartLogo");
    auto* v = new QVBoxLayout(strip);
    // Leaves 56 pixels of space above the logo.
    v->setContentsMargins(0, 56, 0, 0);
    auto* logo = new QLabel(strip);
    logo->setObjectName("labStartLogo");
    logo->setPixmap(QPixmap(PicturePath("logo.png")));
    logo->setAlignment(Qt::AlignCenter);
    v->addWidget(logo);
    auto* wordmark = new QLabel("KORVEL", strip);
    wordmark->setObjectName("labStartWordmark");
    wordmark->setProperty("role", "wordmark");
    wordmark->setAlignment(Qt::AlignCenter);
    v->addWidget(wordmark);
    return strip;
}

QWidget* BuildPickerPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName("verMachinePicker");
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 24, 0, 24);
    v->setSpacing(22);
    v->addStretch(1);

    // The fix names the korvelctl installed beside this program.
    auto* hint = new StartHint(
        UdevFixCommand(KorvelctlCommandIn(QCoreApplication::applicationDirPath())), page);
    v->addWidget(hint);

    auto* enter = new QPushButton(page);
    enter->setObjectName("btnMachineSel");
    enter->setProperty("role", "primary");
    TextTable::SetTextId(enter, "idsEnter");
    enter->setMinimumSize(220, 44);
    v->addWidget(enter, 0, Qt::AlignHCenter);

    auto* group = new QButtonGroup(page);
    group->setObjectName("groupMachine");
    // In an exclusive group, checking one card unchecks the card that was checked before.
    group->setExclusive(true);
    QPushButton* options[kPickerOptionCount] = {};
    for (int n = 1; n <= kPickerOptionCount; ++n) {
        auto* o = new QPushButton(QString::fromLatin1(kPickerOptions[n - 1].text), page);
        o->setObjectName(QString("optMachine%1").arg(n));
        o->setProperty("role", "modelcard");
        o->setCheckable(true);
        o->setFixedSize(150, 64);
        // The button id is the option number n (1..10), the same numbering ApplyPickerOption
        // takes, so checkedId gives that number directly.
        group->addButton(o, n);
        options[n - 1] = o;
    }
    // Option 5 starts checked, so the picker has a choice before any click.
    options[kPickerStartOption - 1]->setChecked(true);
    // Each option number appears in exactly one row; row 1 places 5, 7, 1, 8, 4 from left to
    // right. The stretches on both sides center each row.
    for (const auto& row : {kPickerRow1, kPickerRow2}) {
        auto* h = new QHBoxLayout;
        h->setSpacing(16);
        h->addStretch(1);
        for (int n : row)
            h->addWidget(options[n - 1]);
        h->addStretch(1);
        v->addLayout(h);
    }
    v->addStretch(1);
    return page;
}

QWidget* BuildLoadingPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName("verLoading");
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(200, 40, 200, 40);
    v->setSpacing(14);
    auto* load = new QLabel(page);
    load->setObjectName("labUpdateLoad");
    load->setProperty("role", "loadtitle");
    load->setAlignment(Qt::AlignCenter);
    load->setWordWrap(true);
    TextTable::SetTextId(load, "idsUpdateLoad");
    v->addWidget(load);
    auto* wait = new QLabel(page);
    wait->setObjectName("labPleaseWait");
    wait->setAlignment(Qt::AlignCenter);
    TextTable::SetTextId(wait, "idsPleaseWait");
    v->addWidget(wait);
    v->addSpacing(16);
    auto* state = new QLabel(page);
    state->setObjectName("labLoadState");
    state->setProperty("role", "loadstate");
    state->setAlignment(Qt::AlignCenter);
    // Starts with the same text as labPleaseWait.
    TextTable::SetTextId(state, "idsPleaseWait");
    v->addWidget(state);
    auto* bar = new QProgressBar(page);
    bar->setObjectName("proPro");
    // The bar runs from 0 to 1000, so a value of 500 fills half of it.
    bar->setRange(0, 1000);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setFixedHeight(10);
    v->addWidget(bar);
    v->addStretch(1);
    return page;
}

}  // namespace

QWidget* BuildStartArea(QWidget* parent) {
    auto* area = new QWidget(parent);
    area->setObjectName("verStartArea");
    auto* v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(BuildTitleStrip(area));
    v->addWidget(BuildLogoStrip(area));
    auto* tab = new QStackedWidget(area);
    tab->setObjectName("tabStartup");
    // Page order matters: index 0 is the picker and index 1 is the loading page.
    tab->addWidget(BuildPickerPage(tab));
    tab->addWidget(BuildLoadingPage(tab));
    // With stretch 1, the stack takes the height the two strips leave.
    v->addWidget(tab, 1);
    return area;
}

}  // namespace korvel::ui
