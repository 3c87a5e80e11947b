#include "ui/dialogs/skin_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "ui/shell/skin.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {
constexpr int kTitleHeight = 40;
}

SkinDialog::SkinDialog(const QString& name, const QString& titleId, QSize size, QWidget* owner,
                       Buttons row)
    : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint), buttonRow_(row == Buttons::OkCancel) {
    setObjectName(name);
    setProperty("role", "skindialog");
    setModal(true);
    setFixedSize(size);
    TextTable::SetTitleTextId(this, titleId);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);

    auto* strip = new QWidget(this);
    strip->setObjectName("horDlgTitle");
    strip->setProperty("role", "dlgtitle");
    strip->setFixedHeight(kTitleHeight);
    auto* sh = new QHBoxLayout(strip);
    sh->setContentsMargins(16, 0, 6, 0);
    title_ = new QLabel(strip);
    title_->setObjectName("labTitle");
    title_->setProperty("role", "dlgtitletext");
    TextTable::SetTextId(title_, titleId);
    sh->addWidget(title_, 1);
    auto* close = new QPushButton(strip);
    close->setObjectName("closebtn");
    close->setProperty("role", "winclose");
    close->setIcon(QIcon(PicturePath("win_close.png")));
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    sh->addWidget(close);
    outer->addWidget(strip);

    auto* content = new QWidget(this);
    content->setObjectName("verDlgBody");
    auto* cv = new QVBoxLayout(content);
    cv->setContentsMargins(24, 18, 24, 18);
    cv->setSpacing(12);
    body_ = new QVBoxLayout;
    body_->setSpacing(10);
    cv->addLayout(body_, 1);
    outer->addWidget(content, 1);
    if (!buttonRow_)
        return;

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    auto* ok = new QPushButton(content);
    ok->setObjectName("btnOk");
    ok->setProperty("role", "primary");
    ok->setMinimumSize(110, 34);
    ok->setAutoDefault(false);
    TextTable::SetTextId(ok, "idsOk");
    connect(ok, &QPushButton::clicked, this, &SkinDialog::Accept);
    buttons->addWidget(ok);
    auto* cancel = new QPushButton(content);
    cancel->setObjectName("btnCancel");
    cancel->setMinimumSize(110, 34);
    cancel->setAutoDefault(false);
    TextTable::SetTextId(cancel, "idsCancel");
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    cv->addLayout(buttons);
}

bool SkinDialog::Run() {
    QRect area;
    if (QWidget* owner = parentWidget())
        area = owner->window()->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
    exec();
    return accepted_;
}

void SkinDialog::Accept() {
    OnAccept();
    accepted_ = true;
    accept();
}

void SkinDialog::keyPressEvent(QKeyEvent* event) {
    if (buttonRow_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        Accept();
        return;
    }
    QDialog::keyPressEvent(event);  // Escape closes without accepting
}

void SkinDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && event->position().y() < kTitleHeight) {
        if (windowHandle() && windowHandle()->startSystemMove())
            return;
        dragging_ = true;
        dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
        return;
    }
    QDialog::mousePressEvent(event);
}

void SkinDialog::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_)
        move(event->globalPosition().toPoint() - dragOffset_);
    QDialog::mouseMoveEvent(event);
}

void SkinDialog::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    QDialog::mouseReleaseEvent(event);
}

}  // namespace korvel::ui
