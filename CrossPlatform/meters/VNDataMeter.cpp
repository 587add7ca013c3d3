/*
 * Runs the analog meter: lays out its parts, turns user changes of scale, style, angular display
 * and data into undo commands, and lets the stored bounds follow the range that the ZMeter shows.
 * A user change enters through a slot or a setter with record true and leaves as a command handed
 * to Record; the same setter with record false writes the members and the meter directly. A new
 * source or unit of the bundle arrives in the OnInput handlers and goes to the meter without a
 * command. Init has to run first, since it sets up the adapters, bounds and connections the rest
 * relies on.
 */
#include "CrossPlatform/meters/VNDataMeter.h"

#include "CrossPlatform/meters/VNMeterUndoAngularData.h"
#include "CrossPlatform/meters/VNMeterUndoAutoScale.h"
#include "CrossPlatform/meters/VNMeterUndoDecreaseTickMarks.h"
#include "CrossPlatform/meters/VNMeterUndoIncreaseTickMarks.h"
#include "CrossPlatform/meters/VNMeterUndoMeterStyleChange.h"
#include "CrossPlatform/meters/VNMeterUndoScaleToFit.h"
#include "CrossPlatform/meters/VNMeterUndoUnitRangeChange.h"
#include "CrossPlatform/propertyadapters/PropertyCheckListTypeAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyDataSelectorAdapter.h"
#include "CrossPlatform/propertyadapters/SaveRestoreStateUndoCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZMeter.h"
#include "_OrvikGUILib/CrossPlatform/renderers/DataBundleUndoAdapterTokenChange.h"
#include "_OrvikGUILib/CrossPlatform/renderers/DataBundleUndoDataTokenChange.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorUndoCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSetSelectorUndoCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"

#include <QCursor>
#include <QDomElement>
#include <QGraphicsLinearLayout>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>

#include <cmath>

namespace {

// The order gives the positions in mChecks: 0 minimum, 1 maximum, 2 mean, 3 sigma band.
// SetStatistics reads those positions by number, so reordering the names here alone would put a
// name beside the wrong mark.
constexpr int MeterStatisticNames[] = { 10188, 10189, 10190, 10191 };
constexpr int MeterMeanStatistic = 2;
constexpr int MeterStyleNames[] = { 10206, 10207, 10208, 10209 };
// Counts from 0, so 1 selects the second of MeterStyleNames. The same index goes to
// ZMeter::SetMeterStyle, which ties the order of the names to the meter's style numbers.
constexpr int MeterDefaultStyle = 1;
constexpr int MeterStatisticsAdapterTexts[] = { 10825, 10827, 10822 };
constexpr int MeterSelectorFlags = 4;
// Token aspects the selector requests compare.
constexpr int32_t MeterMatchMeasurement = 16;
constexpr int32_t MeterMatchRun = 32;
constexpr int32_t MeterMatchUnit = 112;
// A measurement of this generic type is shown at its own angle.
constexpr int32_t MeterAngularGenericType = 14;

// The kinds a meter takes from a drag: measurements and single values.
bool IsMeterKind(int32_t sourceType)
{
    // Both ends of the range belong to it: 1017 is taken, 1018 is not.
    return (sourceType >= 1000 && sourceType <= 1017) || sourceType == 100 || sourceType == 101;
}

// The number into the value; a typed text is written again with the decimals it was typed with.
void UpdateDoubleTypeValue(ZDoubleType& value, double number, const ZNumberFormatter& formatter)
{
    // The number is set even when there is no text to rewrite; an empty text stays empty.
    value.mNumber = number;
    if (value.mText.isEmpty())
        return;
    bool error = false;
    int decimals = 0;
    ZNumberFormatter::ParseNumberText(value.mText, &error, &decimals);
    // Works on a copy, so the labels' own formatter keeps its mode and decimals. With the text
    // "2.50" two decimals are found, and 3.14159 is written as "3.14".
    ZNumberFormatter format = formatter;
    format.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
    format.SetFixedExponent(0);
    // A text that does not parse gives no usable count of decimals, so the formatter's own count
    // takes its place.
    format.SetFixedDecimals(error ? formatter.GetFixedDecimals() : decimals);
    value.mText = format.FormatValue(number);
}

} // namespace

