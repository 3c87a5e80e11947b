/*
 * Builds what the main-page tests share. UseApplicationFont and LoadLanguage give the widgets the
 * skin's font and text table. ModelParams produces the default settings of one model. Decoded
 * encodes a model into its channel, system and group images, loads them into a simulated
 * processor, and has a Replayer read them back through the console's protocol. The tests therefore
 * see the values the console would hold after a real read, not the ones they wrote.
 */
#include <gtest/gtest.h>

#include "main_page_fixture.h"

#include <QApplication>
#include <QFont>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>

#include "core/image/codecs.h"
#include "core/model/device_model.h"
#include "core/protocol/commands.h"
#include "core/sync/replayer.h"
#include "sim/sim_processor.h"
#include "ui/text/text_table.h"

namespace korvel::test {

// Sets a 13-pixel sans-serif font for the whole application; the style hint lets Qt pick a
// sans-serif face when the named one is missing.
void UseApplicationFont() {
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    QApplication::setFont(font);
}

// The file is looked up in the skin folder; on failure the text table's error message goes to
// stderr.
bool LoadLanguage(const QString& file) {
    QString error;
    if (!ui::TextTable::Instance().Load(QStringLiteral(KORVEL_SKIN_DIR "/") + file, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    return true;
}

DspParams ModelParams(int modelIndex, bool variantB, bool plus, int firmwareDate) {
    DspParams p;
    p.modelIndex = modelIndex;
    p.variantB = variantB;
    p.plus = plus;
    p.firmwareDate = firmwareDate;
    // The identification is written again after ResetToDefaults, so the result carries the given
    // values whatever the reset left in those fields.
    ResetToDefaults(p);
    p.modelIndex = modelIndex;
    p.variantB = variantB;
    p.plus = plus;
    p.firmwareDate = firmwareDate;
    p.maxDelay = MaxDelay(modelIndex, firmwareDate);
    DefaultRouting(p, modelIndex);
    return p;
}

namespace {

// The identification letters the processor of a model reports.
sim::SimSpec SpecFor(const DspParams& p) {
    sim::SimSpec spec;
    spec.variant = p.variantB ? 'B' : 'A';
    spec.subModel = '0';
    spec.firmwareDate = p.firmwareDate;
    // Model indices that are not listed fall to 'C', and only models 3 and 4 change the sub-model
    // letter.
    switch (p.modelIndex) {
        case 0:
            spec.model = '6';
            break;
        case 1:
            spec.model = p.plus ? '7' : '8';
            break;
        case 3:
            spec.model = 'A';
            spec.subModel = '5';
            break;
        case 4:
            spec.model = 'A';
            spec.subModel = '6';
            break;
        case 10:
            spec.model = 'G';
            break;
        case 12:
            spec.model = '9';
            break;
        case 13:
            spec.model = 'E';
            break;
        default:
            spec.model = 'C';
            break;
    }
    return spec;
}

}  // namespace

// Takes source by reference because it writes the encoded images and the group-block flag into it.
DspParams Decoded(DspParams& source) {
    source.images.groupBlockValid = true;
    EncodeChannelImage(source);
    EncodeSystemImage(source);
    EncodeGroupBlock(source);
    // A simulated processor holding these settings and names is read by the console's protocol
    // logic, as on a connection.
    sim::SimProcessor device(SpecFor(source));
    const auto& ch = source.images.channel.work;
    const auto& sys = source.images.system.work;
    const auto& grp = source.images.group.work;
    // The simulated device takes only as many leading bytes of each work image as its own image
    // size; the group block is loaded whole.
    EXPECT_TRUE(device.LoadImage("channel", {ch.begin(), ch.begin() + device.channelImageSize()}));
    EXPECT_TRUE(device.LoadImage("system", {sys.begin(), sys.begin() + device.systemImageSize()}));
    EXPECT_TRUE(device.LoadImage("group", {grp.begin(), grp.end()}));
    for (int i = 0; i < kMaxOutputs; ++i) {
        std::copy_n(source.outputs[i].name.begin(), kNameBytes, device.channelNames()[i].begin());
    }
    device.source = source.source;

    auto console = std::make_unique<Replayer>();
    // The exchange starts from a single device-info request. Every reply goes to the console, and
    // whatever the console sends back is queued for the device.
    std::deque<HidReport> toDevice{sim::MakeReport(cmd::DeviceInfoRequest())};
    // The loop ends only when the console has nothing more to send, so the console must finish its
    // reads and go quiet for this to return.
    while (!toDevice.empty()) {
        const HidReport r = toDevice.front();
        toDevice.pop_front();
        for (const auto& reply : device.Handle(r)) {
            for (const auto& sent : console->Feed(reply))
                toDevice.push_back(sent);
        }
    }
    const LinkState& st = console->core().state;
    // All four completion bits prove that the three images and the names were all decoded.
    EXPECT_EQ(st.completionBits, kChannelDecoded | kSystemDecoded | kGroupDecoded | kNamesReceived);
    DspParams out = console->core().params;
    // The selection is taken from the source rather than from what the exchange left.
    out.selectedOutput = source.selectedOutput;
    return out;
}

}  // namespace korvel::test
