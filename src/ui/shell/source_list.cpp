#include "ui/shell/source_list.h"

#include "core/model/model_table.h"

namespace korvel::ui {

std::vector<const char*> SourceItems(int modelIndex) {
    std::vector<const char*> items;
    for (const SourceItem& item : SourceList(ModelTraitsOf(modelIndex)))
        items.push_back(item.textId.data());  // the text ids are string literals
    return items;
}

SourcePosition SourcePositionForCode(int modelIndex, uint8_t code) {
    const ModelTraits& model = ModelTraitsOf(modelIndex);
    const auto list = SourceList(model);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].code == code)
            return {static_cast<int>(i), code};
    }
    if (code == kSourceOldOptical && model.oldOpticalCode) {
        // Code 4 lands on the optical item; its handler then stores and sends code 5.
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].code == kSourceOptical)
                return {static_cast<int>(i), code};
        }
    }
    return {0, kSourceHigh};
}

}  // namespace korvel::ui