VNDataMeter::VNDataMeter(QGraphicsItem* parent)
    : ZDataMeterDisplay(parent)
{
    // Init is virtual, but during construction the call reaches this class's version; an override
    // in a class derived from this one would not run from here.
    Init();
}

VNDataMeter::~VNDataMeter()
{
    // Neither adapter was given a parent in Init, so nothing else in this class frees them. This
    // body runs before the members and the base class are torn down, so the adapters go while
    // mStatistics, whose address one of them holds, still exists.
    delete mSelectorAdapter;
    delete mStatisticsAdapter;
}

QObject* VNDataMeter::Create()
{
    return new VNDataMeter(nullptr);
}

ZDataSelectorGraphicsItem* VNDataMeter::CreateDataSelector()
{
    return new VNDataSelector(this, MeterSelectorFlags);
}

void VNDataMeter::Init()
{
    ZCommand::RegisterMetaType();
    ZListType::RegisterMetaType();
    ZDoubleType::RegisterMetaType();
    ZIntMinMaxType::RegisterMetaType();
    ZCheckListWithStateType::RegisterMetaType();
    // The header, the meter and the two selectors are members of the base class and are used from
    // the layout onward, so the base Init has to come before it.
    ZDataMeterDisplay::Init();
    setObjectName(QStringLiteral("VNDataMeter"));
    // Without an appearance instance the connection is left out, and font changes then arrive
    // through ApplyAppearance alone.
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance())
        connect(appearance, &IGUIAppearance::UpdateFontAppearance, this, &VNDataMeter::UpdateAppearance);
    setAcceptDrops(true);

    auto* layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setSpacing(1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(mHeader);
    layout->addItem(mMeter);
    for (ZDataSelectorGraphicsItem* selector : { mMeasurementSelector, mRunSelector }) {
        selector->setCursor(Qt::PointingHandCursor);
        connect(selector, &ZDataSelectorGraphicsItem::UserRequestAdapterChange, this,
            &VNDataMeter::SlotUserRequestAdapterChange);
    }
    mMeasurementSelector->setObjectName(QStringLiteral("Measurement Picker"));
    mRunSelector->setObjectName(QStringLiteral("Run Picker"));
    setLayout(layout);

    ZCheckListWithStateType statistics;
    for (int id : MeterStatisticNames)
        statistics.mNames.append(ZResourceManager::GetString(id));
    statistics.mState = false;
    // The mean is ticked while the statistics as a whole are off, so the first time they are
    // switched on the mean line is the one that shows.
    statistics.mChecks[MeterMeanStatistic] = true;
    SetStatistics(statistics);

    mMeterStyle = ZListType();
    mMeterStyle.Append(ZResourceManager::GetString(MeterStyleNames[0]));
    mMeterStyle.Append(ZResourceManager::GetString(MeterStyleNames[1]));
    // Two names are in the list by now, so index 1 already points at an entry; the two added
    // afterwards do not move it.
    mMeterStyle.SetIndex(MeterDefaultStyle);
    mMeterStyle.Append(ZResourceManager::GetString(MeterStyleNames[2]));
    mMeterStyle.Append(ZResourceManager::GetString(MeterStyleNames[3]));
    if (mMeter) {
        mMeter->SetMeterStyle(mMeterStyle.GetIndex());
        update();
        emit UpdateProperties(false);
    }

    mSelectorAdapter = new PropertyDataSelectorAdapter(mRunSelector, mMeasurementSelector);
    // The adapter gets the address of mStatistics, not a copy, and it is built after SetStatistics
    // has filled the member.
    mStatisticsAdapter = new PropertyCheckListTypeAdapter(&mStatistics,
        ZResourceManager::GetString(MeterStatisticsAdapterTexts[0]),
        ZResourceManager::GetString(MeterStatisticsAdapterTexts[1]),
        ZResourceManager::GetString(MeterStatisticsAdapterTexts[2]));
    connect(mStatisticsAdapter, &PropertyCheckListTypeAdapter::SignalCheckListWithStateChanged, this,
        &VNDataMeter::SlotCheckListWithStateChaged);

    // The properties take their first values from the meter, so the panel starts with what is
    // drawn. The range signal is connected after the bounds are read.
    if (mMeter) {
        const ZNumberFormatter format = mMeter->GetLabelFormatter();
        mExponentRange = ZIntMinMaxType(format.GetSNLowerExponent(), format.GetSNUpperExponent());
        double low = 0.0;
        double high = 0.0;
        mMeter->GetValueRange(low, high);
        mMinimumValue = ZDoubleType(low);
        mMaximumValue = ZDoubleType(high);
        connect(mMeter, &ZMeter::UnitRangeChanged, this, &VNDataMeter::SlotUnitRangeChanged);
    }
    // The command properties carry no value. Their notify signals stand for the press, and these
    // connections turn the press into an undoable step.
    connect(this, &VNDataMeter::SingalScaleToFit, this, &VNDataMeter::SlotScaleToFit);
    connect(this, &VNDataMeter::SignalIncreaseTicks, this, &VNDataMeter::SlotIncreaseTicks);
    connect(this, &VNDataMeter::SignalDecreaseTicks, this, &VNDataMeter::SlotDecreaseTicks);
}

