/*
 * Holds an editable copy of a start condition for a property panel. ReadCondition fills the fields
 * at construction, the setters change them and mark both partners edited, and the destructor
 * writes them back after an edit. Refresh settles whether the interface may trigger itself, then
 * rebuilds the lists and passes the choice to the stop adapter, so it has to run after a change of
 * type or source on this side or of the stop type. GetMetaData tells the panel which rows to show
 * and enable. A deleted source doesn't wait for the destructor and is written to the condition at
 * once.
 */
#include "CrossPlatform/controlbar/StartConditionsQAdapter.h"

#include "CrossPlatform/controlbar/ConditionAdapterTools.h"
#include "CrossPlatform/controlbar/StopConditionsQAdapter.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartStopCondition.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/OrvikMeasurement.h"

using namespace ConditionAdapterTools;

namespace {

constexpr int StartCategory = 12110;

} // namespace

StartConditionsQAdapter::StartConditionsQAdapter(ZStartStopCondition* condition, const QUuid& interfaceFilter,
    StopConditionsQAdapter* stopAdapter, QObject* parent, bool remoteLogging)
    : QObject(parent)
    , mCondition(condition)
    , mInterfaceFilter(interfaceFilter)
    , mRemoteLogging(remoteLogging)
    , mStopAdapter(stopAdapter)
{
    ZListType::RegisterMetaType();
    ZDoubleType::RegisterMetaType();
    ZDataTokenProperty::RegisterMetaType();
    FollowRepository(this, true);
    // The partner has to know this adapter before Refresh runs, since Refresh makes it announce
    // metadata that depends on the start side.
    if (mStopAdapter != nullptr)
        mStopAdapter->SetStartAdapter(this);
    // The values come first, because Refresh decides the triggering and the lists from them.
    ReadCondition();
    Refresh();
}

StartConditionsQAdapter::~StartConditionsQAdapter()
{
    // mCondition is a plain pointer, so the condition has to outlive an edited adapter.
    if (mEdited && !SkipsWriteBack(*this))
        WriteBack();
    // Takes back the constructor's registration, so that no repository event reaches a destroyed
    // adapter.
    FollowRepository(this, false);
}

StopConditionsQAdapter* StartConditionsQAdapter::GetStopAdapter() const
{
    return mStopAdapter.data();
}

void StartConditionsQAdapter::Edited()
{
    // The partner is marked through MarkEdited and not through its own Edited, since the two
    // Edited methods would call each other without end.
    mEdited = true;
    if (mStopAdapter != nullptr)
        mStopAdapter->MarkEdited();
}

void StartConditionsQAdapter::ReadCondition()
{
    if (mCondition == nullptr)
        return;
    const QUuid source = mCondition->GetDataSourceId();
    int type = NoCondition;
    // A time start is an active condition whose source is the data timer; an active one with
    // another source, or with none, reads as a measurement.
    if (mCondition->GetActive())
        type = !source.isNull() && source == DataTimerId() ? TimeCondition : MeasurementCondition;
    mConditionType.SetIndex(type);
    mBehavior.SetIndex(BehaviorIndexOf(mCondition->GetBehavior(), mBehavior.GetIndex()));
    mThreshold = ZDoubleType(ShownThreshold(*mCondition));
    // The delay is read from the threshold, so one stored number fills both fields whatever the
    // type is.
    mStartDelay = ShownSeconds(mThreshold.mNumber);
    mDataSource = ZDataTokenProperty();
    // The timer isn't a measurement to show. With a filter, a source on another interface leaves
    // the token empty, which hides the behaviour, threshold and pre-start rows.
    if (type != TimeCondition && (mInterfaceFilter.isNull() || IsOnInterface(source, mInterfaceFilter)))
        mDataSource = TokenOf(source);
    mPreStartTimeSpan = PreDataSeconds(*mCondition);
    mKeepPreStartData = mCondition->GetKeepPreData();
    mUseHardwareTriggering = mCondition->GetUseHardwareTriggering();
}

ZDataTokenProperty StartConditionsQAdapter::GetDataSource() const
{
    // The filter goes onto a copy, so reading the property leaves the stored token unchanged.
    ZDataTokenProperty source = mDataSource;
    source.SetFurtherId(mInterfaceFilter);
    return source;
}

