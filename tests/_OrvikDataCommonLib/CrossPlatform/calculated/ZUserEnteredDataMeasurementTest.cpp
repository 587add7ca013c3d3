#include "tests/_OrvikDataCommonLib/CrossPlatform/data/storage/StagingFolderTest.h"
#include "tests/support/QtPrinters.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <memory>

namespace {
class ZUserEnteredDataMeasurementTest : public StagingFolderTest
{
protected:
    void SetUp() override
    {
        StagingFolderTest::SetUp();
        ZDataRepository::CreateInstance();
        // Text storage with row indices, as the text import makes them.
        mMeasurement = std::make_unique<ZUserEnteredDataMeasurement>(QUuid::createUuid(), -1, 2, false, true);
    }
    void TearDown() override
    {
        mMeasurement.reset();
        ZDataRepository::DestroyInstance();
    }
    static void Append(ZDataSet& dataSet, const QStringList& texts)
    {
        QVector<ZTextValue> values;
        for (const QString& text : texts)
            values << ZTextValue(text);
        ASSERT_EQ(dataSet.AppendTextValues(values, ZDataSet::EditPolicy::Forced), ZData::NoError);
    }

    std::unique_ptr<ZUserEnteredDataMeasurement> mMeasurement;
};
} // namespace

TEST_F(ZUserEnteredDataMeasurementTest, DataSetsAreNumberedAndTheHighestNumberIsGivenOutAgain)
{
    QUuid first;
    QUuid second;
    ASSERT_NE(mMeasurement->CreateUserDataSet(first, QStringLiteral("Set %1")), nullptr);
    ZDataSet* made = mMeasurement->CreateUserDataSet(second, QStringLiteral("Set %1"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetDataGroupNumber(), 2u);
    EXPECT_EQ(made->GetName(), "Set 2");
    EXPECT_EQ(made->GetIndVarType(), ZUserEnteredDataMeasurement::RowIndexIndependent);
    mMeasurement->DeleteDataSet(second, true);
    QUuid again;
    EXPECT_EQ(mMeasurement->CreateUserDataSet(again, QString())->GetDataGroupNumber(), 2u);
    // Restoring a data set whose number is the next one moves the next number on.
    mMeasurement->DeleteDataSet(again, false);
    mMeasurement->UndeleteDataSet(second);
    EXPECT_EQ(mMeasurement->GetNextDataSetNumber(), 3);
}

TEST_F(ZUserEnteredDataMeasurementTest, TheAutomaticKindFollowsTheRowsAndAFixedTypeDoesNot)
{
    EXPECT_EQ(mMeasurement->GetUserDataType(), ZUserEnteredDataMeasurement::TextType);
    mMeasurement->SetDataType(ZUserEnteredDataMeasurement::AutomaticType);
    QUuid id;
    ZDataSet* dataSet = mMeasurement->CreateUserDataSet(id, QString());
    ASSERT_NE(dataSet, nullptr);
    EXPECT_EQ(mMeasurement->GetValueKind(), 0);
    Append(*dataSet, { "1", "25" });
    EXPECT_EQ(mMeasurement->GetValueKind(), ZUserEnteredDataMeasurement::NumberType);
    Append(*dataSet, { "abc", "def" });
    EXPECT_EQ(mMeasurement->GetValueKind(), ZUserEnteredDataMeasurement::TextType);
    // The first text row goes; the other one keeps the kind.
    ASSERT_EQ(dataSet->DeleteValueAt(2, ZDataSet::EditPolicy::Forced), ZData::NoError);
    EXPECT_EQ(mMeasurement->GetValueKind(), ZUserEnteredDataMeasurement::TextType);
    ASSERT_EQ(dataSet->DeleteValueAt(2, ZDataSet::EditPolicy::Forced), ZData::NoError);
    EXPECT_EQ(mMeasurement->GetValueKind(), ZUserEnteredDataMeasurement::NumberType);

    mMeasurement->SetDataType(ZUserEnteredDataMeasurement::NumberType);
    Append(*dataSet, { "xyz" });
    EXPECT_EQ(mMeasurement->GetValueKind(), ZUserEnteredDataMeasurement::NumberType);
    EXPECT_DOUBLE_EQ(mMeasurement->GetResolution(), 1e-8);
}
