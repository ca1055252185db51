#pragma once

// The pop-up menus of the page editor's and the history's lists: add,
// remove, up and down, over a list whose first row never moves and is never
// removed (the first page; the creation record).
struct ListMenuState {
    bool removeGrey = true;
    bool upGrey = true;
    bool downGrey = true;
};

// The grey items for the selected row of a list of `rows` rows.
ListMenuState FixedFirstRowMenu(int row, int rows);
