/*
 * Registers the program's common-control classes and reports whether Windows accepted them.
 */
#include "manager/ControlClasses.h"

bool InitSheetwrightControls() {
    INITCOMMONCONTROLSEX classes = {sizeof classes, kSheetwrightControlClasses};
    return InitCommonControlsEx(&classes) != FALSE;
}
