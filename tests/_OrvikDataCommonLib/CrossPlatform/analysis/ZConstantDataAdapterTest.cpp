/*
 * Checks the adapter that presents a single constant as a table of one row with key 0. The tests
 * make a constant in the repository of the base fixture, then reach it through an adapter or a
 * data input and compare result codes and values. Changes are made from both ends, through the
 * adapter and on the source itself, and have to be visible at the other. The repository holds the
 * constant while the test owns the adapter, so an adapter can outlive its source, and one test
 * checks that.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/analysis/AdapterChangeLog.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZConstantDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"

#include <QVariant>

#include <memory>

namespace {
class ConstantDataAdapterTest : public RepositoryTest
{
protected:
    // The cast gives null when the source is not found or does not hold a single value.
    ZData::ISingleValueDataSource* MakeConstant(const ZDataValue& value)
    {
        const ZDataToken token = mRepository->CreateConstant(QStringLiteral("k"), value, true);
        return dynamic_cast<ZData::ISingleValueDataSource*>(mRepository->FindDataSource(token.GetEUID()));
    }
};
} // namespace

TEST_F(ConstantDataAdapterTest, TheValueIsOneRowAtKeyZero)
{
    // The constant starts without a value, and the adapter still counts one row: the row stands
    // for the constant, not for a value being set.
    ZData::ISingleValueDataSource* constant = MakeConstant(ZDataValue());
    ASSERT_NE(constant, nullptr);
    std::unique_ptr<ZDataAdapter> adapter(constant->CreateDataAdapter());
    ASSERT_EQ(adapter->GetAdapterType(), ZDataAdapter::TypeConstant);
    EXPECT_EQ(adapter->GetCount(), 1u);
    // Set after the adapter was created, so the 9.81 read below shows that the adapter asks the
    // source and does not keep the value it started with.
    constant->SetValue(ZDataValue::MakeSet(9.81));

    ZDataValue value;
    // 7 is a value the call has to overwrite; starting at 0 would hide a row number that was not
    // written.
    uint32_t row = 7;
    // The key is matched with a small tolerance: 1e-10 still finds the row at key 0, while 1 does
    // not.
    ASSERT_EQ(adapter->GetValueAt(ZDataValue::MakeSet(1e-10), row, value), uint32_t(ZData::NoError));
    EXPECT_EQ(row, 0u);
    EXPECT_EQ(value.GetValue(), 9.81);
    EXPECT_EQ(adapter->GetValueAt(ZDataValue::MakeSet(1), row, value), uint32_t(ZData::InvalidIndex));
    EXPECT_EQ(adapter->GetValue(1, value), uint32_t(ZData::InvalidIndex));
    // The count goes in as the rows wanted and comes back as the rows delivered, here 5 and 1.
    uint32_t count = 5;
    QVector<ZDataValue> values;
    ASSERT_EQ(adapter->GetValues(0, count, values), uint32_t(ZData::NoError));
    EXPECT_EQ(count, 1u);
    ASSERT_EQ(adapter->GetIndependentValue(0, value), uint32_t(ZData::NoError));
    EXPECT_EQ(value.GetValue(), 0.0);
    // GetIndexOf finds no row even for key 0, so it cannot take the place of GetValueAt to look up
    // the constant.
    EXPECT_EQ(adapter->GetIndexOf(ZDataValue::MakeSet(0)), ZData::NoIndex);
}

TEST_F(ConstantDataAdapterTest, EditsSetTheSourcesValueAndItsChangesComeBackAsRowZero)
{
    ZData::ISingleValueDataSource* constant = MakeConstant(ZDataValue::MakeSet(1));
    std::unique_ptr<ZDataAdapter> adapter(constant->CreateDataAdapter());
    AdapterChangeLog log(*adapter);
    const ZDataValue none;
    QUuid id;
    // Four refused edits, with different codes according to the call and its input. None of them
    // may announce a change, hence the empty log after them.
    EXPECT_EQ(adapter->SetValueAt(1, none, ZDataValue::MakeSet(2)), uint32_t(ZData::DataIsReadOnly));
    EXPECT_EQ(adapter->SetVariantAt(0, none, QStringLiteral("abc")), uint32_t(ZData::InvalidValue));
    EXPECT_EQ(adapter->WriteValueAt(0, none, ZDataValue::MakeSet(2)), uint32_t(ZData::InvalidOperation));
    EXPECT_EQ(adapter->ExcludeRange(id, 0, 0), uint32_t(ZData::InvalidOperation));
    EXPECT_TRUE(log.mLines.isEmpty());

    // The text is read as a number, with the decimal point of the English number texts.
    EXPECT_EQ(adapter->SetVariantAt(0, none, QStringLiteral("2.5")), uint32_t(ZData::NoError));
    ZDataValue value;
    constant->GetValue(value);
    EXPECT_EQ(value.GetValue(), 2.5);
    constant->SetValue(ZDataValue::MakeSet(3));
    // One line for the edit made through the adapter and one for the value set directly on the
    // source; both arrive as a change of rows 0 to 0.
    EXPECT_EQ(log.mLines, (QStringList { "0-0 type 3", "0-0 type 3" }));

    // The adapter lives on after its source is deleted, and has to answer with an error code
    // instead of reaching for the old source.
    ASSERT_TRUE(mRepository->DeleteDataSource(constant->GetEUID(), false));
    EXPECT_EQ(adapter->GetValue(0, value), uint32_t(ZData::NoDataConnection));
}

TEST_F(ConstantDataAdapterTest, AnInputOnAConstantReadsItsValueThroughTheAdapter)
{
    ZData::ISingleValueDataSource* constant = MakeConstant(ZDataValue::MakeSet(9.81));
    ZDataInput input(nullptr);
    input.SetDataConnection(constant, QUuid(), false);
    ASSERT_NE(input.FindInChain(ZDataAdapter::TypeConstant, true), nullptr);
    EXPECT_EQ(input.GetCount(), 1u);
    ZDataValue value;
    ASSERT_EQ(input.GetValue(0, value), uint32_t(ZData::NoError));
    EXPECT_EQ(value.GetValue(), 9.81);
    // A null source disconnects the input and leaves it with no upstream adapter.
    input.SetDataConnection(nullptr, QUuid(), false);
    EXPECT_EQ(input.GetUpstream(), nullptr);
}
