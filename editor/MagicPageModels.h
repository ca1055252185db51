#pragma once

#include <string>
#include <vector>

#include "editor/PageFields.h"
#include "editor/PageRecords.h"
#include "records/MagicRecords.h"

// The controls of the magic, bullet, effect, mount and mount-part pages and
// the fields they show, in the order in which a show writes them.
std::vector<FieldControl<MagicData>> MagicFields();
std::vector<FieldControl<BulletData>> BulletFields();
std::vector<FieldControl<EffectData>> EffectFields();
std::vector<FieldControl<BeastData>> BeastFields();
std::vector<FieldControl<BeastPartData>> BeastPartFields();

// The fixed entries of the magic page's type box.
std::vector<std::string> MagicTypeChoices();

// The mount-part list: familiar, level and part of each record.
RecordRows BeastPartRows(const std::vector<BeastPartData>& records);
