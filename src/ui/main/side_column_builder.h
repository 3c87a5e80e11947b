#pragma once
// Builds the column at the right of the graph and band table: equaliser buttons, tool buttons,
// master volume and the crossover panel.

#include "ui/main/main_controls.h"

namespace korvel::ui {

SideColumn BuildSideColumn(QWidget* parent);

// Item texts of the filter type and slope lists (text ids or literal texts), in item order.
const QStringList& FilterTypeItems();
const QStringList& FilterSlopeItems();

// Re-resolves the list items from their ids after a language switch.
void RetranslateList(QComboBox* list);

}  // namespace korvel::ui
