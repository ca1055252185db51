/*
 * Bounds the contract level to the grid: level 20 gives 15 rows, level -3 gives none.
 */
#include "character/DialogRecords.h"

#include <algorithm>

int FairyContract::RowsInForce() const { return std::clamp<int>(level, 0, kFairyContractLevels); }
