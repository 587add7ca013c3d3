/*
 * Translates between the base units in which the owner speaks and the chosen unit in which the
 * inherited place field holds its number: values and ranges are divided by the current multiplier
 * on the way in, and Value multiplies on the way out. A unit is a menu action that carries its
 * multiplier as a dynamic property, and its position in the menu is its index. A menu choice and
 * SetUnitIndex meet in ApplyUnit, unless the choice is only signalled. Range and places are also
 * kept as the owner gave them, so that a unit change rescales from those and not from scaled
 * numbers.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceUnitEditor.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QSignalBlocker>

#include <cmath>

namespace {

const char* const UnitMultiplierProperty = "UnitMultiplier";
constexpr int UnitButtonMinimumWidth = 30;
// The unit button stands where the base editor's label would: right of the field.
constexpr int UnitButtonLayoutIndex = 1;

// The power of ten of a ratio, truncated towards zero; a ratio a rounding error away from a power of
// ten counts as that power.
int TruncatedLog10(double ratio)
{
    const double exponent = std::log10(ratio);
    const double nearest = std::round(exponent);
    if (std::fabs(exponent - nearest) < 1e-9)
        return int(nearest);
    // A ratio of 60 has the exponent 1.78 and gives 1; 1/60 gives -1. A zero ratio has an infinite
    // exponent, which fails the test above too, and gives 0.
    return std::isfinite(exponent) ? int(std::trunc(exponent)) : 0;
}

} // namespace

ZNumberPlaceUnitEditor::ZNumberPlaceUnitEditor(QWidget* parent, const QStringList& unitNames,
    double unitFactor, const QIcon& leftIcon, const QIcon& rightIcon, bool freeStepping,
    bool applyUnitDirectly)
    : ZNumberPlaceEditor(parent, QString(), leftIcon, rightIcon, freeStepping)
    , mApplyUnitDirectly(applyUnitDirectly)
{
    // Once, so that UnitChanged can be queued.
    static const int registered = qRegisterMetaType<ZNumberPlaceUnitEditor*>();
    Q_UNUSED(registered);
    // Without names there is no button, which is why the methods below test it before use.
    if (unitNames.isEmpty())
        return;

    mUnitButton = new ZToolButton(this, ZToolButton::DefaultFeaturesCleared, 0);
    mUnitButton->setObjectName(QStringLiteral("SGUnitButton"));
    mUnitButton->setText(unitNames.first());
    mUnitButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    mUnitButton->setMinimumWidth(UnitButtonMinimumWidth);
    auto* menu = new QMenu(mUnitButton);
    double multiplier = 1.0;
    for (const QString& name : unitNames) {
        QAction* unit = menu->addAction(name);
        // With a factor of 1000 the units carry 1, 1000, 1000000 and so on.
        unit->setProperty(UnitMultiplierProperty, multiplier);
        multiplier *= unitFactor;
    }
    connect(menu, &QMenu::triggered, this, &ZNumberPlaceUnitEditor::OnUnitMenuItemTriggered);
    mUnitButton->setMenu(menu);
    mUnitButton->setPopupMode(QToolButton::InstantPopup);
    if (auto* row = qobject_cast<QHBoxLayout*>(layout()))
        row->insertWidget(UnitButtonLayoutIndex, mUnitButton);
}

bool ZNumberPlaceUnitEditor::SetRange(double minimum, double maximum)
{
    // Kept undivided for ApplyUnit, which divides by the new multiplier. At a multiplier of 1000 a
    // range of 0 to 5000 reaches the field as 0 to 5.
    mRangeMin = minimum;
    mRangeMax = maximum;
    return ZNumberPlaceEditor::SetRange(minimum / mUnitMultiplier, maximum / mUnitMultiplier);
}

bool ZNumberPlaceUnitEditor::SetRangeAndValue(double minimum, double maximum, double value)
{
    mRangeMin = minimum;
    mRangeMax = maximum;
    return ZNumberPlaceEditor::SetRangeAndValue(
        minimum / mUnitMultiplier, maximum / mUnitMultiplier, value / mUnitMultiplier);
}

bool ZNumberPlaceUnitEditor::SetPlaces(int lowestPlace, int highestPlace, int currentPlace, bool highlight)
{
    mMinPlace = lowestPlace;
    mMaxPlace = highestPlace;
    return ZNumberPlaceEditor::SetPlaces(lowestPlace, highestPlace, currentPlace, highlight);
}

double ZNumberPlaceUnitEditor::Value() const
{
    return ZNumberPlaceEditor::Value() * mUnitMultiplier;
}

void ZNumberPlaceUnitEditor::SetValue(double value)
{
    ZNumberPlaceEditor::SetValue(value / mUnitMultiplier);
}

QAction* ZNumberPlaceUnitEditor::UnitAction(int unitIndex) const
{
    if (!mUnitButton || !mUnitButton->menu())
        return nullptr;
    const QList<QAction*> units = mUnitButton->menu()->actions();
    return unitIndex >= 0 && unitIndex < units.size() ? units.at(unitIndex) : nullptr;
}

void ZNumberPlaceUnitEditor::ApplyUnit(int unitIndex, const QString& unitText, double multiplier)
{
    // Every value and range is divided by it.
    if (!(multiplier > 0) || !std::isfinite(multiplier)) {
        // NaN ends here as well, because the test is a negated comparison; unit, text and field
        // stay as they were.
        qWarning("ZNumberPlaceUnitEditor::ApplyUnit : unit %d refused, its multiplier is %g", unitIndex,
            multiplier);
        return;
    }
    // Read before the multiplier changes, because Value multiplies the field's number by it.
    const double value = Value();
    const double previousMultiplier = mUnitMultiplier;
    mUnitIndex = unitIndex;
    if (mUnitButton)
        mUnitButton->setText(unitText);
    mUnitMultiplier = multiplier;
    if (!mPlaceEdit || multiplier == previousMultiplier)
        return;

    // The field's place is in the previous unit's scale, so it moves by the ratio of the two
    // units; the stored limits are in base units, so they move by the whole multiplier. Going from
    // 1 to 1000 with 2500 and place 2, the field shows 2.5 and place -1, still the digit 5. Going
    // on to 1000000, shift is 3 again but scale is 6.
    const int place = mPlaceEdit->GetPlace();
    const int shift = TruncatedLog10(multiplier / previousMultiplier);
    const int scale = TruncatedLog10(multiplier);
    // The range narrows before the value follows; the field's clamp on the way is no change of the
    // physical value and must not reach the owner as one.
    const QSignalBlocker quiet(mPlaceEdit);
    mPlaceEdit->SetRange(mRangeMin / multiplier, mRangeMax / multiplier);
    mPlaceEdit->SetValue(value / multiplier);
    mPlaceEdit->SetPlaceAndRange(place - shift, mMinPlace - scale, mMaxPlace - scale);
}

void ZNumberPlaceUnitEditor::SetUnitIndex(int unitIndex)
{
    const QAction* unit = UnitAction(unitIndex);
    if (!unit || !unit->property(UnitMultiplierProperty).isValid())
        return;
    // No UnitChanged comes from this path, so a command's redo and undo can call it without
    // announcing another change.
    ApplyUnit(unitIndex, unit->text(), unit->property(UnitMultiplierProperty).toDouble());
}

bool ZNumberPlaceUnitEditor::GetUnitInfo(int unitIndex, QString& text, double& multiplier) const
{
    const QAction* unit = UnitAction(unitIndex);
    if (!unit)
        return false;
    // The outputs are written from here on; a refused index leaves them untouched.
    text = unit->text();
    const QVariant stored = unit->property(UnitMultiplierProperty);
    multiplier = stored.isValid() ? stored.toDouble() : 1.0;
    return true;
}

void ZNumberPlaceUnitEditor::OnUnitMenuItemTriggered(QAction* triggered)
{
    const QAction* unit = triggered;
    const int index
        = mUnitButton && mUnitButton->menu() ? mUnitButton->menu()->actions().indexOf(triggered) : -1;
    // An action that is not in the menu, null included, has index -1 and stops here before it is
    // dereferenced.
    if (index < 0 || !unit->property(UnitMultiplierProperty).isValid())
        return;
    if (mApplyUnitDirectly)
        ApplyUnit(index, unit->text(), unit->property(UnitMultiplierProperty).toDouble());
    else
        emit UnitChanged(this, mUnitIndex, index);
}
