#include "tests/support/QtPrinters.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZConstantDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZExperimentalConstant.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitGroups.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDomDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {
constexpr int32_t Metre = 0x0500;
constexpr int32_t Centimetre = 0x0501;
constexpr int32_t DegreesCelsius = 0x0200;

// Writes one line per value and symbol notice of a constant.
class ConstantNoticeLog : public ZEventHandlerHost
{
public:
    explicit ConstantNoticeLog(ZData::ISingleValueDataSource& source)
    {
        source.ValueChanged.AddHandler(ZTwoArgDelegate(this, &ConstantNoticeLog::OnValue));
        source.DataSymbolChanged.AddHandler(ZTwoArgDelegate(this, &ConstantNoticeLog::OnSymbol));
    }

    QStringList mLines;

private:
    void OnValue(ZData::ISingleValueDataSource&, ZData::ZSingleValueChangedEventArgs& args)
    {
        mLines << QStringLiteral("value %1 -> %2")
                      .arg(args.mOldValue.IsSet() ? QString::number(args.mOldValue.GetValue()) : "unset")
                      .arg(args.mNewValue.GetValue());
    }
    void OnSymbol(ZData::ISingleValueDataSource&, ZData::ZDataSymbolChangedEventArgs& args)
    {
        mLines << QStringLiteral("symbol %1").arg(args.mSymbol.GetShape());
    }
};

// Counts the deletion notices of a source.
class DeletionCounter : public ZEventHandlerHost
{
public:
    explicit DeletionCounter(ZData::IDataSource& source)
    {
        source.Deleted.AddHandler(ZTwoArgDelegate(this, &DeletionCounter::OnDeleted));
    }

    int mCount = 0;

private:
    void OnDeleted(ZData::IDataSource&, ZData::ZDataSourceDeletedEventArgs&) { ++mCount; }
};

class ZExperimentalConstantTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ZUnitGroups::Load(); }
};

TEST_F(ZExperimentalConstantTest, TakesUsableChangedValuesOnlyAndNarrowsItsRangeOntoThem)
{
    ZExperimentalConstant constant(QUuid::createUuid(), true);
    ConstantNoticeLog log(constant);
    EXPECT_EQ(constant.SetValue(ZDataValue::MakeSet(5.0)), 0);
    EXPECT_EQ(constant.SetValue(ZDataValue::MakeSet(5.0)), 0);
    EXPECT_EQ(constant.SetValue(ZDataValue()), 0);
    EXPECT_EQ(constant.SetValue(ZDataValue::MakeSet(std::numeric_limits<double>::quiet_NaN())), 0);
    EXPECT_EQ(constant.SetValue(ZDataValue::MakeImaginary(2.0)), 0);
    EXPECT_EQ(constant.SetValue(ZDataValue::MakeSet(7.5)), 0);
    EXPECT_EQ(log.mLines, (QStringList { "value unset -> 5", "value 5 -> 7.5" }));
    ZDataValue value;
    constant.GetValue(value);
    EXPECT_EQ(value.GetValue(), 7.5);
    EXPECT_EQ(constant.GetDefaultMinimumDisplayValue(), 7.5);
    EXPECT_EQ(constant.GetDefaultMaximumDisplayValue(), 7.5);
    EXPECT_EQ(constant.GetDefaultAccuracy(), 0.0);
    EXPECT_EQ(constant.GetSourceType(), 100);
    EXPECT_EQ(constant.GetDataGroup(), 5);
    EXPECT_FALSE(constant.TakesPartInCollection());
    EXPECT_TRUE(constant.IsUserDefined());
}

TEST_F(ZExperimentalConstantTest, ConvertsBetweenItsUnitsAndRefusesOthers)
{
    ZExperimentalConstant constant(QUuid::createUuid(), true);
    constant.SetDefinedUnit(2, Metre);
    constant.SetDefaultUnit(Centimetre);
    constant.SetValueInDisplayUnit(ZDataValue::MakeSet(150.0));
    ZDataValue value;
    constant.GetValue(value);
    EXPECT_DOUBLE_EQ(value.GetValue(), 1.5);
    constant.GetValueInDisplayUnit(value);
    EXPECT_DOUBLE_EQ(value.GetValue(), 150.0);
    EXPECT_EQ(constant.GetValueInUnit(value, Centimetre), 0);
    EXPECT_DOUBLE_EQ(value.GetValue(), 150.0);

    EXPECT_EQ(constant.SetValueInUnit(ZDataValue::MakeSet(20.0), DegreesCelsius), 10);
    EXPECT_EQ(constant.GetValueInUnit(value, DegreesCelsius), 10);
    EXPECT_DOUBLE_EQ(value.GetValue(), 1.5);
    EXPECT_EQ(constant.SetValueInUnit(ZDataValue::MakeSet(2.0), Metre), 0);
    constant.GetValue(value);
    EXPECT_DOUBLE_EQ(value.GetValue(), 2.0);

    constant.SetCustomUnitText("N/m");
    EXPECT_EQ(constant.GetUnitName(), "N/m");
    EXPECT_EQ(constant.GetDefaultUnit(), ZDataSource::CustomUnit);
}

