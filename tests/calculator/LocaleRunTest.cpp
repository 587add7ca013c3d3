#include <QByteArray>
#include <QtGlobal>

#include <clocale>

#include <gtest/gtest.h>

// The calculator tests run once more under German number conventions, which must reach no formula or
// number text; that run names the decimal point it expects, so a missing locale fails the run.
TEST(CalculatorTestRun, RunsUnderTheLocaleItNames)
{
    const QByteArray expected = qgetenv("VELMARIN_EXPECTED_DECIMAL_POINT");
    if (expected.isEmpty())
        GTEST_SKIP() << "the run under the locale as it is";
    ASSERT_STREQ(std::localeconv()->decimal_point, expected.constData());
}
