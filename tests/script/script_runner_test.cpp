// The scenario driver on a window of its own: real input reaches the controls, questions are
// answered from the queued answers, secondary windows stay open for the following lines, and
// every failure names its line, the expected and the actual value.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "core/sync/console_core.h"
#include "ui/base/frame_link.h"
#include "ui/dialogs/custom_ch_name_wnd.h"
#include "ui/dialogs/msg_wnd.h"
#include "ui/dialogs/reset_eq_wnd.h"
#include "ui/script/script_runner.h"
#include "ui/shell/host_window.h"

namespace korvel::ui {
namespace {

// The time limit for each script run inside this process.
constexpr int kScriptTimeoutMs = 20000;

// Records the mouse input it receives, in its own pixels.
class Pad : public QWidget {
  public:
    // The fixed 200 by 100 size puts the centre, where pointer commands aim by default, at
    // (99,49). StrongFocus lets a click give the pad focus, which its wheel log reports.
    explicit Pad(QWidget* parent) : QWidget(parent) {
        setObjectName("areaPad");
        setFixedSize(200, 100);
        setFocusPolicy(Qt::StrongFocus);
    }
    // Input events in order of arrival, in the form written by Note.
    QStringList log;
    // Runs inside the double-click handler, so a modal window opened here is open while the event
    // is still being delivered.
    std::function<void()> onDoubleClick;

  protected:
    // Each entry is the event kind and its position in the pad's own pixels, plus " held" when the
    // left button is in buttons(). Because of this, a press shows held and a release does not.
    void Note(const char* what, QMouseEvent* e) {
        log << QString("%1 %2,%3%4")
                   .arg(what)
                   .arg(e->position().toPoint().x())
                   .arg(e->position().toPoint().y())
                   .arg(e->buttons() & Qt::LeftButton ? " held" : "");
    }
    void mousePressEvent(QMouseEvent* e) override { Note("press", e); }
    void mouseReleaseEvent(QMouseEvent* e) override { Note("release", e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        Note("dblclick", e);
        if (onDoubleClick)
            onDoubleClick();
    }
    void mouseMoveEvent(QMouseEvent* e) override { Note("move", e); }
    // A wheel entry gives the vertical angle delta and "focused" if the pad had focus, or an empty
    // end if it did not.
    void wheelEvent(QWheelEvent* e) override {
        log << QString("wheel %1 %2").arg(e->angleDelta().y()).arg(hasFocus() ? "focused" : "");
    }
};

// The run's status from ScriptRunner and the lines it sent to standard output and to error output.
struct Played {
    int status = -1;
    QStringList out;
    QStringList err;
};

// The run context holds only the window. Without params or a host, wait-sync reports that no
// processor is connected.
Played Play(QWidget* window, const QString& source) {
    QString error;
    auto lines = ParseScript(source, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    Played run;
    ScriptRunner runner(std::move(lines), {window, nullptr, nullptr});
    runner.SetOutput([&run](const QString& s) { run.out << s; });
    runner.SetErrorOutput([&run](const QString& s) { run.err << s; });
    runner.Start();
    // Waits for the runner to finish in the event loop; the windows and the input the script
    // drives need that loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return runner.done(); }, kScriptTimeoutMs));
    run.status = runner.status();
    // Windows the script left open close as it ends.
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 2000));
    return run;
}

// A plain window of named controls laid out top to bottom, with two buttons placed by hand, and
// slots that write what happened into labResult or committed.
class ScriptRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.setObjectName("TestWindow");
        auto* v = new QVBoxLayout(&window);
        entryA = Add<QLineEdit>("edtA");
        entryA->setText("old");
        entryB = Add<QLineEdit>("edtB");
        result = Add<QLabel>("labResult");
        auto* ask = Add<QPushButton>("btnAsk");
        auto* rename = Add<QPushButton>("btnRename");
        auto* reset = Add<QPushButton>("btnReset");
        pad = new Pad(&window);
        list = Add<QListWidget>("lstItems");
        list->addItems({"One", "Two", "Three"});
        combo = Add<QComboBox>("comPick");
        combo->addItems({"Red", "Green", "Blue"});
        slider = Add<QSlider>("sliLevel");
        slider->setRange(0, 10);
        slider->setValue(5);
        hidden = Add<QPushButton>("btnHidden");
        hidden->hide();
        // Every direct child widget made so far, pad and the hidden button included, goes into the
        // layout in creation order, which is also the Tab order.
        for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            v->addWidget(w);
        // A button lying over another one.
        auto* under = new QPushButton(&window);
        under->setObjectName("btnUnder");
        under->setGeometry(300, 5, 80, 30);
        auto* over = new QPushButton(&window);
        over->setObjectName("btnOver");
        over->setGeometry(290, 0, 100, 40);

