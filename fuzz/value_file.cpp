// The storages read back from an experiment: the first line is the storage element of main.xml, the
// rest the bytes of the value file it names ("data/value.tmp" in a private staging folder).
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIndexCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIntervalCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZModelRangeCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStringCache.h"
#include "framework/core/paths/ProgramPaths.h"
#include "fuzz/StagedDocumentInput.h"

#include <QDomDocument>
#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {
constexpr uint32_t kLargestRead = 4096;

// Reads at most kLargestRead rows from the start, so a storage reporting 10000 rows gives 4096 and
// one reporting 3 gives 3. The searches run on an empty storage too.
void ReadSome(IDataStorage& storage)
{
    uint32_t count = std::min(storage.GetCount(), kLargestRead);
    QVector<ZDataValue> values;
    QVector<ZTextValue> texts;
    storage.GetValues(0, count, values);
    // The count is taken afresh, so the text read is bounded by what the storage reports after the
    // value read.
    count = std::min(storage.GetCount(), kLargestRead);
    storage.GetTexts(0, count, texts);
    bool exact = false;
    storage.FindSortedPosition(ZDataValue::MakeSet(1.0), exact);
    storage.FindNearestIndex(ZDataValue::MakeSet(1.0), true, true);
}

template <typename Storage> void LoadAndRead(QDomElement& element)
{
    Storage storage;
    storage.Load(element);
    ReadSome(storage);
}

// Puts the file's bytes in place anew for each storage type, since the append at the end may
// change what the previous type left there.
template <typename Storage> void LoadCacheAndRead(QDomElement& element, const QByteArray& file)
{
    {
        QFile out(FuzzValueFilePath());
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        out.write(file);
    }
    // The inner block has closed the file by now, so its bytes are flushed before the storage
    // loads.
    Storage storage;
    storage.SetOwnsFile(false);
    storage.Load(element);
    ReadSome(storage);
    storage.AppendValue(ZDataValue::MakeSet(2.0));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Declared first, so it is destroyed after everything else made in this call.
    const StagedInputScope staged;
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    const int lineEnd = input.indexOf('\n');
    if (lineEnd < 0)
        return 0;
    QDomDocument document;
    if (!document.setContent(input.left(lineEnd)))
        return 0;
    QDomElement element = document.documentElement();
    // With the newline at index 4, bytes 0 to 3 are the element and the file starts at index 5. A
    // newline as the last byte gives an empty file, which is still written and loaded.
    const QByteArray file = input.mid(lineEnd + 1);

    LoadCacheAndRead<ZDataCache>(element, file);
    LoadCacheAndRead<ZStringCache>(element, file);
    LoadAndRead<ZIntervalCache>(element);
    LoadAndRead<ZModelRangeCache>(element);
    LoadAndRead<ZIndexCache>(element);
    return 0;
}
