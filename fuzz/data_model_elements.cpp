// The document loaders of the data model's elements, as an experiment's main.xml feeds them: the bytes
// up to the first NUL are an element, the bytes after it (when there is a NUL) the value file
// "data/value.tmp" of a private staging folder, which reference caches may name. The element and each
// of its first child elements go through every loader; what was loaded is then used and saved again.
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataSetAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZQuickCalcAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/IReferenceCacheServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZBaseReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZEvaluationCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZParameterReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZRunReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "fuzz/StagedDocumentInput.h"
#include "tests/support/data/StubDataSetContainer.h"
#include "tests/support/data/TestDataSource.h"

#include <QDomDocument>

#include <cstddef>
#include <cstdint>

namespace {
// Runs the root element and up to eight of its direct children through LoadEverything, so a root
// with 20 children makes nine rounds. Each round builds a small data set and passes the element to
// five groups of loaders, whatever its tag. Reference caches get their answers from one
// ReferenceServices object that lives as long as the process. The name factory and the UID manager
// are shared instances too, while the other loaded objects are local to a round. Results are not
// checked, and the saved documents are thrown away.
constexpr int kElementsPerInput = 8;
// Bounds one bulk read, since the count a storage reports can come from the loaded element.
constexpr uint32_t kLargestRead = 512;

// Answers every run and trial with a value of its number, as a repository with a few runs would.
class ReferenceServices : public IReferenceCacheServices
{
public:
    // Numbers 0 to 4 succeed, so 3 gives 4.5; from 5 on the call returns 10 and leaves out
    // untouched.
    int32_t GetValueByNumber(const QUuid&, uint32_t number, QVariant& out) override
    {
        if (number > 4)
            return 10;
        out = QVariant(double(number) * 1.5);
        return 0;
    }
    // Gives text where the lookup by number gives a double, so the caches meet both kinds of
    // variant.
    int32_t GetValueForRecord(const QUuid&, const QUuid&, QVariant& out) override
    {
        out = QVariant(QStringLiteral("text"));
        return 0;
    }
    // Both setters report success and store nothing, so a later lookup still gives the fixed
    // answers.
    int32_t SetValueByNumber(uint32_t, const QUuid&, const QVariant&) override { return 0; }
    int32_t SetValueForRecord(const QUuid&, const QUuid&, const QVariant&) override { return 0; }
    // Runs 0 to 4 get distinct ids that differ in the first field; run 0 is not null either,
    // because the other fields are nonzero. Later runs get the null id, which the two last-value
    // calls below answer with NoDataSetForRun.
    QUuid GetRunID(uint32_t runNumber) override
    {
        return runNumber > 4 ? QUuid() : QUuid(runNumber, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    }
    // Adding 100 moves ordinary trial numbers past the limit of 4: trial 1 is looked up as run 101
    // and gets the null id.
    QUuid GetTrialID(uint32_t trialNumber) override { return GetRunID(trialNumber + 100); }
    bool HasMeasurement(const QUuid& sourceId) override { return !sourceId.isNull(); }
    uint32_t GetLastValueOfRun(const QUuid&, const QUuid& runId, ZDataValue& out) override
    {
        if (runId.isNull())
            return NoDataSetForRun;
        out = ZDataValue::MakeSet(2.5);
        return ZData::NoError;
    }
    uint32_t GetLastDisplayValueOfRun(const QUuid&, const QUuid& runId, ZTextValue& out) override
    {
        if (runId.isNull())
            return NoDataSetForRun;
        out = ZTextValue(QStringLiteral("2.5"));
        return ZData::NoError;
    }
};

// The caller owns the document, so it stays alive while the element is being written.
QDomElement NewElement(QDomDocument& document)
{
    QDomElement element = document.createElement(QStringLiteral("Saved"));
    document.appendChild(element);
    return element;
}

// Shared by all the caches: reads in bulk and singly, then appends and saves, so that the save
// covers loaded and new content together.
void ReadStorage(IDataStorage& storage)
{
    QVector<ZDataValue> values;
    QVector<ZTextValue> texts;
    // The count is worked out again before the second bulk read, so that nothing the first read
    // changed is carried into it.
    uint32_t count = std::min(storage.GetCount(), kLargestRead);
    storage.GetValues(0, count, values);
    count = std::min(storage.GetCount(), kLargestRead);
    storage.GetTexts(0, count, texts);
    ZDataValue value;
    ZTextValue text;
    storage.GetValueAt(0, value);
    // The count is unsigned, so on an empty storage count - 1 would wrap to 4294967295; index 0 is
    // asked for instead.
    storage.GetTextAt(storage.GetCount() > 0 ? storage.GetCount() - 1 : 0, text);
    storage.AppendValue(ZDataValue::MakeSet(3.0));
    QDomDocument saved;
    QDomElement element = NewElement(saved);
    storage.Save(element);
}

void LoadSource(QDomElement& element)
{
    // The element is loaded into a fresh source for each answer about saved names, so the second
    // load does not start from the first one's state.
    for (const bool savedNames : { false, true }) {
        TestSource source;
        source.mSavedNamesAnswer = savedNames;
        source.Load(element);
        source.GetDisplayLabel(0, 0);
        source.GetDisplayLabel(3, 1);
        source.GetUnitName();
        source.GetDisplayLongName();
        source.GetDisplaySymbolName();
        source.GetMinAccuracy(source.GetAccuracyType());
        source.GetMaxAccuracy(source.GetAccuracyType());
        QDomDocument saved;
        QDomElement savedElement = NewElement(saved);
        source.Save(savedElement);
    }
}

void LoadAdapter(QDomElement& element, ZDataSet& dataSet)
{
    // Declared before the adapter, which is given its address, so it outlives the adapter.
    ZDataSetAdapter input(&dataSet);
    ZQuickCalcAdapter adapter;
    adapter.Load(element);
    adapter.SetUpstream(&input);
    QVector<ZDataValue> values;
    uint32_t count = adapter.GetCount();
    adapter.GetValues(0, count, values);
    QVector<ZTextValue> texts;
    count = adapter.GetCount();
    adapter.GetDisplayValues(0, count, texts);
    ZDataValue value;
    adapter.GetLastValue(value);
    ZAdapterToken token;
    adapter.GetAdapterToken(token);
    QDomDocument saved;
    QDomElement savedElement = NewElement(saved);
    adapter.Save(savedElement);
}

void LoadValues(QDomElement& element)
{
    ZDataToken token;
    token.Load(element);
    token.SetUnitType(token.GetUnitType() + 1);
    ZDataValue value;
    value.Load(element);
    ZPhysicalQuantity quantity;
    quantity.Load(element);
    quantity.ToText();
    quantity.ToDebugString();
    ZDataSymbol symbol;
    symbol.Load(element);
    QDomDocument saved;
    QDomElement savedElement = NewElement(saved);
    // The four saves share one element, so a later one may overwrite an attribute of the same
    // name.
    token.Save(savedElement);
    value.Save(savedElement);
    quantity.Save(savedElement);
    symbol.Save(savedElement);
}

void LoadCaches(QDomElement& element)
{
    // The element picks this cache's class; the three caches below load the same element even if
    // it was saved by another kind.
    std::unique_ptr<ZBaseReferenceCache> chosen = ZBaseReferenceCache::CreateForElement(element);
    chosen->Load(element);
    ReadStorage(*chosen);
    ZRunReferenceCache run;
    run.Load(element);
    ReadStorage(run);
    ZParameterReferenceCache parameter;
    parameter.Load(element);
    ReadStorage(parameter);
    ZEvaluationCache evaluation(nullptr);
    evaluation.Load(element);
    ReadStorage(evaluation);
}

void LoadNamesAndGroup(QDomElement& element, ZDataSet& dataSet)
{
    Namespaces::ZNamespaceFactory& factory = Namespaces::ZNamespaceFactory::Instance();
    // The factory is shared by the whole process. Resetting it before the load and again after the
    // save keeps one element's names from affecting the unique names made for the next.
    factory.Reset();
    factory.LoadNameFactory(element);
    ZNumberedObjectID id;
    factory.CreateUniqueName(QStringLiteral("Run"), id);
    factory.FormatName(id);
    factory.MakeUniqueName(element.tagName());
    QDomDocument saved;
    QDomElement savedElement = NewElement(saved);
    factory.SaveNameFactory(savedElement);
    factory.Reset();

    ZExperimentUIDManager::Instance().Load(element);
    dataSet.LoadGroupAndSymbol(element);
    dataSet.GetSymbol();
}

void LoadEverything(QDomElement& element)
{
    StubDataSetContainer container;
    // Five values below, at and above zero, paired with the times 0, 0.5, 1, 1.5 and 2. Both
    // caches are handed to the data set and are not deleted here.
    auto* values = new ZDataCache(false);
    for (double x : { -2.0, -0.5, 0.0, 0.5, 3.0 })
        values->AppendValue(ZDataValue::MakeSet(x));
    auto* times = new ZDataCache(false);
    for (int i = 0; i < 5; ++i)
        times->AppendValue(ZDataValue::MakeSet(i * 0.5));
    ZDataSet dataSet(
        QUuid(), 1u, ZDataSet::DataGroupRun, false, ZDataSet::IndVarTime, times, values, &container);

    LoadSource(element);
    LoadAdapter(element, dataSet);
    LoadValues(element);
    LoadCaches(element);
    // Runs last because it loads a group and symbol into the data set that LoadAdapter reads.
    LoadNamesAndGroup(element, dataSet);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ReferenceServices services;
    // The comma expression installs the services once, on the first input. The object is static,
    // so the registered pointer stays valid for later inputs.
    static const bool installed = (ZBaseReferenceCache::SetServices(&services), true);
    (void)installed;

    // Has to exist before the input is staged and last until the return, because the loaders may
    // open the value file.
    const StagedInputScope staged;
    QDomDocument document;
    if (!ReadStagedDocument(data, size, document))
        return 0;
    QDomElement root = document.documentElement();
    LoadEverything(root);
    int loaded = 0;
    for (QDomElement child = root.firstChildElement(); !child.isNull() && loaded < kElementsPerInput;
         child = child.nextSiblingElement(), ++loaded)
        LoadEverything(child);
    return 0;
}
