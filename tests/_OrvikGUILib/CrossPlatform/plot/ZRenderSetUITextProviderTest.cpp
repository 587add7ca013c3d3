/*
 * Pins the default texts of the render set's text provider word for word. A table pairs each
 * accessor with the string it must return, and one loop calls the rows on a single provider and
 * compares the results. The provider returns templates, not finished sentences, so placeholders
 * such as %1 and %L2 belong to the compared text.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetUITextProvider.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct RenderSetTextRow
{
    // Used only to label a failure. Nothing ties it to the accessor beside it, so a rename has to
    // change both.
    const char* mOperation;
    // Holds a pointer to a member function and calls it on the provider passed in: the
    // GetAddingText row runs texts.GetAddingText(). Because the parameter is a const reference,
    // only const accessors fit.
    std::function<QString(const ZRenderSetUITextProvider&)> mText;
    // Compared character by character, with the placeholders left unfilled. In Qt %L2 inserts the
    // second argument in the locale's number format while %2 inserts it plainly, so exchanging
    // them fails the row.
    const char* mExpected;
};

// The developer texts every render set answers until a product render set translates them.
TEST(RenderSetUITextProvider, AnswersEveryTextInItsOrder)
{
    // The numbering of placeholders is part of what callers depend on. In the two "Showing" texts
    // for an axis change %1 is the old axis, %L2 the number of data sets and %3 the new axis; in
    // the shorter ones the new axis is %2. GetUnknownDataSourceText and GetUnknownDataSourceText2
    // are separate accessors that must return the same words.
    const RenderSetTextRow rows[] = {
        { "GetUnknownDependentAxisText", &ZRenderSetUITextProvider::GetUnknownDependentAxisText,
            "ZRS Unknown Dependent Axis" },
        { "GetUnknownIndependentAxisText", &ZRenderSetUITextProvider::GetUnknownIndependentAxisText,
            "ZRS Unknown Independent Axis" },
        { "GetDependentAxisNotAvailableText", &ZRenderSetUITextProvider::GetDependentAxisNotAvailableText,
            "ZRS Error: Dependent Axis Not Available" },
        { "GetIndependentAxisNotAvailableText", &ZRenderSetUITextProvider::GetIndependentAxisNotAvailableText,
            "ZRS Error: Independent Axis Not Available" },
        { "GetPlotAreaNotAvailableText", &ZRenderSetUITextProvider::GetPlotAreaNotAvailableText,
            "ZRS Error: Plot Area Not Available" },
        { "GetAdjustScalesToFitDataText", &ZRenderSetUITextProvider::GetAdjustScalesToFitDataText,
            "ZRS UICommandToAdjustScalesToFitData" },
        { "GetUnknownDataSourceText", &ZRenderSetUITextProvider::GetUnknownDataSourceText,
            "ZRS Unknown Data Source" },
        { "GetRenderSetCreationText", &ZRenderSetUITextProvider::GetRenderSetCreationText,
            "ZRS Render Set Creation" },
        { "GetRenderSetDeletionText", &ZRenderSetUITextProvider::GetRenderSetDeletionText,
            "ZRS Render Set Deletion" },
        { "GetChangeDependentAxisText", &ZRenderSetUITextProvider::GetChangeDependentAxisText,
            "ZRS Change Dependent Axis from '%1' to '%2'" },
        { "GetChangeDependentQuickCalcText", &ZRenderSetUITextProvider::GetChangeDependentQuickCalcText,
            "ZRS Change Dependent QuickCalc from '%1' to '%2'" },
        { "GetAddQuickCalcText", &ZRenderSetUITextProvider::GetAddQuickCalcText,
            "ZRS Add '%1' QuickCalc:'%2'" },
        { "GetRemoveQuickCalcText", &ZRenderSetUITextProvider::GetRemoveQuickCalcText,
            "ZRS Remove '%1' QuickCalc:'%2'" },
        { "GetChangeDependentAxisShowingText", &ZRenderSetUITextProvider::GetChangeDependentAxisShowingText,
            "ZRS Change Dependent Axis from '%1' (Showing %L2 Data Sets) to '%3'" },
        { "GetChangeIndependentAxisText", &ZRenderSetUITextProvider::GetChangeIndependentAxisText,
            "ZRS Change Independent Axis from '%1' to '%2'" },
        { "GetChangeIndependentAxisShowingText",
            &ZRenderSetUITextProvider::GetChangeIndependentAxisShowingText,
            "ZRS Change Independent Axis from '%1' (Showing %L2 Data Sets) to '%3'" },
        { "GetGraphModeDoNotAddText", &ZRenderSetUITextProvider::GetGraphModeDoNotAddText,
            "ZRS Change Graph Mode: DoNotAddNewDataSetsAutomatically" },
        { "GetGraphModeShowLatestText", &ZRenderSetUITextProvider::GetGraphModeShowLatestText,
            "ZRS Change Graph Mode: Show Latest Data Set Only" },
        { "GetGraphModeShowAllText", &ZRenderSetUITextProvider::GetGraphModeShowAllText,
            "ZRS Change Graph Mode: Show ALL Data Sets" },
        { "GetAddingDataSetOnlyText", &ZRenderSetUITextProvider::GetAddingDataSetOnlyText,
            "ZRS Render Set Adding %1, Data Set %2 ONLY" },
        { "GetAddingDataSetsText", &ZRenderSetUITextProvider::GetAddingDataSetsText,
            "ZRS Render Set Adding Data For %1, %L2 Data Sets" },
        { "GetAddingText", &ZRenderSetUITextProvider::GetAddingText, "ZRS Render Set Adding %1" },
        { "GetRemovingDataSetOnlyText", &ZRenderSetUITextProvider::GetRemovingDataSetOnlyText,
            "ZRS Render Set Removing %1, Data Set %2 ONLY" },
        { "GetRemovingDataSetsText", &ZRenderSetUITextProvider::GetRemovingDataSetsText,
            "ZRS Render Set Removing Data For %1, %L2 Data Sets" },
        { "GetRemovingText", &ZRenderSetUITextProvider::GetRemovingText, "ZRS Render Set Removing %1" },
        { "GetChangeUnitOfMeasureText", &ZRenderSetUITextProvider::GetChangeUnitOfMeasureText,
            "ZRS Change Dependent Axis Unit of Measure for '%1' from '%2' to '%3'" },
        { "GetUnknownDataSourceText2", &ZRenderSetUITextProvider::GetUnknownDataSourceText2,
            "ZRS Unknown Data Source" },
        { "GetExtraText", &ZRenderSetUITextProvider::GetExtraText, "" },
    };
    // One const provider answers the whole table, so a text may not depend on which accessors were
    // called before it.
    const ZRenderSetUITextProvider texts;
    for (const RenderSetTextRow& row : rows) {
        // Adds the accessor's name to a failure message, which would otherwise point at the same
        // line for each row.
        SCOPED_TRACE(row.mOperation);
        // A mismatch does not stop the loop, so a single run reports each wrong text.
        EXPECT_EQ(row.mText(texts), QString::fromLatin1(row.mExpected));
    }
}

} // namespace
