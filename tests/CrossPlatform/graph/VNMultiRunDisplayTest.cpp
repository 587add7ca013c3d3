/*
 * Checks the lists of data sets and trials a line graph offers, their check marks, and the texts
 * it reads from the string table. Entries are sorted as they are added, and the checks are kept in
 * a map keyed by position in the name list, with position 0 for the entry standing for all. An
 * insertion therefore makes old keys point at other entries, which is why the order of the calls
 * matters in these tests. The text tests load one language's table before each run and an empty
 * one after it, because the table is shared.
 */
#include "tests/CrossPlatform/graph/LineGraphOnPage.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include <QBuffer>
#include <QFile>

namespace {

// The identifier is not set, so it keeps its default; ordering depends on kind and number.
ZAvailableDataSetListItem Item(int kind, int number, const QString& name)
{
    ZAvailableDataSetListItem item;
    item.mKind = kind;
    item.mNumber = number;
    item.mName = name;
    return item;
}

QStringList Names(const QList<ZAvailableDataSetListItem>& items)
{
    QStringList names;
    for (const ZAvailableDataSetListItem& item : items)
        names << item.mName;
    return names;
}

TEST_F(LineGraphOnPage, DataSetEntriesAreOrderedByGroupKindThenNumberAfterTheLeadingEntry)
{
    // Added out of order on purpose: kind decides first, 1 before 3 before 4095, and the number
    // decides within kind 1. The leading entry is not added here but comes from the graph.
    mGraph->AddAvailableDataSetItem(Item(1, 2, "Run 2"), true);
    mGraph->AddAvailableDataSetItem(Item(4095, 1, "Entered"), false);
    mGraph->AddAvailableDataSetItem(Item(1, 1, "Run 1"), false);
    mGraph->AddAvailableDataSetItem(Item(3, 1, "Stream"), true);
    // A reference, so the later checks see each change to the graph's list without fetching it
    // again.
    const ZCheckListWithStateType& list = mGraph->GetAvailableDataSets();
    EXPECT_EQ(list.mNames,
        QStringList({ ZResourceManager::GetString(10446), "Run 1", "Run 2", "Stream", "Entered" }));
    EXPECT_EQ(Names(mGraph->GetAvailableItems()), list.mNames);
    EXPECT_TRUE(mGraph->GetAvailableItems().first().mIdentifier.isNull());
    // Each new entry moved the others, so no check survives an insertion.
    EXPECT_TRUE(list.mChecks.isEmpty());

    // An entry listed already keeps its place and takes the check where its index has one.
    mGraph->SetAllDataSetsShown(true);
    // The name decides whether an entry is already listed: number 9 differs from the first Run 1,
    // yet the list stays at five. Its index 1 becomes unchecked while 2 to 4 keep the check they
    // were just given.
    mGraph->AddAvailableDataSetItem(Item(1, 9, "Run 1"), false);
    EXPECT_EQ(list.mNames.size(), 5);
    EXPECT_EQ(mGraph->CheckedMapWithoutAll(),
        (QMap<int, bool> { { 1, false }, { 2, true }, { 3, true }, { 4, true } }));
    QList<ZAvailableDataSetListItem> checked;
    EXPECT_TRUE(mGraph->CheckedAvailableDataSets(checked));
    EXPECT_EQ(Names(checked), QStringList({ "Run 2", "Stream", "Entered" }));

    QList<ZAvailableDataSetListItem> trials;
    // The result tells whether there are trials to choose from, not whether one is checked. Trial
    // 2 was added checked, but inserting Trial 1 before it cleared the checks, so the call returns
    // true with an empty list.
    EXPECT_FALSE(mGraph->CheckedTrials(trials));
    mGraph->AddTrialItem(Item(2048, 2, "Trial 2"), true);
    mGraph->AddTrialItem(Item(2048, 1, "Trial 1"), false);
    EXPECT_TRUE(mGraph->CheckedTrials(trials));
    EXPECT_TRUE(trials.isEmpty());
    EXPECT_EQ(Names(mGraph->GetTrialItems()).mid(1), QStringList({ "Trial 1", "Trial 2" }));
}

TEST_F(LineGraphOnPage, TheEntryForAllIsCheckedOnceEveryOtherEntryIsAndNeverClearedThere)
{
    struct Case
    {
        const char* what;
        int names;
        QMap<int, bool> checks;
        bool all;
    };
    // The number of names includes the leading entry, so 3 means two real ones. A key missing from
    // the map counts as unchecked, a value already stored for entry 0 is kept whether true or
    // false, and a list with no other entry does not count as all checked.
    const Case cases[] = {
        { "every entry", 3, { { 1, true }, { 2, true } }, true },
        { "one missing", 3, { { 1, true } }, false },
        { "one false", 3, { { 1, true }, { 2, false } }, false },
        { "already false stays", 3, { { 0, false }, { 1, true }, { 2, true } }, false },
        { "set stays", 3, { { 0, true }, { 1, false } }, true },
        { "empty", 1, {}, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZCheckListWithStateType list;
        for (int name = 0; name < c.names; ++name)
            list.mNames << QString::number(name);
        list.mChecks = c.checks;
        VNMultiRunDisplay::UpdateAllEntryCheck(list);
        EXPECT_EQ(list.mChecks.value(0, false), c.all);
    }

    // Through the writes of the list: each entry checked in turn, then one unchecked again.
    mGraph->AddAvailableDataSetItem(Item(1, 1, "Run 1"), false);
    mGraph->AddAvailableDataSetItem(Item(1, 2, "Run 2"), false);
    ZCheckListWithStateType value = mGraph->GetAvailableDataSets();
    // The index names the entry being written. The list is read back after each write, because the
    // graph may have set entry 0: after entry 1 it is still unset, and after entry 2 it is true.
    for (int entry : { 1, 2 }) {
        value.mChecks[entry] = true;
        value.mIndex = entry;
        mGraph->SetAvailableDataSets(value);
        value = mGraph->GetAvailableDataSets();
    }
    EXPECT_TRUE(value.mChecks.value(0, false));
    // Unchecking one entry leaves entry 0 checked, as this write does not clear it.
    value.mChecks[1] = false;
    value.mIndex = 1;
    mGraph->SetAvailableDataSets(value);
    EXPECT_TRUE(mGraph->GetAvailableDataSets().mChecks.value(0, false));
}

TEST_F(LineGraphOnPage, TheBehaviourTextsAreEmptyOutsideTheThreeBehaviours)
{
    // The behaviours are numbered 0 to 2, so these two calls test the values just outside either
    // end.
    EXPECT_TRUE(VNMultiRunDisplay::GetBehaviorText(3).isEmpty());
    EXPECT_TRUE(VNMultiRunDisplay::GetBehaviorText(-1).isEmpty());
    mGraph->SetAddNewDataSets(true);
    EXPECT_TRUE(mGraph->GetAvailableDataSets().mState);
}

// The line graph's texts in each shipped language: every id the graph reads is in the table.
class LineGraphTextsTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        QFile file(qEnvironmentVariable("VELMARIN_SOURCE_DIR")
            + QStringLiteral("/resources/Strings/Velmarin_") + QString::fromLatin1(GetParam())
            + QStringLiteral(".txt"));
        // A fatal failure in SetUp makes the framework skip the test body, so a missing file is
        // reported once and not as a failure for each id.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        ASSERT_TRUE(ZResourceManager::LoadStrings(file));
    }
    void TearDown() override
    {
        // Runs even when SetUp failed, so a table loaded by one language does not reach the next
        // test.
        QBuffer empty;
        empty.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(empty);
    }
};

