/*
 * Checks how grid line positions are stepped from a first major value up to a maximum, with minor
 * lines placed after each major step. The mapping passed to Build returns its argument, so the
 * lists hold plain axis values. A table covers limits, hidden lines and steps that cannot reach
 * the maximum, comparing the outcome, the line counts and the log. Two further tests fix the order
 * of the lines and the wording of the safety message.
 */
#include "_OrvikGUILib/CrossPlatform/plot/model/ZGridLineBuilder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Outcome = ZGridLineBuilder::Outcome;
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// One call of Build and all it should leave behind. The first group of fields is input; outcome
// and what follows are expectations.
struct GridCase
{
    const char* name;
    int majorCount;
    int minorCount;
    double first;
    double size;
    double maximum;
    bool showMajor;
    bool showMinor;
    Outcome outcome;
    // An empty list is not compared with the result; majorLines still gives the count.
    QVector<double> majors; // empty with -1 in front: only the count below is checked
    int majorLines;
    int minorLines;
    // The text after the grid's name. Several cases give just the opening of the message.
    const char* logged; // nullptr: no log line at all
};

QString Describe(const GridCase& c)
{
    return QString::fromLatin1(c.name);
}

} // namespace

// The positions are the values themselves, so each expectation reads as values.
TEST(GridLineBuilderTest, BuildsWithinTheLimitsAndStopsOnBadInput)
{
    // Worked example, the first case: steps from -2 by 1 up to 2 visit five values, and 0 is left
    // out as a major line, which leaves four. Minor lines still follow all five steps, and 20
    // divisions need 19 lines each, hence 5 * 19. At 1e20 adding 1 does not change the double, so
    // the value would never reach the maximum. A range that needs 100 majors ends in a safety exit
    // but keeps the 100 lines already made.
    const GridCase cases[] = {
        { "limits accepted", 100, 20, -2, 1, 2, true, true, Outcome::Built, { -2, -1, 1, 2 }, 4, 5 * 19,
            nullptr },
        { "101 majors", 101, 5, 0, 1, 5, true, true, Outcome::Invalid, {}, 0, 0,
            "INVALID Input: Major-101 Minor-5" },
        { "21 minors", 4, 21, 0, 1, 5, true, true, Outcome::Invalid, {}, 0, 0,
            "INVALID Input: Major-4 Minor-21" },
        { "negative count", -1, 2, 0, 1, 5, true, true, Outcome::Invalid, {}, 0, 0,
            "INVALID Input: Major--1" },
        { "origin skipped", 4, 0, -2, 1, 2, true, true, Outcome::Built, { -2, -1, 1, 2 }, 4, 0, nullptr },
        { "majors in the minor colour", 2, 2, 1, 1, 2, false, true, Outcome::Built, {}, 0, 4, nullptr },
        { "one minor division", 2, 1, 1, 1, 2, true, true, Outcome::Built, { 1, 2 }, 2, 0, nullptr },
        { "nothing shown", 2, 2, 1, 1, 2, false, false, Outcome::Hidden, {}, 0, 0, nullptr },
        { "step 0", 4, 2, 1, 0, 5, true, true, Outcome::SafetyExit, {}, 0, 0,
            "SAFETY EXIT: First Major-1 Size-0 Unit Maximum-5" },
        { "negative step", 4, 2, 1, -1, 5, true, true, Outcome::SafetyExit, {}, 0, 0, "SAFETY EXIT" },
        { "NaN step", 4, 2, 1, NaN, 5, true, true, Outcome::SafetyExit, {}, 0, 0, "SAFETY EXIT" },
        { "NaN first", 4, 2, NaN, 1, 5, true, true, Outcome::SafetyExit, {}, 0, 0, "SAFETY EXIT" },
        { "infinite maximum", 4, 2, 1, 1, Inf, true, true, Outcome::SafetyExit, {}, 0, 0, "SAFETY EXIT" },
        { "step lost in the value", 4, 2, 1e20, 1, 2e20, true, true, Outcome::SafetyExit, {}, 0, 0,
            "SAFETY EXIT" },
        { "huge step", 4, 0, 1, 1e308, 10, true, true, Outcome::Built, { 1 }, 1, 0, nullptr },
        { "inverted range", 4, 2, 5, 1, 1, true, true, Outcome::Built, {}, 0, 0, nullptr },
        { "exactly 100 majors", 100, 0, 1, 1, 100, true, true, Outcome::SafetyExit, {}, 100, 0,
            "SAFETY EXIT: First Major-1 Size-1 Unit Maximum-100" },
        { "runaway range", 100, 0, 1, 1, 1e9, true, true, Outcome::SafetyExit, {}, 100, 0, "SAFETY EXIT" },
    };
    // Every case gets its own lists and log capture, so lines and messages of one case cannot
    // count for the next.
    for (const GridCase& c : cases) {
        SCOPED_TRACE(Describe(c).toStdString());
        ZGridLineBuilder::Parameters parameters;
        parameters.mMajorCount = c.majorCount;
        parameters.mMinorCount = c.minorCount;
        parameters.mFirstMajor = c.first;
        parameters.mMajorSize = c.size;
        // A major within 0.1 of zero counts as the origin and gets no line; the steps of 1 used in
        // the table are far wider than that.
        parameters.mZeroTolerance = 0.1;
        parameters.mMaximum = c.maximum;
        QVector<double> majors;
        QVector<double> minors;
        LogCapture log;
        EXPECT_EQ(ZGridLineBuilder::Build(
                      "Grid", parameters, c.showMajor, c.showMinor, [](double value) { return value; },
                      majors, minors),
            c.outcome);
        EXPECT_EQ(majors.size(), c.majorLines);
        // The guard keeps cases such as the 100-line ones from being compared with an empty list.
        if (!c.majors.isEmpty())
            EXPECT_EQ(majors, c.majors);
        EXPECT_EQ(minors.size(), c.minorLines);
        if (c.logged) {
            EXPECT_EQ(log.Lines().size(), 1) << log.Lines().join('\n').toStdString();
            // The single line must be a debug message that carries the name passed to Build, so
            // the log tells which grid stopped.
            EXPECT_EQ(log.Count(QtDebugMsg, QStringLiteral("Grid ") + c.logged), 1);
        } else {
            EXPECT_TRUE(log.Lines().isEmpty()) << log.Lines().join('\n').toStdString();
        }
    }
}

