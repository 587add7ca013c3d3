/*
 * Wraps the container's typed getters so that a caller gets either a usable value or a fallback.
 * The record readers fetch the compartment pointer, treat null as a failed read and pass the
 * getter's result through Done, which clears the error status before the next read. The readers of
 * single values write their output only after success, and DoubleOr and TextOr are built on that
 * rule. DoublePairs goes below the getters: it looks up record entries and reads the file in
 * blocks.
 */
#include "CrossPlatform/import/handheld/HVXRead.h"

#include "CrossPlatform/import/ImportLimits.h"
#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/container/ContainerFile.h"
#include "CrossPlatform/import/container/HVXCompartment.h"
#include "CrossPlatform/import/container/ZString.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>

namespace HVXRead {

namespace {
// A failed read leaves a sticky status behind that would end every later read of the compartment.
bool Done(Compartment& compartment, int32_t result)
{
    if (result != Compartment::Ok)
        compartment.SetStatus(Compartment::Ok);
    return result == Compartment::Ok;
}
} // namespace

int32_t Int(HVXCompartment& compartment, uint16_t id, int32_t n, int32_t fallback)
{
    Compartment* c = compartment.GetCompartment();
    int32_t value = 0;
    // The null test comes first, so an empty compartment is never dereferenced, and a getter that
    // wrote something before it failed still gives the fallback.
    return c && Done(*c, c->GetInt32(id, value, n)) ? value : fallback;
}

bool Int32(HVXCompartment& compartment, uint16_t id, int32_t& value, int32_t n)
{
    Compartment* c = compartment.GetCompartment();
    uint32_t read = 0;
    if (!c || !Done(*c, c->GetUInt32(id, read, n)))
        return false;
    // Read unsigned and converted afterwards, so a stored 0xFFFFFFFF comes out as -1.
    value = int32_t(read);
    return true;
}

uint16_t Short(HVXCompartment& compartment, uint16_t id, int32_t n)
{
    Compartment* c = compartment.GetCompartment();
    uint16_t value = 0;
    return c && Done(*c, c->GetUInt16(id, value, n)) ? value : 0;
}

bool Bool(HVXCompartment& compartment, uint16_t id, int32_t n)
{
    Compartment* c = compartment.GetCompartment();
    bool value = false;
    // A stored false and an unreadable record give the same answer.
    return c && Done(*c, c->GetBool(id, value, n)) && value;
}

bool Double(HVXCompartment& compartment, uint16_t id, double& value, int32_t n)
{
    Compartment* c = compartment.GetCompartment();
    double read = 0.0;
    if (!c || !Done(*c, c->GetDouble(id, read, n)))
        return false;
    value = read;
    return true;
}

double DoubleOr(HVXCompartment& compartment, uint16_t id, double fallback, int32_t n)
{
    // Double leaves value alone when it fails, so the fallback placed here survives and the result
    // needs no test.
    double value = fallback;
    Double(compartment, id, value, n);
    return value;
}

bool Text(HVXCompartment& compartment, uint16_t id, QString& text, int32_t n)
{
    Compartment* c = compartment.GetCompartment();
    ZString read;
    if (!c || !Done(*c, c->GetText(id, &read, n)))
        return false;
    text = read.GetText();
    return true;
}

QString TextOr(HVXCompartment& compartment, uint16_t id, int32_t n)
{
    QString text;
    Text(compartment, id, text, n);
    return text;
}

bool DoublePair(HVXCompartment& compartment, uint16_t id, double& first, double& second, int32_t n)
{
    Compartment* c = compartment.GetCompartment();
    double values[2] = { 0.0, 0.0 };
    if (!c || !Done(*c, c->GetDoubleArray(id, 2, values, n)))
        return false;
    // Both outputs change together, after the whole array has been read, so a failure cannot leave
    // a new first beside an old second.
    first = values[0];
    second = values[1];
    return true;
}

int32_t DoublePairs(HVXCompartment& compartment, uint16_t id, int32_t first, int32_t count,
    const std::function<void(double, double)>& sink)
{
    Compartment* c = compartment.GetCompartment();
    ContainerFile* file = c ? c->GetFile() : nullptr;
    if (!c || c->GetStatus() != Compartment::Ok)
        return 0;
    constexpr uint32_t PairBytes = 16;
    constexpr uint32_t WindowBytes = 64 * 1024;
    // Consecutive records lie one after the other: one read serves thousands of them.
    std::vector<uchar> window;
    int64_t windowStart = -1;
    int32_t read = 0;
    // Occurrences count from 1, so a first of 0 or less gives nothing. read grows only after sink
    // has run, so the record that ends the loop is not counted.
    for (int32_t n = first; read < count && n > 0; ++n, ++read) {
        RecordEntry entry;
        if (!Done(*c, c->FindRecord(id, n, entry)) || entry.mType != Compartment::TypeDoubleArray
            || entry.mLength != PairBytes)
            break;
        const uchar* bytes = entry.mData;
        if (!entry.IsKept()) {
            const int64_t position = entry.GetDataPosition();
            // The window is reused while the whole pair lies in it. With 65536 bytes from position
            // 1000, a pair at 66520 ends at 66536 and still fits; one at 66524 would run over and
            // starts a new window at its own position.
            if (windowStart < 0 || position < windowStart
                || uint64_t(position) + PairBytes > uint64_t(windowStart) + window.size()) {
                // Never past the end: a read there would leave the file's end status behind.
                const int64_t left = file ? file->GetFullSize() - position : 0;
                // Without a file, left is 0 and so is want, and the test against PairBytes below
                // stops before file is dereferenced.
                const uint32_t want = uint32_t(std::clamp<int64_t>(left, 0, WindowBytes));
                uint32_t got = 0;
                window.resize(want);
                if (want < PairBytes || file->Seek(position, ContainerFile::FromStart) < 0
                    || file->GetStatus() != ContainerFile::StatusOk
                    || file->ReadBytes(window.data(), want, &got) != 0 || got < PairBytes) {
                    // Only the end-of-file status is reset; any other error status of the file
                    // stays.
                    if (file && file->GetStatus() == ContainerFile::StatusEndOfFile)
                        file->SetStatus(ContainerFile::StatusOk);
                    break;
                }
                // Shrunk to what arrived, so that the fit test above never counts bytes that were
                // not read.
                window.resize(got);
                windowStart = position;
            }
            bytes = window.data() + (position - windowStart);
        }
        sink(qFromLittleEndian<double>(bytes), qFromLittleEndian<double>(bytes + 8));
    }
    return read;
}

bool Floats(HVXCompartment& compartment, uint16_t id, uint32_t maximum, std::vector<float>& values, int32_t n)
{
    // Cleared first, so a failure leaves an empty vector and not the values of an earlier call.
    values.clear();
    Compartment* c = compartment.GetCompartment();
    if (!c)
        return false;
    RecordEntry entry;
    if (!Done(*c, c->FindRecord(id, n, entry)) || entry.mType != Compartment::TypeFloatArray
        || entry.mLength % 4 != 0 || entry.mLength == 0)
        return false;
    // The record lies within the file, so its length bounds what is allocated.
    std::vector<float> read(entry.mLength / 4);
    if (!Done(*c, c->GetFloatArray(id, uint32_t(read.size()), read.data(), n)))
        return false;
    // The cut follows a read of the full record: 4000 bytes give 1000 floats, of which a maximum
    // of 600 keeps the first 600.
    read.resize(std::min<size_t>(read.size(), maximum));
    values = std::move(read);
    return true;
}

bool Child(HVXCompartment& parent, uint16_t id, int32_t n, HVXCompartment& child)
{
    Compartment* c = parent.GetCompartment();
    std::unique_ptr<Compartment> opened;
    if (!c || !Done(*c, c->GetChild(id, opened, n)) || !opened)
        return false;
    // release gives up ownership, so opened does not delete the compartment at the end of the
    // scope.
    child.SetCompartment(opened.release());
    return true;
}

int32_t Clamp(int32_t count, int32_t bound, const char* what)
{
    return ImportHelper::ImportLimits::Clamp(count, bound, what);
}

int32_t ClampItems(int32_t count, int32_t bound, const char* what)
{
    return ImportHelper::ImportLimits::ClampItems(count, bound, what);
}

} // namespace HVXRead