void StartConditionsQAdapter::Refresh()
{
    bool supported = false;
    if (mConditionType.GetIndex() == MeasurementCondition) {
        if (OrvikMeasurement* measurement = HardwareMeasurementOf(mDataSource.GetEUID()))
            supported = measurement->SupportsHardwareTrigger(nullptr);
    }
    // A measurement stop rules out hardware triggering. A stop adapter in remote logging gives 2
    // for index 1, so this stays false there.
    const bool stopOnMeasurement = mStopAdapter != nullptr && mStopAdapter->EffectiveType() == 1;
    mHardwareTriggeringVisible = supported && !mRemoteLogging;
    mHardwareTriggeringEnabled = mHardwareTriggeringVisible && !stopOnMeasurement;
    // Overrides what was chosen before: true with a source that can't trigger the hardware comes
    // out false, and remote logging comes out true even without a source.
    if (mRemoteLogging)
        mUseHardwareTriggering = true;
    else if (!supported || stopOnMeasurement)
        mUseHardwareTriggering = false;

    // The lists follow the triggering just decided, so that a level test never shows beside it.
    QStringList types = Texts({ 10987, 10989 });
    // The order follows ConditionKind. The time entry is last, so leaving it out for remote
    // logging doesn't shift indexes 0 and 1.
    if (!mRemoteLogging)
        types << ZResourceManager::GetString(10988);
    mConditionType.SetNames(types);
    QStringList behaviors = Texts({ 11000, 11001 });
    if (!mUseHardwareTriggering)
        behaviors << Texts({ 10998, 10999 });
    mBehavior.SetNames(behaviors);
    // With triggering on, the list has two entries, so a former index 3 falls back to 0, while 0
    // and 1 keep their meaning.
    if (mBehavior.GetIndex() >= behaviors.size())
        mBehavior.SetIndex(0);

    // The partner gets the settled value, which may differ from the one asked for.
    if (mStopAdapter != nullptr)
        mStopAdapter->MirrorHardwareTriggering(mUseHardwareTriggering);
    emit UpdateProperties(true);
    emit ReinitializePropertyUI(this, "UseHardwareTriggering", true);
    emit ReinitializePropertyUI(this, "ValueBehavior", true);
}

void StartConditionsQAdapter::SetConditionType(const ZListType& type)
{
    // Only the index is taken over; the names belong to Refresh, which needs the new index to
    // judge the triggering.
    mConditionType.SetIndex(type.GetIndex());
    Edited();
    Refresh();
}

void StartConditionsQAdapter::SetDataSource(const ZDataTokenProperty& source)
{
    mDataSource = source;
    Edited();
    // A device that has to trigger itself at this rate starts with hardware triggering on.
    if (OrvikMeasurement* measurement = HardwareMeasurementOf(mDataSource.GetEUID())) {
        // Stays false unless the measurement sets it, so outside remote logging a new source also
        // switches off triggering that was chosen for the former one.
        bool mustUse = false;
        measurement->SupportsHardwareTrigger(&mustUse);
        ApplyHardwareTriggering(mustUse || mRemoteLogging);
    }
    Refresh();
    emit UpdateProperties(true);
    emit ReinitializePropertyUI(this, "ValueThreshold", true);
}

void StartConditionsQAdapter::SetValueBehavior(const ZListType& behavior)
{
    mBehavior.SetIndex(behavior.GetIndex());
    Edited();
    emit UpdateProperties(true);
}

void StartConditionsQAdapter::SetValueThreshold(const ZDoubleType& threshold)
{
    mThreshold = threshold;
    Edited();
    emit UpdateProperties(true);
}

void StartConditionsQAdapter::SetKeepPreStartData(bool keep)
{
    mKeepPreStartData = keep;
    Edited();
    emit UpdateProperties(true);
}

void StartConditionsQAdapter::SetKeepPreStartDataTimeSpan(double seconds)
{
    mPreStartTimeSpan = ShownSeconds(seconds);
    Edited();
    emit UpdateProperties(true);
}

void StartConditionsQAdapter::SetStartDelay(double seconds)
{
    mStartDelay = ShownSeconds(seconds);
    Edited();
    emit UpdateProperties(true);
}

void StartConditionsQAdapter::SetUseHardwareTriggering(bool use)
{
    Edited();
    ApplyHardwareTriggering(use);
}

void StartConditionsQAdapter::ApplyHardwareTriggering(bool use)
{
    // The partner sees the requested value first; Refresh may then correct it and mirrors the
    // outcome again.
    mUseHardwareTriggering = use;
    if (mStopAdapter != nullptr)
        mStopAdapter->MirrorHardwareTriggering(use);
    Refresh();
    emit UpdateProperties(true);
    emit ReinitializePropertyUI(this, "UseHardwareTriggering", true);
}

