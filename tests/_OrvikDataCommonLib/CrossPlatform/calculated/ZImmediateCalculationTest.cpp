#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZImmediateCalculation.h"
#include "tests/support/data/FixedCalculationExpression.h"

#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QDomDocument>

#include <limits>
#include <memory>

#include <gtest/gtest.h>

namespace {
// A formula whose constant and suggested format the test sets; without a constant it has none.
class ConstantExpression : public FixedCalculationExpression
{
public:
    ConstantExpression()
        : FixedCalculationExpression([](double, double&) { return false; })
    {
    }

    bool hasConstant = true;
    double constant = 0.0;
    int decimals = -1;

    bool GetConstantValue(bool& usable, ZDataValue& value) override
    {
        usable = hasConstant;
        value = ZDataValue::MakeSet(constant);
        return true;
    }
    bool GetNumberFormat(ZNumberFormatter& formatter) override
    {
        if (decimals < 0)
            return false;
        formatter.SetFixedDecimals(decimals);
        return true;
    }
    // As the calculator reports a value computed afresh.
    void Report(double value)
    {
        ZImmediateCalculationValueChangedEventArgs args(
            ZDataValue::MakeSet(constant), ZDataValue::MakeSet(value));
        constant = value;
        ImmediateValueChanged.Raise(*this, args);
    }
};

// One line per notice of the calculation, in the order they come.
class CalculationNoticeLog : public ZEventHandlerHost
{
public:
    explicit CalculationNoticeLog(ZImmediateCalculation& calculation)
    {
        calculation.ValueChanged.AddHandler(ZTwoArgDelegate(this, &CalculationNoticeLog::OnValue));
        calculation.ExpressionSet.AddHandler(ZOneArgDelegate(this, &CalculationNoticeLog::OnExpressionSet));
        calculation.ImmediateExpressionSet.AddHandler(
            ZOneArgDelegate(this, &CalculationNoticeLog::OnImmediateExpressionSet));
        calculation.NumberFormatterChanged.AddHandler(ZTwoArgDelegate(this, &CalculationNoticeLog::OnFormat));
        calculation.Deleted.AddHandler(ZTwoArgDelegate(this, &CalculationNoticeLog::OnDeleted));
    }

    QStringList mLines;

private:
    void OnValue(ZData::ISingleValueDataSource&, ZData::ZSingleValueChangedEventArgs& args)
    {
        mLines << QStringLiteral("value %1").arg(args.mNewValue.GetValue());
    }
    void OnExpressionSet(ZData::ICommonCalculationSource&) { mLines << QStringLiteral("expression set"); }
    void OnImmediateExpressionSet(ZData::IImmediateCalculation&)
    {
        mLines << QStringLiteral("immediate expression set");
    }
    void OnFormat(ZData::IDataSource&, ZData::ZNumberFormatterChangedEventArgs&)
    {
        mLines << QStringLiteral("format");
    }
    void OnDeleted(ZData::IDataSource&, ZData::ZDataSourceDeletedEventArgs&)
    {
        mLines << QStringLiteral("deleted");
    }
};
} // namespace

