// ZCalculationMeasurement: a model formula's one data set over a range, in place of runs.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationInputLookup.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZModelRangeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZEvaluationCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZModelRangeCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <QDebug>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
using CalculationInputLookup::FindInputMeasurement;

const QString ModelDataSetName = QStringLiteral("!Model!");
// The x values of a model are the first data set of its natural source.
constexpr int32_t ModelIndependent = 4;
constexpr int32_t NaturalByIndex = 2;
constexpr int32_t ModelRangeType = ZModelRangeMeasurement::SourceType;
// Storage kind and tolerance of the values a model computes row by row.
constexpr int32_t ModelValueStorageKind = 1;
constexpr double ModelValueEpsilon = 1.0;
constexpr double ModelXEpsilon = 1e-9;

// The data set a model reads of its input: the pinned one, else its only one of the data group runs
// are read in, else its only one at all (a model range keeps its points in a group of its own).
ZDataSet* ModelInputDataSet(ZData::IDataMeasurement& input, const ZCalcSymbolBinding& binding, int32_t group)
{
    if (!binding.dataSetId.isNull())
        return input.GetDataSet(binding.dataSetId);
    QList<ZDataSet*> all;
    input.GetDataSets(all, ZData::IDataMeasurement::SelectAll);
    QList<ZDataSet*> ofGroup;
    for (ZDataSet* dataSet : qAsConst(all)) {
        if (dataSet->GetDataGroup() == group)
            ofGroup.append(dataSet);
    }
    if (ofGroup.size() == 1)
        return ofGroup.first();
    return ofGroup.isEmpty() && all.size() == 1 ? all.first() : nullptr;
}

// The span of x values a data set of the source stands for: the range the source's formula states,
// else the first and last of a range's points or of another data set's independent values.
bool SpanOf(ZData::IDataMeasurement& source, ZDataSet& dataSet, double& low, double& high)
{
    auto* holder = dynamic_cast<ZData::ICommonCalculationSource*>(&source);
    ZCalculationSupport::ICalculationExpression* expression = holder ? holder->GetExpression() : nullptr;
    bool byIncrement = false;
    double begin = 0.0;
    double end = 0.0;
    double increment = 0.0;
    int steps = 0;
    if (!expression || !expression->GetModelRange(byIncrement, begin, end, increment, steps)) {
        const uint32_t count = dataSet.GetCount();
        const bool points = source.GetSourceType() == ModelRangeType;
        ZDataValue first;
        ZDataValue last;
        const bool read = count > 0
            && (points ? dataSet.GetValue(0, first) == ZData::NoError
                        && dataSet.GetValue(count - 1, last) == ZData::NoError
                       : dataSet.GetIndependentValue(0, first) == ZData::NoError
                        && dataSet.GetIndependentValue(count - 1, last) == ZData::NoError);
        if (!read || !first.IsUsable() || !last.IsUsable())
            return false;
        begin = first.GetValue();
        end = last.GetValue();
    }
    if (!std::isfinite(begin) || !std::isfinite(end))
        return false;
    low = std::min(begin, end);
    high = std::max(begin, end);
    return true;
}
} // namespace

int32_t ZCalculationMeasurement::GetDataSetNaturalIndependentVariable(
    const QUuid& dataSetId, QUuid& sourceId) const
{
    const bool byIndex = mExpression && mExpression->GetUsesTM();
    sourceId = byIndex ? QUuid() : mNaturalIndependentSource;
    const int32_t kind = GetNaturalIndependentVariableType(dataSetId);
    // Asked for no run, as a graph asks before the first run, a calculation answers for the runs it
    // will compute: the natural variable of the input whose runs it computes.
    if (kind != 0 || byIndex || !dataSetId.isNull() || GetDataGroup() == ModelDataGroup)
        return kind;
    // A chain of calculations is followed a few steps at most.
    static thread_local int depth = 0;
    ZData::IDataMeasurement* key = depth < 8 ? KeyInput() : nullptr;
    if (!key)
        return kind;
    ++depth;
    QUuid keySource;
    const int32_t keyKind = key->GetDataSetNaturalIndependentVariable(QUuid(), keySource);
    --depth;
    if (keyKind == 0)
        return kind;
    sourceId = keySource;
    return keyKind;
}

int32_t ZCalculationMeasurement::GetNaturalIndependentVariable(QUuid& sourceId) const
{
    if (mExpression && mExpression->GetUsesTM()) {
        sourceId = QUuid();
        return NaturalByIndex;
    }
    sourceId = mNaturalIndependentSource;
    return mNaturalIndVarType;
}

QUuid ZCalculationMeasurement::FindRootIndependentSource(const QUuid& sourceId) const
{
    QUuid current = sourceId;
    // A chain that leads back into itself ends where it would repeat.
    QSet<QUuid> visited;
    while (!visited.contains(current)) {
        visited.insert(current);
        auto* calculation = dynamic_cast<ZCalculationMeasurement*>(FindInputMeasurement(current));
        if (!calculation || calculation->GetSourceType() != SourceType)
            return current;
        QList<ZCalcSymbolBinding> inputs;
        calculation->InputBindings(inputs);
        if (inputs.size() != 1)
            return current;
        current = inputs.first().sourceId;
    }
    return current;
}

