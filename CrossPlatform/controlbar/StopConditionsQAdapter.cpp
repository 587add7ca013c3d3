/*
 * Holds an editable copy of a stop condition, read at construction and written back on destruction
 * after an edit on either side. The type index means different things in normal use and in remote
 * logging, so code that needs the kind goes through EffectiveType. Hardware triggering isn't
 * decided here: a changed stop type asks the start adapter to refresh, which hands the result back
 * through MirrorHardwareTriggering. The start adapter attaches itself later, so its pointer may be
 * null and is tested before use.
 */
#include "CrossPlatform/controlbar/StopConditionsQAdapter.h"

#include "CrossPlatform/controlbar/ConditionAdapterTools.h"
#include "CrossPlatform/controlbar/StartConditionsQAdapter.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartStopCondition.h"
#include "framework/core/language/ZResourceManager.h"

using namespace ConditionAdapterTools;

namespace {

constexpr int StopCategory = 12118;

} // namespace

StopConditionsQAdapter::StopConditionsQAdapter(
    ZStartStopCondition* condition, QObject* parent, bool remoteLogging)
    : QObject(parent)
    , mCondition(condition)
    , mRemoteLogging(remoteLogging)
{
    ZListType::RegisterMetaType();
    ZDoubleType::RegisterMetaType();
    ZDataTokenProperty::RegisterMetaType();
    FollowRepository(this, true);
    ReadCondition();
    RebuildLists();
}

StopConditionsQAdapter::~StopConditionsQAdapter()
{
    // The start side sets this flag too, so an edit made there also brings the mirrored triggering
    // choice into this condition.
    if (mEdited && !SkipsWriteBack(*this))
        WriteBack();
    FollowRepository(this, false);
}

StartConditionsQAdapter* StopConditionsQAdapter::GetStartAdapter() const
{
    return mStartAdapter.data();
}

int StopConditionsQAdapter::EffectiveType() const
{
    const int index = mConditionType.GetIndex();
    // Remote logging offers no measurement stop, so its list has two entries and index 1 is the
    // time stop. Index 1 gives 2 there and 1 otherwise; index 0 gives 0 in both.
    return mRemoteLogging && index == 1 ? 2 : index;
}

void StopConditionsQAdapter::ReadCondition()
{
    if (mCondition == nullptr)
        return;
    const QUuid source = mCondition->GetDataSourceId();
    int type = 0;
    // In remote logging an active condition counts as a time stop whatever its source is, and 1 is
    // that entry's index in the short list.
    if (mCondition->GetActive() && mRemoteLogging)
        type = 1;
    else if (mCondition->GetActive())
        type = !source.isNull() && source == DataTimerId() ? 2 : 1;
    mConditionType.SetIndex(type);
    mBehavior.SetIndex(BehaviorIndexOf(mCondition->GetBehavior(), mBehavior.GetIndex()));
    mThreshold = ZDoubleType(ShownThreshold(*mCondition));
    mStopDelay = ShownSeconds(mThreshold.mNumber);
    // Asks for the kind, since index 1 may mean either one, and so has to follow SetIndex above.
    mDataSource = EffectiveType() == 2 ? ZDataTokenProperty() : TokenOf(source);
}

void StopConditionsQAdapter::RebuildLists()
{
    // The order has to match the indexes EffectiveType reads. The behaviours keep the start
    // adapter's order, but all four stay on offer with hardware triggering on.
    mConditionType.SetNames(mRemoteLogging ? Texts({ 10987, 10990 }) : Texts({ 10987, 10989, 10990 }));
    mBehavior.SetNames(Texts({ 11000, 11001, 10998, 10999 }));
}

void StopConditionsQAdapter::MirrorHardwareTriggering(bool use)
{
    // Just takes the value over and doesn't call the start adapter, whose Refresh calls this
    // method; a call back to it would loop.
    mUseHardwareTriggering = use;
    RebuildLists();
    emit UpdateProperties(true);
    emit ReinitializePropertyUI(this, "aConditionType", true);
    emit ReinitializePropertyUI(this, "aValueBehavior", true);
}

void StopConditionsQAdapter::Edited()
{
    mEdited = true;
    if (mStartAdapter != nullptr)
        mStartAdapter->MarkEdited();
}

bool StopConditionsQAdapter::IsEditable() const
{
    // With hardware triggering on, the stop can be edited only while the start is a measurement
    // with a source. Remote logging keeps triggering on, so a start without a condition locks the
    // stop type and the delay there.
    if (!mUseHardwareTriggering)
        return true;
    return mStartAdapter != nullptr && !IsEmpty(mStartAdapter->GetDataSource())
        && mStartAdapter->GetConditionType().GetIndex() == StartConditionsQAdapter::MeasurementCondition;
}