// Callers build this inside the constructor call of their own command, before Record passes that
// command on, so it is created while the meter still stands as it was before the change.
QUndoCommand* VNDataMeter::NewStateCommand()
{
    return new SaveRestoreStateUndoCommand(this, this);
}

void VNDataMeter::Record(QUndoCommand* command)
{
    ZUndoStack::PushOrRun(command);
}

void VNDataMeter::SlotScaleToFit()
{
    Record(new VNMeterUndoScaleToFit(NewStateCommand(), this));
}

void VNDataMeter::SlotIncreaseTicks()
{
    Record(new VNMeterUndoIncreaseTickMarks(this, NewStateCommand(), mMeter));
}

void VNDataMeter::SlotDecreaseTicks()
{
    Record(new VNMeterUndoDecreaseTickMarks(this, NewStateCommand(), mMeter));
}

void VNDataMeter::SlotCheckListWithStateChaged()
{
    // The adapter works on mStatistics itself, so the member is handed to its own setter. The
    // assignment there changes nothing; what counts is that the flags reach the meter and the
    // panel is told.
    SetStatistics(mStatistics);
}

void VNDataMeter::SetStatistics(const ZCheckListWithStateType& statistics)
{
    mStatistics = statistics;
    // The value is refreshed before the marks are switched on; with statistics off that work is
    // left out.
    if (mStatistics.mState)
        RefreshValue();
    if (mMeter) {
        // The single marks are passed on even when statistics are off, so the meter knows the
        // choice once they come on. A position missing from mChecks counts as not ticked.
        mMeter->SetShowStatistics(mStatistics.mState);
        mMeter->SetShowMeanLine(mStatistics.mChecks.value(2, false));
        mMeter->SetShowMaxMark(mStatistics.mChecks.value(1, false));
        mMeter->SetShowMinMark(mStatistics.mChecks.value(0, false));
        mMeter->SetShowSigmaBand(mStatistics.mChecks.value(3, false));
    }
    emit UpdateProperties(false);
    update();
}

void VNDataMeter::UpdateBound(ZDoubleType& bound, double number)
{
    // Without a meter a default formatter stands in, so the number is still stored.
    UpdateDoubleTypeValue(bound, number, mMeter ? mMeter->GetLabelFormatter() : ZNumberFormatter());
}

// Rewrites both bounds whether or not they changed, which suits a change of unit or of angular
// display. The meter must exist; both callers test it first.
void VNDataMeter::UpdateBoundsToMeter()
{
    double low = 0.0;
    double high = 0.0;
    mMeter->GetValueRange(low, high);
    UpdateBound(mMinimumValue, low);
    UpdateBound(mMaximumValue, high);
}

