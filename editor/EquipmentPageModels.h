#pragma once

#include <vector>

#include "editor/PageFields.h"
#include "records/EquipmentRecords.h"

// The controls of the four equipment pages and the fields they show, in the
// order in which a show writes them.
std::vector<FieldControl<WeaponData>> WeaponFields();
std::vector<FieldControl<ProtectorData>> ProtectorFields();
std::vector<FieldControl<OrnamentData>> OrnamentFields();
std::vector<FieldControl<ItemData>> ItemFields();
