/*
 * Checks that the pane's user interface texts come from the string table that is loaded at the
 * moment of the call. A parameterised test loads the shipped table for each language and compares
 * every listed text and curve-fit name with its id. A separate test loads small tables from memory
 * to show that a new load replaces the old one. The table is shared by the whole process, so both
 * end by loading an empty one.
 */
#include "CrossPlatform/graph/VNPlotArea.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

namespace {

using TextOf = std::function<QString(const ZPlotArea&)>;

struct TextCase
{
    const char* name;
    // Takes the pane through its base class, so the call is dispatched to the pane's own override
    // just as it is for other callers.
    TextOf text;
    // Several entries may share an id: the lock texts for runs, data streams and user-entered data
    // sets all use 12822.
    int id;
};

// id 0: an empty text is expected.
const TextCase kTextCases[] = {
    { "CreateDependentAxisWithData", [](auto& p) { return p.CreateDependentAxisWithDataText(); }, 11431 },
    { "ChangeIndependentAxis", [](auto& p) { return p.ChangeIndependentAxisText(); }, 11432 },
    { "ChangeIndependentAxis2", [](auto& p) { return p.ChangeIndependentAxisText2(); }, 11433 },
    { "LinearAxisCreation", [](auto& p) { return p.LinearAxisCreationText(); }, 11434 },
    { "LinearAxisDeletion", [](auto& p) { return p.LinearAxisDeletionText(); }, 11435 },
    { "LinearAxisMove", [](auto& p) { return p.LinearAxisMoveText(); }, 11436 },
    { "ChangeIndependentAxisUnit", [](auto& p) { return p.ChangeIndependentAxisUnitText(); }, 11438 },
    { "DataAreaMouseWheelZoom", [](auto& p) { return p.DataAreaMouseWheelZoomText(); }, 11439 },
    { "DataAreaTranslate", [](auto& p) { return p.DataAreaTranslateText(); }, 11440 },
    { "HideActiveRenderers", [](auto& p) { return p.HideActiveRenderersText(); }, 11441 },
    { "HideUserEnteredDataSet", [](auto& p) { return p.HideUserEnteredDataSetText(); }, 11442 },
    { "ShowUserEnteredDataSet", [](auto& p) { return p.ShowUserEnteredDataSetText(); }, 11443 },
    { "LockUserEnteredDataSet", [](auto& p) { return p.LockUserEnteredDataSetText(); }, 12822 },
    { "UnlockUserEnteredDataSet", [](auto& p) { return p.UnlockUserEnteredDataSetText(); }, 12823 },
    { "HideRun", [](auto& p) { return p.HideRunText(); }, 11444 },
    { "ShowRun", [](auto& p) { return p.ShowRunText(); }, 11445 },
    { "LockRun", [](auto& p) { return p.LockRunText(); }, 12822 },
    { "UnlockRun", [](auto& p) { return p.UnlockRunText(); }, 12823 },
    { "HideDataStream", [](auto& p) { return p.HideDataStreamText(); }, 11446 },
    { "ShowDataStream", [](auto& p) { return p.ShowDataStreamText(); }, 11447 },
    { "LockDataStream", [](auto& p) { return p.LockDataStreamText(); }, 12822 },
    { "UnlockDataStream", [](auto& p) { return p.UnlockDataStreamText(); }, 12823 },
    { "AddCurveFit", [](auto& p) { return p.AddCurveFitText(); }, 11448 },
    { "RemoveCurveFit", [](auto& p) { return p.RemoveCurveFitText(); }, 11449 },
    { "IncrementOffsets0", [](auto& p) { return p.IncrementOffsetsText(0); }, 11708 },
    { "IncrementOffsets1", [](auto& p) { return p.IncrementOffsetsText(1); }, 11709 },
    { "IncrementOffsets2", [](auto& p) { return p.IncrementOffsetsText(2); }, 11710 },
    { "IncrementOffsets3", [](auto& p) { return p.IncrementOffsetsText(3); }, 0 },
    { "RemoveOffsets0", [](auto& p) { return p.RemoveOffsetsText(0); }, 11714 },
    { "RemoveOffsets1", [](auto& p) { return p.RemoveOffsetsText(1); }, 11715 },
    { "RemoveOffsets2", [](auto& p) { return p.RemoveOffsetsText(2); }, 11716 },
    { "SetOffsets0", [](auto& p) { return p.SetOffsetsText(0); }, 11705 },
    { "SetOffsets1", [](auto& p) { return p.SetOffsetsText(1); }, 11706 },
    { "SetOffsets2", [](auto& p) { return p.SetOffsetsText(2); }, 11707 },
    { "SetOffsets3", [](auto& p) { return p.SetOffsetsText(3); }, 0 },
    { "SetOffsetsNegative", [](auto& p) { return p.SetOffsetsText(-1); }, 0 },
    { "IncrementOffsetsShort0", [](auto& p) { return p.IncrementOffsetsShortText(0); }, 11711 },
    { "IncrementOffsetsShort1", [](auto& p) { return p.IncrementOffsetsShortText(1); }, 11712 },
    { "IncrementOffsetsShort2", [](auto& p) { return p.IncrementOffsetsShortText(2); }, 11713 },
    { "IncrementOffsetsShort3", [](auto& p) { return p.IncrementOffsetsShortText(3); }, 0 },
    { "UpdateSelectedStatistics", [](auto& p) { return p.UpdateSelectedStatisticsText(); }, 11491 },
    { "AllAxesScaleTogether", [](auto& p) { return p.AllAxesScaleTogetherText(); }, 12953 },
    { "ChangeIndependentQuickCalc", [](auto& p) { return p.GetChangeIndependentQuickCalcText(); }, 11469 },
    { "AddQuickCalc", [](auto& p) { return p.GetAddQuickCalcText(); }, 11469 },
    { "RemoveQuickCalc", [](auto& p) { return p.GetRemoveQuickCalcText(); }, 11469 },
};

// Kinds 0 to 24 of the curve-fit menu; 0 for the kind that does not exist.
const int kCurveFitIds[] = { 18001, 18003, 18009, 18014, 18023, 18027, 18030, 18033, 18037, 18041, 18045,
    18049, 18053, 18057, 18062, 18076, 18089, 0, 18013, 18080, 18083, 18006, 18274, 18281, 18284 };

// Returns void because the ASSERT macros need it. A failure leaves only this function, but
// googletest also skips the test body when SetUp has recorded a fatal failure.
void LoadTextTable(const QString& language)
{
    // For "enu" the path ends in /resources/Strings/Velmarin_enu.txt below the folder named by the
    // environment variable, which must be set for the test to find the table.
    QFile file(qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources/Strings/Velmarin_")
        + language + QStringLiteral(".txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    ASSERT_TRUE(ZResourceManager::LoadStrings(file));
}

class VNPlotAreaTextsTest : public ::testing::TestWithParam<const char*>
{
protected:
    // The pane is a member and so exists before the table is loaded. The texts can only match if
    // they are looked up on each call and not kept from construction.
    void SetUp() override { LoadTextTable(QString::fromLatin1(GetParam())); }
    void TearDown() override
    {
        // Loading replaces the whole table, so an empty buffer clears it and no strings leak into
        // the next test.
        QBuffer empty;
        empty.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(empty);
    }

    RecordingPlotAreaOwner mOwner;
    // Declared after the owner because members are built in order and the pane is given the
    // owner's address. It is also destroyed first.
    VNPlotArea mPane { nullptr, &mOwner, nullptr, false };
};

// Each text is present in the shipped table: no placeholder for a missing id.
TEST_P(VNPlotAreaTextsTest, EveryTextComesFromTheTable)
{
    const ZPlotArea& pane = mPane;
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.name);
        if (c.id == 0) {
            EXPECT_TRUE(c.text(pane).isEmpty()) << c.text(pane).toStdString();
            continue;
        }
        // A missing id makes GetString return a placeholder, and the pane would return the same
        // one. The comparison below would then pass, so the id's presence is checked first.
        ASSERT_TRUE(ZResourceManager::HasString(c.id)) << c.id;
        EXPECT_EQ(c.text(pane), ZResourceManager::GetString(c.id));
        // These prefixes mark the built-in developer texts, which must not show through when the
        // table has the string.
        EXPECT_FALSE(c.text(pane).startsWith(QStringLiteral("ZPA ")));
        EXPECT_FALSE(c.text(pane).startsWith(QStringLiteral("ZRS ")));
    }
    // Runs one step past each end of the 25 kinds to cover the range check as well.
    for (int kind = -1; kind <= 25; ++kind) {
        SCOPED_TRACE(kind);
        // Kinds -1 and 25 lie outside the array and are given 0 without reading it. Kind 17 is
        // inside but its entry is 0, so all three expect an empty name.
        const int id = kind >= 0 && kind < 25 ? kCurveFitIds[kind] : 0;
        if (id == 0) {
            EXPECT_TRUE(pane.CurveFitName(kind).isEmpty());
            continue;
        }
        ASSERT_TRUE(ZResourceManager::HasString(id)) << id;
        EXPECT_EQ(pane.CurveFitName(kind), ZResourceManager::GetString(id));
    }
}

// Runs the test once for each language, so a string missing from just one table is still found.
INSTANTIATE_TEST_SUITE_P(Languages, VNPlotAreaTextsTest, ::testing::Values("enu", "dex"));

TEST(VNPlotAreaTextLookupTest, TextsAreLookedUpAfreshAndUnknownOffsetKindsKeepTheLiteral)
{
    RecordingPlotAreaOwner owner;
    VNPlotArea pane(nullptr, &owner, nullptr, false);
    QBuffer first;
    // Each row holds a name, an id and a text, separated by tabs. The %1 is left in the text for
    // the caller to fill, so "Lock %1" becomes "Lock Run 1".
    first.setData("STR_A\t11440\tFirst\nSTR_B\t12822\tLock %1\n");
    // The data is set before opening because QBuffer ignores setData while it is open.
    first.open(QIODevice::ReadOnly);
    ASSERT_TRUE(ZResourceManager::LoadStrings(first));
    EXPECT_EQ(pane.DataAreaTranslateText(), QStringLiteral("First"));
    EXPECT_EQ(pane.LockRunText().arg(QStringLiteral("Run 1")), QStringLiteral("Lock Run 1"));

    QBuffer second;
    // This table leaves out 12822. Since loading replaces and does not merge, the lock text from
    // the first table is gone afterwards.
    second.setData("STR_A\t11440\tSecond\n");
    second.open(QIODevice::ReadOnly);
    ASSERT_TRUE(ZResourceManager::LoadStrings(second));
    EXPECT_EQ(pane.DataAreaTranslateText(), QStringLiteral("Second"));
    // A missing id gives the table's placeholder, not the developer text.
    EXPECT_EQ(pane.LockRunText(), ZResourceManager::GetString(12822));
    // The qualified name bypasses the override and calls the base class's version, which gives the
    // developer text to compare with.
    EXPECT_NE(pane.LockRunText(), pane.ZPlotAreaUITextProvider::LockRunText());

    // RemoveOffsetsText answers an unknown kind with this fixed text, unlike the set and increment
    // texts, which are empty for kind 3. The values cover one past the last kind, a negative and a
    // large number.
    for (int kind : { 3, -1, 99 })
        EXPECT_EQ(pane.RemoveOffsetsText(kind), QStringLiteral("ZPA Unexpected Axis for Offset")) << kind;

    // This test has no fixture to clean up after it, so it clears the shared table itself.
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    ZResourceManager::LoadStrings(empty);
}

} // namespace
