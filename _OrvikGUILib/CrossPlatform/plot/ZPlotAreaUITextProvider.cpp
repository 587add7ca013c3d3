/*
 * Supplies the fixed English texts for actions on a plot area, such as moving axes, hiding runs or
 * adding curve fits. The methods keep no state and return literals; those that take a kind choose
 * among several. Texts with %1, %2 or %3 are returned unfilled, so the caller has to insert the
 * values. The offset methods share one helper that picks the wording by axis.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotAreaUITextProvider.h"

namespace {

// Chooses one of three wordings, or an empty string for a kind outside the enumeration. All three
// parameters have the same type, so passing them out of order compiles and yields the wrong text.
// They are read as Latin-1, so other characters would come out garbled.
QString OffsetText(int kind, const char* both, const char* dependent, const char* independent)
{
    switch (kind) {
    case ZPlotAreaUITextProvider::BothOffsets:
        return QString::fromLatin1(both);
    case ZPlotAreaUITextProvider::DependentOffset:
        return QString::fromLatin1(dependent);
    case ZPlotAreaUITextProvider::IndependentOffset:
        return QString::fromLatin1(independent);
    default:
        return QString();
    }
}

} // namespace

QString ZPlotAreaUITextProvider::CreateDependentAxisWithDataText() const
{
    return QStringLiteral("ZPA Create Dependent Axis with Data");
}

QString ZPlotAreaUITextProvider::ChangeIndependentAxisText() const
{
    return QStringLiteral("ZPA Change Independent Axis from '%1' to '%2'");
}

// Returns the same wording as ChangeIndependentAxisText; a change to one has to be repeated here
// if the two are to stay alike.
QString ZPlotAreaUITextProvider::ChangeIndependentAxisText2() const
{
    return QStringLiteral("ZPA Change Independent Axis from '%1' to '%2'");
}

QString ZPlotAreaUITextProvider::LinearAxisCreationText() const
{
    return QStringLiteral("ZPA Linear Axis Creation");
}

QString ZPlotAreaUITextProvider::LinearAxisDeletionText() const
{
    return QStringLiteral("ZPA Linear Axis Deletion");
}

QString ZPlotAreaUITextProvider::LinearAxisMoveText() const
{
    return QStringLiteral("ZPA Linear Axis Move");
}

// The markers stand for the axis, the old unit and the new unit, in that order. Chained
// QString::arg calls fill the lowest number first, so the values must be given in this sequence.
QString ZPlotAreaUITextProvider::ChangeIndependentAxisUnitText() const
{
    return QStringLiteral("ZPA Change Independent Axis Unit of Measure for '%1' from '%2' to '%3'");
}

QString ZPlotAreaUITextProvider::DataAreaMouseWheelZoomText() const
{
    return QStringLiteral("ZPA Data Area Mousewheel Zoom");
}

QString ZPlotAreaUITextProvider::DataAreaTranslateText() const
{
    return QStringLiteral("ZPA Data Area Translate");
}

QString ZPlotAreaUITextProvider::HideActiveRenderersText() const
{
    return QStringLiteral("ZPA Hide Active Renderers");
}

// This and the similar hide, show, lock and unlock texts below carry a single %1 for the item's
// name. Dropping the marker would make QString::arg warn and lose the name.
QString ZPlotAreaUITextProvider::HideUserEnteredDataSetText() const
{
    return QStringLiteral("ZPA Hide this user entered data set: %1");
}

QString ZPlotAreaUITextProvider::ShowUserEnteredDataSetText() const
{
    return QStringLiteral("ZPA Show this user entered data set: %1");
}

QString ZPlotAreaUITextProvider::LockUserEnteredDataSetText() const
{
    return QStringLiteral("ZPA Lock this user entered data set: %1");
}

QString ZPlotAreaUITextProvider::UnlockUserEnteredDataSetText() const
{
    return QStringLiteral("ZPA Unlock this user entered data set: %1");
}

QString ZPlotAreaUITextProvider::HideRunText() const
{
    return QStringLiteral("ZPA Hide this run of data: %1");
}

QString ZPlotAreaUITextProvider::ShowRunText() const
{
    return QStringLiteral("ZPA Show this run of data: %1");
}

QString ZPlotAreaUITextProvider::LockRunText() const
{
    return QStringLiteral("ZPA Lock this run of data: %1");
}

QString ZPlotAreaUITextProvider::UnlockRunText() const
{
    return QStringLiteral("ZPA Unlock this run of data: %1");
}

QString ZPlotAreaUITextProvider::HideDataStreamText() const
{
    return QStringLiteral("ZPA Hide data stream: %1");
}

QString ZPlotAreaUITextProvider::ShowDataStreamText() const
{
    return QStringLiteral("ZPA Show data stream: %1");
}

QString ZPlotAreaUITextProvider::LockDataStreamText() const
{
    return QStringLiteral("ZPA Lock data stream: %1");
}

QString ZPlotAreaUITextProvider::UnlockDataStreamText() const
{
    return QStringLiteral("ZPA Unlock data stream: %1");
}

// The marker takes the name of the fit. Filled with CurveFitName(1), the text reads "ZPA Add Curve
// Fit: ZPA CurvefitLinearFit ", trailing space included.
QString ZPlotAreaUITextProvider::AddCurveFitText() const
{
    return QStringLiteral("ZPA Add Curve Fit: %1");
}

QString ZPlotAreaUITextProvider::RemoveCurveFitText() const
{
    return QStringLiteral("ZPA Remove Curve Fit: %1");
}

// The kind is the position in the table, so kind 18 gives the cubic fit. New names belong at the
// end; removing or inserting one, the unused slot included, would shift the names of all later
// kinds.
QString ZPlotAreaUITextProvider::CurveFitName(int kind) const
{
    // Kind 17 was never given out; its slot stays empty.
    static const char* const names[] = { "ZPA CurvefitProportionalFit ", "ZPA CurvefitLinearFit ",
        "ZPA CurvefitQuadraticFit ", "ZPA CurvefitPolynomialFit ", "ZPA CurvefitPowerFit ",
        "ZPA CurvefitInverseFit ", "ZPA CurvefitInverseSquareFit ", "ZPA CurvefitInverseNth ",
        "ZPA CurvefitNaturalExponentialFit ", "ZPA CurvefitNaturalLogarithmicFit ",
        "ZPA CurvefitBase10ExponentialFit ", "ZPA CurvefitBase10LogarithmicFit ",
        "ZPA CurvefitInverseExponential ", "ZPA CurvefitSineFit ", "ZPA CurvefitSineSeries ",
        "ZPA CurvefitGaussian ", "ZPA CurvefitUserDefined ", "", "ZPA CubicFit ",
        "ZPA CurveFitNormalizedGaussian ", "ZPA CurveFitDampedSine ", "ZPA CurveFitWeightedLinear ",
        "ZPA CurveFitCosineSquared", "ZPA CurvefitInverseFitNoXOffset ",
        "ZPA CurvefitInverseSquareFitNoXOffset " };
    // The upper limit comes from the table itself and grows with it. With 25 entries, kinds 0 to
    // 24 are accepted, while -1 and 25 give an empty string.
    if (kind < 0 || kind >= int(sizeof(names) / sizeof(names[0])))
        return QString();
    return QString::fromLatin1(names[kind]);
}

QString ZPlotAreaUITextProvider::ShowCurveFitsForActiveDataText() const
{
    return QStringLiteral("ZPA Show Curvefits for active data");
}

QString ZPlotAreaUITextProvider::HideCurveFitsForActiveDataText() const
{
    return QStringLiteral("ZPA Hide Curvefits for active data");
}

QString ZPlotAreaUITextProvider::IncrementOffsetsText(int kind) const
{
    return OffsetText(kind, "ZPA Increment Both Dependent and Independent Offsets",
        "ZPA Increment Dependent Offset", "ZPA Increment Independent Offset");
}

// Unlike the other offset texts, an unknown kind gives a visible message here. The emptiness test
// works because none of the three wordings is empty.
QString ZPlotAreaUITextProvider::RemoveOffsetsText(int kind) const
{
    const QString text = OffsetText(kind, "ZPA Remove Both Dependent and Independent Offsets",
        "ZPA Remove Dependent Offset", "ZPA Remove Independent Offset");
    return text.isEmpty() ? UnexpectedOffsetAxisText() : text;
}

// For an unknown kind the result is empty and has no marker, so a value passed to QString::arg has
// nowhere to go.
QString ZPlotAreaUITextProvider::SetOffsetsText(int kind) const
{
    return OffsetText(kind, "ZPA Set Both Offsets to %1", "ZPA Set Dependent Offset to %1",
        "ZPA Set Independent Offset to %1");
}

// Differs from IncrementOffsetsText only for BothOffsets, where the axis names are left out.
QString ZPlotAreaUITextProvider::IncrementOffsetsShortText(int kind) const
{
    return OffsetText(kind, "ZPA Increment Both Offsets", "ZPA Increment Dependent Offset",
        "ZPA Increment Independent Offset");
}

QString ZPlotAreaUITextProvider::UpdateSelectedStatisticsText() const
{
    return QStringLiteral("ZPA Update Selected Statistics");
}

QString ZPlotAreaUITextProvider::AllAxesScaleTogetherText() const
{
    return QStringLiteral("ZPA All Axes Scale Together");
}

// Has to be static, since RemoveOffsetsText is const and calls it although it is not const itself.
QString ZPlotAreaUITextProvider::UnexpectedOffsetAxisText()
{
    return QStringLiteral("ZPA Unexpected Axis for Offset");
}
