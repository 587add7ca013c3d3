/*
 * Feeds small synthetic coefficient files to the magnetic model and compares the declination it
 * returns with values obtained independently. The fixture writes a text to a temporary folder and
 * hands back the path, which the tests pass to the model's load before asking for its degree,
 * epoch or declination. One test uses a full degree 2 field, one a dipole simple enough to solve
 * by hand, and one goes through texts that must be refused. The conversion of a date to a decimal
 * year is tested without a file.
 */
#include "hardware/interfaces/wireless/MagneticModel.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// 180 divided by pi; the model answers in degrees while std::atan2 gives radians.
constexpr double RadiansToDegrees = 57.29577951308232;

// Epoch 2020.0, degree 2, with yearly changes; the format's header, lines and end marker.
const char* const DegreeTwo = "    2020.0            SYNTH-2020      01/01/2020\n"
                              "  1  0  -29000.0       0.0       10.0        0.0\n"
                              "  1  1   -1500.0    4800.0        8.0      -25.0\n"
                              "  2  0   -2400.0       0.0      -11.0        0.0\n"
                              "  2  1    3000.0   -2900.0       -7.0      -30.0\n"
                              "  2  2    1680.0    -700.0       -2.0      -20.0\n"
                              "999999999999999999999999999999999999999999999999\n"
                              "999999999999999999999999999999999999999999999999\n";

class MagneticModelFile : public ::testing::Test
{
protected:
    // Stores the text under a fresh name and returns its path. The counter gives WMM0.COF,
    // WMM1.COF and so on, so a second file in the same test does not overwrite the first. The
    // QFile closes as the function returns, which puts the text on disk before the caller loads
    // it.
    QString Write(const QByteArray& text)
    {
        const QString path = mFolder.filePath(QStringLiteral("WMM%1.COF").arg(mFiles++));
        QFile file(path);
        // A non-fatal check, because the fatal ASSERT form cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    // Removes the folder and the files in it when the fixture goes, so paths from Write are good
    // for one test only.
    QTemporaryDir mFolder;
    int mFiles = 0;
};

TEST_F(MagneticModelFile, TheDeclinationEqualsTheValuesWorkedOutFromThePotential)
{
    MagneticModel model;
    ASSERT_TRUE(model.Load(Write(DegreeTwo)));
    EXPECT_EQ(model.Degree(), 2);
    EXPECT_DOUBLE_EQ(model.Epoch(), 2020.0);
    // Worked out apart: the field as the gradient of the potential at the geocentric position, turned
    // to the geodetic frame.
    const struct
    {
        // Degrees, north positive; mLongitude is in degrees with east positive, and mYear is a
        // decimal year as DecimalYear makes it.
        double mLatitude;
        double mLongitude;
        double mHeightKm;
        double mYear;
        double mDeclination;
    } cases[] = {
        { 45.0, 30.0, 1.0, 2022.5, 5.3607547779 },
        { -33.9, 151.2, 0.05, 2021.0, 8.5374589188 },
        { 0.0, 90.0, 0.0, 2025.0, -4.7501470270 },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mLatitude);
        EXPECT_NEAR(
            model.Declination(testCase.mLatitude, testCase.mLongitude, testCase.mHeightKm, testCase.mYear),
            testCase.mDeclination, 1e-6);
    }
}

TEST_F(MagneticModelFile, ADipoleOnTheEquatorPointsAlongItsCoefficientsMovedToTheDate)
{
    MagneticModel model;
    ASSERT_TRUE(model.Load(Write("2020.0 SYNTH 01/01/2020\n"
                                 "1 0 -29000.0 0.0 10.0 0.0\n"
                                 "1 1 -1500.0 4800.0 8.0 -25.0\n"
                                 "9999\n")));
    // On the equator geodetic and geocentric frames agree: north is -g10 scaled, east g11 at 90 degrees
    // east, each moved 5 years on.
    const double g10 = -29000.0 + 5 * 10.0;
    // Gives -1460 against a g10 of -28950, so the declination at 90 degrees east is atan2(-1460,
    // 28950), about -2.89 degrees.
    const double g11 = -1500.0 + 5 * 8.0;
    EXPECT_NEAR(model.Declination(0.0, 90.0, 0.0, 2025.0), std::atan2(g11, -g10) * RadiansToDegrees, 1e-9);
    // The east component of a dipole on the equator is g11 * sin(longitude) - h11 *
    // cos(longitude), so longitude 0 leaves -h11 alone. With h11 moved to 4675 the declination is
    // about -9.17 degrees.
    const double h11 = 4800.0 - 5 * 25.0;
    EXPECT_NEAR(model.Declination(0.0, 0.0, 0.0, 2025.0), std::atan2(-h11, -g10) * RadiansToDegrees, 1e-9);
}

// A fresh model per row keeps one refusal from hiding behind another. The rows show that a bad
// line refuses the whole file instead of being skipped, and that an end marker with no coefficient
// before it is not enough.
TEST_F(MagneticModelFile, AnUnreadableOrMalformedFileLeavesNoModel)
{
    const struct
    {
        const char* mWhat;
        QByteArray mText;
    } cases[] = {
        { "no epoch", "SYNTH 2020\n1 0 -29000.0 0.0 10.0 0.0\n9999\n" },
        { "no end marker", "2020.0 SYNTH\n1 0 -29000.0 0.0 10.0 0.0\n" },
        { "order above degree", "2020.0 SYNTH\n1 2 -29000.0 0.0 10.0 0.0\n9999\n" },
        { "degree above the limit", "2020.0 SYNTH\n21 0 1.0 0.0 0.0 0.0\n9999\n" },
        { "a word for a number", "2020.0 SYNTH\n1 0 -29000.0 north 10.0 0.0\n9999\n" },
        { "a line cut short", "2020.0 SYNTH\n1 0 -29000.0 0.0\n9999\n" },
        { "no coefficient", "2020.0 SYNTH\n9999\n" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mWhat);
        MagneticModel model;
        EXPECT_FALSE(model.Load(Write(testCase.mText)));
        EXPECT_FALSE(model.IsLoaded());
    }
    MagneticModel missing;
    EXPECT_FALSE(missing.Load(mFolder.filePath(QStringLiteral("absent.COF"))));
    // A failed load drops a model read before.
    MagneticModel reloaded;
    ASSERT_TRUE(reloaded.Load(Write(DegreeTwo)));
    EXPECT_FALSE(reloaded.Load(Write("2020.0\n1 0 x 0 0 0\n9999\n")));
    EXPECT_FALSE(reloaded.IsLoaded());
}

TEST(MagneticModelDate, TheDecimalYearCountsTheDaysGoneInThatYear)
{
    EXPECT_DOUBLE_EQ(MagneticModel::DecimalYear(QDate(2025, 1, 1)), 2025.0);
    // 2024 is a leap year: 182 days up to the end of June plus 1 July make 183 days gone out of
    // 366.
    EXPECT_DOUBLE_EQ(MagneticModel::DecimalYear(QDate(2024, 7, 2)), 2024.0 + 183.0 / 366.0);
    // The day itself is not counted, so the last day of a year stays below the next whole number.
    EXPECT_DOUBLE_EQ(MagneticModel::DecimalYear(QDate(2025, 12, 31)), 2025.0 + 364.0 / 365.0);
}

} // namespace
