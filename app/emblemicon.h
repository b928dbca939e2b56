#ifndef APP_EMBLEMICON_H
#define APP_EMBLEMICON_H

#include <QIcon>

// The program's emblem as its window icon: 16 px for the title bar, 32, 48 and 64 px for
// task switchers and docks.
QIcon emblemIcon();

#endif // APP_EMBLEMICON_H
