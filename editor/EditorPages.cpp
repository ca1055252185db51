/*
 * Gathers the nine page singletons into one list in tab order; each getter creates its page on
 * first use.
 */
#include "editor/EditorPages.h"

#include "editor/DataPage.h"
#include "editor/EquipmentPages.h"
#include "editor/MagicPages.h"

std::vector<DataPage*> GetEditorPages() {
    return {GetWeaponDataPage(), GetProtectorDataPage(), GetOrnamentDataPage(),
            GetItemDataPage(),   GetMagicDataPage(),     GetBulletDataPage(),
            GetEffectDataPage(), GetBeastDataPage(),     GetBeastPartDataPage()};
}
