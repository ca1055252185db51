#pragma once

class DataPage;

// Stand-ins for the nine pages until they are built: each shows and
// stores only the record's name, in the name edit of the page's own
// template, and renames the selected row as the name is typed.
DataPage* GetWeaponDataPage();
DataPage* GetProtectorDataPage();
DataPage* GetOrnamentDataPage();
DataPage* GetItemDataPage();
DataPage* GetMagicDataPage();
DataPage* GetBulletDataPage();
DataPage* GetEffectDataPage();
DataPage* GetBeastDataPage();
DataPage* GetBeastPartDataPage();
