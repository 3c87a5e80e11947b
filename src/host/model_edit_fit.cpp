// What the connected processor can take of an edit: only the changes are checked, so a value
// the model already holds (as a dump gives it) never stands in the way.

#include <QStringList>

#include <algorithm>
#include <memory>

#include "core/image/codecs.h"
#include "core/model/device_model.h"
#include "core/model/dsp_params.h"
#include "core/model/model_io.h"
#include "host/model_edit_checks.h"

namespace korvel {

namespace {

// Auto mute occupies the low nibble of the setup word and takes 0..5.
constexpr int kAutoMuteChoices = 6;
// Range of the power-save seconds field in the setup word.
constexpr int kPowerSaveMinSeconds = 30;
constexpr int kPowerSaveMaxSeconds = 600;

bool SameFilter(const Filter& a, const Filter& b) {
    return a.type == b.type && a.freq == b.freq && a.slope == b.slope;
}

// This compares everything the walker can write for output i, including the model's routing and
// input levels at i. A band's qIndex is left out because it follows q.
bool SameOutput(const DspParams& x, const DspParams& y, int i) {
    const OutputChannel& a = x.outputs[i];
    const OutputChannel& b = y.outputs[i];
    if (a.level != b.level || a.phase != b.phase || a.delay != b.delay ||
        NameText(a.name) != NameText(b.name) || !SameFilter(a.hpf, b.hpf) ||
        !SameFilter(a.lpf, b.lpf) || x.routing[i] != y.routing[i] ||
        x.inputLevels[i] != y.inputLevels[i]) {
        return false;
    }
    for (int k = 0; k < kBandCount; ++k) {
        const EqBand& p = a.bands[k];
        const EqBand& q = b.bands[k];
        if (p.freq != q.freq || p.gain != q.gain || p.q != q.q)
            return false;
    }
    return true;
}

// Lowest set bit, or -1.
int FirstBit(uint32_t bits) {
    // Returns the lowest set bit, so 0b1000 gives 3 and 0 gives -1.
    for (int b = 0; b < 32; ++b) {
        if (bits >> b & 1)
            return b;
    }
    return -1;
}

class FitCheck {
  public:
    // kept_ is the number of outputs the model keeps at this firmware date. model_ is the display
    // name used in every message.
    FitCheck(const DspParams& before, const DspParams& after)
        : a_(before),
          b_(after),
          model_(
              QString::fromStdString(DisplayName(before.modelIndex, before.plus, before.variantB))),
          kept_(OutputsKept(before.modelIndex, before.firmwareDate)) {}

    // Each check runs only while no earlier one has failed, so the error returned is the first in
    // this order.
    QString Run() {
        QString e = Outputs();
        if (e.isEmpty())
            e = OutputMasks();
        if (e.isEmpty())
            e = LinkData();
        if (e.isEmpty())
            e = Source();
        if (e.isEmpty())
            e = SetupWord();
        if (e.isEmpty())
            e = BytesPastTheImages();
        return e;
    }

  private:
    QString Outputs() const {
        const uint32_t inputs = InputRoutingBits(a_.modelIndex, a_.firmwareDate);
        for (int i = 0; i < kMaxOutputs; ++i) {
            const QString f = QString("outputs.%1").arg(i + 1);
            // Outputs at or beyond kept_ may appear in an edit, but only unchanged.
            if (i >= kept_ && !SameOutput(a_, b_, i)) {
                return f + QString(" is not an output of the %1 (it keeps outputs 1..%2)")
                               .arg(model_)
                               .arg(kept_);
            }
            // XOR isolates the routing bits the edit flips, and ~inputs keeps those outside the
            // model's inputs. For example, with inputs 0x0F and routing going from 0x01 to 0x11,
            // the result is 0x10, which reports bit 4.
            const int bit = FirstBit((a_.routing[i] ^ b_.routing[i]) & ~inputs);
            if (bit >= 0) {
                return f +
                       QString(".routing bit %1 is not an input of the %2").arg(bit).arg(model_);
            }
            for (int s = 0; s < kInputSlots; ++s) {
                // Only slots whose level changed are checked against HasInputSlot.
                if (a_.inputLevels[i][s] != b_.inputLevels[i][s] &&
                    !HasInputSlot(a_.modelIndex, a_.firmwareDate, s)) {
                    return f +
                           QString(".inputLevels[%1] is not an input of the %2").arg(s).arg(model_);
                }
            }
        }
        return {};
    }

    // Masks of outputs may only change bits of outputs the processor keeps.
    QString Mask(const QString& f, uint32_t before, uint32_t after) const {
        // (1u << kept_) - 1 covers outputs 1..kept_. With kept_ 8 it is 0xFF, so a change in bit 9
        // reports output 10.
        const int bit = FirstBit((before ^ after) & ~((1u << kept_) - 1));
        if (bit < 0)
            return {};
        return f + QString(" names output %1, which the %2 does not have").arg(bit + 1).arg(model_);
    }

