/*
 * Leaves the environment untouched, for builds whose Qt speaks no D-Bus.
 */
#include "app/sessionbus.h"

void leaveSessionBusUnstarted() { }
