#include <gtest/gtest.h>

#include "main_page_fixture.h"

#include <QApplication>
#include <QFont>
#include <cstdio>

#include "core/image/codecs.h"
#include "core/model/device_model.h"
#include "ui/text/text_table.h"

namespace korvel::test {

void UseApplicationFont() {
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    QApplication::setFont(font);
}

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
    ResetToDefaults(p);
    p.modelIndex = modelIndex;
    p.variantB = variantB;
    p.plus = plus;
    p.firmwareDate = firmwareDate;
    p.maxDelay = MaxDelay(modelIndex, firmwareDate);
    DefaultRouting(p, modelIndex);
    return p;
}

DspParams Decoded(DspParams& source) {
    source.images.groupBlockValid = true;  // the processor sent its group block
    EncodeChannelImage(source);
    EncodeSystemImage(source);
    EncodeGroupBlock(source);
    DspParams out =
        ModelParams(source.modelIndex, source.variantB, source.plus, source.firmwareDate);
    out.images = source.images;
    DecodeChannelImage(out);
    DecodeSystemImage(out);
    DecodeGroupBlock(out);
    for (int i = 0; i < kMaxOutputs; ++i) {
        out.outputs[i].name = source.outputs[i].name;
    }
    out.selectedOutput = source.selectedOutput;
    out.source = source.source;
    return out;
}

}  // namespace korvel::test