// A major size of 2 in 4 divisions gives a minor step of 0.5 and three lines after each major.
// With majors off, 1 and 3 join the minor list in their places, so it grows from 6 to 8 values and
// stays in ascending order.
TEST(GridLineBuilderTest, MinorsFollowEachMajorAndMajorsOffMovesThemToTheMinorList)
{
    ZGridLineBuilder::Parameters parameters;
    parameters.mMajorCount = 2;
    parameters.mMinorCount = 4;
    parameters.mFirstMajor = 1;
    parameters.mMajorSize = 2;
    parameters.mMaximum = 3;
    QVector<double> majors;
    QVector<double> minors;
    const auto identity = [](double value) { return value; };
    ZGridLineBuilder::Build("Grid", parameters, true, true, identity, majors, minors);
    EXPECT_EQ(majors, QVector<double>({ 1, 3 }));
    // Above the last major too; the clipping of the item cuts them off.
    EXPECT_EQ(minors, QVector<double>({ 1.5, 2, 2.5, 3.5, 4, 4.5 }));

    // Both lists are emptied so that nothing from the first call can be taken for a result of the
    // second.
    majors.clear();
    minors.clear();
    ZGridLineBuilder::Build("Grid", parameters, false, true, identity, majors, minors);
    EXPECT_TRUE(majors.isEmpty());
    EXPECT_EQ(minors, QVector<double>({ 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5 }));
}

// A size of 0 forces the exit at once. All three numbers must use mDecimals: with 2, the values
// 0.5, 0 and 2.25 are written as 0.50, 0.00 and 2.25. The table above leaves the decimals at their
// default and gets whole numbers.
TEST(GridLineBuilderTest, SafetyExitWritesTheAxisDecimals)
{
    ZGridLineBuilder::Parameters parameters;
    parameters.mMajorCount = 2;
    parameters.mFirstMajor = 0.5;
    parameters.mMajorSize = 0.0;
    parameters.mMaximum = 2.25;
    parameters.mDecimals = 2;
    QVector<double> majors;
    QVector<double> minors;
    LogCapture log;
    ZGridLineBuilder::Build(
        "ComputeVerticalGridlines", parameters, true, false, [](double value) { return value; }, majors,
        minors);
    // Comparing the whole list also proves that nothing else was logged.
    EXPECT_EQ(log.Lines(),
        QStringList(
            { "ComputeVerticalGridlines SAFETY EXIT: First Major-0.50 Size-0.00 Unit Maximum-2.25" }));
}