    QString OutputMasks() const {
        QString e = Mask("curveMask", a_.curveMask, b_.curveMask);
        if (e.isEmpty())
            e = Mask("groupBlock.subChannelMask", a_.subChannelMask, b_.subChannelMask);
        for (int g = 0; g < kMaxOutputs && e.isEmpty(); ++g) {
            e = Mask(QString("linkGroups[%1]").arg(g), a_.linkGroups[g], b_.linkGroups[g]);
            if (e.isEmpty()) {
                e = Mask(QString("groupBlock.delayGroups[%1]").arg(g), a_.delayGroups[g],
                         b_.delayGroups[g]);
            }
        }
        for (int p = 0; p < kBridgePairs && e.isEmpty(); ++p) {
            // Pair p couples outputs 2p+1 and 2p+2, and a change is refused when the higher one is
            // past kept_. With kept_ 6, pair 3 (outputs 7 and 8) is refused.
            if (a_.bridges[p] != b_.bridges[p] && 2 * p + 2 > kept_) {
                e = QString("bridges[%1] couples outputs %2 and %3, which the %4 does not have")
                        .arg(p)
                        .arg(2 * p + 1)
                        .arg(2 * p + 2)
                        .arg(model_);
            }
        }
        return e;
    }

    // On firmware without link data, any change to linkGroups, curveMask or bridges fails. The
    // first one found in that order is named.
    QString LinkData() const {
        if (HasLinkData(a_.firmwareDate))
            return {};
        QString field;
        if (a_.linkGroups != b_.linkGroups)
            field = "linkGroups";
        else if (a_.curveMask != b_.curveMask)
            field = "curveMask";
        else if (a_.bridges != b_.bridges)
            field = "bridges";
        if (field.isEmpty())
            return {};
        return field + QString(" is not kept by firmware %1 (it needs %2 or later)")
                           .arg(a_.firmwareDate)
                           .arg(FirstDate(Feature::LinkData));
    }

    QString Source() const {
        if (a_.source == b_.source)
            return {};
        // The new source must be one of the model's source codes. The message lists every code the
        // model offers.
        const std::vector<uint8_t> codes = SourceCodes(a_.modelIndex);
        if (std::find(codes.begin(), codes.end(), b_.source) != codes.end())
            return {};
        QStringList list;
        for (uint8_t c : codes)
            list << QString::number(c);
        return QString("source %1 is not offered by the %2 (it offers %3)")
            .arg(b_.source)
            .arg(model_, list.join(", "));
    }

    QString SetupWord() const {
        const uint32_t w = b_.setupWord;
        if (a_.setupWord == w)
            return {};
        if (!Has(Feature::SetupWord, a_.firmwareDate)) {
            return QString("setupWord cannot be written to firmware %1 (it needs %2 or later)")
                .arg(a_.firmwareDate)
                .arg(FirstDate(Feature::SetupWord));
        }
        // Layout of the setup word: bits 0..3 are auto mute, bits 4..7 and 19 and up must be zero,
        // bit 8 is the power-save flag and bits 9..18 are seconds. For example, 300 s with power
        // save on and auto mute 2 gives 300<<9 | 1<<8 | 2 = 153858.
        const uint32_t autoMute = w & 0x0F;
        const uint32_t seconds = (w >> 9) & 0x3FF;
        if (autoMute >= kAutoMuteChoices || (w & 0xF0) != 0 || (w >> 19) != 0 ||
            seconds < kPowerSaveMinSeconds || seconds > kPowerSaveMaxSeconds) {
            return QString(
                       "setupWord must be seconds << 9 | power save << 8 | auto mute, with "
                       "seconds %1..%2 and auto mute 0..%3")
                .arg(kPowerSaveMinSeconds)
                .arg(kPowerSaveMaxSeconds)
                .arg(kAutoMuteChoices - 1);
        }
        return {};
    }

    // The last guard: a change that lands past the processor's images would never be sent.
    QString BytesPastTheImages() const {
        // Both sides are encoded into fresh copies, so before and after stay as the caller passed
        // them.
        auto x = std::make_unique<DspParams>(a_);
        auto y = std::make_unique<DspParams>(b_);
        for (DspParams* p : {x.get(), y.get()}) {
            EncodeChannelImage(*p);
            EncodeSystemImage(*p);
        }
        // Returns the first byte index at or past size where the two images differ, or -1. Bytes
        // below size are the part the processor keeps.
        const auto past = [](const auto& u, const auto& v, int size) {
            for (std::size_t k = static_cast<std::size_t>(size); k < u.size(); ++k) {
                if (u[k] != v[k])
                    return static_cast<int>(k);
            }
            return -1;
        };
        const int channel = past(x->images.channel.work, y->images.channel.work,
                                 ChannelImageSize(a_.modelIndex, a_.firmwareDate));
        const int system = past(x->images.system.work, y->images.system.work,
                                SystemImageSize(a_.modelIndex, a_.firmwareDate));
        // When both images differ past their size, the channel image is reported.
        if (channel < 0 && system < 0)
            return {};
        return QString(
                   "the edit changes settings the %1 with firmware %2 does not keep (%3 "
                   "image byte %4)")
            .arg(model_)
            .arg(a_.firmwareDate)
            .arg(channel >= 0 ? "channel" : "system")
            .arg(channel >= 0 ? channel : system);
    }

    const DspParams& a_;
    const DspParams& b_;
    const QString model_;
    const int kept_;
};

}  // namespace

QString CheckEditFitsModel(const DspParams& before, const DspParams& after) {
    return FitCheck(before, after).Run();
}

}  // namespace korvel
