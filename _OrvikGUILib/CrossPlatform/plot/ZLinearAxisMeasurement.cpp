/*
 * Ties the axis to its selector item and carries its range over from one unit to another. The
 * request slots here change nothing on the axis themselves: they pass what the user asked for in
 * the selector to mOwner. ChangeUnit carries out a unit change in a fixed order, first the range,
 * then the unit on the bundle, then word to the customers. GetAxisLabel finds the measurement
 * behind the axis through GetSelectedDataToken, which asks the selector before the axis.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ILinearAxisOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QCursor>
#include <QtDebug>

#include <cmath>
#include <limits>

// The measurement side of the axis: its selector, the requests the selector raises, its unit and label.

void ZLinearAxis::CreateMeasurementSelector()
{
    // This block can run again for the same selector: Qt refuses a unique connection that already
    // exists, so one request by the user never reaches a slot twice.
    if (ZDataSelectorGraphicsItem* selector = GetDataSelector()) {
        selector->SetNameEditMode(true);
        selector->SetData(GetBundleInput(), mBundle);
        selector->setCursor(Qt::PointingHandCursor);
        selector->ApplyOrientation(IsHorizontal() ? Qt::Horizontal : Qt::Vertical, false);
        selector->SetShowName(GetSelectorNamingMode());
        selector->setEnabled(mSelectorInteractive);
        selector->show();
        connect(selector, &ZDataSelectorGraphicsItem::UserRequestMeasurementChange, this,
            &ZLinearAxis::SlotUserRequestMeasurementChange, Qt::UniqueConnection);
        connect(selector, &ZDataSelectorGraphicsItem::UserRequestAddMeasurement, this,
            &ZLinearAxis::SlotUserRequestAddMeasurement, Qt::UniqueConnection);
        connect(selector, &ZDataSelectorGraphicsItem::UserRequestRemoveMeasurement, this,
            &ZLinearAxis::SlotUserRequestRemoveMeasurement, Qt::UniqueConnection);
        connect(selector, &ZDataSelectorGraphicsItem::UserRequestUnitChange, this,
            &ZLinearAxis::SlotUserRequestUnitChange, Qt::UniqueConnection);
        connect(selector, &ZDataSelectorGraphicsItem::UserRequestAdapterChange, this,
            &ZLinearAxis::SlotUserRequestAdapterChange, Qt::UniqueConnection);
        connect(selector, &ZDataSelectorGraphicsItem::SizeChanged, this,
            &ZLinearAxis::SlotMeasurementSelectorSizeChanged, Qt::UniqueConnection);
        connect(selector, &ZDataSelectorGraphicsItem::ReplaceMeasurement, this,
            &ZLinearAxis::SlotReplaceMeasurement, Qt::UniqueConnection);
        connect(selector, &ZDataSelectorGraphicsItem::ReplaceAddedMeasurement, this,
            &ZLinearAxis::SlotReplaceAddedMeasurement, Qt::UniqueConnection);
    }
    // Made once and parented to the axis, which therefore deletes it. PositionSelector gives it
    // the same place as the selector.
    if (!mSpareWidget)
        mSpareWidget = new QGraphicsWidget(this);
    mNotificationsSuspended = false;
    PositionSelector();
    UpdateRequiredThickness();
    update();
}

void ZLinearAxis::PositionSelector()
{
    const QRectF axis = rect();
    auto place = [&](QGraphicsWidget* item) {
        // Its extent as the axis sees it: the vertical selector is turned a quarter round.
        const QSizeF r = item->mapRectToParent(item->rect()).size();
        // On a horizontal axis 400 wide and 60 high, from (0, 0), an item of 100 by 20 goes to x =
        // 200 - 50 = 150 and y = 60 - 20 - SelectorGapAfter, or y = SelectorGapAfter when
        // mirrored.
        if (IsHorizontal()) {
            const double y
                = mMirrored ? axis.top() + SelectorGapAfter : axis.bottom() - r.height() - SelectorGapAfter;
            item->setPos(axis.center().x() - r.width() / 2.0, y);
        } else {
            // Drawn a quarter turn round, so that its position is its lower left corner.
            const double x
                = mMirrored ? axis.right() - SelectorGapAfter - r.width() : axis.left() + SelectorGapAfter;
            // The item reaches upwards from its position, so half its height is added to the
            // centre: with the centre at 150 and a height of 80, the position is 190 and the item
            // covers 110 to 190.
            item->setPos(x, std::fmax(axis.top(), axis.center().y() + r.height() / 2.0));
        }
    };
    if (ZDataSelectorGraphicsItem* selector = GetDataSelector())
        place(selector);
    if (mSpareWidget)
        place(mSpareWidget);
}

QString ZLinearAxis::GetSelectorText()
{
    ZDataSelectorGraphicsItem* selector = GetDataSelector();
    return selector ? selector->GetText() : QString();
}

QString ZLinearAxis::GetCustomName()
{
    ZDataSelectorGraphicsItem* selector = GetDataSelector();
    return selector ? selector->GetCustomName() : QString();
}

// The selector is the only holder of the name here; without one the name is dropped, not kept for
// later.
void ZLinearAxis::SetCustomName(const QString& name)
{
    if (ZDataSelectorGraphicsItem* selector = GetDataSelector())
        selector->SetCustomName(name);
}

// The selector is centred by its own size, so a new size calls for a new position as well as a new
// thickness.
void ZLinearAxis::SlotMeasurementSelectorSizeChanged(ZDataSelectorGraphicsItem*, QSizeF)
{
    PositionSelector();
    UpdateRequiredThickness();
}

void ZLinearAxis::SlotUserRequestAddMeasurement(IDataSelector*, ZDataToken& token)
{
    if (mOwner)
        mOwner->RequestAddMeasurement(this, token);
}

void ZLinearAxis::SlotUserRequestRemoveMeasurement(IDataSelector*, ZDataToken& token)
{
    if (mOwner)
        mOwner->RequestRemoveMeasurement(this, token);
}

// There is no fallback to ChangeUnit as in AxisUnitChanged: without an owner the request is
// dropped.
void ZLinearAxis::SlotUserRequestUnitChange(IDataSelector*, ZData::UnitType::Enum unit)
{
    if (mOwner)
        mOwner->RequestUnitChange(this, unit);
}

void ZLinearAxis::SlotUserRequestAdapterChange(IDataSelector*, const ZAdapterToken& adapter)
{
    if (mOwner)
        mOwner->RequestAdapterChange(this, adapter);
}

void ZLinearAxis::SlotReplaceAddedMeasurement(
    IDataSelector*, ZDataToken& token, ZDataToken& oldToken, bool isReversal)
{
    if (isReversal || !mOwner)
        return;
    // A token that input 1 already shows, with the same source, data set and unit, leaves nothing
    // to replace. The same run in another unit still goes to the owner.
    if (mBundle) {
        const ZDataToken shown = mBundle->GetInputToken(1);
        if (shown.GetEUID() == token.GetEUID() && shown.GetDataSetID() == token.GetDataSetID()
            && shown.GetUnitType() == token.GetUnitType())
            return;
    }
    mOwner->ReplaceAddedMeasurement(this, token, oldToken, false);
}

void ZLinearAxis::SlotAxisMoveLeft()
{
    if (mOwner)
        mOwner->MoveAxisLeft(this);
}

void ZLinearAxis::SlotAxisMoveRight()
{
    if (mOwner)
        mOwner->MoveAxisRight(this);
}

void ZLinearAxis::ConvertRange(int previousUnit, int unit)
{
    ZUnitConversion conversion;
    conversion.SetSourceUnit(previousUnit);
    // A refused conversion returns before SetRange, so the axis keeps its numbers.
    if (conversion.SetTargetUnit(unit) != ZUnitConversion::Ready) {
        qDebug() << "ZLinearAxis: the range of axis" << mInstanceNumber << "stays: unit" << previousUnit
                 << "does not convert into" << unit;
        return;
    }
    // A bound that is not finite skips the conversion and becomes NaN, as does one that the
    // conversion leaves unset.
    auto convert = [&conversion](double value) {
        if (!std::isfinite(value))
            return std::numeric_limits<double>::quiet_NaN();
        ZDataValue converted = ZDataValue::MakeSet(value);
        conversion.Convert(converted);
        return converted.IsSet() ? converted.GetValue() : std::numeric_limits<double>::quiet_NaN();
    };
    // Both bounds are converted before SetRange replaces either: 0 to 2 metres becomes 0 to 200 in
    // centimetres.
    const double minimum = convert(GetMinimum());
    const double maximum = convert(GetMaximum());
    // The earlier state is kept and put back, so that a suspension already in force outlasts this
    // call.
    const bool suspended = std::exchange(mNotificationsSuspended, true);
    SetRange(minimum, maximum);
    mNotificationsSuspended = suspended;
}

void ZLinearAxis::ChangeUnit(int unit)
{
    // The old unit must be read before SetInputUnit puts the new one on the bundle, as the range
    // is still in the old one.
    mPreviousUnit = GetMeasurementKind();
    ConvertRange(mPreviousUnit, unit);
    if (mBundle)
        mBundle->SetInputUnit(GetBundleInput(), unit);
    NotifyCustomers(UnitChanged, true);
}

// Converts the numbers only: unlike ChangeUnit it sets no unit on the bundle and sends no
// UnitChanged. The source unit is that of the linked axis, or the axis's own when it is linked to
// none or to itself.
void ZLinearAxis::ConvertRangeToUnit(int unit)
{
    const int previous = mSynchronizedAxis && mSynchronizedAxis != this
        ? mSynchronizedAxis->GetMeasurementKind()
        : GetMeasurementKind();
    ConvertRange(previous, unit);
}

QString ZLinearAxis::GetAxisLabel()
{
    const int unit = GetMeasurementKind();
    // The code is tested as a signed 16-bit number, so 65535 counts as -1. A reserved code gets no
    // unit name; the label is then the data source's name, or empty when no source is found.
    if (!IsReservedNegativeCode(int16_t(unit)))
        return ZHWResourceInfo::Instance().GetUnitName(unit);
    ZDataToken token;
    GetSelectedDataToken(this, token);
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source
        = repository && !token.GetEUID().isNull() ? repository->GetDataSource(token.GetEUID()) : nullptr;
    return source ? source->GetDisplayLongName() : QString();
}

bool GetSelectedDataToken(ZLinearAxis* axis, ZDataToken& out)
{
    // Cleared first, so that a caller who ignores the result, as GetAxisLabel does, holds the null
    // token and not an old one.
    out = ZDataToken::Null();
    if (!axis)
        return false;
    // A selector without a bundle does not end the search; the axis's own bundle is tried next.
    if (ZDataSelectorGraphicsItem* selector = axis->GetDataSelector()) {
        if (ZData::IDataBundle* bundle = selector->GetDataBundle()) {
            out = bundle->GetInputToken(selector->GetInputIndex());
            return true;
        }
    }
    if (!axis->GetBundle())
        return false;
    out = axis->GetInputToken();
    return true;
}
