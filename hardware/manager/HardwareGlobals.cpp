/*
 * Keeps the hub's texts and the sound input device in one process-wide record and hands the
 * start-up texts to a hub. The getters and setters all reach the record through one accessor and
 * lock its mutex for the length of a single copy. FillTexts does not touch the record itself: it
 * pairs each text id with the matching hub setter.
 */
#include "hardware/manager/HardwareGlobals.h"

#include "hardware/manager/IKorvel.h"

#include <mutex>

namespace {

// The mutex and the values it guards live in one object, so that they are created together and no
// caller can see the values before the mutex exists.
struct HardwareGlobalValues
{
    std::mutex mMutex;
    QString mTexts[HardwareGlobals::TextCount];
    QUuid mSoundInputDevice;
};

// Gives out the record unlocked; a caller must take mMutex before it touches the other members.
HardwareGlobalValues& TheHardwareGlobals()
{
    // A function-local static is built on the first call, and the language makes that first call
    // thread-safe, so it works however early in the process a text is asked for.
    static HardwareGlobalValues values;
    return values;
}

} // namespace

// Indexed by the Text enum, so a new text needs its id at the same position as its enum value:
// UsbPortName is 2 and therefore reads 5027, the third entry.
const int HardwareGlobals::TextIds[TextCount] = { 11895, 12758, 5027, 12969, 12974 };

// The argument indexes the array unchecked, so it must be one of the named texts; TextCount itself
// is one past the end.
QString HardwareGlobals::GetText(Text text)
{
    HardwareGlobalValues& values = TheHardwareGlobals();
    std::lock_guard<std::mutex> lock(values.mMutex);
    // The return value is copied before the lock is released, so the caller owns a text that a
    // later SetText cannot change.
    return values.mTexts[text];
}

void HardwareGlobals::SetText(Text text, const QString& value)
{
    HardwareGlobalValues& values = TheHardwareGlobals();
    std::lock_guard<std::mutex> lock(values.mMutex);
    values.mTexts[text] = value;
}

QUuid HardwareGlobals::GetSoundInputDevice()
{
    HardwareGlobalValues& values = TheHardwareGlobals();
    std::lock_guard<std::mutex> lock(values.mMutex);
    return values.mSoundInputDevice;
}

void HardwareGlobals::SetSoundInputDevice(const QUuid& device)
{
    HardwareGlobalValues& values = TheHardwareGlobals();
    std::lock_guard<std::mutex> lock(values.mMutex);
    values.mSoundInputDevice = device;
}

// Runs without the mutex, which is not recursive: a lookup or a hub setter may therefore call
// GetText or SetText without blocking itself.
void HardwareGlobals::FillTexts(Korvel::IKorvel& hub, const TextLookup& lookup)
{
    hub.SetNoUnitText(lookup(TextIds[NoUnitText]));
    hub.SetInputNamePattern(lookup(TextIds[InputNamePattern]));
    hub.SetUsbPortName(lookup(TextIds[UsbPortName]));
    hub.SetNoUsbPortName(lookup(TextIds[NoUsbPortName]));
    hub.SetGatePortTemplate(lookup(TextIds[GatePortTemplate]));
}
