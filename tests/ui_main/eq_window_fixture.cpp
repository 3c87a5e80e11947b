/*
 * Builds the console window of EqWindowTest on the shared ConsoleCore and a RecordingLink, and
 * supplies the input helpers the tests drive it with. SetUp stops the window's fast timer, so the
 * graph synchronisation runs only when a test calls GraphTick, and then enters a model. Each input
 * helper ends by processing events, so its effects are in the model and the widgets when the next
 * line of the test reads them. SkinnedWindowTest wraps the same set-up in the skin's style sheet,
 * and WhenModal answers a window that a later click opens.
 */
#include "eq_window_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "ui/base/skin.h"
#include "ui/graph/spectrum.h"
#include "ui/main/eq_editing.h"
#include "ui/main/main_client_area.h"
#include "ui/shell/host_window.h"
#include "ui/shell/main_window.h"

namespace korvel::test {

namespace {
constexpr int kDragSteps = 6;
constexpr int kModalPollMs = 10;
constexpr int kModalWaitTicks = 500;
constexpr int kPopupWaitMs = 5000;
}  // namespace

void EqWindowTest::SetUp() {
    host = std::make_unique<ui::HostWindow>(core.params, core.state, link);
    frame = host->frame();
    // With this timer stopped, the graph and the model exchange changes only through GraphTick, so
    // each test decides when a tick falls.
    frame->fastTimer().stop();
    area = frame->clientArea();
    host->show();
    host->activateWindow();
    QApplication::setActiveWindow(host.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    EnterModel(6);
}

void EqWindowTest::TearDown() {
    // Stopped before the window is destroyed.
    frame->statusTimer().stop();
    host.reset();
}

void SkinnedWindowTest::SetUp() {
    // The resources and style sheet are in place before EqWindowTest::SetUp builds the window, so
    // it is created in the skin. TearDown clears the sheet only after the window is gone.
    ui::InitSkinResources();
    qApp->setStyleSheet(ui::SkinStyleSheet());
    EqWindowTest::SetUp();
}

void SkinnedWindowTest::TearDown() {
    EqWindowTest::TearDown();
    qApp->setStyleSheet(QString());
}

void EqWindowTest::EnterModel(int pickerOption) {
    // The picker option has to be checked before EnterModel, which enters the model of whichever
    // option is checked.
    W<QAbstractButton>(QString("optMachine%1").arg(pickerOption))->setChecked(true);
    frame->EnterModel();
    QApplication::processEvents();
}

void EqWindowTest::Refresh() {
    frame->RefreshAll();
    // One tick hands the refreshed model to the graph as well.
    GraphTick();
    QApplication::processEvents();
}

QString EqWindowTest::Text(const QString& name) {
    QWidget* w = W(name);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    // An empty string for any widget that is neither a line edit nor a button.
    return {};
}

bool EqWindowTest::Checked(const QString& name) {
    return W<QAbstractButton>(name)->isChecked();
}

CSpectrum& EqWindowTest::Graph() {
    return *area->graph();
}

void EqWindowTest::ActivateHost() {
    if (host->isActiveWindow())
        return;
    QApplication::setActiveWindow(host.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(host.get()));
}

void EqWindowTest::Click(QWidget* w, QPoint pos) {
    // A click into the window makes it the active one again (after a modal window, say).
    if (w->window() == host.get())
        ActivateHost();
    // Any negative x, as in the default (-1, -1), clicks at the centre of w.
    QTest::mouseClick(w, Qt::LeftButton, {}, pos.x() < 0 ? w->rect().center() : pos);
    QApplication::processEvents();
}

void EqWindowTest::DoubleClick(QWidget* w) {
    // The first click as such, then the second press seen as a double click.
    Click(w);
    QTest::mouseDClick(w, Qt::LeftButton, {}, w->rect().center());
    QApplication::processEvents();
}

void EqWindowTest::TypeInto(const QString& entry, const QString& text) {
    QLineEdit* e = Entry(entry);
    Click(e);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, text);
}

void EqWindowTest::TypeAndEnter(const QString& entry, const QString& text) {
    TypeInto(entry, text);
    Key(Qt::Key_Return);
}

QWidget* EqWindowTest::Focused() {
    return QApplication::focusWidget();
}

void EqWindowTest::Key(int key) {
    // Without a focused widget, the key goes to the host window.
    QWidget* target = Focused() ? Focused() : host.get();
    QTest::keyClick(target, static_cast<Qt::Key>(key));
    QApplication::processEvents();
}

void EqWindowTest::Wheel(QWidget* w, int angleDelta) {
    const QPointF pos = QRectF(w->rect()).center();
    // A vertical wheel turn of angleDelta at the centre of w, with no pixel delta. One notch is
    // 120 units.
    QWheelEvent wheel(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, angleDelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
    QApplication::processEvents();
}

void EqWindowTest::Drag(QWidget* w, QPoint from, QPoint to) {
    QTest::mouseMove(w, from);
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    for (int i = 1; i <= kDragSteps; ++i)
        QTest::mouseMove(w, from + (to - from) * i / kDragSteps);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
    QApplication::processEvents();
}

void EqWindowTest::Choose(QComboBox* list, int index) {
    Click(list);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, kPopupWaitMs));
    // A release soon after the press that opened the list is taken as part of that press.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // Item positions are read only after the popup is visible and laid out.
    const QRect item = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }, kPopupWaitMs));
    ASSERT_TRUE(
        QTest::qWaitFor([list, index] { return list->currentIndex() == index; }, kPopupWaitMs));
}

void EqWindowTest::GraphTick(int n) {
    for (int i = 0; i < n; ++i)
        area->eqEditing()->GraphSyncTick();
}

bool SameBands(const OutputChannel& a, const OutputChannel& b) {
    for (int i = 0; i < kBandCount; ++i) {
        const EqBand& x = a.bands[i];
        const EqBand& y = b.bands[i];
        // qIndex is compared as well, and q is compared exactly, with no tolerance.
        if (x.freq != y.freq || x.gain != y.gain || x.q != y.q || x.qIndex != y.qIndex ||
            x.savedGain != y.savedGain)
            return false;
    }
    return true;
}

void WhenModal(std::function<void(QWidget*)> action) {
    // Polls until the window is up (it opens from within a click the test makes later).
    auto* poll = new QTimer;
    // Shared, so every call of the lambda counts on the same tick counter.
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, waited, action] {
        QWidget* modal = QApplication::activeModalWidget();
        // Gives up after 500 ticks of 10 ms, about 5 seconds, and then reports a failure instead
        // of running the action.
        if (!modal && ++*waited < kModalWaitTicks)
            return;
        poll->stop();
        poll->deleteLater();
        if (!modal) {
            ADD_FAILURE() << "no modal window opened";
            return;
        }
        action(modal);
    });
    poll->start(kModalPollMs);
}

}  // namespace korvel::test
