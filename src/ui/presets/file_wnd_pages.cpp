// The pages of the preset manager: tabFile with its nine pages, the title strip and the names
// of every control.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/base/keyboard_focus.h"
#include "ui/base/skin.h"
#include "ui/presets/file_wnd.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

// Equal to the drag height used by mousePressEvent, so the whole strip drags the window.
constexpr int kTitleHeight = 32;  // the strip that drags the window
constexpr int kButtonHeight = 34;
constexpr int kSpacerRowHeight = 6;

// autoDefault is off so Enter never falls to a default button; keyPressEvent presses the focused
// one instead. role is set only when given.
QPushButton* Button(QWidget* parent, const char* name, const QString& textId,
                    const char* role = nullptr) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setMinimumHeight(kButtonHeight);
    b->setAutoDefault(false);
    if (role)
        b->setProperty("role", role);
    TextTable::SetTextId(b, textId);
    return b;
}

// A nullptr name or textId is skipped. Labels wrap by default.
QLabel* Label(QWidget* parent, const char* name, const char* textId) {
    auto* l = new QLabel(parent);
    if (name)
        l->setObjectName(name);
    l->setWordWrap(true);
    if (textId)
        TextTable::SetTextId(l, textId);
    return l;
}

// The page is parented to stack and gets a vertical layout, returned through layout. BuildPages
// adds the pages in enum order.
QWidget* NewPage(QStackedWidget* stack, const char* name, QVBoxLayout** layout) {
    auto* page = new QWidget(stack);
    page->setObjectName(name);
    *layout = new QVBoxLayout(page);
    (*layout)->setContentsMargins(28, 16, 28, 18);
    (*layout)->setSpacing(10);
    return page;
}

// A row holding ok and back, centred.
void OkBackRow(QVBoxLayout* v, QWidget* page, const char* ok, const char* back) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // Only the ok button gets the primary role; both buttons share a 120 px minimum width.
    auto* okButton = Button(page, ok, "idsOk", "primary");
    okButton->setMinimumWidth(120);
    row->addWidget(okButton);
    auto* backButton = Button(page, back, "idsBack");
    backButton->setMinimumWidth(120);
    row->addWidget(backButton);
    row->addStretch(1);
    v->addLayout(row);
}

// Index 0 is the default entry and 1 to 6 are the numbered slots, so the index equals the slot
// used by slotToLoad and ShowSlotName.
QComboBox* SlotCombo(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumHeight(kButtonHeight);
    c->addItem(Tr("idsDefault"));
    for (int slot = 1; slot <= 6; ++slot)
        c->addItem(QString::number(slot));
    return c;
}

}  // namespace

// Pages must be added in Page enum order, root at 0 through verDeletDspPro at 8, because ShowPage
// and setCurrentIndex use the enum values as indices.
void CFileWnd::BuildPages() {
    auto* outer = new QVBoxLayout(this);
    // The one-pixel margin leaves room for a border around the frameless window.
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);

    auto* strip = new QWidget(this);
    strip->setObjectName("horFileTitle");
    strip->setProperty("role", "dlgtitle");
    strip->setFixedHeight(kTitleHeight);
    auto* sh = new QHBoxLayout(strip);
    sh->setContentsMargins(16, 0, 4, 0);
    labTitle_ = Label(strip, "labTitle", "idsFileManage");
    labTitle_->setProperty("role", "dlgtitletext");
    labTitle_->setWordWrap(false);
    sh->addWidget(labTitle_, 1);
    // closebtn uses the keyboard focus policy, while the constructor keeps first focus off it.
    // Being hidden during a transfer stops it closing the dialog mid-transfer.
    closebtn_ = new QPushButton(strip);
    closebtn_->setObjectName("closebtn");
    closebtn_->setProperty("role", "winclose");
    closebtn_->setIcon(QIcon(PicturePath("win_close.png")));
    closebtn_->setFocusPolicy(kKeyboardFocus);
    closebtn_->setAutoDefault(false);
    sh->addWidget(closebtn_);
    outer->addWidget(strip);

    tabFile_ = new QStackedWidget(this);
    tabFile_->setObjectName("tabFile");
    tabFile_->addWidget(BuildRootPage());
    tabFile_->addWidget(BuildImportDspPage());
    tabFile_->addWidget(BuildSaveDspPage());
    tabFile_->addWidget(BuildDeletePage());
    tabFile_->addWidget(BuildProgressPage());
    // Both result pages show a fixed text. Their ok buttons set an acknowledgement and accept;
    // their back buttons return to the root page.
    tabFile_->addWidget(BuildResultPage("verSavePc", "idsSuccess", "btnOkSavePc", "btnBackSavePc"));
    tabFile_->addWidget(
        BuildResultPage("verImportPc", "idsPcFileError", "btnOkImportPc", "btnBackImportPc"));
    // The step pages hand back their labels, so the handlers and OnTimer can switch the text from
    // waiting to success.
    tabFile_->addWidget(BuildStepPage("verSaveDspPro", "labSaveDspPro", "btnOkSaveDspPro",
                                      "btnBackSaveDspPro", &labSaveDspPro_));
    tabFile_->addWidget(BuildStepPage("verDeletDspPro", "labDeletDspPro", "btnOkDeletDspPro",
                                      "btnBackDeletDspPro", &labDeletDspPro_));
    outer->addWidget(tabFile_, 1);
}

