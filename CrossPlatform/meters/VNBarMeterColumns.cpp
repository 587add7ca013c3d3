/*
 * Changes the columns of a bar meter and keeps their generic type, unit and run in step. A
 * measurement request is checked, rewritten to the meter's run and unit, and pushed as an undo
 * command; the constraints are then refreshed and handed to the column selectors. SetColumnData,
 * InsertColumnAt and RemoveColumnAt do the direct work and push no undo step themselves. All of
 * them share mConnectedBarIndex, the column that leads the others or -1 for none, which has to
 * follow every shift in mColumns.
 */
#include "CrossPlatform/meters/VNBarMeter.h"

#include "CrossPlatform/meters/VNBarMeterColumn.h"
#include "CrossPlatform/meters/VNBarMeterDataSelectorProxy.h"
#include "CrossPlatform/meters/VNChangeBarMeterColumnDataCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QtDebug>

#include <cmath>

namespace {
// Source types a bar can show: single values and measurements.
bool IsBarSourceType(int32_t type)
{
    return type == 100 || type == 101 || (type >= 1000 && type <= 1017);
}

// Null for a token without an EUID, without a repository or for an unknown source, so callers test
// the result.
ZData::IDataSource* SourceOf(const ZDataToken& token)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository && !token.GetEUID().isNull() ? repository->GetDataSource(token.GetEUID()) : nullptr;
}

// Keeps the high byte of the 16-bit code: 0x0203 and 0x0207 both give 0x0200 and count as one
// group. An unset unit of -1 gives 0xff00, the same value as AnyUnitGroup.
int UnitGroupOf(int unitType)
{
    return unitType & VNBarMeter::UnitGroupMask;
}

// Returns the value unchanged when it is NaN or when no conversion between the two units is ready.
double ConvertedEnd(double value, int fromUnit, int toUnit)
{
    if (std::isnan(value))
        return value;
    ZUnitConversion conversion;
    conversion.SetSourceUnit(fromUnit);
    conversion.SetTargetUnit(toUnit);
    if (conversion.ComputeFactors() != ZUnitConversion::Ready)
        return value;
    ZDataValue converted = ZDataValue::MakeSet(value);
    conversion.Convert(converted);
    return converted.GetValue();
}
} // namespace

// Until a generic type is set, the source type alone decides. After that both the unit group and
// the generic type must match, and a token whose source is not found is refused. No column is
// exempt here, unlike in FitsColumn.
bool VNBarMeter::AcceptsToken(const ZDataToken& token) const
{
    if (!IsBarSourceType(token.GetDataSourceType()))
        return false;
    if (mGenMeasTypeConstraint == -1)
        return true;
    if (UnitGroupOf(token.GetUnitType()) != UnitGroupOf(mUnitTypeConstraint))
        return false;
    const ZData::IDataSource* source = SourceOf(token);
    return source && source->GetGenericType() == mGenMeasTypeConstraint;
}

bool VNBarMeter::FitsColumn(int index, const ZDataToken& token) const
{
    // The connected column alone may take any kind; every other column takes the meter's kind.
    if (GetDataColumnCount() < 2 && (index == mConnectedBarIndex || mConnectedBarIndex < 0))
        return true;
    // Only the generic type is compared, not the unit group, so ChangeColumnMeasurement has to
    // deal with a unit from another group.
    const ZData::IDataSource* source = SourceOf(token);
    return mGenMeasTypeConstraint == -1 || (source && source->GetGenericType() == mGenMeasTypeConstraint);
}