        // Only edtA records commits, so committed shows whether Tab ended the edit and how many
        // times it did.
        QObject::connect(entryA, &QLineEdit::editingFinished,
                         [this] { committed << "edtA:" + entryA->text(); });
        QObject::connect(ask, &QPushButton::clicked, [this] {
            result->setText(ShowMessage("Copy CH1 to CH2?", "idsPrompt", &window) ? "yes" : "no");
        });
        QObject::connect(rename, &QPushButton::clicked, [this] {
            // Channel index 2 is offered as "CH3", which is the text an "answer yes" accepts
            // unchanged.
            const ChannelNameAnswer a = AskChannelName(&window, params, 2);
            result->setText(a.accepted ? a.text : "(cancelled)");
        });
        QObject::connect(reset, &QPushButton::clicked, [this] {
            const ResetScopeAnswer a = AskResetScope(&window);
            result->setText(QString(a.accepted ? "accepted " : "cancelled ") +
                            (a.single ? "single" : "all"));
        });
        QObject::connect(list, &QListWidget::currentRowChanged,
                         [this](int row) { result->setText(QString("row %1").arg(row)); });
        window.resize(480, 640);
        window.show();
        window.activateWindow();
        // Input from the script reaches the window only when it is active, so SetUp fails early if
        // it never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Parenting to window makes the control findable by name and places it in the layout loop
    // above.
    template <typename T>
    T* Add(const char* name) {
        auto* w = new T(&window);
        w->setObjectName(name);
        return w;
    }

