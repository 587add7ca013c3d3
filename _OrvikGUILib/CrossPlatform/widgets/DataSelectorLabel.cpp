#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorLabel.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/NamingConventionID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/format/LabelTexts.h"

namespace DataSelectorLabel {

namespace {
constexpr int32_t IndexMeasurementType = 1006;
constexpr int32_t UserEnteredDataType = 1001;
constexpr ushort RightToLeftMark = 0x200F;
constexpr int32_t LabelDecoratedFlag = 4;
constexpr int32_t LabelChannelFlag = 1;
constexpr int32_t LabelSymbolFlag = 8;
} // namespace

QString SourceNames::ForMode(int mode) const
{
    switch (mode) {
    case ZData::NamingConventionID::GenericTypeName:
        return mGenericType;
    case ZData::NamingConventionID::ShortName:
        return mShort;
    case ZData::NamingConventionID::LongName:
        return mLong;
    case ZData::NamingConventionID::SymbolName:
        return mSymbol;
    case ZData::NamingConventionID::MeasurementName:
        return mMeasurement;
    default:
        return QString();
    }
}

void SourceNames::Set(int mode, const QString& name)
{
    QString* fields[] = { &mGenericType, &mShort, &mLong, &mSymbol, &mMeasurement };
    if (mode >= 0 && mode < 5)
        *fields[mode] = name;
}

bool IsCustomUnitCode(int32_t unit)
{
    return int16_t(unit) < -32512;
}

QString NameForMode(const SourceNames& names, int mode, const QString& customName, int32_t defaultUnit)
{
    if (mode == ZData::NamingConventionID::GenericTypeName && IsCustomUnitCode(defaultUnit))
        return customName;
    if (mode < ZData::NamingConventionID::GenericTypeName
        || mode > ZData::NamingConventionID::MeasurementName)
        return customName;
    return names.ForMode(mode);
}

int32_t NameFlags(bool showChannelName, int namingMode, bool showMeasurementSymbol)
{
    int32_t flags = LabelDecoratedFlag;
    if (showChannelName && namingMode != ZData::NamingConventionID::GenericTypeName)
        flags |= LabelChannelFlag;
    if (showMeasurementSymbol)
        flags |= LabelSymbolFlag;
    return flags;
}

Label Compose(const LabelInputs& inputs)
{
    Label label;
    if (!inputs.mBound) {
        label.mText = label.mName = inputs.mCustomName;
        return label;
    }
    if (inputs.mNamingMode == ZData::NamingConventionID::CustomName)
        label.mName = inputs.mCustomDisplayName;
    else if (inputs.mNamingMode < 0 || inputs.mNamingMode > ZData::NamingConventionID::CustomName)
        label.mName = inputs.mCustomName;
    else
        label.mName = NameForMode(inputs.mNames, inputs.mNamingMode, inputs.mCustomName, inputs.mDefaultUnit);
    label.mText = label.mName;
    if (!inputs.mWithUnits)
        return label;
    label.mTwoLine = inputs.mWrap && inputs.mNamingMode != ZData::NamingConventionID::SymbolName;
    if (inputs.mGenericType != UnitOptionalGenericType || !inputs.mUnitText.isEmpty()) {
        label.mText = BuildMeasurementLabel(label.mName, inputs.mUnitText, label.mTwoLine, inputs.mForce);
        label.mHasUnits = !inputs.mUnitText.isEmpty() || inputs.mForce;
    }
    return label;
}

bool UnitsOnForSource(int32_t baseUnit, const QString& unitName)
{
    return baseUnit != -1 && baseUnit != 0 && !unitName.isEmpty();
}

bool UnitsOnForInputUnit(
    int32_t unit, int32_t sourceType, const QString& unitName, bool sourceShowsUnits, bool userModified)
{
    return unit != -1 && unit != 0 && sourceType != IndexMeasurementType && !unitName.isEmpty()
        && sourceShowsUnits && !userModified;
}

bool SourceTypeRecordsRuns(int32_t sourceType)
{
    constexpr int32_t VideoDataType = 200;
    constexpr int32_t SnapshotDataType = 202;
    return IsSensorMeasurementSourceType(sourceType) || IsTimeMeasurementSourceType(sourceType)
        || sourceType == VideoDataType || sourceType == SnapshotDataType
        || IsDataParameterSourceType(sourceType);
}

bool SourceFollowsRuns(int32_t sourceType, bool userDataFollowsRuns)
{
    if (sourceType == UserEnteredDataType)
        return userDataFollowsRuns;
    if (sourceType == IndexMeasurementType)
        return false;
    return SourceTypeRecordsRuns(sourceType);
}

QChar UnitsOpeningCharacter(const QString& unitsFormat)
{
    if (unitsFormat.isEmpty())
        return QChar();
    if (unitsFormat.at(0).unicode() == RightToLeftMark)
        return unitsFormat.size() > 1 ? unitsFormat.at(1) : QChar();
    return unitsFormat.at(0);
}

int MeasurementNameEnd(const QString& label, const QString& unitsFormat, bool twoLine)
{
    const QChar opening = UnitsOpeningCharacter(unitsFormat);
    const int at = opening.isNull() ? -1 : label.lastIndexOf(opening);
    if (at < 0)
        return -1;
    int separator = -1;
    if (FindLabelSeparator(label, label.left(at), twoLine, twoLine, &separator))
        return separator;
    return at - 1;
}

QString RunLabelAfterNameSwitch(const RunInputs& inputs)
{
    if (inputs.mShowRunName && inputs.mHasRun)
        return inputs.mRunName;
    return inputs.mShowRunSymbol || inputs.mShowRunName ? inputs.mNoRunText : QString();
}

QString RunLabelAfterSymbolSwitch(const RunInputs& inputs)
{
    if (!inputs.mShowRunName && !inputs.mShowRunSymbol)
        return QString();
    return inputs.mHasRun ? inputs.mRunName : inputs.mNoRunText;
}

Part PickPart(const HoverInputs& in)
{
    if (in.mInText && !in.mUnitsSelectable && in.mMeasurementEnabled)
        return NamePart;
    if (in.mInUnits && in.mUnitEnabled && in.mUnitsSelectable)
        return UnitPart;
    if (in.mInName && in.mMeasurementEnabled)
        return NamePart;
    if (in.mInText && in.mRunEnabled && in.mRunShown)
        return RunPart;
    if (in.mInText && in.mParameterEnabled)
        return ParameterPart;
    return NoPart;
}

} // namespace DataSelectorLabel