void VNBarMeter::ChangeColumnMeasurement(int index, const ZDataToken& oldToken, const ZDataToken& newToken)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository || !GetColumn(index))
        return;
    if (!FitsColumn(index, newToken)) {
        qWarning().noquote() << QStringLiteral("VNBarMeter: column %1 shows measurements of the meter's kind "
                                               "only; the measurement is refused")
                                    .arg(index);
        return;
    }
    ZData::IDataSource* source = SourceOf(newToken);
    const QUuid connectedRun = GetColumnDataToken(mConnectedBarIndex).GetDataSetID();
    QUuid storedRun;
    ZDataToken target;
    const int newUnit = newToken.GetUnitType();
    const bool sameGroup
        = mUnitTypeConstraint != -1 && UnitGroupOf(newUnit) == UnitGroupOf(mUnitTypeConstraint);
    // A request that names no run, or the run the column already has, is moved to the connected
    // column's run if there is one. The meter's unit replaces the requested one only within the
    // same group: with the meter at 0x0203, a request for 0x0207 becomes 0x0203, while 0x0301 is
    // kept.
    if (newToken.GetDataSetID().isNull() || newToken.GetDataSetID() == oldToken.GetDataSetID()) {
        QUuid run = connectedRun;
        if (run.isNull())
            run = newToken.GetDataSetID();
        else
            storedRun = connectedRun;
        target = repository->GetDataSetTokenWithUnit(
            newToken.GetEUID(), run, sameGroup ? mUnitTypeConstraint : newUnit);
    } else {
        // A request for a different run keeps that run. The connected run is handed to the command
        // only if the column had no run before.
        if (oldToken.GetDataSetID().isNull())
            storedRun = connectedRun;
        target = mUnitTypeConstraint != -1 ? repository->GetDataSetTokenWithUnit(
                     newToken.GetEUID(), newToken.GetDataSetID(), mUnitTypeConstraint)
                                           : newToken;
    }
    ZUndoStack::Instance()->Push(
        new VNChangeBarMeterColumnDataCommand(this, index, oldToken, target, storedRun));
    if (source)
        mGenMeasTypeConstraint = source->GetGenericType();
    if (mUnitTypeConstraint == -1 || !sameGroup)
        mUnitTypeConstraint = target.GetUnitType();
    // The code CustomUnit does not say which unit is meant, so the source's unit name is kept
    // beside it.
    if (source && mGenMeasTypeConstraint == 0 && mUnitTypeConstraint == CustomUnit)
        mUnitStringConstraint = source->GetUnitName();
    ZDataBarMeterColumn* column = GetColumn(index);
    // Checked after the push, since it depends on the column having its data by then. The first
    // column to get data becomes the connected one, and the run selector follows its bundle.
    if (mConnectedBarIndex < 0 && column && column->HasDataSource()) {
        mConnectedBarIndex = index;
        if (mRunSelector)
            mRunSelector->SetData(0, column->GetBundle());
    }
    UpdateColumnConstraints();
    emit UpdateProperties(true);
}

void VNBarMeter::ConstrainSelector(ZDataBarMeterColumn* column, int genericType, int unitGroup)
{
    ZDataSelectorGraphicsItem* selector = column ? column->GetDataSelector() : nullptr;
    if (!selector)
        return;
    selector->SetGenericTypeFilter(genericType);
    // The selector's unit filter takes the group's unit code; 0xff00 is any group.
    selector->SetSecondFilter(unitGroup == AnyUnitGroup || genericType == -1 ? -1 : unitGroup);
}

// The generic type is taken afresh from the connected column and cleared when no column has data.
// The unit constraint is left alone, which does not matter to the selectors then, because a
// generic type of -1 drops the unit filter too.
void VNBarMeter::UpdateColumnConstraints()
{
    const int withData = GetDataColumnCount();
    if (withData == 0)
        mGenMeasTypeConstraint = -1;
    const ZDataBarMeterColumn* connected = GetColumn(mConnectedBarIndex);
    if (connected && connected->HasDataSource()) {
        if (const ZData::IDataSource* source = connected->GetBundle()->GetInputDataSource(0))
            mGenMeasTypeConstraint = source->GetGenericType();
    }
    const int group = mUnitTypeConstraint == -1 ? AnyUnitGroup : UnitGroupOf(mUnitTypeConstraint);
    for (int i = 0; i < mColumns.size(); ++i) {
        // While the connected column is the only one with data it may switch to any kind, and the
        // empty columns are already held to its present kind. Once a second column has data, the
        // connected one is filtered as well.
        if (withData < 2 && i == mConnectedBarIndex)
            ConstrainSelector(mColumns.at(i), -1, AnyUnitGroup);
        else
            ConstrainSelector(mColumns.at(i), mGenMeasTypeConstraint, group);
    }
}

