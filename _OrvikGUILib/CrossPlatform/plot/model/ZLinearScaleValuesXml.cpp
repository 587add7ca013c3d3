/*
 * Writes an axis scale's state to one XML element and rebuilds it from there. Flags and numbers go
 * both ways through the same key tables, which pair an attribute name with a Snapshot field.
 * Loading gathers a local Snapshot first, replaces a range that cannot be laid out, and only then
 * installs it in mState and sets the tick table and the range. What the range setting overwrites
 * is put back afterwards, and divisions that still cannot be drawn are fitted afresh.
 */
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"

#include "_OrvikGUILib/CrossPlatform/plot/model/IScaleValueControllerOwner.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomDocument>

#include <cfloat>
#include <cmath>

namespace {

using ScaleSnapshot = ZLinearScaleValues::Snapshot;

const QString ScaleValueControllerElement = QStringLiteral("ZLinearAxisScaleValueController");

// Pairs an attribute name with a pointer to member, so that one loop can copy the field to or from
// any Snapshot.
struct ScaleFlagKey
{
    QLatin1String mKey;
    bool ScaleSnapshot::*mField;
};

struct ScaleIndexKey
{
    QLatin1String mKey;
    int ScaleSnapshot::*mField;
};

struct ScaleNumberKey
{
    QLatin1String mKey;
    double ScaleSnapshot::*mField;
};

const ScaleFlagKey ScaleFlagKeys[] = {
    { QLatin1String("ZLASVCLockEndPoints"), &ScaleSnapshot::mLockEndPoints },
    { QLatin1String("ZLASVCManuallyControlScaleSettings"), &ScaleSnapshot::mManualScaleSettings },
    { QLatin1String("ZLASVCManuallyControlMinorDivisionCount"), &ScaleSnapshot::mManualMinorDivisionCount },
};

// Named apart from the table because Load reads this index on its own and holds it back until the
// tick table is selected.
const QLatin1String TickSettingsIndexKey("ZLASVCCurrentlySelectedTickSettingsIndex");
const ScaleIndexKey ScaleIndexKeys[] = {
    { TickSettingsIndexKey, &ScaleSnapshot::mTickSettingsIndex },
    { QLatin1String("ZLASVCCurrentlySelectedMinorDivisionIndex"), &ScaleSnapshot::mMinorDivisionIndex },
};

const QLatin1String LastCommandedMinimumKey("ZLASVCLastCommandedMinimum");
const QLatin1String LastCommandedMaximumKey("ZLASVCLastCommandedMaximum");
// Load's warning quotes entries 0 and 1 as the saved minimum and maximum, so those two must stay
// first.
const ScaleNumberKey ScaleNumberKeys[] = {
    { QLatin1String("ZLASVCMinimumUnitValue"), &ScaleSnapshot::mMinimum },
    { QLatin1String("ZLASVCMaximumUnitValue"), &ScaleSnapshot::mMaximum },
    { QLatin1String("ZLASVCUnitRange"), &ScaleSnapshot::mUnitRange },
    { QLatin1String("ZLASVCDesiredNumberOfMajorDivisions"), &ScaleSnapshot::mDesiredMajorDivisions },
    { QLatin1String("ZLASVCNumberOfMajorDivisions"), &ScaleSnapshot::mMajorDivisions },
    { QLatin1String("ZLASVCNumberOfMinorDivisions"), &ScaleSnapshot::mMinorDivisions },
    { QLatin1String("ZLASVCFirstMajorDivisionValue"), &ScaleSnapshot::mFirstMajorValue },
    { QLatin1String("ZLASVCMajorDivisionSize"), &ScaleSnapshot::mMajorSize },
    { QLatin1String("ZLASVCUnitRangeMantissa"), &ScaleSnapshot::mUnitRangeMantissa },
    { QLatin1String("ZLASVCUnitRangeExponent"), &ScaleSnapshot::mUnitRangeExponent },
    { LastCommandedMinimumKey, &ScaleSnapshot::mLastCommandedMinimum },
    { LastCommandedMaximumKey, &ScaleSnapshot::mLastCommandedMaximum },
};

// The range must order its ends and span a finite distance, and leave room below the largest double
// for its ends rounded out to whole major divisions.
bool IsUsableScaleRange(const ScaleSnapshot& state)
{
    // A missing or non-finite unit range has been read as 0 by now, so ends of 0 and 5 without a
    // unit range are refused too.
    return state.mUnitRange != 0.0 && ZLinearScaleValues::IsUsableRange(state.mMinimum, state.mMaximum);
}

} // namespace

void ZLinearScaleValues::Save(QDomNode& parent) const
{
    // Elements are created through their document, and the parent may be that document itself or a
    // node inside it.
    QDomDocument document = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
    if (document.isNull()) {
        qWarning() << "ZLinearScaleValues::Save : the parent belongs to no document; nothing was saved";
        return;
    }
    QDomElement element = document.createElement(ScaleValueControllerElement);
    for (const ScaleFlagKey& key : ScaleFlagKeys)
        XmlWriteIntAttribute(element, key.mKey, mState.*key.mField ? 1 : 0);
    for (const ScaleIndexKey& key : ScaleIndexKeys)
        XmlWriteIntAttribute(element, key.mKey, mState.*key.mField);
    for (const ScaleNumberKey& key : ScaleNumberKeys)
        XmlWriteDoubleAttribute(element, key.mKey, mState.*key.mField);
    // Adds without replacing. Load takes the first element of this name, so a parent should be
    // given only one.
    parent.appendChild(element);
}

