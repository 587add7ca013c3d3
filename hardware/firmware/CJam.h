#pragma once
#include "hardware/firmware/CJAM.h"
#include "hardware/firmware/CJamCommon.h"

// The player's context for a programmable-logic upgrade: its JTAG operations go through the
// devices of its CJamCommon part.
class CJam : public CJamCommon, public CJAM
{
public:
    int JtagIo(int tms, int tdi, int readTdo) override;
    int JtagIoBits(int count, const quint8* tms, const quint8* tdi, quint8* tdo) override;
};