QWidget* CFileWnd::BuildRootPage() {
    QVBoxLayout* v = nullptr;
    QWidget* page = NewPage(tabFile_, "verFileRoot", &v);
    auto* dsp = new QHBoxLayout;
    dsp->addWidget(Button(page, "btnImportDsp", "idsLoadFileFromDsp"));
    dsp->addWidget(Button(page, "btnSaveDsp", "idsSaveFileToDsp"));
    v->addLayout(dsp);

    // Each row is a named container with a named gap below it, so FillFromModel can hide the row
    // and its gap together.
    auto row = [page, v](const char* name, const char* spacer) {
        auto* w = new QWidget(page);
        w->setObjectName(name);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        v->addWidget(w);
        auto* gap = new QWidget(page);
        gap->setObjectName(spacer);
        gap->setFixedHeight(kSpacerRowHeight);
        v->addWidget(gap);
        return std::pair<QWidget*, QHBoxLayout*>{w, h};
    };
    auto [deleteRow, deleteLayout] = row("horDelectDsp", "horDelectDspI");
    deleteLayout->addWidget(Button(deleteRow, "btnDelectDsp", "idsDelectDspFile"));

    auto* pc = new QHBoxLayout;
    pc->addWidget(Button(page, "btnImportPc", "idsLoadFileFromPc"));
    pc->addWidget(Button(page, "btnSavePc", "idsSaveFileToPc"));
    v->addLayout(pc);

    auto [allRow, allLayout] = row("horModeAll", "horModeAllI");
    allLayout->addWidget(Button(allRow, "btnLoadModeAll", "idsLoadModeAll"));
    allLayout->addWidget(Button(allRow, "btnSaveModeAll", "idsSaveModeAll"));
    v->addStretch(1);
    // optionalRows_ order: delete row, its gap, whole-device row, its gap. The gaps are found by
    // object name among the page's children.
    optionalRows_ = {deleteRow, page->findChild<QWidget*>("horDelectDspI"), allRow,
                     page->findChild<QWidget*>("horModeAllI")};
    return page;
}

QWidget* CFileWnd::BuildImportDspPage() {
    QVBoxLayout* v = nullptr;
    QWidget* page = NewPage(tabFile_, "verImportDsp", &v);
    auto* grid = new QGridLayout;
    grid->addWidget(Label(page, nullptr, "idsPreset"), 0, 0);
    comImportDsp_ = SlotCombo(page, "comImportDsp");
    grid->addWidget(comImportDsp_, 0, 1);
    grid->addWidget(Label(page, nullptr, "idsName"), 1, 0);
    labNameStr_ = Label(page, "labNameStr", nullptr);
    // Plain text, so a slot name is never read as rich text.
    labNameStr_->setTextFormat(Qt::PlainText);
    labNameStr_->setMinimumHeight(kButtonHeight);
    grid->addWidget(labNameStr_, 1, 1);
    grid->setColumnStretch(1, 1);
    v->addLayout(grid);
    v->addStretch(1);
    OkBackRow(v, page, "btnOkImportDsp", "btnBackImportDsp");
    return page;
}