// Touches a bound only when its number differs from the meter's, so a bound typed as "5.00" keeps
// that text as long as the meter's end stays at 5.
void VNDataMeter::SlotUnitRangeChanged()
{
    if (!mMeter)
        return;
    double low = 0.0;
    double high = 0.0;
    mMeter->GetValueRange(low, high);
    // A NaN on either side counts as a change.
    if (!(low == mMinimumValue.mNumber))
        UpdateBound(mMinimumValue, low);
    if (!(high == mMaximumValue.mNumber))
        UpdateBound(mMaximumValue, high);
}

// Does nothing without a meter or while the data are angular, in either mode. With record true it
// only makes the command, which receives the old and the new value; the steps further down are the
// direct write.
void VNDataMeter::SetMinimumValue(const ZDoubleType& value, bool record)
{
    if (!mMeter || IsAngularData())
        return;
    if (record) {
        Record(new VNMeterUndoUnitRangeChange(NewStateCommand(), this, mMinimumValue, value, MinimumBound));
        return;
    }
    double low = 0.0;
    double high = 0.0;
    mMeter->GetValueRange(low, high);
    // The other end moves so that the span stays.
    if (value.mNumber >= high) {
        // With a range of 0 to 10 and a new minimum of 12, the maximum becomes 10 - 0 + 12 = 22
        // and the span stays 10. An equal value counts too, since it would leave a range of no
        // width.
        high = high - low + value.mNumber;
        UpdateBound(mMaximumValue, high);
    }
    // Tick settings made for the earlier range are switched off before the new range goes in, so
    // SetRange works without them.
    if (mMeter->GetTicksEndOnEndPoints())
        mMeter->SetTicksEndOnEndPoints(false);
    if (mMeter->IsManualTicks())
        mMeter->SetManualTicks(false);
    // Otherwise the meter's range signal could reach SlotUnitRangeChanged while mMinimumValue
    // still holds the old number. The earlier blocking state is put back rather than plain false,
    // so a block set by a caller survives.
    const bool blocked = mMeter->blockSignals(true);
    mMeter->SetRange(value.mNumber, high);
    mMeter->blockSignals(blocked);
    // The value is stored whole, so the text the user typed stays with its number.
    mMinimumValue = value;
    update();
    emit UpdateProperties(false);
}

void VNDataMeter::SetMaximumValue(const ZDoubleType& value, bool record)
{
    if (!mMeter || IsAngularData())
        return;
    if (record) {
        Record(new VNMeterUndoUnitRangeChange(NewStateCommand(), this, mMaximumValue, value, MaximumBound));
        return;
    }
    double low = 0.0;
    double high = 0.0;
    mMeter->GetValueRange(low, high);
    // The mirror of the minimum: with 0 to 10 and a new maximum of -5, the minimum becomes -5 -
    // (10 - 0) = -15.
    if (low >= value.mNumber) {
        low = value.mNumber - (high - low);
        UpdateBound(mMinimumValue, low);
    }
    if (mMeter->GetTicksEndOnEndPoints())
        mMeter->SetTicksEndOnEndPoints(false);
    if (mMeter->IsManualTicks())
        mMeter->SetManualTicks(false);
    const bool blocked = mMeter->blockSignals(true);
    mMeter->SetRange(low, value.mNumber);
    mMeter->blockSignals(blocked);
    mMaximumValue = value;
    update();
    emit UpdateProperties(false);
}

void VNDataMeter::SetAngularData(bool on)
{
    SetAngularData(on, true);
}

// Both ways end with the bounds matched to the meter, as switching the angular display can change
// its range. The recorded way rewrites both; the direct way, with no command, rewrites those that
// differ.
void VNDataMeter::SetAngularData(bool on, bool record)
{
    if (!mMeter)
        return;
    if (record) {
        Record(new VNMeterUndoAngularData(NewStateCommand(), this, on));
        UpdateBoundsToMeter();
    } else {
        mMeter->SetAngularData(on);
        SlotUnitRangeChanged();
    }
    update();
    emit UpdateProperties(true);
}

void VNDataMeter::SetAutoScale(bool on)
{
    SetAutoScale(on, true);
}