    // params refers into core, so core must be declared first and built before the reference is
    // bound.
    ConsoleCore core;
    DspParams& params = core.params;
    QWidget window;
    QLineEdit* entryA = nullptr;
    QLineEdit* entryB = nullptr;
    QLabel* result = nullptr;
    Pad* pad = nullptr;
    QListWidget* list = nullptr;
    QComboBox* combo = nullptr;
    QSlider* slider = nullptr;
    QPushButton* hidden = nullptr;
    QStringList committed;
};

// Answers are taken in the order queued, one for each question. For a text window, yes accepts the
// offered text, no cancels it, and text NAME fills in and accepts NAME.
TEST_F(ScriptRunnerTest, QuestionsAreAnsweredInTurnWithTheQueuedReplies) {
    const Played run =
        Play(&window,
             "answer yes\n"
             "click btnAsk\n"
             "expect-text labResult yes\n"
             "answer no\n"
             "click btnAsk\n"
             "expect-text labResult no\n"
             "# a text window: filled and confirmed, confirmed as offered, cancelled\n"
             "answer text Front Left\n"
             "click btnRename\n"
             "expect-text labResult Front Left\n"
             "answer yes\n"
             "click btnRename\n"
             "expect-text labResult CH3\n"
             "answer no\n"
             "click btnRename\n"
             "expect-text labResult (cancelled)\n");
    EXPECT_EQ(run.status, kScriptPassed) << run.err.join('\n').toStdString();
}

// The name window opens from within the pad's double-click handler. The last click shows that the
// pad still gets input once that window is answered.
TEST_F(ScriptRunnerTest, ADoubleClickThatOpensATextWindowIsAnswered) {
    pad->onDoubleClick = [this] {
        const ChannelNameAnswer a = AskChannelName(&window, params, 0);
        result->setText(a.accepted ? a.text : "(cancelled)");
    };
    const Played run = Play(&window,
                            "answer text Sub\n"
                            "dblclick areaPad\n"
                            "expect-text labResult Sub\n"
                            "click areaPad\n");
    EXPECT_EQ(run.status, kScriptPassed) << run.err.join('\n').toStdString();
    EXPECT_EQ(pad->log.last(), "release 99,49") << "the pad takes clicks again afterwards";
}

TEST_F(ScriptRunnerTest, AQuestionWithoutAQueuedAnswerFailsTheScriptAndIsClosed) {
    const Played run = Play(&window, "click btnAsk\nprint labResult\n");
    EXPECT_EQ(run.status, kScriptFailed);
    ASSERT_EQ(run.err.size(), 1);
    EXPECT_EQ(run.err[0].toStdString(),
              "line 1: click btnAsk: a question came: expected \"an answer queued before it\", "
              "actual \"MsgWnd saying: Copy CH1 to CH2?\"");
    EXPECT_TRUE(run.out.isEmpty()) << "no line runs after the failure";
    EXPECT_EQ(result->text(), "no") << "the question was closed without accepting it";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// An answer of the wrong kind fails at its own answer line when the question comes. A queued
// answer that no question ever takes is reported under its own line as well.
TEST_F(ScriptRunnerTest, AnAnswerThatDoesNotFitOrIsNeverAskedForFails) {
    const struct {
        const char* script;
        const char* failure;
    } cases[] = {
        {"answer text Sub\nclick btnAsk\n",
         "line 1: answer: expected \"a window asking for a text\", actual \"MsgWnd saying: Copy "
         "CH1 to CH2?\""},
        {"answer yes\nanswer no\nclick btnAsk\nexpect-text labResult yes\n",
         "line 2: answer: expected \"a question\", actual \"none came\""},
    };
    for (const auto& c : cases) {
        const Played run = Play(&window, c.script);
        EXPECT_EQ(run.status, kScriptFailed) << c.script;
        EXPECT_EQ(run.err.join('\n').toStdString(), c.failure) << c.script;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.script;
    }
}

// The reset window stays open between lines, so later lines can click its options and buttons.
// Closing it with closebtn cancels it, and reopening it shows the single scope selected again.
TEST_F(ScriptRunnerTest, ASecondaryWindowStaysOpenForTheLinesThatFollow) {
    const Played run = Play(&window,
                            "click btnReset\n"
                            "expect-selected optRstEqSingle 1\n"
                            "click btnRstEqAll\n"
                            "expect-selected optRstEqAll 1\n"
                            "expect-selected optRstEqSingle 0\n"
                            "click btnOk\n"
                            "expect-text labResult accepted all\n"
                            "click btnReset\n"
                            "click closebtn\n"
                            "expect-text labResult cancelled single\n");
    EXPECT_EQ(run.status, kScriptPassed) << run.err.join('\n').toStdString();
}

// The expected log is the click as entries 0-1, the double click as 2-5 and the drag press as 6.
// Moves run up to the drag release, second to last, and the wheel is last.
TEST_F(ScriptRunnerTest, PointerCommandsArriveAsMouseInputInTheControlsOwnPixels) {
    const Played run = Play(&window,
                            "click areaPad\n"
                            "dblclick areaPad\n"
                            "drag areaPad 10 10 50 30\n"
                            "wheel areaPad -120\n");
    ASSERT_EQ(run.status, kScriptPassed) << run.err.join('\n').toStdString();
    const QStringList& log = pad->log;
    ASSERT_GE(log.size(), 12) << log.join(" | ").toStdString();
    EXPECT_EQ(log.mid(0, 2), (QStringList{"press 99,49 held", "release 99,49"}));
    // The second press of a double click comes as a double click.
    EXPECT_EQ(log.mid(2, 4), (QStringList{"press 99,49 held", "release 99,49",
                                          "dblclick 99,49 held", "release 99,49"}));
    EXPECT_EQ(log[6], "press 10,10 held");
    // Taking the first seven entries off the front and the release and the wheel off the end
    // leaves only the drag's moves.
    const QStringList moves = log.mid(7, log.size() - 9);
    ASSERT_FALSE(moves.isEmpty());
    for (const QString& m : moves)
        EXPECT_TRUE(m.startsWith("move ") && m.endsWith(" held")) << m.toStdString();
    EXPECT_EQ(moves.last(), "move 50,30 held");
    EXPECT_EQ(log[log.size() - 2], "release 50,30");
    // The click earlier gave the pad focus, so its wheel entry ends with focused.
    EXPECT_EQ(log.last(), "wheel -120 focused") << "the wheel goes to the focused control";
}

// A label ignores the wheel, so the turn should pass to the enclosing QScrollArea. Its 2000 px
// content inside an 80 px view leaves room to scroll down.
TEST_F(ScriptRunnerTest, AWheelTurnThatAControlIgnoresReachesTheScrollAreaAroundIt) {
    auto* area = new QScrollArea(&window);
    auto* content = new QWidget;
    content->setFixedSize(100, 2000);
    auto* label = new QLabel("inside", content);
    label->setObjectName("labInside");
    area->setWidget(content);
    area->setFixedHeight(80);
    window.layout()->addWidget(area);
    // Lets the layout place and size the new area before the script aims at the label.
    QTest::qWait(50);
    const Played run = Play(&window, "wheel labInside -120\n");
    ASSERT_EQ(run.status, kScriptPassed) << run.err.join('\n').toStdString();
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
}

// Typing replaces "old" and leaves edtA focused. Tab commits 12.5 once and moves focus to edtB,
// next in creation order. "type edtB" with no text clears the entry.
TEST_F(ScriptRunnerTest, TypingReplacesTheEntrysTextAndTabCommitsIt) {
    const Played run = Play(&window,
                            "type edtA 12.5\n"
                            "expect-focus edtA\n"
                            "expect-text edtA 12.5\n"
                            "key Tab\n"
                            "expect-focus edtB\n"
                            "type edtB a # b\n"
                            "expect-text edtB a # b\n"
                            "type edtB\n"
                            "expect-text edtB \n"
                            "print edtA\n");
    EXPECT_EQ(run.status, kScriptPassed) << run.err.join('\n').toStdString();
    EXPECT_EQ(committed.join(' ').toStdString(), "edtA:12.5");
    EXPECT_EQ(run.out.join('\n').toStdString(), "edtA\t12.5");
}

TEST_F(ScriptRunnerTest, ArrowKeysGoToTheFocusedControl) {
    // The keys go to whichever control has focus, so the slider gets focus before the script runs.
    // It starts at 5 and moves +1 +1 -1 -1 -1 to 4.
    slider->setFocus();
    const Played run = Play(&window,
                            "key Up\n"
                            "expect-text sliLevel 6\n"
                            "key Right\n"
                            "expect-text sliLevel 7\n"
                            "key Down\n"
                            "key Down\n"
                            "key Left\n"
                            "expect-text sliLevel 4\n"
                            "expect-focus sliLevel\n");
    EXPECT_EQ(run.status, kScriptPassed) << run.err.join('\n').toStdString();
}

// Indexes are zero-based: row 2 of the list is "Three" and item 1 of the combo is "Green". Index 5
// fails with 3 items, while the earlier choices remain.
TEST_F(ScriptRunnerTest, SelectChoosesAListItemAsAUserWould) {
    const Played run = Play(&window,
                            "select lstItems 2\n"
                            "expect-text labResult row 2\n"
                            "select comPick 1\n"
                            "expect-text comPick Green\n"
                            "select comPick 5\n");
    EXPECT_EQ(run.status, kScriptFailed);
    EXPECT_EQ(run.err.join('\n').toStdString(),
              "line 5: select comPick: expected \"an item 5\", actual \"3 items\"");
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_FALSE(combo->view()->isVisible()) << "the list closed after the choice";
}

// Item indexes skip separators, so 1 is "Second" even though a separator comes before it. Choosing
// the disabled "Third" fails, and the error names why.
TEST_F(ScriptRunnerTest, SelectOpensAButtonsMenuWithAClickAndClicksTheItem) {
    // A corner button whose click pops its menu up (the menu is the button's child).
    auto* button = new QToolButton(&window);
    button->setObjectName("btnMenu");
    button->setGeometry(400, 0, 60, 30);
    button->show();
    auto* menu = new QMenu(button);
    menu->addAction("First");
    menu->addSeparator();
    menu->addAction("Second");
    menu->addAction("Third")->setEnabled(false);
    QObject::connect(button, &QToolButton::clicked, menu,
                     [button, menu] { menu->popup(button->mapToGlobal(QPoint(0, 30))); });
    QObject::connect(menu, &QMenu::triggered, [this](QAction* a) { result->setText(a->text()); });
    const Played run = Play(&window,
                            "select btnMenu 1\n"
                            "expect-text labResult Second\n"
                            "select btnMenu 0\n"
                            "expect-text labResult First\n"
                            "select btnMenu 2\n");
    EXPECT_EQ(run.status, kScriptFailed);
    EXPECT_EQ(run.err.join('\n').toStdString(),
              "line 5: select btnMenu: expected \"item 2 enabled\", actual \"disabled\"");
}

// labResult changes after 300 ms and labLate is created after 500 ms. wait-text must wait both for
// a text and for a control that does not exist yet.
TEST_F(ScriptRunnerTest, WaitTextWaitsForTheTextToComeAndForAControlThatComesLater) {
    result->setText("loading");
    QTimer::singleShot(300, &window, [this] { result->setText("Load Failed"); });
    QTimer::singleShot(500, &window, [this] {
        auto* late = new QLabel("here", &window);
        late->setObjectName("labLate");
    });
    const Played run = Play(&window,
                            "wait-text labResult Load Failed\n"
                            "print labResult\n"
                            "wait-text labLate here\n");
    EXPECT_EQ(run.status, kScriptPassed) << run.err.join('\n').toStdString();
    EXPECT_EQ(run.out.join('\n').toStdString(), "labResult\tLoad Failed");
}

TEST_F(ScriptRunnerTest, AControlThatCannotBeUsedFailsWithTheReason) {
    const struct {
        const char* line;
        const char* failure;
    } cases[] = {
        {"click btnNone",
         "line 1: click btnNone: expected \"a control named btnNone\", actual "
         "\"none\""},
        {"click btnHidden",
         "line 1: click btnHidden: expected \"btnHidden reachable at (%1)\", actual \"not shown\""},
        {"click btnUnder",
         "line 1: click btnUnder: expected \"btnUnder reachable at (%1)\", "
         "actual \"covered by btnOver\""},
        {"expect-selected edtA 1",
         "line 1: expect-selected edtA: expected \"an option\", actual \"a QLineEdit\""},
        {"select edtA 0", "line 1: select edtA: expected \"a list\", actual \"a QLineEdit\""},
        {"expect-enabled edtA 0", "line 1: expect-enabled edtA: expected \"0\", actual \"1\""},
        {"expect-text areaPad x",
         "line 1: expect-text areaPad: expected \"a control that shows a text\", actual \"a "
         "QWidget\""},
        {"wait-text areaPad x",
         "line 1: wait-text areaPad: expected \"a control that shows a text\", actual \"a "
         "QWidget\""},
        {"wait-sync",
         "line 1: wait-sync: expected \"every change written to the processor\", "
         "actual \"no processor connected\""},
    };
    for (const auto& c : cases) {
        const Played run = Play(&window, c.line);
        EXPECT_EQ(run.status, kScriptFailed) << c.line;
        QString failure = c.failure;
        // Only the click cases carry %1, so mid(6) strips "click " to give the name. The expected
        // point is the centre of that control's own rect.
        if (failure.contains("%1")) {  // the centre of the control in its own pixels
            const QPoint centre =
                window.findChild<QWidget*>(QString(c.line).mid(6))->rect().center();
            failure = failure.arg(QString("%1, %2").arg(centre.x()).arg(centre.y()));
        }
        EXPECT_EQ(run.err.join('\n').toStdString(), failure.toStdString());
    }
}

// The console's host window with its start page up: Enter goes through the window's key
// routing, which enters the chosen model.
TEST(ScriptOnTheHostWindow, EnterReachesTheWindowsKeyRouting) {
    // OfflineLink gives a host window with no processor, starting on page 0 of tabRoot.
    ConsoleCore core;
    OfflineLink link;
    HostWindow host(core.params, core.state, link);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    const Played run = Play(&host,
                            "expect-text tabRoot 0\n"
                            "key Enter\n"
                            "expect-text tabRoot 1\n"
                            "print labMachineName\n");
    EXPECT_EQ(run.status, kScriptPassed) << run.err.join('\n').toStdString();
    EXPECT_EQ(run.out.join('\n').toStdString(),
              "labMachineName\tR4");  // the option chosen at start
}

// A wheel turn steps the focused entry wherever it lies in the window, also where the window
// reaches beyond the screen (offscreen the one screen is smaller than the window).
TEST(ScriptOnTheHostWindow, AWheelTurnStepsEntriesAllOverTheWindow) {
    // The host window is bigger than the single offscreen screen, so some entries lie outside it.
    // Each turn of 120, one notch, must still step the entry it was aimed at.
    ConsoleCore core;
    OfflineLink link;
    HostWindow host(core.params, core.state, link);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    // Enter first leaves the start page so that the entries in the cases are on the page that is
    // shown.
    ASSERT_EQ(Play(&host, "key Enter\nexpect-text tabRoot 1\n").status, kScriptPassed);
    const struct {
        const char* control;
        int delta;
        const char* before;
        const char* after;
    } cases[] = {
        {"edtBandGain5", 120, "0.0", "0.1"},
        {"edtBandGain30", 120, "0.0", "0.1"},
        {"edtSysVol", -120, "0dB", "-1dB"},
        {"edtHpfFreq", 120, "20", "21"},
    };
    bool beyondTheScreen = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        auto* w = host.findChild<QWidget*>(c.control);
        ASSERT_NE(w, nullptr);
        // Records whether at least one control's centre lies outside the screen, so that the final
        // check shows that case was exercised.
        beyondTheScreen |= !host.screen()->geometry().contains(w->mapToGlobal(w->rect().center()));
        // %1 is the control, %2 the delta, and the pair of arguments fills %3 and %4 with the text
        // before and after.
        const Played run =
            Play(&host, QString("expect-text %1 %3\nwheel %1 %2\nexpect-text %1 %4\n")
                            .arg(c.control)
                            .arg(c.delta)
                            .arg(c.before, c.after));
        EXPECT_EQ(run.status, kScriptPassed) << run.err.join('\n').toStdString();
    }
    EXPECT_TRUE(beyondTheScreen) << "no control lies beyond the screen: the case is not covered";
}

}  // namespace
}  // namespace korvel::ui