TEST_F(ZExperimentalConstantTest, TakesItsSymbolFromTheSequenceWhenFirstAskedAndKeepsTheSavedOne)
{
    ZDataSymbol::ResetAutomaticSequence();
    ZExperimentalConstant first(QUuid::createUuid(), true);
    ZExperimentalConstant second(QUuid::createUuid(), false);
    ConstantNoticeLog log(first);
    const ZDataSymbol symbol = first.GetDataSymbol();
    EXPECT_EQ(first.GetDataSymbol(), symbol);
    EXPECT_NE(second.GetDataSymbol(), symbol);
    ZDataSymbol larger = symbol;
    larger.Set(symbol.GetShape(), symbol.GetSize() * 2, symbol.GetColor());
    first.SetDataSymbol(larger);
    EXPECT_TRUE(log.mLines.isEmpty());

    second.SetConstantType(4);
    second.SetValue(ZDataValue::MakeSet(9.80665));
    second.SetDataSymbol(symbol);
    QDomDocument document;
    QDomElement element = document.createElement("DataSource");
    second.SaveSourceSettings(element);

    ZExperimentalConstant loaded;
    ConstantNoticeLog loadedLog(loaded);
    loaded.LoadSourceSettings(element);
    ZDataValue value;
    loaded.GetValue(value);
    EXPECT_EQ(value.GetValue(), 9.80665);
    EXPECT_EQ(loaded.GetEUID(), second.GetEUID());
    EXPECT_EQ(loaded.GetDataSymbol(), symbol);
    EXPECT_EQ(loaded.GetConstantType(), 4);
    EXPECT_FALSE(loaded.IsUserDefined());
    EXPECT_TRUE(loadedLog.mLines.isEmpty());

    // Missing keys read as zero, the flag kept.
    QDomElement bare = document.createElement("DataSource");
    ZExperimentalConstant fromBare(QUuid::createUuid(), true);
    fromBare.LoadSourceSettings(bare);
    fromBare.GetValue(value);
    EXPECT_EQ(value.GetValue(), 0.0);
    EXPECT_EQ(fromBare.GetConstantType(), 0);
    EXPECT_TRUE(fromBare.IsUserDefined());
}
TEST_F(ZExperimentalConstantTest, AnswersAsAConstantGivesItsAdapterAndAnnouncesItsDeletion)
{
    auto constant = std::make_unique<ZExperimentalConstant>(QUuid::createUuid(), false);
    EXPECT_EQ(constant->GetSourceType(), 100);
    EXPECT_EQ(constant->GetSourceCategory(), 0);
    EXPECT_EQ(constant->GetDataValueType(), 1);
    EXPECT_FALSE(constant->IsSpecialSource());
    EXPECT_TRUE(ZExperimentalConstant(QUuid::createUuid(), true).IsSpecialSource());
    EXPECT_FALSE(
        constant->CanChangeCustomUnit() || constant->CanChangeGenericType(1) || constant->CanChangeUnit());
    EXPECT_FALSE(constant->TakesPartInCollection() || constant->IsCollectionExempt());
    EXPECT_TRUE(constant->IsValid());
    bool flag = true;
    EXPECT_FALSE(constant->IsPhotogateTimerSensor(flag));
    EXPECT_FALSE(constant->IsPlainQueryA() || constant->IsPlainQueryB() || constant->IsPlainQueryC());
    EXPECT_EQ(constant->GetResolution(), 1e-8);
    EXPECT_EQ(
        constant->GetSingleValueInterface(), static_cast<ZData::ISingleValueDataSource*>(constant.get()));

    std::unique_ptr<ZDataAdapter> adapter(constant->CreateDataAdapter());
    EXPECT_NE(dynamic_cast<ZConstantDataAdapter*>(adapter.get()), nullptr);
    adapter.reset();

    DeletionCounter deletions(*constant);
    constant.reset();
    EXPECT_EQ(deletions.mCount, 1);
}
} // namespace
