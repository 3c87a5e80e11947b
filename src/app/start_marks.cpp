/*
 * Prints start-up timing marks on stderr, only when KORVEL_START_MARKS is set. WatchStartMarks
 * installs one PaintWatch as an application-wide event filter, so it sees the paint events of
 * every widget. The first paint of a widget in the watched window prints the first-frame mark. The
 * first paint while the stacked widget named tabRoot shows index 1 and is visible prints the
 * main-page mark; the watcher then uninstalls and deletes itself.
 */
#include "app/start_marks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStackedWidget>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace korvel {

namespace {

// system_clock gives nanoseconds since the epoch, the wall-clock time the marks promise.
long long WallNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Sees every paint of the window's widgets; removes itself once the main page was painted.
class PaintWatch : public QObject {
  public:
    // Being parented to the window, the filter is destroyed with it even if the main page never
    // shows.
    explicit PaintWatch(QWidget& window) : QObject(&window), window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != &window_)
            return false;
        if (!firstFrame_) {
            firstFrame_ = true;
            std::fprintf(stderr, "korvel-mark first-frame %lld\n", WallNs());
        }
        // The lookup is retried on each paint until tabRoot exists, then the pointer is kept.
        if (root_ == nullptr)
            root_ = window_.findChild<QStackedWidget*>("tabRoot");
        if (root_ != nullptr && root_->currentIndex() == 1 && root_->isVisible()) {
            std::fprintf(stderr, "korvel-mark main-page %lld\n", WallNs());
            std::fflush(stderr);
            QCoreApplication::instance()->removeEventFilter(this);
            // deleteLater rather than delete, because the object is still running its own
            // eventFilter.
            deleteLater();
        }
        return false;
    }

  private:
    QWidget& window_;
    QStackedWidget* root_ = nullptr;
    bool firstFrame_ = false;
};

}  // namespace

void WatchStartMarks(QWidget& window) {
    if (std::getenv("KORVEL_START_MARKS") == nullptr)
        return;
    QCoreApplication::instance()->installEventFilter(new PaintWatch(window));
}

}  // namespace korvel
