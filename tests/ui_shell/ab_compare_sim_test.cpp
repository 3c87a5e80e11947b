// A/B compare against the simulated processor: a swap writes the processor only the chunks in
// which the two slots differ, after which it holds the other slot's settings byte for byte; a
// copy leaves nothing to write; a read of the processor puts its settings into both slots.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <algorithm>
#include <vector>

#include "console_sim_fixture.h"
#include "core/protocol/image_sync.h"
#include "ui/text/text_table.h"

namespace korvel::test {
namespace {

constexpr int kWriteTimeoutMs = 3000;

using Images = HeldImages;

// The image writes that carry the difference from a to b: chunks are looked at in order, and
// one is written when it holds a differing byte that no chunk written before it covered.
int DifferingChunks(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int count,
                    ChunkRange (*chunk)(int, int)) {
    const int size = static_cast<int>(a.size());
    std::vector<bool> covered(a.size(), false);
    int written = 0;
    for (int u = 0; u < count; ++u) {
        const ChunkRange c = chunk(u, size);
        bool differs = false;
        for (int i = c.offset; i < c.offset + c.length; ++i)
            differs = differs || (a[i] != b[i] && !covered[i]);
        if (!differs)
            continue;
        ++written;
        std::fill(covered.begin() + c.offset, covered.begin() + c.offset + c.length, true);
    }
    return written;
}

int DifferingChunks(const Images& a, const Images& b) {
    const int channel = static_cast<int>(a.channel.size());
    const int system = static_cast<int>(a.system.size());
    return DifferingChunks(a.channel, b.channel, ChannelWriteChunkCount(channel),
                           &ChannelWriteChunk) +
           DifferingChunks(a.system, b.system, SystemWriteChunkCount(system), &SystemWriteChunk) +
           (a.group != b.group ? 1 : 0);
}

class AbCompareSimTest : public ConsoleSimTest {
  protected:
    void SetUp() override {
        StartOnMainPage("R12");
        ab_ = W<QAbstractButton>("btnAB");
        copy_ = W<QAbstractButton>("btnCopyAB");
    }
    void BeforeHostStart() override { ui::ConnectHostMessages(*host_, *window_); }

    // The image writes a change makes until the processor holds expected and the writes stop.
    int WritesUntilHeld(const Images& expected) {
        const bool arrived = QTest::qWaitFor([&] { return Held() == expected; }, kWriteTimeoutMs);
        EXPECT_TRUE(arrived) << "the processor never came to hold the slot's settings";
        return ImageWritesUntilQuiet();
    }
    // A value typed into an entry and committed with Enter, as a user does.
    void Type(const char* entry, const QString& text) {
        auto* e = W<QLineEdit>(entry);
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    void PressF9() { QTest::keyClick(W<QLineEdit>("edtSysVol"), Qt::Key_F9); }

    QAbstractButton* ab_ = nullptr;
    QAbstractButton* copy_ = nullptr;
};

TEST_F(AbCompareSimTest, ASwapWritesOnlyTheDifferingChunksAndSwappingBackRestoresTheImages) {
    const Images a = Held();
    const QString gainA = W<QLineEdit>("edtBandGain5")->text();
    EXPECT_EQ(ab_->text(), "A");
    EXPECT_FALSE(ab_->isChecked());
    // Both slots start as the processor's settings: the first swap has nothing to write.
    QTest::mouseClick(ab_, Qt::LeftButton);
    EXPECT_EQ(ab_->text(), "B");
    EXPECT_TRUE(ab_->isChecked());
    EXPECT_EQ(ImageWritesUntilQuiet(), 0);

    // B gets a cut in output 1's band 5 (channel image) and a lower master volume (system).
    Type("edtBandGain5", "-4.5");
    Type("edtSysVol", "-12");
    ImageWritesUntilQuiet();
    const Images b = Held();
    const int chunks = DifferingChunks(a, b);
    ASSERT_GE(chunks, 2) << "both images differ";

    PressF9();  // back to A
    EXPECT_EQ(ab_->text(), "A");
    EXPECT_EQ(W<QLineEdit>("edtBandGain5")->text(), gainA) << "the window shows slot A";
    EXPECT_EQ(WritesUntilHeld(a), chunks);
    EXPECT_EQ(Held(), a);

    QTest::mouseClick(ab_, Qt::LeftButton);  // and to B again
    EXPECT_EQ(W<QLineEdit>("edtBandGain5")->text(), "-4.5");
    EXPECT_EQ(WritesUntilHeld(b), chunks);
    EXPECT_EQ(Held(), b);
}

TEST_F(AbCompareSimTest, AfterACopyASwapHasNothingToWrite) {
    QTest::mouseClick(ab_, Qt::LeftButton);  // B
    Type("edtBandGain5", "3");
    ImageWritesUntilQuiet();
    const Images b = Held();
    EXPECT_EQ(copy_->text(), QString::fromUtf8("B\u2192A"));
    QTest::mouseClick(copy_, Qt::LeftButton);  // B over A
    PressF9();
    EXPECT_EQ(ab_->text(), "A");
    EXPECT_EQ(W<QLineEdit>("edtBandGain5")->text(), "3.0");
    EXPECT_EQ(ImageWritesUntilQuiet(), 0);
    EXPECT_EQ(Held(), b);
}

TEST_F(AbCompareSimTest, AReadOfTheProcessorPutsItsSettingsIntoBothSlotsAndSaysSo) {
    QTest::mouseClick(ab_, Qt::LeftButton);  // B
    Type("edtBandGain5", "-6");
    ImageWritesUntilQuiet();
    const Images b = Held();
    // The processor goes and comes back: it is read again, holding B's settings.
    sim_->device().Unplug();
    auto* root = W<QStackedWidget>("tabRoot");
    ASSERT_TRUE(QTest::qWaitFor([root] { return root->currentIndex() == 0; }, 5000));
    sim_->device().Plug();
    ASSERT_TRUE(QTest::qWaitFor([root] { return root->currentIndex() == 1; }, kReadTimeoutMs));
    ImageWritesUntilQuiet();
    EXPECT_EQ(ab_->text(), "A");
    EXPECT_FALSE(ab_->isChecked());
    EXPECT_EQ(W<QLabel>("labStatusNote")->text(), ui::Tr("idsAbResetRead"));

    // Both slots are the settings read: a swap changes nothing on the processor.
    QTest::mouseClick(ab_, Qt::LeftButton);
    EXPECT_EQ(W<QLineEdit>("edtBandGain5")->text(), "-6.0");
    EXPECT_EQ(ImageWritesUntilQuiet(), 0);
    EXPECT_EQ(Held(), b);
}

}  // namespace
}  // namespace korvel::test