bool ZCalculationMeasurement::BindModel()
{
    bool open = false;
    bool infinite = false;
    if (!mExpression || !mExpression->GetReferencedModelRangeFlags(open, infinite))
        return false;
    SetDataGroup(ModelDataGroup);
    SetDataSetsTrackRuns(false);
    mNaturalIndVarType = ModelIndependent;
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    // A model computed when asked stands over exactly one input, a computed one over its first.
    const bool onDemand = open || infinite;
    const bool rooted = onDemand ? bindings.size() == 1 : !bindings.isEmpty();
    mNaturalIndependentSource = rooted ? FindRootIndependentSource(bindings.first().sourceId) : QUuid();
    if (onDemand)
        BindModelToSource();
    else
        BindModelToInput();
    return true;
}

void ZCalculationMeasurement::BindModelToInput()
{
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    ZData::IDataMeasurement* input
        = bindings.size() == 1 ? FindInputMeasurement(bindings.first().sourceId) : nullptr;
    ZDataSet* range = input && input != this
        ? ModelInputDataSet(*input, bindings.first(), GetInputDataGroup(input))
        : nullptr;
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!range || !repository) {
        InstallModelDataSet(QUuid(), nullptr, nullptr);
        return;
    }
    // The rows come as blocks with their x values, which an interval storage cannot take in: both
    // sides are number storages.
    InstallModelDataSet(range->GetID(),
        repository->CreateCache(ModelValueStorageKind, 0, ModelXEpsilon, false, false),
        repository->CreateCache(ModelValueStorageKind, 0, ModelValueEpsilon, false, false));
    if (!GetDataSet(range->GetID()))
        return;
    mInputDataSets.fill(QUuid(), 1);
    mInputDataSets[0] = range->GetID();
    mKeyInput = bindings.first().sourceId;
    bindings.first().column = 0;
    UnderEvaluationLock([&] { mExpression->SetColumns(bindings); });
    ComputeRun(*range, ModelDataGroup, 1);
}

void ZCalculationMeasurement::BindModelToSource()
{
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    ZData::IDataMeasurement* source
        = bindings.size() == 1 ? FindInputMeasurement(bindings.first().sourceId) : nullptr;
    const int32_t type = source && source != this ? source->GetSourceType() : 0;
    ZDataSet* dataSet = type == ModelRangeType || type == SourceType
        ? ModelInputDataSet(*source, bindings.first(), GetInputDataGroup(source))
        : nullptr;
    double low = 0.0;
    double high = 0.0;
    bool spanned = dataSet && SpanOf(*source, *dataSet, low, high);
    // A calculated model computed when asked holds no x values: those of its own root.
    if (dataSet && !spanned && type == SourceType) {
        ZData::IDataMeasurement* root = FindInputMeasurement(FindRootIndependentSource(source->GetEUID()));
        ZDataSet* points = root && root->GetSourceType() == ModelRangeType
            ? ModelInputDataSet(*root, ZCalcSymbolBinding(), GetInputDataGroup(root))
            : nullptr;
        spanned = points && SpanOf(*root, *points, low, high);
    }
    if (!spanned) {
        if (bindings.size() == 1)
            qWarning().noquote() << QStringLiteral(
                "%1: the model has no range over its input (a model range or a calculation with one "
                "data set of known x values); it has no data")
                                        .arg(GetOwnerName());
        InstallModelDataSet(QUuid(), nullptr, nullptr);
        return;
    }
    mInputDataSets.fill(QUuid(), 1);
    mInputDataSets[0] = dataSet->GetID();
    InstallModelDataSet(dataSet->GetID(), new ZModelRangeCache(low, high), new ZEvaluationCache(mExpression));
    if (GetDataSet(dataSet->GetID()))
        mEvaluatedModel = dataSet->GetID();
}

void ZCalculationMeasurement::ReleaseModelEvaluation()
{
    const QUuid id = std::exchange(mEvaluatedModel, QUuid());
    ZDataSet* model = id.isNull() ? nullptr : GetDataSet(id);
    if (!model && !id.isNull())
        model = GetDeletedDataSet(id);
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!model || !repository)
        return;
    model->ReplaceStorage(repository->CreateCache(ModelValueStorageKind, 0, ModelValueEpsilon, false, false),
        repository->CreateCache(ModelValueStorageKind, 0, ModelXEpsilon, false, false));
}

void ZCalculationMeasurement::InstallModelDataSet(
    const QUuid& dataSetId, IDataStorage* independent, IDataStorage* dependent)
{
    mEvaluatedModel = QUuid();
    if (dataSetId.isNull()) {
        delete independent;
        delete dependent;
        RemoveAllDataSets(0);
        return;
    }
    QList<QUuid> others = AllOwnDataSetIds();
    others.removeAll(dataSetId);
    for (const QUuid& id : qAsConst(others)) {
        mCalcDataTypes.remove(id);
        DeleteDataSet(id, false);
    }
    ZDataSet* model = GetDataSet(dataSetId);
    if (!model && GetDeletedDataSet(dataSetId)) {
        UndeleteOwnDataSet(dataSetId);
        model = GetDataSet(dataSetId);
    }
    if (model) {
        // Its run, if any, wrote into the storages that go.
        DropRunRecord(dataSetId);
        model->Clear();
        if (independent && dependent)
            model->ReplaceStorage(dependent, independent);
        else {
            delete independent;
            delete dependent;
        }
        model->SetCalculationBusy(false);
    } else {
        if (!independent || !dependent) {
            qWarning().noquote()
                << QStringLiteral("%1: no storage for the model's data set").arg(GetOwnerName());
            delete independent;
            delete dependent;
            return;
        }
        model = new ZDataSet(
            dataSetId, 1, GetDataGroup(), false, mMeasurementIndVarType, independent, dependent, this);
        if (GetDataGroup() == ModelDataGroup)
            model->SetNameDirect(ModelDataSetName);
        AttachDataSet(model);
    }
    SetCollectionDataSet(model);
}