void VNDataMeter::SetAutoScale(bool on, bool record)
{
    if (record) {
        Record(new VNMeterUndoAutoScale(NewStateCommand(), this, on));
        return;
    }
    mAutoScale = on;
    // Switching on fits the scale at once; switching off leaves the range where it is.
    if (on)
        AutoScale();
    emit UpdateProperties(false);
}

void VNDataMeter::WriteMeterStyle(const ZListType& value)
{
    if (mMeter)
        SetMeterStyle(value, true);
}

// The command gets the old list as well as the new one. In the direct write the stored list and
// the meter change together, so the panel and the drawing show the same style.
void VNDataMeter::SetMeterStyle(const ZListType& value, bool record)
{
    if (!mMeter)
        return;
    if (record) {
        Record(new VNMeterUndoMeterStyleChange(NewStateCommand(), this, mMeterStyle, value));
        return;
    }
    mMeterStyle = value;
    mMeter->SetMeterStyle(value.GetIndex());
    update();
    emit UpdateProperties(false);
}

void VNDataMeter::SetShowScaleValues(bool show)
{
    mShowScaleValues = show;
    if (mMeter) {
        mMeter->SetShowScaleValues(show);
        mMeter->update();
    }
}

void VNDataMeter::SetShowMeterUnits(bool show)
{
    mShowMeterUnits = show;
    if (mMeter) {
        mMeter->SetShowMeterUnits(show);
        mMeter->update();
    }
}

void VNDataMeter::SetExponentRange(const ZIntMinMaxType& range)
{
    mExponentRange = range;
    if (mMeter) {
        // The formatter is fetched, changed and set back, so its other settings, such as the
        // decimals, survive a change of the exponent limits.
        ZNumberFormatter format = mMeter->GetLabelFormatter();
        format.SetSNLowerExponent(range.mMinimum);
        format.SetSNUpperExponent(range.mMaximum);
        mMeter->SetNumberFormatter(format);
    }
    emit UpdateProperties(true);
}

QColor VNDataMeter::GetTickAndUnitColor() const
{
    // Without a meter the answer is an invalid QColor, which isValid() tells from a real one.
    return mMeter ? mMeter->GetTickColor() : QColor();
}

void VNDataMeter::SetTickAndUnitColor(const QColor& color)
{
    if (!mMeter)
        return;
    mMeter->SetTickColor(color);
    mMeter->update();
}

QColor VNDataMeter::GetBevelColor() const
{
    return mMeter ? mMeter->GetFaceColor() : QColor();
}

void VNDataMeter::SetBevelColor(const QColor& color)
{
    if (mMeter)
        mMeter->SetFaceColor(color);
}

void VNDataMeter::OnInputDataSourceChanged(
    ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args)
{
    ZDataMeterDisplay::OnInputDataSourceChanged(bundle, args);
    // An input with no source counts as not angular, so taking the source away puts the plain
    // scale back.
    const bool angular = args.mNewSource && args.mNewSource->GetGenericType() == MeterAngularGenericType;
    if (mMeter) {
        // Written directly, with no command: the angular display follows from the new source and
        // is not a step of its own for the user to undo.
        mMeter->SetAngularData(angular);
        SlotUnitRangeChanged();
        update();
        emit UpdateProperties(true);
    }
    emit UpdateProperties(true);
}

void VNDataMeter::OnInputUnitChanged(ZData::IDataBundle& bundle, ZData::ZInputUnitChangedEventArgs& args)
{
    ZDataMeterDisplay::OnInputUnitChanged(bundle, args);
    // The same range reads in other numbers under another unit, so both bounds are taken afresh
    // after the base class has handled the change.
    if (mMeter)
        UpdateBoundsToMeter();
    emit UpdateProperties(false);
}

void VNDataMeter::SlotUserRequestMeasurementChange(IDataSelector*, ZDataToken& dataToken)
{
    // A choice equal to the current input makes no command, so picking the same entry again leaves
    // no empty undo step.
    if (!DiffersFromInput(dataToken, MeterMatchMeasurement))
        return;
    auto* command = new DataSelectorUndoCommand(NewStateCommand(), mBundle, mInputIndex, dataToken);
    command->setText(ZResourceManager::GetString(MeasurementChangeText));
    Record(command);
}

