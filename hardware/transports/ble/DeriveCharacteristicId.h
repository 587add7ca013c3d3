#pragma once
#include <QtGlobal>

// The 32-bit identifier by which the bridge link and the drivers name a GATT characteristic, from its
// UUID given as bytes in RFC 4122 order (16 for every UUID a route handles). A 16-bit UUID on the
// Bluetooth base comes out with its two bytes swapped (0x2A37 gives 0x372A). Nothing, or a negative
// count, gives 0.
quint32 DeriveCharacteristicId(const quint8* bytes, int count);
