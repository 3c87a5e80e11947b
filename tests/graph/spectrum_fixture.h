#pragma once
// A shown host window holding the graph, with one channel loaded, and pointer helpers that go
// through the window system path (so Qt's implicit grab applies as for a real mouse).

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>

#include "ui/graph/spectrum.h"

namespace korvel::test {

// The 31 band centres of the equaliser.
inline constexpr BandValues<uint32_t> kBandCentres = {
    20,  25,   31,   40,   50,   63,   80,   100,  125,  160,  200,  250,   315,   400,   500,  630,
    800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

inline constexpr int kBand1k = 17;

// Host window 1100 x 300 with the graph at (40, 40).
// True when a pixel of colour (the three channels within 48 in all) lies within 2 rows of y in
// the columns x - halfColumns .. x + halfColumns.
inline bool ColourNear(const QImage& image, int x, double y, QRgb colour, int halfColumns) {
    for (int dx = -halfColumns; dx <= halfColumns; ++dx) {
        for (int row = static_cast<int>(y) - 2; row <= static_cast<int>(y) + 2; ++row) {
            const QRgb c = image.pixel(x + dx, row);
            if (std::abs(qRed(c) - qRed(colour)) + std::abs(qGreen(c) - qGreen(colour)) +
                    std::abs(qBlue(c) - qBlue(colour)) <=
                48) {
                return true;
            }
        }
    }
    return false;
}

class SpectrumFixture : public testing::Test {
  protected:
    void SetUp() override {
        host = std::make_unique<QWidget>();
        host->resize(1100, 300);
        new CSpectrum(host.get(), 96);
        spectrum = host->findChild<CSpectrum*>(QStringLiteral("EqCurve"));
        ASSERT_NE(spectrum, nullptr);
        spectrum->move(40, 40);
        LoadChannel();
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        QApplication::processEvents();
    }

    void TearDown() override {
        if (pressed) {
            Release(QPoint(0, 0));
        }
        host.reset();
    }

    // Flat channel with +6 dB at 1 kHz, Q 4.32, high-pass 80 Hz and low-pass 8 kHz at
    // 24 dB/oct Butterworth, parametric mode.
    void LoadChannel() {
        BandValues<double> q;
        q.fill(4.32);
        BandValues<uint32_t> gains;
        gains.fill(150);
        gains[kBand1k] = 90;
        spectrum->SetBandQs(q);
        spectrum->SetBandFreqs(kBandCentres);
        spectrum->SetBandGainCodes(gains);
        ChannelBandValues<double> allQ;
        ChannelBandValues<uint32_t> allF;
        ChannelBandValues<uint32_t> allG;
        allQ.fill(q);
        allF.fill(kBandCentres);
        allG.fill(gains);
        spectrum->SetAllQs(allQ);
        spectrum->SetAllFreqs(allF);
        spectrum->SetAllGainCodes(allG);
        spectrum->SetFilters(80, 8000, 3, 3, 0, 0, false);
        ChannelValues<uint32_t> hp;
        ChannelValues<uint32_t> lp;
        ChannelValues<uint32_t> slope;
        ChannelValues<int> type{};
        hp.fill(80);
        lp.fill(8000);
        slope.fill(3);
        spectrum->SetAllFilters(hp, lp, slope, slope, type, type);
        spectrum->SetCurrentChannel(0);
        spectrum->ResetSelection();
        spectrum->SetParamMode(true);
        spectrum->update();
    }

    QWindow* Window() const { return host->windowHandle(); }
    QPoint ToWindow(QPoint graphPoint) const { return spectrum->mapTo(host.get(), graphPoint); }

    // Positions are in the graph's client coordinates and may lie outside it.
    void Move(QPoint p) {
        QTest::mouseMove(Window(), ToWindow(p));
        last = p;
    }
    void Press(QPoint p) {
        Move(p);
        QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, ToWindow(p));
        pressed = true;
    }
    void Release(QPoint p) {
        Move(p);
        QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, ToWindow(p));
        pressed = false;
    }
    // The same move, delivered without running the event loop afterwards: the graph's state is
    // seen as the move left it, before the repaint it asked for.
    void MoveUnpainted(QPoint p) {
        const QPoint w = ToWindow(p);
        QTest::lastMouseTimestamp += 20;
        qt_handleMouseEvent(Window(), w, Window()->mapToGlobal(w), QTestPrivate::qtestMouseButtons,
                            Qt::NoButton, QEvent::MouseMove, Qt::NoModifier,
                            QTest::lastMouseTimestamp);
        last = p;
    }
    // A press or release delivered the same way, with no repaint before or after it.
    void PressUnpainted(QPoint p) { ButtonUnpainted(p, QEvent::MouseButtonPress); }
    void ReleaseUnpainted(QPoint p) { ButtonUnpainted(p, QEvent::MouseButtonRelease); }
    void ButtonUnpainted(QPoint p, QEvent::Type type) {
        MoveUnpainted(p);
        const QPoint w = ToWindow(p);
        const bool press = type == QEvent::MouseButtonPress;
        QTestPrivate::qtestMouseButtons.setFlag(Qt::LeftButton, press);
        QTest::lastMouseTimestamp += 20;
        qt_handleMouseEvent(Window(), w, Window()->mapToGlobal(w), QTestPrivate::qtestMouseButtons,
                            Qt::LeftButton, type, Qt::NoModifier, QTest::lastMouseTimestamp);
        pressed = press;
    }
    // Lets the queued repaint run, as between two real pointer messages.
    static void Settle() { QApplication::processEvents(); }

    QPoint Peak(int band) {
        const PixelPoint& p = spectrum->Curve().bandPoints[band][3];
        return QPoint(p.x, p.y);
    }

    std::unique_ptr<QWidget> host;
    CSpectrum* spectrum = nullptr;
    QPoint last;
    bool pressed = false;
};

}  // namespace korvel::test
