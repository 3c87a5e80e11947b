// The five pages of the setup window.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/setup/setup_wnd.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

// Fixed pixel widths for entries and lists, and the minimum size of page buttons.
constexpr int kEntryWidth = 120;
constexpr int kListWidth = 160;
constexpr int kButtonWidth = 150;
constexpr int kButtonHeight = 34;

// The language list: "automatic" (a text id), then each language in its own words.
const char* const kLanguageItems[] = {"idsAuto", "简体中文", "English",
                                      "Deutsch", "Français", "Italiano"};
// Item order is the auto mute index: the list's current index is stored as autoMute_ and goes into
// the setup word.
const char* const kAutoMuteItems[] = {"idsOff", "3s", "7s", "10s", "15s", "20s"};

// Labels get a text id through TextTable instead of literal text.
QLabel* Caption(const char* textId, QWidget* parent) {
    auto* label = new QLabel(parent);
    TextTable::SetTextId(label, textId);
    return label;
}

// Not auto default, so Enter in an entry ends its editing instead of pressing whichever button
// last had focus.
QPushButton* Button(const char* name, const char* textId, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setMinimumSize(kButtonWidth, kButtonHeight);
    b->setAutoDefault(false);
    TextTable::SetTextId(b, textId);
    return b;
}

QLineEdit* Entry(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFixedWidth(kEntryWidth);
    return e;
}

// Equal stretches before and after keep the buttons centred.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addStretch(1);
    for (QPushButton* b : buttons)
        row->addWidget(b);
    row->addStretch(1);
    return row;
}