void ZLinearScaleValues::Load(const QDomNode& parent)
{
    const QDomElement element = parent.firstChildElement(ScaleValueControllerElement);
    // Without a saved element the current state stays as it was.
    if (element.isNull())
        return;
    Snapshot loaded;
    for (const ScaleFlagKey& key : ScaleFlagKeys)
        loaded.*key.mField = XmlIntAttributeOr(element, key.mKey, 0) != 0;
    const int tickIndex = XmlIntAttributeOr(element, TickSettingsIndexKey, 0);
    for (const ScaleNumberKey& key : ScaleNumberKeys) {
        const double value = XmlDoubleAttributeOr(element, key.mKey, 0.0);
        // Infinities and NaN become 0, the same as a missing attribute, so the checks below meet
        // one case instead of two.
        loaded.*key.mField = std::isfinite(value) ? value : 0.0;
    }
    if (!IsUsableScaleRange(loaded)) {
        // With no owner the axis counts as horizontal and falls back to -1 .. 10, a unit range of
        // 11; a vertical one gets -1 .. 1, a unit range of 2.
        const bool horizontal = mOwner == nullptr || mOwner->IsHorizontal();
        loaded.mMinimum = -1.0;
        loaded.mMaximum = horizontal ? 10.0 : 1.0;
        loaded.mUnitRange = loaded.mMaximum - loaded.mMinimum;
        qWarning().noquote() << QStringLiteral("ZLinearScaleValues::Load : the saved range \"%1\" .. \"%2\" "
                                               "cannot be laid out; the axis shows %3 .. %4")
                                    .arg(element.attribute(ScaleNumberKeys[0].mKey),
                                        element.attribute(ScaleNumberKeys[1].mKey),
                                        XmlDoubleText(loaded.mMinimum), XmlDoubleText(loaded.mMaximum));
    }
    // The commanded range is taken only as a pair with its ends in order; otherwise the range
    // settled above stands in for both ends.
    const bool commandedSaved
        = element.hasAttribute(LastCommandedMinimumKey) && element.hasAttribute(LastCommandedMaximumKey);
    if (!commandedSaved || !(loaded.mLastCommandedMinimum < loaded.mLastCommandedMaximum)) {
        loaded.mLastCommandedMinimum = loaded.mMinimum;
        loaded.mLastCommandedMaximum = loaded.mMaximum;
    }

    // The calls from here on change mState, while the local copy keeps the values that are put
    // back after them.
    mState = loaded;
    SelectTickTable();
    // The index can be bounded only once its table is selected, and the table needs at least one
    // entry. With 12 entries a saved 40 becomes 11 and a saved -3 becomes 0.
    mState.mTickSettingsIndex = qBound(0, tickIndex, mTickSettings.size() - 1);
    const int numericIndex = mState.mTickSettingsIndex;
    SetRange(loaded.mMinimum, loaded.mMaximum);
    // The range setting starts the table afresh and commands the range; the saved ones hold.
    if (!mClockTime)
        mState.mTickSettingsIndex = numericIndex;
    mState.mLastCommandedMinimum = loaded.mLastCommandedMinimum;
    mState.mLastCommandedMaximum = loaded.mLastCommandedMaximum;

    if (!HasDrawableDivisions())
        RefitLoadedDivisions();
}

// Each test negates the accepted range, so a NaN, which fails every such comparison, is refused.
// The size is tested first, so the count at the end works with a positive, finite size.
bool ZLinearScaleValues::HasDrawableDivisions() const
{
    const double majorLimit = mClockTime ? MaximumClockMajorDivisions : MaximumMajorDivisions;
    if (!(std::isfinite(mState.mMajorSize) && mState.mMajorSize > 0.0))
        return false;
    if (!(mState.mMinorDivisions >= 1.0 && mState.mMinorDivisions <= MaximumMinorDivisions))
        return false;
    if (!(mState.mMajorDivisions >= 0.0 && mState.mMajorDivisions <= majorLimit))
        return false;
    if (!std::isfinite(mState.mFirstMajorValue))
        return false;
    // A clock-time range takes its size from the table; a numeric one keeps the saved size.
    return mClockTime || CountMajorDivisions(mState.mMajorSize) <= MaximumMajorDivisions;
}

// Fits as an automatic scale would, whatever the saved switches say, and keeps the switches.
void ZLinearScaleValues::RefitLoadedDivisions()
{
    // Keeps the switches to restore and the old figures for the warning, since the fit overwrites
    // mState.
    const Snapshot saved = mState;
    mState.mLockEndPoints = false;
    mState.mManualScaleSettings = false;
    mState.mManualMinorDivisionCount = false;
    double desired = saved.mDesiredMajorDivisions;
    // A wish outside the limits, NaN included, gives way to the default of a fresh Snapshot.
    if (!(desired >= 1.0 && desired <= MaximumMajorDivisions))
        desired = Snapshot().mDesiredMajorDivisions;
    FitDivisions(desired);
    // The switches come back only after the fit, which would otherwise run under the saved ones.
    mState.mLockEndPoints = saved.mLockEndPoints;
    mState.mManualScaleSettings = saved.mManualScaleSettings;
    mState.mManualMinorDivisionCount = saved.mManualMinorDivisionCount;
    qWarning().noquote() << QStringLiteral(
        "ZLinearScaleValues::Load : the saved divisions cannot be drawn "
        "(size %1, %2 major and %3 minor divisions); fitted afresh to size %4")
                                .arg(XmlDoubleText(saved.mMajorSize), XmlDoubleText(saved.mMajorDivisions),
                                    XmlDoubleText(saved.mMinorDivisions), XmlDoubleText(mState.mMajorSize));
}