QWidget* CFileWnd::BuildSaveDspPage() {
    QVBoxLayout* v = nullptr;
    QWidget* page = NewPage(tabFile_, "verSaveDsp", &v);
    auto* grid = new QGridLayout;
    grid->addWidget(Label(page, nullptr, "idsPreset"), 0, 0);
    comSaveDsp_ = SlotCombo(page, "comSaveDsp");
    grid->addWidget(comSaveDsp_, 0, 1);
    grid->addWidget(Label(page, nullptr, "idsName"), 1, 0);
    edtNameStr_ = new QLineEdit(page);
    edtNameStr_->setObjectName("edtNameStr");
    edtNameStr_->setMinimumHeight(kButtonHeight);
    grid->addWidget(edtNameStr_, 1, 1);
    grid->setColumnStretch(1, 1);
    v->addLayout(grid);
    v->addStretch(1);
    OkBackRow(v, page, "btnOkSaveDsp", "btnBackSaveDsp");
    return page;
}

QWidget* CFileWnd::BuildDeletePage() {
    QVBoxLayout* v = nullptr;
    QWidget* page = NewPage(tabFile_, "verDeletDsp", &v);
    auto* options = new QHBoxLayout;
    // Six boxes named optDel1 to optDel6; optDel_[i] is slot i+1.
    for (int i = 0; i < 6; ++i) {
        auto* o = new QCheckBox(QString::number(i + 1), page);
        o->setObjectName(QString("optDel%1").arg(i + 1));
        optDel_[i] = o;
        options->addWidget(o);
    }
    options->addStretch(1);
    // btnDelAll toggles every box at once.
    options->addWidget(Button(page, "btnDelAll", "idsAll"));
    v->addLayout(options);
    v->addStretch(1);
    OkBackRow(v, page, "btnOkDeletDsp", "btnBackDeletDsp");
    return page;
}

QWidget* CFileWnd::BuildProgressPage() {
    QVBoxLayout* v = nullptr;
    QWidget* page = NewPage(tabFile_, "verPro", &v);
    auto* text = Label(page, "labProText", "idsUpdateLoad");
    text->setAlignment(Qt::AlignCenter);
    v->addWidget(text, 1);
    proPro_ = new QProgressBar(page);
    proPro_->setObjectName("proPro");
    // The bar shows no percentage, only its fill, from 0 up to the block total set in
    // FillFromModel.
    proPro_->setTextVisible(false);
    v->addWidget(proPro_);
    // A transfer that the user stops (or that stops by itself) leaves this page.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* cancel = Button(page, "btnCancelPro", "idsCancel");
    cancel->setMinimumWidth(120);
    row->addWidget(cancel);
    row->addStretch(1);
    v->addLayout(row);
    return page;
}

QWidget* CFileWnd::BuildResultPage(const char* name, const char* textId, const char* ok,
                                   const char* back) {
    QVBoxLayout* v = nullptr;
    QWidget* page = NewPage(tabFile_, name, &v);
    // The label has no object name and is never changed after it is built.
    auto* text = Label(page, nullptr, textId);
    text->setAlignment(Qt::AlignCenter);
    v->addWidget(text, 1);
    OkBackRow(v, page, ok, back);
    return page;
}

QWidget* CFileWnd::BuildStepPage(const char* name, const char* label, const char* ok,
                                 const char* back, QLabel** labelOut) {
    QVBoxLayout* v = nullptr;
    QWidget* page = NewPage(tabFile_, name, &v);
    *labelOut = Label(page, label, "idsUpdateLoad");
    (*labelOut)->setAlignment(Qt::AlignCenter);
    v->addWidget(*labelOut, 1);
    OkBackRow(v, page, ok, back);
    return page;
}

}  // namespace korvel::ui
