/*
 * Sets up a QFileDialog before it runs: Qt's own widget dialog instead of the platform one, the
 * skin's colours through a stylesheet, the detail view and a fixed starting size, then column
 * sizing on the dialog's inner list.
 */
#include "ui/dialogs/file_dialog_look.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace korvel::ui {

namespace {

constexpr QSize kDialogSize(860, 500);

// The skin's colours on every part of Qt's dialog: dark panes, light texts, the accent for
// the selection and an amber frame for the focus.
const char* const kStyleSheet = R"(
QFileDialog, QFileDialog QWidget {
    background: #0F1318;
    color: #D7DEE6;
}
QLabel { color: #D7DEE6; font-size: 13px; }
QLineEdit,
QComboBox {
    background: #0B0F13;
    border: 1px solid #2F3946;
    border-radius: 4px;
    padding: 3px 6px;
    color: #E9EEF3;
    selection-background-color: #1F8F86;
}
QLineEdit:focus,
QComboBox:focus { border-color: #2EC4B6; }
QComboBox::drop-down { border: none; width: 22px; }
QComboBox::down-arrow {
    image: url(:/skin/pictures/arrow_down.png);
    width: 10px;
    height: 6px;
}
QComboBox QAbstractItemView {
    background: #1B222B;
    color: #E9EEF3;
    selection-background-color: #1F8F86;
}
QPushButton {
    background: #1E252E;
    color: #D7DEE6;
    border: 1px solid #2F3946;
    border-radius: 5px;
    padding: 5px 16px;
    min-width: 72px;
}
QPushButton:hover { background: #26303B; border-color: #3C4857; }
QPushButton:focus { border-color: #E3C16F; }
QPushButton:disabled { color: #5B6572; border-color: #252C35; }
QToolButton {
    background: #1E252E;
    border: 1px solid #2F3946;
    border-radius: 4px;
    padding: 2px;
}
QToolButton:hover { background: #26303B; }
QToolButton:checked { background: #14302E; border-color: #2EC4B6; }
QToolButton:disabled { background: #141A21; border-color: #222931; }
QTreeView,
QListView {
    background: #0B0F13;
    alternate-background-color: #11161C;
    color: #D7DEE6;
    border: 1px solid #2F3946;
    selection-background-color: #1F8F86;
    selection-color: #FFFFFF;
}
QHeaderView::section {
    background: #151A21;
    color: #AEB8C4;
    border: none;
    border-right: 1px solid #232B35;
    border-bottom: 1px solid #232B35;
    padding: 4px 6px;
}
QSplitter::handle { background: #0F1318; }
)";
constexpr int kLeastColumnWidth = 80;

}  // namespace

void UseConsoleFileDialog(QFileDialog& dialog) {
    // Comes first: the stylesheet and the search for the inner list below act on the widgets of
    // Qt's own dialog, which a native dialog does not have.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setStyleSheet(QString::fromLatin1(kStyleSheet));
    dialog.setViewMode(QFileDialog::Detail);
    dialog.resize(kDialogSize);
    // The size, type and date columns as wide as their contents, the name column the rest:
    // every column in view, none cut.
    if (auto* list = dialog.findChild<QTreeView*>("treeView")) {
        QHeaderView* header = list->header();
        // Keeps each column at least 80 pixels wide even when its contents are narrower.
        header->setMinimumSectionSize(kLeastColumnWidth);
        // Turned off so the last column does not soak up the spare width that column 0 takes
        // instead.
        header->setStretchLastSection(false);
        // Column 0 holds the file name and gets whatever width the other columns leave.
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

}  // namespace korvel::ui