void VNDataMeter::SlotUserRequestUnitChange(IDataSelector*, ZData::UnitType::Enum unitID)
{
    // The selector reports the unit alone, while the command needs a whole token, so one is built
    // from the present input with that unit.
    const ZDataToken requested = InputTokenWithUnit(unitID);
    if (!DiffersFromInput(requested, MeterMatchUnit))
        return;
    auto* command = new DataSelectorUndoCommand(NewStateCommand(), mBundle, mInputIndex, requested);
    command->setText(ZResourceManager::GetString(UnitChangeText));
    Record(command);
}

void VNDataMeter::SlotUserRequestRunChange(IDataSelector*, ZDataToken& dataToken)
{
    // Unlike the measurement and unit changes, this one passes no state command, so the meter's
    // own state is not put aside for a new run.
    if (DiffersFromInput(dataToken, MeterMatchRun))
        Record(new DataSetSelectorUndoCommand(nullptr, mBundle, mInputIndex, dataToken, false));
}

void VNDataMeter::SlotUserRequestAdapterChange(IDataSelector*, const ZAdapterToken& adapterToken)
{
    // No comparison with the present adapter is made here; with a bundle, each request becomes a
    // command.
    if (mBundle)
        Record(new DataBundleUndoAdapterTokenChange(mBundle, mInputIndex, adapterToken));
}

void VNDataMeter::UpdateAppearance()
{
    // ApplyDisplayFont stands first so that the display takes its font even when there is no
    // meter; the meter's font is set when that call returns true.
    if (ApplyDisplayFont() && mMeter)
        mMeter->setFont(font());
}

void VNDataMeter::SetRespondToNewDataSets(bool active)
{
    if (mBundle)
        mBundle->SetTrackNewDataSets(active);
}

void VNDataMeter::SetPartsFlag(bool flag)
{
    if (mBundle)
        mBundle->SetAuxiliaryFlag(flag);
}

void VNDataMeter::ConnectToDataToken(const ZDataToken& token)
{
    // The slot takes a token it may change, so it gets a copy. A call from outside thus follows
    // the path of a user's choice: an equal run is ignored and a new one can be undone.
    ZDataToken run = token;
    SlotUserRequestRunChange(nullptr, run);
}

void VNDataMeter::GetPropertyObjects(QList<QPair<QObject*, bool>>& objects)
{
    // The bundle input's own adapter has no class yet; the others in the panel's order.
    objects.append({ mStatisticsAdapter, true });
    objects.append({ this, true });
    objects.append({ mSelectorAdapter, true });
}

bool VNDataMeter::ApplyDroppedData(const QMimeData* data)
{
    ZDataToken token;
    if (!mBundle || !data || !token.ReadFromMimeData(*data))
        return false;
    // Sets the input directly, with no undo command, in contrast to dropEvent.
    mBundle->SetInput(mInputIndex, token);
    return true;
}

void VNDataMeter::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    ZDataToken token;
    const QMimeData* data = event->mimeData();
    // The format is checked before the token is read, so foreign data are refused without parsing.
    // The answer also tells Qt whether this item is a target for the drag.
    event->setAccepted(data && data->hasFormat(ZDataToken::MimeFormat) && token.ReadFromMimeData(*data)
        && IsMeterKind(token.GetDataSourceType()));
}

void VNDataMeter::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    // Qt asks again as the drag moves over the item, so the same test answers each time.
    dragEnterEvent(event);
}

void VNDataMeter::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    ZDataToken token;
    const QMimeData* data = event->mimeData();
    // The token is read into a local here, and the command is made from it only when this
    // succeeds, so an unreadable drop leaves the input and the undo history alone.
    const bool applied = mBundle && data && token.ReadFromMimeData(*data);
    if (applied)
        Record(new DataBundleUndoDataTokenChange(mBundle, mInputIndex, token));
    event->setAccepted(applied);
}
