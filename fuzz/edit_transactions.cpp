// Edit transactions read back from a document: the bytes up to the first NUL are the element holding the
// "TransactionRecord" elements, the bytes after it (when there is a NUL) the value file "data/value.tmp"
// of a private staging folder, which kept values may name. The records are loaded into a data set of
// twelve values, recovered newest first, taken out, applied again and saved.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataSetContainer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZDataTransactionHolder.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIntervalCache.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/xml/ZXmlDocumentReader.h"
#include "fuzz/StagedDocumentInput.h"
#include "tests/support/data/StubDataSetContainer.h"

#include <QDomDocument>

#include <cstddef>
#include <cstdint>

namespace {
constexpr int kValues = 12;

using Container = StubDataSetContainer;

IDataStorage* Numbers()
{
    auto* cache = new ZDataCache(false);
    for (int i = 0; i < kValues; ++i)
        cache->AppendValue(ZDataValue::MakeSet(i * 1.5));
    return cache;
}

// Recovers the newest record while that works, then takes the rest out and applies it again.
void Exercise(ZDataSet& dataSet)
{
    for (int guard = 0; guard < 64 && dataSet.GetTransactionCount() > 0; ++guard) {
        const QUuid id = dataSet.GetNewestTransactionID();
        const int before = dataSet.GetTransactionCount();
        dataSet.RecoverDeletion(id);
        dataSet.RecoverExclusion(id);
        if (dataSet.GetTransactionCount() == before)
            break;
    }
    ZDataTransactionHolder holder;
    dataSet.TakeTransactions(holder);
    holder.GetRestoreSize();
    dataSet.ApplyTransactions(holder);
    uint32_t count = dataSet.GetCount();
    QVector<ZDataValue> values;
    dataSet.GetValues(0, count, values);
    QDomDocument saved;
    QDomElement parent = saved.createElement(QStringLiteral("Transactions"));
    saved.appendChild(parent);
    dataSet.SaveTransactions(parent);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const StagedInputScope staged;
    QDomDocument document;
    if (!ReadStagedDocument(data, size, document))
        return 0;
    const QDomElement element = document.documentElement();
    {
        Container container;
        ZDataSet numbers(QUuid(), 1u, ZDataSet::DataGroupRun, false, ZDataSet::IndVarTime, Numbers(),
            Numbers(), &container);
        numbers.LoadTransactions(element);
        Exercise(numbers);
    }
    {
        Container container;
        auto* interval = new ZIntervalCache(0.25);
        interval->SetCount(kValues);
        ZDataSet timed(QUuid(), 1u, ZDataSet::DataGroupRun, false, ZDataSet::IndVarTime, interval, Numbers(),
            &container);
        timed.LoadTransactions(element);
        Exercise(timed);
    }
    return 0;
}
