// Arbitrary bytes as a datalogger's log file: every record the parser reports must lie within the
// bytes, with at most 16 macro parameters, and only the first time record starts the run.
#include "hardware/interfaces/sensorbus/StranoLogParser.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

class CheckingLogReader : public StranoLogParser::Reader
{
public:
    CheckingLogReader(const uint8_t* data, int length)
        : mData(data)
        , mLength(length)
    {
    }
    void OnRunStart(double start, double end) override
    {
        if (++mStarts > 1 || !std::isfinite(start) || !std::isfinite(end))
            std::abort();
    }
    void OnValue(int id, double time, double) override
    {
        if (id < 0 || id > 0xFFFF || !std::isfinite(time))
            std::abort();
    }
    void OnParameters(int id, const double* values, int count) override
    {
        if (id < 0 || count < 0 || count > StranoLogParser::MaxParameters || (count > 0 && !values))
            std::abort();
    }
    void OnRawSamples(const quint8* bytes, int length) override
    {
        if (length <= 0 || bytes < mData || bytes + length > mData + mLength)
            std::abort();
    }

private:
    const uint8_t* mData;
    int mLength;
    int mStarts = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The device's logs are at most 128 KiB; a little more shows the limit is not relied on.
    const int length = size > (1u << 18) ? 1 << 18 : static_cast<int>(size);
    CheckingLogReader reader(data, length);
    StranoLogParser parser(reader);
    const StranoLogParser::Result result = parser.Parse(data, length);
    if (result.mRecords < 0 || result.mRecords > length / 4)
        std::abort();
    return 0;
}
