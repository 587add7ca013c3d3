/*
 * Checks that the texts a render set gives the framework through ZRenderSetUITextProvider are the
 * product's own translated ones. A table pairs a getter with the string id it must match, or with
 * a fixed framework text where the id is 0. The fixture loads one language's string file into the
 * static ZResourceManager before the test and an empty buffer after it. The single test walks the
 * whole table and runs once for each language.
 */
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graph/VNRenderSet.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

namespace {

using RenderSetTextOf = std::function<QString(const ZRenderSetUITextProvider&)>;

// The id picks which expectation counts: a nonzero id is looked up in the loaded strings and
// framework stays null, while id 0 makes the test compare with framework, which must then hold the
// text.
struct RenderSetTextCase
{
    const char* name;
    // Called anew for each expectation, so the text is fetched while the fixture's language is
    // loaded and not when the table is built.
    RenderSetTextOf text;
    int id;
    // For id 0: the framework's own text, which the product keeps.
    const char* framework;
};

// Ids may repeat: four axis and quick-calc getters share 11467, and both data source getters
// expect 11464. A failing row is therefore told by its name, not by its id.
const RenderSetTextCase kRenderSetTextCases[] = {
    { "UnknownDependentAxis", [](auto& r) { return r.GetUnknownDependentAxisText(); }, 11458, nullptr },
    { "UnknownIndependentAxis", [](auto& r) { return r.GetUnknownIndependentAxisText(); }, 11459, nullptr },
    { "DependentAxisNotAvailable", [](auto& r) { return r.GetDependentAxisNotAvailableText(); }, 11460,
        nullptr },
    { "IndependentAxisNotAvailable", [](auto& r) { return r.GetIndependentAxisNotAvailableText(); }, 11461,
        nullptr },
    { "PlotAreaNotAvailable", [](auto& r) { return r.GetPlotAreaNotAvailableText(); }, 11462, nullptr },
    { "AdjustScalesToFitData", [](auto& r) { return r.GetAdjustScalesToFitDataText(); }, 11463, nullptr },
    { "UnknownDataSource", [](auto& r) { return r.GetUnknownDataSourceText(); }, 11464, nullptr },
    { "RenderSetCreation", [](auto& r) { return r.GetRenderSetCreationText(); }, 11465, nullptr },
    { "RenderSetDeletion", [](auto& r) { return r.GetRenderSetDeletionText(); }, 11466, nullptr },
    { "ChangeDependentAxis", [](auto& r) { return r.GetChangeDependentAxisText(); }, 11467, nullptr },
    { "ChangeDependentQuickCalc", [](auto& r) { return r.GetChangeDependentQuickCalcText(); }, 11467,
        nullptr },
    { "AddQuickCalc", [](auto& r) { return r.GetAddQuickCalcText(); }, 11467, nullptr },
    { "RemoveQuickCalc", [](auto& r) { return r.GetRemoveQuickCalcText(); }, 11467, nullptr },
    { "ChangeDependentAxisShowing", [](auto& r) { return r.GetChangeDependentAxisShowingText(); }, 11468,
        nullptr },
    { "ChangeIndependentAxis", [](auto& r) { return r.GetChangeIndependentAxisText(); }, 11469, nullptr },
    { "ChangeIndependentAxisShowing", [](auto& r) { return r.GetChangeIndependentAxisShowingText(); }, 11470,
        nullptr },
    { "GraphModeDoNotAddNewDataSets", [](auto& r) { return r.GetGraphModeDoNotAddText(); }, 0,
        "ZRS Change Graph Mode: DoNotAddNewDataSetsAutomatically" },
    { "GraphModeShowLatestDataSet", [](auto& r) { return r.GetGraphModeShowLatestText(); }, 0,
        "ZRS Change Graph Mode: Show Latest Data Set Only" },
    { "GraphModeShowAllDataSets", [](auto& r) { return r.GetGraphModeShowAllText(); }, 0,
        "ZRS Change Graph Mode: Show ALL Data Sets" },
    { "AddingDataSetOnly", [](auto& r) { return r.GetAddingDataSetOnlyText(); }, 11471, nullptr },
    { "AddingDataForDataSets", [](auto& r) { return r.GetAddingDataSetsText(); }, 11472, nullptr },
    { "Adding", [](auto& r) { return r.GetAddingText(); }, 11473, nullptr },
    { "RemovingDataSetOnly", [](auto& r) { return r.GetRemovingDataSetOnlyText(); }, 11474, nullptr },
    { "RemovingDataForDataSets", [](auto& r) { return r.GetRemovingDataSetsText(); }, 11475, nullptr },
    { "Removing", [](auto& r) { return r.GetRemovingText(); }, 11476, nullptr },
    { "ChangeDependentAxisUnit", [](auto& r) { return r.GetChangeUnitOfMeasureText(); }, 11477, nullptr },
    { "UnknownDataSource2", [](auto& r) { return r.GetUnknownDataSourceText2(); }, 11464, nullptr },
    { "CustomUnit", [](auto& r) { return r.GetExtraText(); }, 10587, nullptr },
};

// The parameter is the language part of the file name: "enu" reads
// resources/Strings/Velmarin_enu.txt below the directory in VELMARIN_SOURCE_DIR.
class VNRenderSetTextsTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        QFile file(qEnvironmentVariable("VELMARIN_SOURCE_DIR")
            + QStringLiteral("/resources/Strings/Velmarin_") + QString::fromLatin1(GetParam())
            + QStringLiteral(".txt"));
        // A fatal failure here makes GoogleTest skip the test body, though TearDown still runs.
        // The message shows the full path, which tells an unset variable from a missing file.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        ASSERT_TRUE(ZResourceManager::LoadStrings(file));
    }
    void TearDown() override
    {
        // The loaded strings are static state that outlives the fixture, so they are replaced here
        // to keep one language from leaking into later tests.
        QBuffer empty;
        empty.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(empty);
    }

    // The order of these three matters: the pane takes the owner's address and the render set the
    // pane's, and destruction runs in reverse, so no member outlives what it points to.
    RecordingPlotAreaOwner mOwner;
    VNPlotArea mPane { nullptr, &mOwner, nullptr, false };
    VNRenderSet mRenderSet { &mPane, nullptr };
};

TEST_P(VNRenderSetTextsTest, TranslatedTextsComeFromTheTableAndTheGraphModesStayInternal)
{
    const ZRenderSetUITextProvider& texts = mRenderSet;
    for (const RenderSetTextCase& c : kRenderSetTextCases) {
        SCOPED_TRACE(c.name);
        // These rows leave the loop early because their expected texts begin with "ZRS ", which
        // the last check below forbids for translated ones.
        if (c.id == 0) {
            EXPECT_EQ(c.text(texts), QString::fromLatin1(c.framework));
            continue;
        }
        // Without this check, a missing id could give the same fallback on both sides of the
        // comparison and pass. Being fatal, it also ends the loop, so later rows go unchecked.
        ASSERT_TRUE(ZResourceManager::HasString(c.id)) << c.id;
        EXPECT_EQ(c.text(texts), ZResourceManager::GetString(c.id));
        EXPECT_FALSE(c.text(texts).startsWith(QStringLiteral("ZRS ")));
    }
}

// GoogleTest names the instances by index, so a failure in /0 is "enu" and one in /1 is "dex".
INSTANTIATE_TEST_SUITE_P(Languages, VNRenderSetTextsTest, ::testing::Values("enu", "dex"));

} // namespace
