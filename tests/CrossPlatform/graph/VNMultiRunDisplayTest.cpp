#include "tests/CrossPlatform/graph/LineGraphOnPage.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include <QBuffer>
#include <QFile>

namespace {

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
    mGraph->AddAvailableDataSetItem(Item(1, 2, "Run 2"), true);
    mGraph->AddAvailableDataSetItem(Item(4095, 1, "Entered"), false);
    mGraph->AddAvailableDataSetItem(Item(1, 1, "Run 1"), false);
    mGraph->AddAvailableDataSetItem(Item(3, 1, "Stream"), true);
    const ZCheckListWithStateType& list = mGraph->GetAvailableDataSets();
    EXPECT_EQ(list.mNames,
        QStringList({ ZResourceManager::GetString(10446), "Run 1", "Run 2", "Stream", "Entered" }));
    // Each new entry moved the others, so only its own check is kept.
    EXPECT_EQ(list.mChecks, (QMap<int, bool> { { 3, true } }));

    // An entry listed already takes the check without moving.
    mGraph->AddAvailableDataSetItem(Item(1, 9, "Run 1"), true);
    EXPECT_EQ(list.mNames.size(), 5);
    EXPECT_EQ(mGraph->CheckedMapWithoutAll(), (QMap<int, bool> { { 1, true }, { 3, true } }));
    mGraph->CheckAvailableItem(Item(1, 2, "Run 2"));
    mGraph->CheckAvailableItem(Item(2048, 1, "Entered"));
    QList<ZAvailableDataSetListItem> checked;
    EXPECT_TRUE(mGraph->CheckedAvailableDataSets(checked));
    EXPECT_EQ(Names(checked), QStringList({ "Run 1", "Run 2", "Stream" }));

    QList<ZAvailableDataSetListItem> trials;
    EXPECT_FALSE(mGraph->CheckedTrials(trials));
    mGraph->AddTrialItem(Item(2048, 2, "Trial 2"), true);
    mGraph->AddTrialItem(Item(2048, 1, "Trial 1"), false);
    EXPECT_TRUE(mGraph->CheckedTrials(trials));
    EXPECT_TRUE(trials.isEmpty());
    EXPECT_EQ(mGraph->TrialCheckedMapWithoutAll(), (QMap<int, bool> { { 1, false } }));
}

TEST_F(LineGraphOnPage, TheBehaviourTextsAreEmptyOutsideTheThreeBehaviours)
{
    EXPECT_TRUE(VNMultiRunDisplay::GetBehaviorText(3).isEmpty());
    EXPECT_TRUE(VNMultiRunDisplay::GetBehaviorText(-1).isEmpty());
    mGraph->SetRespondToNewDataSets(true);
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
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        ASSERT_TRUE(ZResourceManager::LoadStrings(file));
    }
    void TearDown() override
    {
        QBuffer empty;
        empty.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(empty);
    }
};

TEST_P(LineGraphTextsTest, EveryTextTheGraphReadsIsInTheTable)
{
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
    EXPECT_EQ(texts.ShowAllCurveFitsOffText(), ZResourceManager::GetString(11147));
}

INSTANTIATE_TEST_SUITE_P(Languages, LineGraphTextsTest, ::testing::Values("enu", "dex"));

} // namespace

namespace {

TEST_F(LineGraphOnPage, AMeasurementListsItsRecordedDataSetsAndATokenChecksItsOwn)
{
    auto* measurement = new TestDataMeasurement(1007);
    ZDataRepository::Instance()->AddDataSource(measurement);
    ZDataSet* second = measurement->Add(2);
    ZDataSet* first = measurement->Add(1);
    measurement->Add(1, 2048);
    measurement->Add(1, 1536);
    mGraph->AddDataSetsOfMeasurement(measurement->GetDataToken());
    ASSERT_EQ(mGraph->GetAvailableItems().size(), 2);
    EXPECT_EQ(mGraph->GetAvailableItems().at(0).mName, first->GetName());
    EXPECT_EQ(mGraph->GetAvailableItems().at(1).mName, second->GetName());
    EXPECT_FALSE(mGraph->CheckedMapWithoutAll().values().contains(true));

    mGraph->CheckTokenItems(measurement->GetDataToken());
    EXPECT_FALSE(mGraph->CheckedMapWithoutAll().values().contains(true));
    mGraph->CheckTokenItems(second->GetToken());
    EXPECT_EQ(mGraph->CheckedMapWithoutAll().value(2), true);
    EXPECT_FALSE(mGraph->CheckedMapWithoutAll().value(1));

    // A token of a source the repository lacks lists nothing.
    ZDataToken unknown;
    unknown.SetEUID(QUuid::createUuid());
    mGraph->AddDataSetsOfMeasurement(unknown);
    EXPECT_EQ(mGraph->GetAvailableItems().size(), 2);
}

} // namespace
