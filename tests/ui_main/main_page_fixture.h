#pragma once
// Shared pieces of the main-page tests: the application's look, language files of the skin,
// a model that went through the device images, and lookups by name.

#include <QString>
#include <QWidget>
#include <memory>

#include "core/model/dsp_params.h"
#include "ui/main/main_client_area.h"

namespace korvel::test {

// The application's face and size, as the skin sets them.
void UseApplicationFont();
// Loads skin/<file> into the text table; false when it cannot be read.
bool LoadLanguage(const QString& file);

// Defaults of a model (band frequencies, default routing) with the given identification.
DspParams ModelParams(int modelIndex, bool variantB = true, bool plus = false,
                      int firmwareDate = 211212);
// The model as the console sees it after a simulated processor holding these settings (its
// three images and channel names) was read through the console's protocol logic.
DspParams Decoded(DspParams& source);

template <typename W>
W* Find(QWidget* root, const QString& name) {
    W* w = root->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

}  // namespace korvel::test
