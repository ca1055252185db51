#include "manager/ListMenuModel.h"

// Nothing may take the first row's place: up is grey on the second row too.
ListMenuState FixedFirstRowMenu(int row, int rows) {
    ListMenuState state;
    if (row < 0 || row >= rows) return state;
    state.removeGrey = row == 0;
    state.upGrey = row <= 1;
    state.downGrey = row == 0 || row == rows - 1;
    return state;
}
