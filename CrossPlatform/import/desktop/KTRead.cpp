/*
 * Typed readers over Compartment that the display imports use for optional records. A failed
 * lookup resets the compartment's status before returning, so one absent record does not leave its
 * error behind for the next read. The bool functions report whether the record was read, and the
 * Or variants build on them by starting from the fallback.
 */
#include "CrossPlatform/import/desktop/KTRead.h"

#include "CrossPlatform/import/ImportLimits.h"
#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/container/ZString.h"

#include <QDebug>

namespace KTRead {

void Clear(Compartment& compartment)
{
    compartment.SetStatus(0);
}

// On failure the caller's value is left as it was, which IntOr relies on to return its fallback.
bool Int(Compartment& compartment, uint16_t id, int32_t& value, int32_t n)
{
    int32_t read = 0;
    if (compartment.GetInt32(id, read, n) == Compartment::Ok) {
        value = read;
        return true;
    }
    Clear(compartment);
    // The container's second integer type.
    uint32_t second = 0;
    if (compartment.GetUInt32(id, second, n) == Compartment::Ok) {
        // The bits are kept, so an unsigned value above 2147483647 turns negative: 4294967295 is
        // returned as -1.
        value = int32_t(second);
        return true;
    }
    Clear(compartment);
    return false;
}

int32_t IntOr(Compartment& compartment, uint16_t id, int32_t fallback, int32_t n)
{
    int32_t value = fallback;
    Int(compartment, id, value, n);
    return value;
}

bool Short(Compartment& compartment, uint16_t id, int16_t& value, int32_t n)
{
    int16_t read = 0;
    if (compartment.GetInt16(id, read, n) == Compartment::Ok) {
        value = read;
        return true;
    }
    Clear(compartment);
    return false;
}

bool Double(Compartment& compartment, uint16_t id, double& value, int32_t n)
{
    double read = 0.0;
    if (compartment.GetDouble(id, read, n) == Compartment::Ok) {
        value = read;
        return true;
    }
    Clear(compartment);
    return false;
}

double DoubleOr(Compartment& compartment, uint16_t id, double fallback, int32_t n)
{
    double value = fallback;
    Double(compartment, id, value, n);
    return value;
}

// The fallback is returned by name on failure, so the result does not depend on what GetBool did
// to value.
bool Bool(Compartment& compartment, uint16_t id, bool fallback, int32_t n)
{
    bool value = fallback;
    if (compartment.GetBool(id, value, n) != Compartment::Ok) {
        Clear(compartment);
        return fallback;
    }
    return value;
}

bool Text(Compartment& compartment, uint16_t id, QString& text, int32_t n, int32_t maximum)
{
    ZString read;
    if (compartment.GetText(id, &read, n) != Compartment::Ok) {
        Clear(compartment);
        return false;
    }
    text = read.GetText();
    // A maximum of 0 or less means no limit. Longer text is cut, not refused, and the length
    // counts QString's 16-bit units.
    if (maximum > 0 && text.size() > maximum)
        text.truncate(maximum);
    return true;
}

QString TextOr(Compartment& compartment, uint16_t id, int32_t n, int32_t maximum)
{
    QString text;
    Text(compartment, id, text, n, maximum);
    return text;
}

// Reads straight into the caller's array, which must have room for count values; after a false
// result its contents should not be relied on.
bool Doubles(Compartment& compartment, uint16_t id, uint32_t count, double* values, int32_t n)
{
    if (compartment.GetDoubleArray(id, count, values, n) == Compartment::Ok)
        return true;
    Clear(compartment);
    return false;
}

std::unique_ptr<Compartment> Child(Compartment& parent, uint16_t id, int32_t n)
{
    std::unique_ptr<Compartment> child;
    // A lookup that succeeds but yields no object counts as a failure too, so callers need just
    // one null test. The child belongs to the caller.
    if (parent.GetChild(id, child, n) != Compartment::Ok || !child) {
        Clear(parent);
        return nullptr;
    }
    return child;
}

int32_t Clamp(int32_t count, int32_t bound, const char* what)
{
    return ImportHelper::ImportLimits::Clamp(count, bound, what);
}

} // namespace KTRead
