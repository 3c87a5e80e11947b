// The main window at other sizes than its design size: width to spare goes to the graph, the
// crossover filters stay together when the top of the page grows taller, and a window smaller
// than the page scrolls with scroll bars in the skin's colours.

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include "eq_window_fixture.h"
#include "ui/graph/spectrum.h"
#include "ui/main/main_client_area.h"

namespace korvel::test {
namespace {

class WindowSize : public SkinnedWindowTest {
  protected:
    void ResizeHost(QSize size) {
        host->resize(size);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // The brightest grey level of a control's picture.
    static int Brightest(QWidget* w) {
        const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int brightest = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                brightest = std::max(brightest, qGray(image.pixel(x, y)));
        }
        return brightest;
    }
};

TEST_F(WindowSize, AWiderWindowWidensTheGraphAndNothingElse) {
    auto* graph = W(QStringLiteral("EqCurve"));
    auto* curves = W(QStringLiteral("tabCurveNCh"));
    const QSize design = host->size();
    const int graphWidth = graph->width();
    const int curvesWidth = curves->width();
    const int sideLeft = W(QStringLiteral("edtHpfFreq"))->mapTo(host.get(), QPoint()).x();
    constexpr int kWider = 300;
    ResizeHost(design + QSize(kWider, 0));
    EXPECT_EQ(graph->width(), graphWidth + kWider);
    EXPECT_EQ(curves->width(), curvesWidth) << "the curve options keep their width";
    EXPECT_EQ(curves->geometry().left(), graph->geometry().right() + 1)
        << "the curve options stand right beside the graph";
    EXPECT_EQ(W(QStringLiteral("edtHpfFreq"))->mapTo(host.get(), QPoint()).x(), sideLeft + kWider);
}

TEST_F(WindowSize, TheCrossoverFiltersStayTogetherWhenTheGraphGrowsTaller) {
    auto* hpfType = W(QStringLiteral("comHpfType"));
    auto* lpfFreq = W(QStringLiteral("edtLpfFreq"));
    const auto gap = [&] {
        return lpfFreq->mapTo(host.get(), QPoint()).y() -
               (hpfType->mapTo(host.get(), QPoint()).y() + hpfType->height());
    };
    const int before = gap();
    ResizeHost(host->size() + QSize(400, 300));
    area->SetGraphScale(1.3f, 1.5f);  // as a maximised window draws it
    QApplication::processEvents();
    EXPECT_EQ(gap(), before);
}

TEST_F(WindowSize, ASmallWindowScrollsWithScrollBarsInTheSkin) {
    ResizeHost({1280, 720});
    auto* scroller = W<QScrollArea>(QStringLiteral("verMainScroll"));
    QScrollBar* bar = scroller->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible()) << "the page is taller than 720 pixels";
    // A dark bar with a handle a little lighter than the page: no light default bar.
    constexpr int kDarkest = 90;
    EXPECT_LT(Brightest(bar), kDarkest);
    if (scroller->horizontalScrollBar()->isVisible()) {
        EXPECT_LT(Brightest(scroller->horizontalScrollBar()), kDarkest);
    }
}

}  // namespace
}  // namespace korvel::test
