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

struct RenderSetTextCase
{
    const char* name;
    RenderSetTextOf text;
    int id;
    // For id 0: the framework's own text, which the product keeps.
    const char* framework;
};

const RenderSetTextCase kRenderSetTextCases[] = {
    { "UnknownDependentAxis", [](auto& r) { return r.UnknownDependentAxisText(); }, 11458, nullptr },
    { "UnknownIndependentAxis", [](auto& r) { return r.UnknownIndependentAxisText(); }, 11459, nullptr },
    { "DependentAxisNotAvailable", [](auto& r) { return r.DependentAxisNotAvailableText(); }, 11460,
        nullptr },
    { "IndependentAxisNotAvailable", [](auto& r) { return r.IndependentAxisNotAvailableText(); }, 11461,
        nullptr },
    { "PlotAreaNotAvailable", [](auto& r) { return r.PlotAreaNotAvailableText(); }, 11462, nullptr },
    { "AdjustScalesToFitData", [](auto& r) { return r.AdjustScalesToFitDataText(); }, 11463, nullptr },
    { "UnknownDataSource", [](auto& r) { return r.UnknownDataSourceText(); }, 11464, nullptr },
    { "RenderSetCreation", [](auto& r) { return r.RenderSetCreationText(); }, 11465, nullptr },
    { "RenderSetDeletion", [](auto& r) { return r.RenderSetDeletionText(); }, 11466, nullptr },
    { "ChangeDependentAxis", [](auto& r) { return r.ChangeDependentAxisText(); }, 11467, nullptr },
    { "ChangeDependentQuickCalc", [](auto& r) { return r.ChangeDependentQuickCalcText(); }, 11467, nullptr },
    { "AddQuickCalc", [](auto& r) { return r.AddQuickCalcText(); }, 11467, nullptr },
    { "RemoveQuickCalc", [](auto& r) { return r.RemoveQuickCalcText(); }, 11467, nullptr },
    { "ChangeDependentAxisShowing", [](auto& r) { return r.ChangeDependentAxisShowingText(); }, 11468,
        nullptr },
    { "ChangeIndependentAxis", [](auto& r) { return r.ChangeIndependentAxisText(); }, 11469, nullptr },
    { "ChangeIndependentAxisShowing", [](auto& r) { return r.ChangeIndependentAxisShowingText(); }, 11470,
        nullptr },
    { "GraphModeDoNotAddNewDataSets", [](auto& r) { return r.GraphModeDoNotAddNewDataSetsText(); }, 0,
        "ZRS Change Graph Mode: DoNotAddNewDataSetsAutomatically" },
    { "GraphModeShowLatestDataSet", [](auto& r) { return r.GraphModeShowLatestDataSetText(); }, 0,
        "ZRS Change Graph Mode: Show Latest Data Set Only" },
    { "GraphModeShowAllDataSets", [](auto& r) { return r.GraphModeShowAllDataSetsText(); }, 0,
        "ZRS Change Graph Mode: Show ALL Data Sets" },
    { "AddingDataSetOnly", [](auto& r) { return r.AddingDataSetOnlyText(); }, 11471, nullptr },
    { "AddingDataForDataSets", [](auto& r) { return r.AddingDataForDataSetsText(); }, 11472, nullptr },
    { "Adding", [](auto& r) { return r.AddingText(); }, 11473, nullptr },
    { "RemovingDataSetOnly", [](auto& r) { return r.RemovingDataSetOnlyText(); }, 11474, nullptr },
    { "RemovingDataForDataSets", [](auto& r) { return r.RemovingDataForDataSetsText(); }, 11475, nullptr },
    { "Removing", [](auto& r) { return r.RemovingText(); }, 11476, nullptr },
    { "ChangeDependentAxisUnit", [](auto& r) { return r.ChangeDependentAxisUnitText(); }, 11477, nullptr },
    { "UnknownDataSource2", [](auto& r) { return r.UnknownDataSourceText2(); }, 11464, nullptr },
    { "CustomUnit", [](auto& r) { return r.CustomUnitText(); }, 10587, nullptr },
};

class VNRenderSetTextsTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        QFile file(qEnvironmentVariable("VELMARIN_SOURCE_DIR")
            + QStringLiteral("/resources/Strings/Velmarin_") + QString::fromLatin1(GetParam())
            + QStringLiteral(".txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        ASSERT_TRUE(ZResourceManager::LoadStrings(file));
    }
    void TearDown() override
    {
        QBuffer empty;
        empty.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(empty);
    }

    RecordingPlotAreaOwner mOwner;
    VNPlotArea mPane { nullptr, &mOwner, nullptr, false };
    VNRenderSet mRenderSet { &mPane, nullptr };
};

TEST_P(VNRenderSetTextsTest, TranslatedTextsComeFromTheTableAndTheGraphModesStayInternal)
{
    const ZRenderSetUITextProvider& texts = mRenderSet;
    for (const RenderSetTextCase& c : kRenderSetTextCases) {
        SCOPED_TRACE(c.name);
        if (c.id == 0) {
            EXPECT_EQ(c.text(texts), QString::fromLatin1(c.framework));
            continue;
        }
        ASSERT_TRUE(ZResourceManager::HasString(c.id)) << c.id;
        EXPECT_EQ(c.text(texts), ZResourceManager::GetString(c.id));
        EXPECT_FALSE(c.text(texts).startsWith(QStringLiteral("ZRS ")));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, VNRenderSetTextsTest, ::testing::Values("enu", "dex"));

} // namespace
