#ifndef CONTROLS_NUMEDITMENU_H
#define CONTROLS_NUMEDITMENU_H

class QMenu;
class QWidget;
class TVrNumEdit;

// The rating box's context menu: Undo, Redo, Cut, Copy, Paste, Delete, Select All, each
// enabled when it can act, working on the box's own history. The caller owns it.
QMenu *createNumEditMenu(TVrNumEdit *box, QWidget *parent = nullptr);

#endif // CONTROLS_NUMEDITMENU_H