void VNBarMeter::UpdateRunSymbolFlag()
{
    if (mRunSelector)
        mRunSelector->SetShowRunSymbol(GetDataColumnCount() < 2);
}

void VNBarMeter::SetColumnData(int index, const ZDataToken& token, bool adoptConstraints)
{
    ZDataBarMeterColumn* column = GetColumn(index);
    if (column && column->GetBundle()) {
        // A token without an EUID means "no measurement" and empties the input.
        if (token.GetEUID().isNull())
            column->GetBundle()->ClearInput(0);
        else
            column->GetBundle()->SetInput(0, token);
        column->PlaceChildren(IsHorizontal(), false);
        update();
        const int withData = GetDataColumnCount();
        ZLinearAxis* axis = GetActiveAxis();
        if (ZDataSelectorGraphicsItem* selector = GetAxisSelector(axis))
            selector->setVisible(withData > 0);
        // With two or more columns of data the axis keeps the measurement it has.
        if (axis && withData <= 1)
            axis->SetMeasurement(token);
        if (withData > 0)
            ScaleToFit(true);
        // The constraints are taken from the token without a check against the old ones. A token
        // with no source resets the generic type to -1 and blanks the axis selector's text.
        if (adoptConstraints) {
            const ZData::IDataSource* source = SourceOf(token);
            mGenMeasTypeConstraint = source ? source->GetGenericType() : -1;
            if (!source)
                if (ZDataSelectorGraphicsItem* selector = GetAxisSelector(axis))
                    selector->SetPlainText(QString());
            mUnitTypeConstraint = token.GetUnitType();
        }
    }
    UpdateRunSymbolFlag();
}

void VNBarMeter::InsertColumnAt(int afterIndex, bool relayout, VNBarMeterColumn* given)
{
    const int count = GetColumnCount();
    VNBarMeterColumn* column = given ? given : static_cast<VNBarMeterColumn*>(CreateColumn());
    int position = count;
    // An afterIndex of -1 puts the column in front; the last index or one out of range appends.
    // With three columns, -1 gives position 0, 1 gives position 2, and 2 gives position 3 by
    // appending.
    if (afterIndex >= -1 && afterIndex <= count - 2) {
        position = afterIndex + 1;
        mColumns.insert(position, column);
        // The connected column moves up only if it stood behind the gap: with it at 1, inserting
        // after 0 makes it 2 and inserting after 1 leaves it. The strict comparison also keeps -1
        // at -1 when inserting in front.
        if (mConnectedBarIndex > afterIndex)
            ++mConnectedBarIndex;
    } else {
        mColumns.append(column);
    }
    column->ApplyFontAppearance();
    Renumber();
    SelectColumn(position);
    if (given)
        given->show();
    // count is the number before the insertion, so this reports the step from one column to two.
    // RemoveColumnAt reports the step back.
    if (count == 1)
        emit UpdateProperties(true);
    if (mGenMeasTypeConstraint != 0)
        ConstrainSelector(column, mGenMeasTypeConstraint,
            mUnitTypeConstraint == -1 ? AnyUnitGroup : UnitGroupOf(mUnitTypeConstraint));
    if (IsHorizontal())
        column->SetHorizontalLayout(true);
    if (relayout) {
        LayoutColumns();
        column->PlaceChildren(IsHorizontal(), false);
    }
    UpdateColumnConstraints();
}

