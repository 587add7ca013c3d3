/*
 * Repeats an id reading until three successive ones agree, within ten attempts. ReadStableSensorId
 * adds only the decoding of a two-byte answer and leaves repetition and pauses to ReadStableId.
 */
#include "hardware/transports/usb/StableIdReading.h"

#include "framework/core/platform/PlatformUtilities.h"

#include <QtEndian>

namespace {
constexpr int MaxIdReadings = 10;
constexpr int IdsAlike = 3;
constexpr int PauseBetweenReadingsMs = 50;
constexpr int PauseAfterFirstFailureMs = 100;
constexpr int PauseAfterLaterFailuresMs = 1000;
} // namespace

int ReadStableId(const std::function<bool(int& id)>& readOnce)
{
    int last = 0;
    int alike = 0;
    int failures = 0;
    for (int reading = 1; reading <= MaxIdReadings; ++reading) {
        int id = 0;
        int pause = PauseBetweenReadingsMs;
        if (readOnce(id)) {
            // A different id starts a new run at 1: readings 7, 7, 9, 9, 9 return 9 at the fifth.
            alike = (alike > 0 && id == last) ? alike + 1 : 1;
            last = id;
            if (alike == IdsAlike)
                return id;
        } else {
            // A failed reading breaks the run, so equal ids on either side of it do not add up.
            alike = 0;
            ++failures;
            // The failure count is never reset by a success. Ten failures wait 100 ms once and
            // 1000 ms eight times, 8100 ms in all.
            pause = failures == 1 ? PauseAfterFirstFailureMs : PauseAfterLaterFailuresMs;
        }
        if (reading < MaxIdReadings)
            SleepMs(quint32(pause));
    }
    return 0;
}

int ReadStableSensorId(const std::function<bool(unsigned char* answer)>& readTwo)
{
    return ReadStableId([&readTwo](int& id) {
        quint8 answer[2] = {};
        if (!readTwo(answer))
            return false;
        id = qFromLittleEndian<quint16>(answer);
        return true;
    });
}
