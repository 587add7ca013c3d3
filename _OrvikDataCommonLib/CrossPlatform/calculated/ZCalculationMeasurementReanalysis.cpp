// ZCalculationMeasurement: analysing the inputs again when one changes how many data sets it keeps,
// runs matched to data sets typed in, and the sources an import in progress knows of.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationInputLookup.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/association/ZDataAssociation.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

namespace {
using CalculationInputLookup::FindInputMeasurement;
using CalculationInputLookup::UntrackedTable;

// The source type of data typed in by the user.
constexpr qint32 UserEnteredSourceType = 1001;

ZCalculationSupport::ICalculationServices* RegisteredCalculationServices()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository ? repository->GetCalculationServices() : nullptr;
}
} // namespace

bool ZCalculationMeasurement::GetRunMapping() const
{
    return mRunMapping || UntrackedTable(KeyInput()) != nullptr;
}

void ZCalculationMeasurement::TrackUserEnteredRuns()
{
    mRunMapping = true;
    if (!mExpression || mPendingDataSets.isEmpty())
        return;
    // A run not made yet takes the id of the key input's run, when that one follows runs.
    const PendingDataSet first = mPendingDataSets.first();
    QUuid id = first.mDataSetId;
    ZData::IDataMeasurement* key = KeyInput();
    const ZDataSet* run = id.isNull() && key && !UntrackedTable(key)
        ? key->FindDataSet(first.mDataGroup, first.mDataGroupNumber)
        : nullptr;
    if (run)
        id = run->GetID();
    if (id.isNull() || mTrackedDataSets.contains(id))
        return;
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    for (int i = 0; i < bindings.size(); ++i) {
        if (!FixedDataSetId(bindings.at(i), i).isNull())
            continue;
        ZData::IDataMeasurement* input = FindInputMeasurement(bindings.at(i).sourceId);
        const ZDataSet* typed = input && input != this
            ? input->FindDataSet(ZUserEnteredDataMeasurement::UserEnteredDataGroup, first.mDataGroupNumber)
            : nullptr;
        if (!typed)
            continue;
        QVector<QUuid> tracked(bindings.size());
        tracked[i] = typed->GetID();
        mTrackedDataSets.insert(id, tracked);
        return;
    }
}

void ZCalculationMeasurement::ReconsiderCalculation()
{
    if (!RegisteredCalculationServices() || !mExpression)
        return;
    // The check may find the formula broken by the change, e.g. a reference to one data set of
    // several.
    if (mExpression->Recheck() && !mExpression->IsValid(true)) {
        RemoveAllDataSets(0);
        return;
    }
    Recalculate(true);
}

int ZCalculationMeasurement::InputIndexOf(const ZDataAssociation& association) const
{
    const auto found = mFollowedInputs.find(&association);
    return found != mFollowedInputs.end() ? found->mInputIndex : -1;
}

bool ZCalculationMeasurement::HoldsDataSetCount(const ZDataAssociation& association, int count) const
{
    const int index = InputIndexOf(association);
    ZData::IDataSource* source = association.GetSource();
    ZData::IDataMeasurement* input = association.GetMeasurement();
    return mTimeColumnInput >= 0 && index >= 0 && index < mTimeColumnInput && source && input
        && !source->TakesPartInCollection()
        && input->CountDataSets(ZData::IDataMeasurement::SelectAll) == count;
}

void ZCalculationMeasurement::CountImportedInput(const ZCalcSymbolBinding& binding)
{
    ZCalculationSupport::ICalculationServices* services = RegisteredCalculationServices();
    if (!services || !binding.dataSetId.isNull() || binding.sourceId.isNull())
        return;
    qint32 type = 0;
    qint32 count = 0;
    bool tracksRuns = false;
    if (!services->FindImportedDataSource(binding.sourceId, type, count, tracksRuns))
        return;
    const bool keyFree = mKeyInput.isNull();
    // The first source following runs decides them; so does one of several data sets, unless it is a
    // table typed in, whose data sets are matched to the runs of another input.
    const bool decides = tracksRuns ? keyFree : count >= 2 && (type != UserEnteredSourceType || keyFree);
    if (decides) {
        mKeyInput = binding.sourceId;
        mImportedKeyTracksRuns = tracksRuns;
    }
}

bool ZCalculationMeasurement::IsHeldBack() const
{
    ZCalculationSupport::ICalculationServices* services = RegisteredCalculationServices();
    return services && services->IsImportedDataSource(GetEUID());
}
