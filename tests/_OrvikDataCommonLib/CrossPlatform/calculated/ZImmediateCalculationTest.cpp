#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZImmediateCalculation.h"
#include "tests/support/data/FixedCalculationExpression.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {
// A formula whose constant the test sets; without one it has none.
class ConstantExpression : public FixedCalculationExpression
{
public:
    ConstantExpression()
        : FixedCalculationExpression([](double, double&) { return false; })
    {
    }

    bool hasConstant = true;
    double constant = 0.0;

    bool GetConstantValue(bool& usable, ZDataValue& value) override
    {
        usable = hasConstant;
        value = ZDataValue::MakeSet(constant);
        return true;
    }
};
} // namespace

TEST(ZImmediateCalculationTest, TakesTheConstantOfItsExpression)
{
    ZImmediateCalculation calculation(QUuid::createUuid());
    ConstantExpression expression;
    expression.constant = 6.0;
    calculation.SetExpression(&expression, true, false);
    EXPECT_EQ(calculation.GetExpression(), &expression);
    ZDataValue value;
    calculation.GetValue(value);
    EXPECT_DOUBLE_EQ(value.GetValue(), 6.0);

    // Keeping the data keeps the value until the calculation changes.
    expression.constant = 7.0;
    calculation.SetExpression(&expression, false, true);
    calculation.GetValue(value);
    EXPECT_DOUBLE_EQ(value.GetValue(), 6.0);
    calculation.RaiseCalculationSourceChanged();
    calculation.GetValue(value);
    EXPECT_DOUBLE_EQ(value.GetValue(), 7.0);

    // A formula that is not usable, or none, leaves no value.
    expression.hasConstant = false;
    calculation.RaiseCalculationSourceChanged();
    calculation.GetValue(value);
    EXPECT_TRUE(value.IsUnset());
    calculation.SetExpression(nullptr, true, false);
    EXPECT_EQ(calculation.GetExpression(), nullptr);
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
