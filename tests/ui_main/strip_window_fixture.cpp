/*
 * Builds the host window over a ConsoleCore and an offline link and shows given params on its main
 * page, with the start area's timer stopped. Control lookups join the shown model's layout key
 * into object names, so Show must run before them. TearDown checks that the queued answers matched
 * the questions asked, then destroys the answerer and the window.
 */
#include "strip_window_fixture.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTest>

#include "core/model/device_model.h"

namespace korvel::test {

void StripWindowTest::Show(const DspParams& params) {
    // A second Show in one test first tears down the previous window, running the same answer
    // checks.
    if (questions)
        TearDown();
    core.params = params;
    // Every lookup puts key between prefix and stem; with key "16Ch", Level(5) finds
    // "edt16ChVol5".
    key = QString::fromStdString(LayoutKey(params.modelIndex));
    host = std::make_unique<ui::HostWindow>(core.params, core.state, link);
    frame = host->frame();
    frame->fastTimer().stop();  // no device: the start area has nothing to follow
    frame->RefreshAll();
    Find<QStackedWidget>(host.get(), "tabRoot")->setCurrentIndex(1);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    Activate(host.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    questions = std::make_unique<QuestionAnswerer>(host.get());
}

void StripWindowTest::ApplyModel(int modelIndex) {
    // Only the params and key change; the same window redraws for the new model.
    core.params = ModelParams(modelIndex);
    key = QString::fromStdString(LayoutKey(modelIndex));
    frame->RefreshAll();
}

void StripWindowTest::TearDown() {
    if (questions) {
        EXPECT_EQ(questions->unused(), 0) << "answers queued for questions never asked";
        EXPECT_EQ(questions->unexpected(), 0) << "questions asked without an answer queued";
    }
    questions.reset();
    host.reset();
}

// With key "16Ch", Bridge(1) finds "optBdg16Ch1_2".
QAbstractButton* StripWindowTest::Bridge(int a) {
    return Find<QAbstractButton>(host.get(), QString("optBdg%1%2_%3").arg(key).arg(a).arg(a + 1));
}

QAbstractButton* StripWindowTest::Route(int n, const char* input) {
    return Find<QAbstractButton>(host.get(), QString("opt%1%2%3").arg(key).arg(n).arg(input));
}

QAbstractButton* StripWindowTest::Caption(int n, const char* input) {
    return Find<QAbstractButton>(host.get(), QString("btn%1%2%3").arg(key).arg(n).arg(input));
}

QWidget* StripWindowTest::Focused() const {
    return QApplication::focusWidget();
}

}  // namespace korvel::test
