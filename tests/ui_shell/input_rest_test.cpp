// The caret of a focused entry stops blinking after a rest without input and blinks again at
// the next key: counted as the timer events that reach the entry's caret.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include "ui/shell/input_rest.h"

namespace korvel::ui {
namespace {

// Counts the timer events of the objects that belong to one entry (its caret's blink).
class CaretTicks : public QObject {
  public:
    explicit CaretTicks(QLineEdit& entry) : entry_(entry) { qApp->installEventFilter(this); }
    ~CaretTicks() override { qApp->removeEventFilter(this); }
    int TakeCount() { return std::exchange(count_, 0); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer && watched->parent() == &entry_)
            ++count_;
        return false;
    }

  private:
    QLineEdit& entry_;
    int count_ = 0;
};

void Spin(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QTest::qWait(10);
}

TEST(InputRestTest, TheInputRestsWithoutInputAndBlinksAgainAtTheNextKey) {
    const int flashTime = QApplication::cursorFlashTime();
    ASSERT_GT(flashTime, 0);
    {
        QLineEdit entry;
        entry.show();
        QApplication::setActiveWindow(&entry);
        entry.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&entry));
        ASSERT_TRUE(entry.hasFocus());
        const int restMs = flashTime * 3 / 2;
        InputRest rest(restMs);
        CaretTicks ticks(entry);

        Spin(flashTime);  // blinking: a tick every half period
        EXPECT_GE(ticks.TakeCount(), 1);

        Spin(restMs - flashTime + 100);  // the rest has begun
        ASSERT_TRUE(rest.resting());
        ticks.TakeCount();
        Spin(flashTime * 2);
        EXPECT_EQ(ticks.TakeCount(), 0);

        QTest::keyClick(&entry, Qt::Key_Right);
        EXPECT_FALSE(rest.resting());
        EXPECT_EQ(QApplication::cursorFlashTime(), flashTime);
        Spin(flashTime / 2 + 100);
        EXPECT_GE(ticks.TakeCount(), 1);
    }
    // The application keeps its own caret period after the console's watcher is gone.
    EXPECT_EQ(QApplication::cursorFlashTime(), flashTime);
}

}  // namespace
}  // namespace korvel::ui