TEST(ZImmediateCalculationTest, FollowsItsExpressionAndRefusesWritesFromOutside)
{
    ZImmediateCalculation calculation(QUuid::createUuid());
    CalculationNoticeLog log(calculation);
    ConstantExpression expression;
    expression.constant = 2.5;
    expression.decimals = 3;
    calculation.SetExpression(&expression, false, false);
    EXPECT_EQ(calculation.GetExpression(), &expression);
    // The suggested format goes in without a notice.
    EXPECT_EQ(log.mLines, QStringList({ "value 2.5", "expression set", "immediate expression set" }));
    EXPECT_FALSE(calculation.GetNumberFormatter().DiffersFrom([] {
        ZNumberFormatter three;
        three.SetFixedDecimals(3);
        return three;
    }()));

    ZDataValue value;
    const ZDataValue five = ZDataValue::MakeSet(5.0);
    EXPECT_EQ(calculation.SetValue(five), 3);
    EXPECT_EQ(calculation.SetValueInDisplayUnit(five), 3);
    EXPECT_EQ(calculation.SetValueInUnit(five, calculation.GetBaseUnit()), 3);
    calculation.GetValue(value);
    EXPECT_EQ(value.GetValue(), 2.5);

    // Reported values: a new one goes in, an equal one and a non-number leave the last one.
    log.mLines.clear();
    expression.Report(4.0);
    expression.Report(4.0);
    expression.Report(std::numeric_limits<double>::quiet_NaN());
    calculation.GetValue(value);
    EXPECT_EQ(value.GetValue(), 4.0);
    EXPECT_EQ(log.mLines, QStringList({ "value 4" }));

    // Bound twice: one subscription, both binding notices each time; unbinding keeps the value.
    log.mLines.clear();
    calculation.SetExpression(&expression, true, true);
    calculation.SetExpression(&expression, true, true);
    EXPECT_EQ(expression.ImmediateValueChanged.HandlerCount(), 1);
    expression.hasConstant = false;
    calculation.SetExpression(nullptr, false, false);
    EXPECT_EQ(expression.ImmediateValueChanged.HandlerCount(), 0);
    expression.Report(9.0);
    calculation.GetValue(value);
    EXPECT_EQ(value.GetValue(), 4.0);
    EXPECT_EQ(log.mLines,
        QStringList({ "expression set", "immediate expression set", "expression set",
            "immediate expression set", "expression set", "immediate expression set" }));

    // A changed formula text only says so; the value stays as the expression last reported it.
    log.mLines.clear();
    calculation.RaiseCalculationSourceChanged();
    EXPECT_TRUE(log.mLines.isEmpty());
    EXPECT_FALSE(calculation.GetCommonFlag());
}

TEST(ZImmediateCalculationTest, AnswersAsACalculatedSingleValueAndLetsGoOfItsExpressionWhenDeleted)
{
    ConstantExpression expression;
    auto calculation = std::make_unique<ZImmediateCalculation>(QUuid::createUuid());
    EXPECT_EQ(calculation->GetSourceType(), 101);
    EXPECT_EQ(calculation->GetDataGroup(), 4);
    EXPECT_EQ(calculation->GetSourceCategory(), 0);
    EXPECT_EQ(calculation->GetDataValueType(), 1);
    EXPECT_TRUE(calculation->CanChangeCustomUnit());
    EXPECT_TRUE(calculation->CanChangeGenericType(3));
    EXPECT_TRUE(calculation->CanChangeUnit());
    EXPECT_FALSE(calculation->TakesPartInCollection());
    EXPECT_TRUE(calculation->IsCollectionExempt());
    EXPECT_TRUE(calculation->IsValid());
    bool flag = true;
    EXPECT_FALSE(calculation->IsPhotogateTimerSensor(flag));
    EXPECT_FALSE(
        calculation->IsPlainQueryA() || calculation->IsPlainQueryB() || calculation->IsPlainQueryC());
    EXPECT_EQ(calculation->GetResolution(), 1e-8);
    EXPECT_EQ(calculation->GetDataSourceInterface(), static_cast<ZData::IDataSource*>(calculation.get()));

    auto log = std::make_unique<CalculationNoticeLog>(*calculation);
    calculation->SetExpression(&expression, false, false);
    log->mLines.clear();
    calculation.reset();
    EXPECT_EQ(log->mLines, QStringList({ "deleted" }));
    EXPECT_EQ(expression.ImmediateValueChanged.HandlerCount(), 0);
}

TEST(ZImmediateCalculationTest, SavesItsNameAndEuid)
{
    ZImmediateCalculation calculation(QUuid::createUuid());
    calculation.SetLongName(QStringLiteral("Average"));
    QDomDocument document;
    QDomElement entry = document.createElement(QStringLiteral("DataSource"));
    calculation.SaveSourceSettings(entry);

    ZImmediateCalculation loaded;
    loaded.LoadSourceSettings(entry);
    EXPECT_EQ(loaded.GetEUID(), calculation.GetEUID());
    EXPECT_EQ(loaded.GetLongName(), QStringLiteral("Average"));
    EXPECT_EQ(loaded.GetDataSourceType(), 101);
    EXPECT_TRUE(loaded.IsCalculated());
}
