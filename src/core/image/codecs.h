#pragma once
// Decoders and encoders between the working device images and the parameter model.
// Decoders replace out-of-range fields by defaults; some corrections are written into the
// working image but not the shadow, so that the next comparison sends them to the processor.

namespace korvel {

struct DspParams;

void DecodeChannelImage(DspParams& p);
void EncodeChannelImage(DspParams& p);
void DecodeSystemImage(DspParams& p);
void EncodeSystemImage(DspParams& p);
void DecodeGroupBlock(DspParams& p);
void EncodeGroupBlock(DspParams& p);

}  // namespace korvel
