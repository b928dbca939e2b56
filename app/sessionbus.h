#ifndef APP_SESSIONBUS_H
#define APP_SESSIONBUS_H

// Without a session bus, D-Bus would start one of its own for the program's X display (its
// "autolaunch"), which waits on a new daemon and leaves it running after the program ends,
// as over ssh -X. The program only looks for screen readers on it, and there are none then;
// so, where no session bus is there, it goes on without one. A screen reader's own bus,
// named in AT_SPI_BUS_ADDRESS, is still found. A session bus that does not answer (a stopped
// daemon) would keep the window from ever showing: the program then says so in one line and
// goes on without it. Called before Qt starts; nothing to do where Qt speaks no D-Bus.
void leaveSessionBusUnstarted();

#endif // APP_SESSIONBUS_H
