#pragma once
#include <QtGlobal>

// A TCP port of the loopback address that nothing listens on now, so that tests of links running in
// parallel never meet on a fixed port.
quint16 FreeLoopbackPort();
