#include "strip_window_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "core/model/device_model.h"

namespace korvel::test {

namespace {
constexpr int kQuestionPollMs = 5;
}

void StripWindowTest::Show(const DspParams& params) {
    core.params = params;
    key = QString::fromStdString(LayoutKey(params.modelIndex));
    host = std::make_unique<ui::HostWindow>(core.params, core.state, link);
    frame = host->frame();
    frame->fastTimer().stop();  // no device: the start area has nothing to follow
    frame->RefreshAll();
    Find<QStackedWidget>(host.get(), "tabRoot")->setCurrentIndex(1);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    host->activateWindow();
    QApplication::setActiveWindow(host.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    WatchForQuestions();
}

void StripWindowTest::ApplyModel(int modelIndex) {
    core.params = ModelParams(modelIndex);
    key = QString::fromStdString(LayoutKey(modelIndex));
    frame->RefreshAll();
}

void StripWindowTest::TearDown() {
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " answers were not asked for";
    host.reset();
}

void StripWindowTest::WatchForQuestions() {
    auto* poll = new QTimer(host.get());
    QObject::connect(poll, &QTimer::timeout, poll, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != "MsgWnd" || !modal->isVisible())
            return;
        asked << modal->findChild<QLabel*>("labText")->text();
        const bool yes = !answers_.empty() && answers_.front();
        if (answers_.empty())
            ADD_FAILURE() << "unexpected question: " << asked.back().toStdString();
        else
            answers_.pop_front();
        auto* button = modal->findChild<QAbstractButton*>(yes ? "btnOk" : "btnCancel");
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        // The window manager gives the activation back to the owner; the offscreen platform
        // has none.
        QTimer::singleShot(0, host.get(), [this] { QApplication::setActiveWindow(host.get()); });
    });
    poll->start(kQuestionPollMs);
}

QAbstractButton* StripWindowTest::Bridge(int a) {
    return Find<QAbstractButton>(host.get(), QString("optBdg%1%2_%3").arg(key).arg(a).arg(a + 1));
}

QAbstractButton* StripWindowTest::Route(int n, const char* input) {
    return Find<QAbstractButton>(host.get(), QString("opt%1%2%3").arg(key).arg(n).arg(input));
}

QAbstractButton* StripWindowTest::Caption(int n, const char* input) {
    return Find<QAbstractButton>(host.get(), QString("btn%1%2%3").arg(key).arg(n).arg(input));
}

void StripWindowTest::Click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void StripWindowTest::Focus(QLineEdit* entry) {
    Click(entry);
    QApplication::processEvents();  // the click selects the whole text after it
    ASSERT_EQ(QApplication::focusWidget(), entry) << entry->objectName().toStdString();
}

void StripWindowTest::Type(QLineEdit* entry, const QString& text, Finish how) {
    Focus(entry);
    QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(entry, Qt::Key_Delete);
    QTest::keyClicks(entry, text);
    if (how == Finish::kEnter) {
        QTest::keyClick(entry, Qt::Key_Return);
    } else {
        QTest::keyClick(entry, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), entry) << "Tab leaves the entry";
    }
}

void StripWindowTest::Key(int k) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, static_cast<Qt::Key>(k));
}

void StripWindowTest::Wheel(QLineEdit* entry, int angleDelta) {
    ASSERT_EQ(QApplication::focusWidget(), entry);
    const QPointF pos = entry->rect().center();
    QWheelEvent wheel(pos, entry->mapToGlobal(pos), QPoint(), QPoint(0, angleDelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(entry, &wheel);
}

QWidget* StripWindowTest::Focused() const {
    return QApplication::focusWidget();
}

}  // namespace korvel::test