bool VNBarMeter::RemoveColumnAt(int index, bool relayout, VNBarMeterColumn** detached)
{
    const int count = GetColumnCount();
    if (index < 0 || index >= count || count < 2) {
        if (index >= 0)
            qWarning().noquote() << QStringLiteral("VNBarMeter: column %1 of %2 is not removed: a bar meter "
                                                   "keeps at least one column")
                                        .arg(index)
                                        .arg(count);
        UpdateRunSymbolFlag();
        return false;
    }
    VNBarMeterColumn* column = static_cast<VNBarMeterColumn*>(mColumns.takeAt(index));
    const int connectedBefore = mConnectedBarIndex;
    // A new connected column is sought in two passes: first one with data from a special source,
    // then any with data. If neither finds one the index becomes -1 and the run selector takes the
    // first column's bundle; the list cannot be empty, as there were at least two columns.
    if (index == connectedBefore) {
        int next = -1;
        for (int i = 0; i < mColumns.size() && next < 0; ++i)
            if (mColumns.at(i)->HasDataSource() && mColumns.at(i)->IsSpecialSource())
                next = i;
        for (int i = 0; i < mColumns.size() && next < 0; ++i)
            if (mColumns.at(i)->HasDataSource())
                next = i;
        mConnectedBarIndex = next;
        if (mRunSelector)
            mRunSelector->SetData(0, mColumns.at(std::max(0, next))->GetBundle());
    } else if (index < connectedBefore) {
        --mConnectedBarIndex;
    }
    // With no connected column the run selector is pointed at the first remaining column, before
    // the removed one is deleted below.
    if (connectedBefore < 0 && mRunSelector)
        mRunSelector->SetData(0, mColumns.first()->GetBundle());
    // With detached given, the column is hidden but kept alive and handed to the caller;
    // InsertColumnAt can take it back and show it. Otherwise it is deleted here.
    if (detached) {
        column->hide();
        column->SetSelected(false);
        *detached = column;
    } else {
        delete column;
    }
    // Without relayout the remaining columns are not renumbered here, nor are the selection and
    // selector filters refreshed, so the caller has to see to that.
    if (relayout) {
        Renumber();
        if (count == 2)
            emit UpdateProperties(true);
        // Selects the column that moved into the gap, or the new last one: removing index 3 of
        // four columns selects 2.
        SelectColumn(std::min(index, GetColumnCount() - 1));
        LayoutColumns();
        UpdateColumnConstraints();
    }
    UpdateRunSymbolFlag();
    return true;
}

void VNBarMeter::ApplyColumnUnit(int unitType)
{
    // Read before the units change, so that the axis selector can be put back to this setting
    // afterwards.
    const bool unitsShown = mSelectorProxy ? mSelectorProxy->GetShowUnits() : true;
    for (ZDataBarMeterColumn* column : mColumns) {
        if (!column->HasDataSource())
            continue;
        column->GetBundle()->SetInputUnit(0, unitType);
        column->PlaceChildren(IsHorizontal(), false);
    }
    ZLinearAxis* axis = GetActiveAxis();
    if (axis && axis->GetBundle())
        axis->GetBundle()->SetInputUnit(axis->GetBundleInput(), unitType);
    if (ZDataSelectorGraphicsItem* selector = GetAxisSelector(axis))
        if (selector->GetShowUnits() != unitsShown)
            selector->SetShowUnits(unitsShown);
    // Converts both ends so that the axis covers the same span in the new unit: 0 to 2 in metres
    // becomes 0 to 200 in centimetres. mUnitTypeConstraint still holds the old unit here, which is
    // why it is assigned last.
    if (axis && mUnitTypeConstraint != -1 && mUnitTypeConstraint != unitType) {
        const double minimum = ConvertedEnd(axis->GetMinimum(), mUnitTypeConstraint, unitType);
        const double maximum = ConvertedEnd(axis->GetMaximum(), mUnitTypeConstraint, unitType);
        axis->SetRange(minimum, maximum);
    }
    mUnitTypeConstraint = unitType;
}

void VNBarMeter::RestoreRun(const QUuid& dataSetId)
{
    const ZDataToken connected = GetColumnDataToken(mConnectedBarIndex);
    ZDataRepository* repository = ZDataRepository::Instance();
    if (mConnectedBarIndex < 0 || !repository)
        return;
    // Keeps the connected column's measurement and swaps only its run; ApplyRunChange then carries
    // the run to the columns.
    ApplyRunChange(repository->GetDataSetToken(connected.GetEUID(), dataSetId));
    update();
}

