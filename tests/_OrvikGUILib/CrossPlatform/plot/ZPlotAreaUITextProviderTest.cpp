/*
 * Checks the default texts of ZPlotAreaUITextProvider word for word, including its answers to kind
 * and type numbers outside the known ones. A default-constructed const provider is asked directly
 * in each test, so no plot area, owner or undo stack is involved. The offset and curve-fit methods
 * take plain ints, and the tests pin down whether an unknown number yields an empty string or a
 * fixed sentence. Texts with %1, %2 or %3 are compared with their markers still unfilled, because
 * filling them in is left to the caller.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotAreaUITextProvider.h"

#include <gtest/gtest.h>

// The framework's own answers, for kinds they do not know.
TEST(ZPlotAreaUITextProviderTest, FrameworkTextsForKinds)
{
    const ZPlotAreaUITextProvider provider;
    // The offset methods disagree on an unknown kind: for 3 this one answers with a visible
    // sentence, while SetOffsetsText gives an empty string. A caller that tests for an empty text
    // to detect a bad kind can therefore not rely on it here.
    EXPECT_EQ(provider.RemoveOffsetsText(3), QStringLiteral("ZPA Unexpected Axis for Offset"));
    EXPECT_TRUE(provider.SetOffsetsText(3).isEmpty());
    EXPECT_EQ(provider.SetOffsetsText(1), QStringLiteral("ZPA Set Dependent Offset to %1"));
    // Type 17 is a hole inside the range and 25 is the first number past its end. The two lines
    // after them take the neighbours 18 and 24, so a table shifted by one entry would fail here.
    EXPECT_TRUE(provider.CurveFitName(17).isEmpty());
    EXPECT_TRUE(provider.CurveFitName(25).isEmpty());
    EXPECT_EQ(provider.CurveFitName(18), QStringLiteral("ZPA CubicFit "));
    EXPECT_EQ(provider.CurveFitName(24), QStringLiteral("ZPA CurvefitInverseSquareFitNoXOffset "));
}

// Every base text: a product pane that forgets to override one shows these, so each must be exact.
TEST(ZPlotAreaUITextProviderTest, EveryBaseTextIsAnswered)
{
    using P = ZPlotAreaUITextProvider;
    // Pairs one provider call with the text it must return. The lambdas capture nothing, so they
    // convert to a plain function pointer, and calls that need an argument have it fixed inside
    // the lambda.
    struct Case
    {
        QString (*mText)(const P&);
        const char* mExpected;
    };
    // For the offset rows, kind 0 means both axes, 1 the dependent and 2 the independent one. The
    // short increment texts differ from the long ones for kind 0 alone. Kind 1 of SetOffsetsText
    // is covered by the test above instead of here.
    const Case cases[] = {
        { [](const P& p) { return p.CreateDependentAxisWithDataText(); },
            "ZPA Create Dependent Axis with Data" },
        { [](const P& p) { return p.ChangeIndependentAxisText(); },
            "ZPA Change Independent Axis from '%1' to '%2'" },
        { [](const P& p) { return p.ChangeIndependentAxisText2(); },
            "ZPA Change Independent Axis from '%1' to '%2'" },
        { [](const P& p) { return p.LinearAxisCreationText(); }, "ZPA Linear Axis Creation" },
        { [](const P& p) { return p.LinearAxisDeletionText(); }, "ZPA Linear Axis Deletion" },
        { [](const P& p) { return p.LinearAxisMoveText(); }, "ZPA Linear Axis Move" },
        { [](const P& p) { return p.ChangeIndependentAxisUnitText(); },
            "ZPA Change Independent Axis Unit of Measure for '%1' from '%2' to '%3'" },
        { [](const P& p) { return p.DataAreaMouseWheelZoomText(); }, "ZPA Data Area Mousewheel Zoom" },
        { [](const P& p) { return p.DataAreaTranslateText(); }, "ZPA Data Area Translate" },
        { [](const P& p) { return p.HideActiveRenderersText(); }, "ZPA Hide Active Renderers" },
        { [](const P& p) { return p.HideUserEnteredDataSetText(); },
            "ZPA Hide this user entered data set: %1" },
        { [](const P& p) { return p.ShowUserEnteredDataSetText(); },
            "ZPA Show this user entered data set: %1" },
        { [](const P& p) { return p.LockUserEnteredDataSetText(); },
            "ZPA Lock this user entered data set: %1" },
        { [](const P& p) { return p.UnlockUserEnteredDataSetText(); },
            "ZPA Unlock this user entered data set: %1" },
        { [](const P& p) { return p.HideRunText(); }, "ZPA Hide this run of data: %1" },
        { [](const P& p) { return p.ShowRunText(); }, "ZPA Show this run of data: %1" },
        { [](const P& p) { return p.LockRunText(); }, "ZPA Lock this run of data: %1" },
        { [](const P& p) { return p.UnlockRunText(); }, "ZPA Unlock this run of data: %1" },
        { [](const P& p) { return p.HideDataStreamText(); }, "ZPA Hide data stream: %1" },
        { [](const P& p) { return p.ShowDataStreamText(); }, "ZPA Show data stream: %1" },
        { [](const P& p) { return p.LockDataStreamText(); }, "ZPA Lock data stream: %1" },
        { [](const P& p) { return p.UnlockDataStreamText(); }, "ZPA Unlock data stream: %1" },
        { [](const P& p) { return p.AddCurveFitText(); }, "ZPA Add Curve Fit: %1" },
        { [](const P& p) { return p.RemoveCurveFitText(); }, "ZPA Remove Curve Fit: %1" },
        { [](const P& p) { return p.ShowCurveFitsForActiveDataText(); },
            "ZPA Show Curvefits for active data" },
        { [](const P& p) { return p.HideCurveFitsForActiveDataText(); },
            "ZPA Hide Curvefits for active data" },
        { [](const P& p) { return p.IncrementOffsetsText(0); },
            "ZPA Increment Both Dependent and Independent Offsets" },
        { [](const P& p) { return p.IncrementOffsetsText(1); }, "ZPA Increment Dependent Offset" },
        { [](const P& p) { return p.IncrementOffsetsText(2); }, "ZPA Increment Independent Offset" },
        { [](const P& p) { return p.IncrementOffsetsText(3); }, "" },
        { [](const P& p) { return p.RemoveOffsetsText(0); },
            "ZPA Remove Both Dependent and Independent Offsets" },
        { [](const P& p) { return p.RemoveOffsetsText(1); }, "ZPA Remove Dependent Offset" },
        { [](const P& p) { return p.RemoveOffsetsText(2); }, "ZPA Remove Independent Offset" },
        { [](const P& p) { return p.RemoveOffsetsText(-1); }, "ZPA Unexpected Axis for Offset" },
        { [](const P& p) { return p.SetOffsetsText(0); }, "ZPA Set Both Offsets to %1" },
        { [](const P& p) { return p.SetOffsetsText(2); }, "ZPA Set Independent Offset to %1" },
        { [](const P& p) { return p.IncrementOffsetsShortText(0); }, "ZPA Increment Both Offsets" },
        { [](const P& p) { return p.IncrementOffsetsShortText(1); }, "ZPA Increment Dependent Offset" },
        { [](const P& p) { return p.IncrementOffsetsShortText(2); }, "ZPA Increment Independent Offset" },
        { [](const P& p) { return p.IncrementOffsetsShortText(3); }, "" },
        { [](const P& p) { return p.UpdateSelectedStatisticsText(); }, "ZPA Update Selected Statistics" },
        { [](const P& p) { return p.AllAxesScaleTogetherText(); }, "ZPA All Axes Scale Together" },
    };
    const P provider;
    // QString equality treats a null string and an empty one as equal, so the rows expecting ""
    // accept either. A mismatch does not stop the loop, and the remaining rows are still compared.
    for (const Case& c : cases)
        EXPECT_EQ(c.mText(provider), QString::fromLatin1(c.mExpected));
}

// The 24 names by curve-fit type; all but type 22 end in a blank, and 17 and what lies past 24 are empty.
TEST(ZPlotAreaUITextProviderTest, CurveFitNamesByType)
{
    // The position in this array is the type number passed to CurveFitName, so the order matters
    // and the empty entry at 17 must stay to keep 18 to 24 in place.
    const char* const names[] = { "ZPA CurvefitProportionalFit ", "ZPA CurvefitLinearFit ",
        "ZPA CurvefitQuadraticFit ", "ZPA CurvefitPolynomialFit ", "ZPA CurvefitPowerFit ",
        "ZPA CurvefitInverseFit ", "ZPA CurvefitInverseSquareFit ", "ZPA CurvefitInverseNth ",
        "ZPA CurvefitNaturalExponentialFit ", "ZPA CurvefitNaturalLogarithmicFit ",
        "ZPA CurvefitBase10ExponentialFit ", "ZPA CurvefitBase10LogarithmicFit ",
        "ZPA CurvefitInverseExponential ", "ZPA CurvefitSineFit ", "ZPA CurvefitSineSeries ",
        "ZPA CurvefitGaussian ", "ZPA CurvefitUserDefined ", "", "ZPA CubicFit ",
        "ZPA CurveFitNormalizedGaussian ", "ZPA CurveFitDampedSine ", "ZPA CurveFitWeightedLinear ",
        "ZPA CurveFitCosineSquared", "ZPA CurvefitInverseFitNoXOffset ",
        "ZPA CurvefitInverseSquareFitNoXOffset " };
    const ZPlotAreaUITextProvider provider;
    // Counts the names that are not empty. With 25 types and one hole at 17 the total must be 24,
    // which also catches a hole copied by mistake into both the table and the provider.
    int named = 0;
    // The bound is the length of the names array, so a new type needs both an entry there and a
    // higher bound here.
    for (int type = 0; type < 25; ++type) {
        SCOPED_TRACE(type);
        const QString name = provider.CurveFitName(type);
        EXPECT_EQ(name, QString::fromLatin1(names[type]));
        // The blank check has to skip empty names: type 17 has no last character, so endsWith
        // would be false where the comparison with 22 expects true.
        if (!name.isEmpty()) {
            ++named;
            EXPECT_EQ(name.endsWith(QLatin1Char(' ')), type != 22);
        }
    }
    EXPECT_EQ(named, 24);
    // One number below the range, the first one above it and one far beyond it. The type is
    // streamed into the message because the trace of the loop above has ended.
    for (int type : { -1, 25, 1000 })
        EXPECT_TRUE(provider.CurveFitName(type).isEmpty()) << type;
}
