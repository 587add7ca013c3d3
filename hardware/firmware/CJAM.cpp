#include "hardware/firmware/CJAM.h"

#include "framework/core/timing/ZTimeSource.h"

#include <QDebug>

#include <array>

namespace {
struct SignalRow
{
    const char* mName;
    int mBit;
    int mIndex;
};
// The process-wide signal table of the player's vector signals.
std::array<SignalRow, 13> SignalTable
    = { { { "**TCK**", 0, -1 }, { "**TMS**", 1, -1 }, { "**TDI**", 6, -1 }, { "**TDO**", 7, -1 },
        { "TCK", 0, -1 }, { "TMS", 1, -1 }, { "TDI", 6, -1 }, { "TDO", 7, -1 }, { "DCLK", 0, -1 },
        { "NCONFIG", 1, -1 }, { "DATA", 6, -1 }, { "CONF_DONE", 7, -1 }, { "NSTATUS", 4, -1 } } };
} // namespace

void CJAM::SetProgram(const QByteArray& program)
{
    mProgram = program;
    mPosition = 0;
}

int CJAM::ReadNextCharacter()
{
    if (mPosition < 0 || mPosition >= mProgram.size())
        return -1;
    return int(qint8(mProgram.at(int(mPosition++))));
}

int CJAM::Seek(qint64 offset)
{
    if (offset < 0 || offset >= mProgram.size())
        return -1;
    mPosition = offset;
    return 0;
}

void CJAM::Message(const char*)
{
}

void CJAM::ExportInteger(const char* key, long value)
{
    if (mVerbose)
        qInfo("Export: key = \"%s\", value = %ld\r\n", key, value);
}

void CJAM::Delay(long)
{
}

int CJAM::SetTckFrequency(long hertz)
{
    if (mVerbose)
        qInfo("Frequency: %ld Hz\r\n", hertz);
    return 0;
}

void CJAM::SetBit(int index, quint8* tms, quint8* tdi, int tmsValue, int tdiValue)
{
    if (index < 0)
        return;
    const quint8 mask = quint8(1u << (index % 8));
    if (tms)
        tms[index / 8] = tmsValue ? quint8(tms[index / 8] | mask) : quint8(tms[index / 8] & ~mask);
    if (tdi)
        tdi[index / 8] = tdiValue ? quint8(tdi[index / 8] | mask) : quint8(tdi[index / 8] & ~mask);
}

qint64 CJAM::TickCount()
{
    return ZTimeSource::NowNs() / 1000000;
}

long CJAM::CalibrateDelay()
{
    // A clock that does not move (a test's) gives 0 rather than a wait without end.
    constexpr long MaxQueries = 100000000;
    long sum = 0;
    for (int sample = 0; sample < 10; ++sample) {
        const qint64 start = TickCount();
        qint64 first = start;
        for (long query = 0; (first = TickCount()) == start; ++query) {
            if (query == MaxQueries)
                return 0;
        }
        long count = 0;
        qint64 second = first;
        while ((second = TickCount()) == first) {
            if (++count == MaxQueries)
                return 0;
        }
        sum += long(count * 10000 / (second - first));
    }
    return sum / 10;
}

int CJAM::MapVectorSignals(int count, const char* const* names)
{
    for (SignalRow& row : SignalTable)
        row.mIndex = -1;
    int matched = 0;
    for (int i = 0; i < count && names; ++i) {
        for (SignalRow& row : SignalTable) {
            if (row.mIndex == -1 && names[i] && qstricmp(row.mName, names[i]) == 0) {
                row.mIndex = i;
                ++matched;
                break;
            }
        }
    }
    return matched;
}

int CJAM::SignalRowIndex(int row)
{
    return row >= 0 && row < int(SignalTable.size()) ? SignalTable[size_t(row)].mIndex : -1;
}
