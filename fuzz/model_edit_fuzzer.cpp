// Fuzz target: edits in the model JSON schema. The first byte picks the connected model, its
// firmware date, plus and variant flags (bits 0..6) and whether the edited model is dumped and
// applied back (bit 7); the rest is the edit. An accepted edit is encoded into the device images
// and written as the image writes do, every command it brings fits one report, and a dump of the
// edited model is taken back as unchanged.

#include <QByteArray>
#include <QJsonDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "core/image/codecs.h"
#include "core/model/device_model.h"
#include "core/model/dsp_params.h"
#include "core/model/model_table.h"
#include "core/protocol/image_sync.h"
#include "core/sync/link_state.h"
#include "host/model_edit.h"
#include "host/model_json.h"

using namespace korvel;

namespace {

constexpr int kFirmwareDates[] = {180101, FirstDate(Feature::LinkData), 191014,
                                  FirstDate(Feature::FullOutputs)};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    auto p = std::make_unique<DspParams>();
    ResetToDefaults(*p);
    p->modelIndex = kModels[data[0] % std::size(kModels)].modelIndex;
    p->firmwareDate = kFirmwareDates[(data[0] >> 3) % std::size(kFirmwareDates)];
    p->plus = (data[0] & 0x20) != 0;
    p->variantB = (data[0] & 0x40) != 0;
    p->maxDelay = MaxDelay(p->modelIndex, p->firmwareDate);
    DefaultRouting(*p, p->modelIndex);
    // The processor holds what the model holds: only what the edit changes is written.
    p->images.groupBlockValid = true;
    EncodeChannelImage(*p);
    EncodeSystemImage(*p);
    EncodeGroupBlock(*p);
    p->images.channel.shadow = p->images.channel.work;
    p->images.system.shadow = p->images.system.work;
    p->images.group.shadow = p->images.group.work;

    const QByteArray edit(reinterpret_cast<const char*>(data + 1),
                          static_cast<qsizetype>(size - 1));
    const ModelEdit merged = ApplyModelEdit(*p, edit);
    if (!merged.error.isEmpty())
        return 0;
    for (const Payload& command : merged.commands) {
        if (command.empty() || command.size() > static_cast<size_t>(kMaxPayload))
            std::abort();
    }
    LinkState st;
    for (int tick = 0; tick < 200 && !ImageSyncTick(*p, st).empty(); ++tick) {
    }
    // Dumping is slow under the sanitizers: only for inputs that ask for it.
    if ((data[0] & 0x80) != 0 && merged.changed) {
        const QByteArray dump = QJsonDocument(ModelToJson(*p)).toJson(QJsonDocument::Compact);
        const ModelEdit back = ApplyModelEdit(*p, dump);
        if (!back.error.isEmpty() || back.changed || !back.commands.empty())
            std::abort();
    }
    return 0;
}
