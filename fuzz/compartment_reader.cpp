// Older programs' experiment files: the container's bytes opened from memory and through a file (where
// a byte-order mark is recognised), every record read with the getter of its type, every child opened
// and walked as deep as the reader lets it, the handheld item directory read, and the compartment
// copied and read back.
#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/container/CompartmentRectangle.h"
#include "CrossPlatform/import/container/HVXCompartment.h"
#include "CrossPlatform/import/container/HVXItem.h"
#include "CrossPlatform/import/container/ZFlaggedValue.h"
#include "CrossPlatform/import/container/ZString.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {
// Feeds one input through two separate passes, one opened from memory and one through a container
// file, and both end in Walk. Walk takes the directory in runs of entries with the same id, calls
// itself on child compartments and hands other records to ReadRecord. What the getters return is
// ignored; only the results of opening, copying and fetching a child steer the flow. Inputs above
// 1,048,576 bytes are dropped before either pass.
constexpr size_t kLargestInput = 1 << 20;
// Occurrences read of one id, so that an input of many records stays quick.
constexpr uint32_t kOccurrences = 256;

// Calls each getter on the same occurrence n whatever the record's type, so most calls ask for a
// type that the record does not have.
void ReadRecord(Compartment& compartment, const RecordEntry& entry, int32_t n)
{
    const uint16_t id = uint16_t(entry.mId);
    bool flag = false;
    int16_t shortValue = 0;
    uint16_t unsignedShort = 0;
    int32_t integer = 0;
    uint32_t unsignedInteger = 0;
    double number = 0.0;
    float single = 0.0f;
    uint32_t colour = 0;
    ZString text;
    ZFlaggedValue flagged;
    CompartmentRectangle rectangle;
    std::vector<uint8_t> bytes(64);
    char16_t units[16];
    // Elements per array buffer: the added 1 keeps the vectors from being empty when the length is
    // 0, and the cap bounds memory when a record claims a huge length. A length of 40 gives 11.
    const uint32_t count = std::min<uint32_t>(entry.mLength / 4 + 1, 1024);
    std::vector<double> doubles(count);
    std::vector<int32_t> ints(count);
    std::vector<float> floats(count);
    std::vector<int16_t> shorts(count);
    std::vector<uint32_t> unsignedInts(count);
    uint32_t length = 0;
    compartment.GetBool(id, flag, n);
    compartment.GetInt16(id, shortValue, n);
    compartment.GetUInt16(id, unsignedShort, n);
    compartment.GetInt32(id, integer, n);
    compartment.GetUInt32(id, unsignedInteger, n);
    compartment.GetDouble(id, number, n);
    compartment.GetFloat(id, single, n);
    compartment.GetBytes(id, uint32_t(bytes.size()), bytes.data(), n);
    compartment.GetBlob(id, uint32_t(bytes.size()), bytes.data(), n);
    compartment.GetBlob(id, uint32_t(bytes.size()), bytes.data(), n, &length);
    compartment.GetTextFixed(id, 16, units, n);
    compartment.GetText(id, &text, n);
    compartment.GetText(id, nullptr, n);
    compartment.GetColour(id, colour, n);
    compartment.GetFlaggedValue(id, flagged, n);
    compartment.GetRectangle(id, rectangle, n);
    // Element counts for 8-byte and 4-byte elements. A length of 40 asks for 5 and then 10; a
    // length of 8000 asks for 1000 and then 1024, because the minimum keeps writes inside the
    // buffers.
    for (uint32_t size : { entry.mLength / 8, entry.mLength / 4 }) {
        size = std::min(size, count);
        compartment.GetDoubleArray(id, size, doubles.data(), n);
        compartment.GetInt32Array(id, size, ints.data(), n);
        compartment.GetFloatArray(id, size, floats.data(), n);
        compartment.GetInt16Array(id, size, shorts.data(), n);
        compartment.GetUInt32ArraySecond(id, size, unsignedInts.data(), n);
    }
    // Whatever status the getters left must not carry over to the next record.
    compartment.SetStatus(0);
}

void Walk(Compartment& compartment)
{
    // Every occurrence of each id, one past the last, and the refused occurrence 0.
    for (size_t first = 0; first < compartment.GetEntryCount();) {
        const RecordEntry entry = compartment.GetEntry(first);
        size_t last = first;
        uint32_t occurrences = 1;
        // An entry stands for mExtra + 1 occurrences, and the count starts at 1 to reach one past
        // the last. Entries with mExtra 2 and 0 give 5, so n runs from 0 to 5. The first entry
        // always matches itself, so the outer loop advances.
        while (last < compartment.GetEntryCount() && compartment.GetEntry(last).mId == entry.mId)
            occurrences += compartment.GetEntry(last++).mExtra + 1;
        occurrences = std::min(occurrences, kOccurrences);
        for (uint32_t n = 0; n <= occurrences; ++n) {
            if (entry.mType == Compartment::TypeChild) {
                std::unique_ptr<Compartment> child;
                if (compartment.GetChild(uint16_t(entry.mId), child, int32_t(n)) == Compartment::Ok)
                    Walk(*child);
                compartment.SetStatus(0);
            } else {
                ReadRecord(compartment, entry, int32_t(n));
            }
        }
        first = last;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kLargestInput)
        return 0;
    auto memory = std::make_unique<Compartment>();
    if (memory->OpenFromMemory(data, uint32_t(size)) == Compartment::Ok) {
        Walk(*memory);
        Compartment copy;
        if (copy.CopyFrom(*memory) == Compartment::Ok)
            Walk(copy);
        uint32_t copied = 0;
        copy.ReadAllBytes(copied);
        std::vector<HVXItem> items;
        // release() leaves memory null, so this has to be its last use.
        HVXCompartment(memory.release()).ReadAllItems(items);
    }
    ContainerFile file;
    // The order matters: writing leaves the position after the bytes, so the file is rewound
    // before it is opened as a compartment.
    if (size == 0
        || file.Open(QString(), true, false, true, 0, QStringLiteral("F")) != ContainerFile::StatusOk
        || file.WriteBytes(data, uint32_t(size)) != ContainerFile::StatusOk
        || file.Seek(0, ContainerFile::FromStart) < 0)
        return 0;
    // Declared after file, so it is destroyed before the file it reads from.
    Compartment onFile;
    if (onFile.OpenOnFile(file) == Compartment::Ok)
        Walk(onFile);
    return 0;
}