void StopConditionsQAdapter::SetConditionType(const ZListType& type)
{
    // Set before the Refresh below, which reads it through EffectiveType: outside remote logging,
    // choosing a measurement stop, index 1, makes the start side switch hardware triggering off.
    mConditionType.SetIndex(type.GetIndex());
    Edited();
    emit UpdateProperties(true);
    if (mStartAdapter != nullptr)
        mStartAdapter->Refresh();
}

void StopConditionsQAdapter::SetDataSource(const ZDataTokenProperty& source)
{
    mDataSource = source;
    Edited();
    // Behaviour and threshold are enabled only with a source, and the threshold's range depends on
    // it, so both rows are renewed.
    emit UpdateProperty(this, "aValueBehavior", true);
    emit ReinitializePropertyUI(this, "aValueThreshold", true);
}

void StopConditionsQAdapter::SetValueBehavior(const ZListType& behavior)
{
    mBehavior.SetIndex(behavior.GetIndex());
    Edited();
    emit UpdateProperties(true);
}

void StopConditionsQAdapter::SetValueThreshold(const ZDoubleType& threshold)
{
    mThreshold = threshold;
    Edited();
    emit UpdateProperties(true);
}

void StopConditionsQAdapter::SetStopDelay(double seconds)
{
    mStopDelay = ShownSeconds(seconds);
    Edited();
    emit UpdateProperties(true);
}

void StopConditionsQAdapter::WriteBack()
{
    if (mCondition == nullptr)
        return;
    // Goes by the kind, so that index 1 in remote logging writes a time stop with mStopDelay and
    // not a measurement.
    switch (EffectiveType()) {
    case 0:
        WriteInactive(*mCondition);
        break;
    case 1:
        WriteMeasurement(*mCondition, mDataSource.GetEUID(), mThreshold.mNumber);
        break;
    case 2:
        // Changed in the field, because SetBehavior below reads it from there.
        mBehavior.SetIndex(0);
        WriteTime(*mCondition, mStopDelay);
        break;
    default:
        break;
    }
    mCondition->SetUseHardwareTriggering(mUseHardwareTriggering);
    mCondition->SetBehavior(BehaviorOfIndex(mBehavior.GetIndex(), mCondition->GetBehavior()));
}

void StopConditionsQAdapter::OnDataSourceDeleted(
    ZData::IRepository&, ZData::ZDataSourceDeletedEventArgs& args)
{
    // Only the loss of the condition's own source matters; a condition without a source ignores
    // every deletion.
    if (mCondition == nullptr || args.mSource == nullptr || mCondition->GetDataSourceId().isNull()
        || args.mSource->GetEUID() != mCondition->GetDataSourceId())
        return;
    // Index 0 is no condition in both lists, so remote logging needs no other value.
    mConditionType.SetIndex(0);
    WriteBack();
}

void StopConditionsQAdapter::OnDataSourceUndeleted(ZData::IRepository&, ZData::ZDataSourceUndeletedEventArgs&)
{
}

QString StopConditionsQAdapter::GetMetaData(QString propertyName)
{
    ZPropertyMetaData data(propertyName);
    AddCommon(data, StopCategory);
    const int type = EffectiveType();
    // The measurement rows show as soon as the type is chosen, but behaviour and threshold stay
    // disabled until a source is picked; the start side hides them instead.
    const bool hasSource = !mDataSource.GetEUID().isNull();
    auto names = [&data](int id) {
        data.SetDisplayName(ZResourceManager::GetString(id));
        data.SetToolTip(ZResourceManager::GetString(id));
    };
    if (propertyName == QLatin1String("aConditionType")) {
        names(10986);
        data.SetCheckable(false);
        data.SetVisible(true);
        data.SetEnabled(IsEditable());
        data.SetWhatsThis(ZResourceManager::GetJoinedStrings(12119, 13550, true));
    } else if (propertyName == QLatin1String("aValueBehavior")) {
        names(10997);
        data.SetCheckable(false);
        data.SetVisible(type == 1);
        data.SetEnabled(hasSource);
        data.SetWhatsThis(ZResourceManager::GetString(12120));
    } else if (propertyName == QLatin1String("aValueThreshold")) {
        names(10991);
        SetThresholdRange(data, mDataSource, mThreshold.mNumber);
        data.SetVisible(type == 1);
        data.SetEnabled(hasSource);
        data.SetWhatsThis(ZResourceManager::GetString(12121));
    } else if (propertyName == QLatin1String("aDataSource")) {
        names(10994);
        data.SetCheckable(false);
        data.SetSplitButton(false);
        data.SetVisible(type == 1);
        data.SetShowHWTriggerMeasurement(mRemoteLogging);
        data.SetWhatsThis(ZResourceManager::GetString(12124));
    } else if (propertyName == QLatin1String("aStopDelay")) {
        names(10996);
        data.SetVisible(type == 2);
        data.SetEnabled(IsEditable());
        SetSecondsRange(data);
        data.SetWhatsThis(ZResourceManager::GetString(12125));
    }
    return data.ToXml();
}
