// A wireless device's user calibration record as the device answers it: the entries read are
// written again into a record that is no longer than the bytes read, and that record reads back to
// the same entries, bit for bit.
#include "hardware/interfaces/wireless/WirelessUserCalibrationRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

bool SameUserCalibrationEntry(
    const WirelessUserCalibrationRecord::Entry& a, const WirelessUserCalibrationRecord::Entry& b)
{
    return a.mType == b.mType && a.mMeasurementId == b.mMeasurementId && a.mSelection == b.mSelection
        && std::memcmp(&a.mOffset, &b.mOffset, sizeof a.mOffset) == 0
        && std::memcmp(a.mPoints.data(), b.mPoints.data(), sizeof a.mPoints) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using Record = WirelessUserCalibrationRecord;
    const int count = size > 1024 ? 1024 : static_cast<int>(size);
    const Record::Parsed parsed = Record::Parse(data, count);
    if (parsed.mOutcome == Record::Outcome::BadLength && (count >= 1 && count <= Record::MaxBytes))
        __builtin_trap();
    QByteArray again;
    for (const Record::Entry& entry : parsed.mEntries) {
        if (!Record::Append(again, entry))
            __builtin_trap();
    }
    if (again.size() > count || (parsed.mOutcome == Record::Outcome::Complete && again.size() != count))
        __builtin_trap();
    if (again.isEmpty())
        return 0;
    const Record::Parsed reread
        = Record::Parse(reinterpret_cast<const quint8*>(again.constData()), again.size());
    if (reread.mOutcome != Record::Outcome::Complete || reread.mEntries.size() != parsed.mEntries.size())
        __builtin_trap();
    for (int i = 0; i < reread.mEntries.size(); ++i) {
        if (!SameUserCalibrationEntry(reread.mEntries[i], parsed.mEntries[i]))
            __builtin_trap();
    }
    return 0;
}
