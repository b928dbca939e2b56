// The floor for start-up time and memory: see floorwindow.h.

#include "floorwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    FloorWindow floor;
    floor.window.show();
    return application.exec();
}
