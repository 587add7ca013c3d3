#include "hardware/firmware/CJam.h"

int CJam::JtagIo(int tms, int tdi, int)
{
    return DoJtagIo(tms, tdi);
}

int CJam::JtagIoBits(int count, const quint8* tms, const quint8* tdi, quint8* tdo)
{
    return DoJtagIoBits(count, tms, tdi, tdo);
}