// Writes what depends on the type first, then the values common to all types. For a time start of
// 5 seconds, WriteTime and the offset get 5, the behaviour goes to index 0 and no earlier data is
// kept; the other types leave the offset at 0.
void StartConditionsQAdapter::WriteBack()
{
    if (mCondition == nullptr)
        return;
    double offset = 0.0;
    switch (mConditionType.GetIndex()) {
    case NoCondition:
        WriteInactive(*mCondition);
        break;
    case MeasurementCondition:
        WriteMeasurement(*mCondition, mDataSource.GetEUID(), mThreshold.mNumber);
        break;
    case TimeCondition:
        // This and the two resets below go into the fields, because the common writes after the
        // switch read them.
        mBehavior.SetIndex(0);
        WriteTime(*mCondition, mStartDelay);
        offset = mStartDelay;
        mKeepPreStartData = false;
        mPreStartTimeSpan = 0.0;
        break;
    default:
        break;
    }
    mCondition->SetOffset(ZPhysicalQuantity(offset, 0));
    mCondition->SetKeepPreData(mKeepPreStartData);
    mCondition->SetBehavior(BehaviorOfIndex(mBehavior.GetIndex(), mCondition->GetBehavior()));
    const ZDuration span(mPreStartTimeSpan, 256);
    mCondition->SetDataLengths(ZStartStopCondition::DataLengths(span, span));
    mCondition->SetUseHardwareTriggering(mUseHardwareTriggering);
}

void StartConditionsQAdapter::OnDataSourceDeleted(
    ZData::IRepository&, ZData::ZDataSourceDeletedEventArgs& args)
{
    // Compares with the source held by the condition and not with mDataSource, which may be an
    // edit that isn't written yet.
    if (mCondition == nullptr || args.mSource == nullptr || mCondition->GetDataSourceId().isNull()
        || args.mSource->GetEUID() != mCondition->GetDataSourceId())
        return;
    mConditionType.SetIndex(NoCondition);
    // Written without asking whether anything was edited, so that WriteInactive reaches the
    // condition right away.
    WriteBack();
}

void StartConditionsQAdapter::OnDataSourceUndeleted(
    ZData::IRepository&, ZData::ZDataSourceUndeletedEventArgs&)
{
}

// The names compared here have to match the Q_PROPERTY names; any other name gets just the common
// data.
QString StartConditionsQAdapter::GetMetaData(QString propertyName)
{
    ZPropertyMetaData data(propertyName);
    AddCommon(data, StartCategory);
    const int type = mConditionType.GetIndex();
    // Needs a source as well as the type, so the dependent rows appear only once a measurement is
    // picked. The DataSource row tests the type alone, or there would be no row to pick one in.
    const bool measured = type == MeasurementCondition && !IsEmpty(mDataSource);
    const bool hasSource = !mDataSource.GetEUID().isNull();
    auto names = [&data](int display, int tip) {
        data.SetDisplayName(ZResourceManager::GetString(display));
        data.SetToolTip(ZResourceManager::GetString(tip));
    };
    if (propertyName == QLatin1String("ConditionType")) {
        names(10986, 10986);
        data.SetCheckable(false);
        data.SetVisible(true);
        data.SetWhatsThis(ZResourceManager::GetString(12111));
    } else if (propertyName == QLatin1String("ValueBehavior")) {
        names(10997, 10997);
        data.SetCheckable(false);
        data.SetVisible(measured);
        data.SetEnabled(hasSource);
        data.SetWhatsThis(ZResourceManager::GetString(12112));
    } else if (propertyName == QLatin1String("ValueThreshold")) {
        names(10991, 10991);
        // The range depends on the source, which is why SetDataSource reinitializes this property.
        SetThresholdRange(data, mDataSource, mThreshold.mNumber);
        data.SetVisible(measured);
        data.SetEnabled(hasSource);
        data.SetWhatsThis(ZResourceManager::GetString(12113));
    } else if (propertyName == QLatin1String("UseHardwareTriggering")) {
        names(13492, 13492);
        data.SetVisible(mHardwareTriggeringVisible);
        data.SetEnabled(mHardwareTriggeringEnabled);
        data.SetWhatsThis(ZResourceManager::GetJoinedStrings(13493, 13494, true));
    } else if (propertyName == QLatin1String("KeepPreStartData")) {
        names(10992, 10993);
        data.SetVisible(measured);
        data.SetWhatsThis(ZResourceManager::GetString(12114));
    } else if (propertyName == QLatin1String("KeepPreStartDataTimeSpan")) {
        names(10993, 10993);
        SetSecondsRange(data);
        data.SetVisible(measured && mKeepPreStartData);
        data.SetWhatsThis(ZResourceManager::GetString(12115));
    } else if (propertyName == QLatin1String("DataSource")) {
        names(10994, 10994);
        data.SetCheckable(false);
        data.SetSplitButton(false);
        data.SetVisible(type == MeasurementCondition);
        data.SetShowHWTriggerMeasurement(mRemoteLogging);
        data.SetWhatsThis(ZResourceManager::GetString(12116));
    } else if (propertyName == QLatin1String("StartDelay")) {
        names(10995, 10995);
        SetSecondsRange(data);
        data.SetVisible(type == TimeCondition);
        data.SetWhatsThis(ZResourceManager::GetString(12117));
    }
    return data.ToXml();
}