// An empty name leaves the label without an object name.
QLabel* Centred(const char* name, const char* textId, QWidget* parent) {
    auto* label = Caption(textId, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// Rows 0 to 3 hold the high-level mix volume, language, auto mute and power save. Column 2
// stretches so the captions and controls stay packed at the left.
QWidget* CSetupWnd::BuildSettingsPage() {
    auto* page = new QWidget(tabSetup_);
    page->setObjectName("verSetupSettings");
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(2, 1);

    edtHLMVol_ = Entry("edtHLMVol", page);
    grid->addWidget(Caption("idsHLMVol", page), 0, 0);
    grid->addWidget(edtHLMVol_, 0, 1);

    comLan_ = new QComboBox(page);
    comLan_->setObjectName("comLan");
    comLan_->setFixedWidth(kListWidth);
    grid->addWidget(Caption("idsLan", page), 1, 0);
    grid->addWidget(comLan_, 1, 1);

    comNoSigMute_ = new QComboBox(page);
    comNoSigMute_->setObjectName("comNoSigMute");
    comNoSigMute_->setFixedWidth(kListWidth);
    grid->addWidget(Caption("idsNoSigMute", page), 2, 0);
    grid->addWidget(comNoSigMute_, 2, 1);

    // The checkbox is kept as optAmpStb_. The power save entry beside it is enabled from its state
    // in LoadFromModel and OnPowerSaveOption.
    auto* option = new QCheckBox(page);
    option->setObjectName("optAmpStb");
    TextTable::SetTextId(option, "idsAmpStb");
    optAmpStb_ = option;
    edtAmpStb_ = Entry("edtAmpStb", page);
    grid->addWidget(option, 3, 0);
    grid->addWidget(edtAmpStb_, 3, 1);
    v->addLayout(grid);
    v->addStretch(1);

    auto* update = Button("btnUpdata", "idsUpdata", page);
    auto* reset = Button("btnFact", "idsFactoryReset", page);
    auto* about = Button("btnAbout", "idsAbout", page);
    v->addLayout(ButtonRow({update, reset, about}));
    connect(update, &QPushButton::clicked, this, &CSetupWnd::OnUpdate);
    // Switching pages stays inside the window, and the close button stays visible on these pages.
    connect(reset, &QPushButton::clicked, this,
            [this] { ShowPage(kPageResetAsk, "idsFactoryReset", true); });
    connect(about, &QPushButton::clicked, this, [this] { ShowPage(kPageAbout, "idsAbout", true); });
    return page;
}

// Shared by the update and factory reset running pages. It has no buttons, so these pages are left
// only when the window closes or code returns to the settings page.
QWidget* CSetupWnd::BuildRunningPage(const char* titleId, const char* name) {
    auto* page = new QWidget(tabSetup_);
    page->setObjectName(name);
    auto* v = new QVBoxLayout(page);
    v->addStretch(1);
    auto* heading = Centred("", titleId, page);
    heading->setProperty("role", "dlgtitletext");
    v->addWidget(heading);
    v->addWidget(Centred("", "idsUpdateLoad", page));
    v->addWidget(Centred("", "idsPleaseWait", page));
    v->addStretch(1);
    return page;
}

QWidget* CSetupWnd::BuildResetAskPage() {
    auto* page = new QWidget(tabSetup_);
    page->setObjectName("verSetupResetAsk");
    auto* v = new QVBoxLayout(page);
    v->addStretch(1);
    v->addWidget(Centred("labFactRstWar", "idsFactRstWar", page));
    v->addStretch(1);
    auto* ok = Button("btnOkFactRst", "idsOk", page);
    auto* back = Button("btnBackFactRst", "idsBack", page);
    v->addLayout(ButtonRow({ok, back}));
    // OK runs OnFactoryReset, which does nothing when it has no command; Back returns to the
    // settings page.
    connect(ok, &QPushButton::clicked, this, &CSetupWnd::OnFactoryReset);
    connect(back, &QPushButton::clicked, this,
            [this] { ShowPage(kPageSettings, "idsSetup", true); });
    return page;
}

QWidget* CSetupWnd::BuildAboutPage() {
    auto* page = new QWidget(tabSetup_);
    page->setObjectName("verSetupAbout");
    auto* v = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(1, 1);
    labSwVer_ = new QLabel(page);
    labSwVer_->setObjectName("labSwVer");
    labFwVer_ = new QLabel(page);
    labFwVer_->setObjectName("labFwVer");
    // Selectable so the firmware identification can be marked with the mouse.
    labFwVer_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(Caption("idsSwVer", page), 0, 0);
    grid->addWidget(labSwVer_, 0, 1);
    grid->addWidget(Caption("idsFwVer", page), 1, 0);
    grid->addWidget(labFwVer_, 1, 1);
    // The module version row is not shown.
    auto* mdRow = new QWidget(page);
    // The row is built and then hidden, so labMdVer_ exists for the constructor to clear.
    mdRow->setObjectName("horMdVer");
    auto* mh = new QHBoxLayout(mdRow);
    mh->setContentsMargins(0, 0, 0, 0);
    labMdVer_ = new QLabel(mdRow);
    labMdVer_->setObjectName("labMdVer");
    mh->addWidget(Caption("idsMdVer", mdRow));
    mh->addWidget(labMdVer_, 1);
    mdRow->hide();
    grid->addWidget(mdRow, 2, 0, 1, 2);
    v->addStretch(1);
    v->addLayout(grid);
    v->addStretch(1);
    auto* ok = Button("btnOkAbort", "idsOk", page);
    auto* back = Button("btnBackAbort", "idsBack", page);
    v->addLayout(ButtonRow({ok, back}));
    // OK closes the whole window through reject, not just the page.
    connect(ok, &QPushButton::clicked, this, &QDialog::reject);
    connect(back, &QPushButton::clicked, this,
            [this] { ShowPage(kPageSettings, "idsSetup", true); });
    return page;
}

// Refills both lists in the current language and keeps each selected index. The blockers stop
// clear and addItem from emitting the lists' change signals, and a saved index of -1 comes back as
// no item.
void CSetupWnd::FillLists() {
    const QSignalBlocker blockLan(comLan_);
    const QSignalBlocker blockMute(comNoSigMute_);
    const int lan = comLan_->currentIndex();
    const int mute = comNoSigMute_->currentIndex();
    comLan_->clear();
    for (const char* item : kLanguageItems)
        comLan_->addItem(TextTable::Instance().Resolve(QString::fromUtf8(item)));
    comNoSigMute_->clear();
    for (const char* item : kAutoMuteItems)
        comNoSigMute_->addItem(TextTable::Instance().Resolve(item));
    comLan_->setCurrentIndex(lan);
    comNoSigMute_->setCurrentIndex(mute);
}

}  // namespace korvel::ui