TEST_P(LineGraphTextsTest, EveryTextTheGraphReadsIsInTheTable)
{
    // Kept by hand: an id the graph starts to read has to be added here to be covered.
    const int ids[] = { 10446, 11128, 11129, 11130, 11140, 11141, 11142, 11146, 11147, 11403, 11407, 11408,
        11409, 11412, 11417, 11422, 11425, 11426, 11492, 11494, 11496, 11498, 11500, 12812, 12813, 12832,
        12833, 13070, 13095, 13464 };
    for (int id : ids)
        EXPECT_TRUE(ZResourceManager::HasString(id)) << id;
    const QString behaviours[] = { VNMultiRunDisplay::GetBehaviorText(0),
        VNMultiRunDisplay::GetBehaviorText(1), VNMultiRunDisplay::GetBehaviorText(2) };
    EXPECT_EQ(behaviours[0], ZResourceManager::GetString(11407));
    EXPECT_NE(behaviours[1], behaviours[2]);
    ZLineGraphUITextProvider texts;
    EXPECT_EQ(texts.CurveFitOnText(), ZResourceManager::GetString(11426));
    // The undo step names the fit switched on or off.
    EXPECT_TRUE(texts.CurveFitOnText().contains(QLatin1String("%1")));
    EXPECT_TRUE(texts.CurveFitOffText().contains(QLatin1String("%1")));
    EXPECT_EQ(texts.ShowAllCurveFitsOffText(), ZResourceManager::GetString(11147));
}

// Each value is put into the table's file name, so it must match the ending of a file in the
// strings folder.
INSTANTIATE_TEST_SUITE_P(Languages, LineGraphTextsTest, ::testing::Values("enu", "dex"));

} // namespace
