#pragma once
// Small helpers shared by the core tests.

#include <memory>

#include "core/image/codecs.h"
#include "core/model/device_model.h"
#include "core/model/dsp_params.h"

namespace korvel::test {

// A model identified as the given index and firmware date, with defaults, its images encoded
// and the shadows equal to the working copies (as after a complete read).
inline std::unique_ptr<DspParams> SyncedModel(int modelIndex, int firmwareDate) {
    auto p = std::make_unique<DspParams>();
    ResetToDefaults(*p);
    p->modelIndex = modelIndex;
    p->firmwareDate = firmwareDate;
    p->maxDelay = MaxDelay(modelIndex, firmwareDate);
    DefaultRouting(*p, modelIndex);
    p->images.groupBlockValid = true;
    EncodeChannelImage(*p);
    EncodeSystemImage(*p);
    EncodeGroupBlock(*p);
    p->images.channel.shadow = p->images.channel.work;
    p->images.system.shadow = p->images.system.work;
    p->images.group.shadow = p->images.group.work;
    return p;
}

}  // namespace korvel::test
