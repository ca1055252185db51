#include "editor/EditorPages.h"

#include "editor/DataPage.h"
#include "editor/PlaceholderPages.h"

std::vector<DataPage*> GetEditorPages() {
    return {GetWeaponDataPage(), GetProtectorDataPage(), GetOrnamentDataPage(),
            GetItemDataPage(),   GetMagicDataPage(),     GetBulletDataPage(),
            GetEffectDataPage(), GetBeastDataPage(),     GetBeastPartDataPage()};
}