void VNBarMeter::ApplySelectorSettings()
{
    if (!mSelectorProxy)
        return;
    const VNBarMeterDataSelectorProxy& proxy = *mSelectorProxy;
    for (ZDataBarMeterColumn* column : mColumns) {
        ZDataSelectorGraphicsItem* selector = column->GetDataSelector();
        if (!selector)
            continue;
        selector->SetShowMeasurementSymbol(proxy.GetShowMeasurementSymbol());
        selector->SetShowChannelIDName(proxy.GetShowChannelIDName());
        selector->SetShowName(proxy.GetShowName());
    }
    // Both axes are set, not just the active one, so the settings still hold after a change of
    // layout.
    for (ZLinearAxis* axis : { mVerticalAxis, mHorizontalAxis }) {
        ZDataSelectorGraphicsItem* selector = GetAxisSelector(axis);
        if (!selector)
            continue;
        selector->SetShowMeasurementSymbol(proxy.GetShowMeasurementSymbol());
        selector->SetShowChannelIDName(proxy.GetShowChannelIDName());
        // The axis knows only two of the name settings: 3 is passed on and every other value
        // becomes 0.
        selector->SetShowName(proxy.GetShowName() == 3 ? 3 : 0);
        selector->SetShowUnits(proxy.GetShowUnits());
    }
}

void VNBarMeter::SetStatistics(const ZListWithStateType& choice)
{
    // Without column data the choice is dropped, not stored for later.
    if (!HasColumnData())
        return;
    if (mStatisticsText)
        mStatisticsText->setVisible(choice.mState);
    mStatisticsChoice = choice;
    const int index = choice.GetIndex();
    // An index outside the list of names leaves the old text in place.
    if (mStatisticsText && index >= 0 && index < choice.GetNames().size())
        mStatisticsText->SetText(choice.GetNames().at(index));
    RefreshStatistics();
    for (ZDataBarMeterColumn* column : mColumns)
        column->PlaceChildren(IsHorizontal(), false);
    RefreshBars();
    emit UpdateProperties(false);
}

void VNBarMeter::SetUseHorizontalLayout(bool horizontal)
{
    SetHorizontalLayout(horizontal);
    emit UpdateProperties(false);
    // The active axis is asked for after the layout switch, so this adjusts the selector of the
    // axis now in use.
    if (ZDataSelectorGraphicsItem* selector = GetAxisSelector(GetActiveAxis())) {
        selector->setVisible(HasColumnData());
        if (mSelectorProxy && selector->GetShowUnits() != mSelectorProxy->GetShowUnits())
            selector->SetShowUnits(mSelectorProxy->GetShowUnits());
    }
}

void VNBarMeter::OnColumnStatistics(const ZStatisticsRecord& statistics)
{
    ZLinearAxis* axis = GetActiveAxis();
    if (!mAutoScale || !axis || (axis->IsTranslationLocked() && axis->IsScalingLocked()))
        return;
    auto reported = [&statistics](int entry) {
        // A missing or unusable entry becomes NaN. Every comparison with NaN is false, so such an
        // entry extends neither end below.
        if (entry >= statistics.mStatistics.size() || !statistics.mStatistics.at(entry).IsUsable())
            return std::nan("");
        return statistics.mStatistics.at(entry).GetValue();
    };
    const double reportedMinimum = reported(0);
    const double reportedMaximum = reported(1);
    double minimum = axis->GetMinimum();
    double maximum = axis->GetMaximum();
    bool lowExtended = false;
    bool highExtended = false;
    // The range only grows here. An axis of 0 to 10 with a reported -2 to 8 is extended to -2 to
    // 10, with only the low end flagged. A lock on translation holds the low end, while the high
    // end can still grow.
    if (minimum > reportedMinimum && !axis->IsTranslationLocked()) {
        minimum = reportedMinimum;
        lowExtended = true;
    }
    if (reportedMaximum > maximum) {
        maximum = reportedMaximum;
        highExtended = true;
    }
    if (lowExtended || highExtended)
        ExpandAxisRange(axis, minimum, maximum, lowExtended, highExtended);
}
