/*
 * Compares two readers over the same run: one answers a series of time lookups in one window, the
 * other has its window read again before each key. For every case a run is filled with rising row
 * numbers as values, both readers are connected to it, and the answers are compared key by key.
 * The first reader keeps whatever earlier lookups left behind, so a difference means that the
 * order of lookups has changed an answer.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/analysis/RecordingInputOwner.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {
struct Answer
{
    uint32_t result;
    uint32_t row;
    double value;
    // NaN counts as equal to NaN here; with plain comparison, two lookups that both leave the
    // value at NaN would never match.
    bool operator==(const Answer& other) const
    {
        return result == other.result && row == other.row
            && (value == other.value || (value != value && other.value != other.value));
    }
};

std::ostream& operator<<(std::ostream& out, const Answer& answer)
{
    return out << answer.result << " row " << answer.row << " value " << answer.value;
}

class ZDataInputTimeLookupTest : public RepositoryTest
{
protected:
    void TearDown() override
    {
        // Both readers are connected to a measurement of the fixture, so they go before the base
        // class takes its own things down.
        mInTurn.reset();
        mFresh.reset();
        RepositoryTest::TearDown();
    }

    // Two inputs over a run of value i at the given times, each with the run in its read window.
    void InputsOver(const QVector<ZDataValue>& times)
    {
        WatchedMeasurement* source = Register(1007, QStringLiteral("position"));
        ZDataSet* run = source->Add(1);
        QVector<ZDataValue> values;
        // The value at row i is i, so an answer's value shows which row was really read, even
        // where times repeat.
        for (int i = 0; i < times.size(); ++i)
            values.append(ZDataValue::MakeSet(double(i)));
        ASSERT_EQ(run->AppendValues(times, values), uint32_t(ZData::NoError));
        for (std::unique_ptr<ZDataInput>* input : { &mInTurn, &mFresh }) {
            *input = std::make_unique<ZDataInput>(&mOwner);
            (*input)->SetDataConnection(source, run->GetID(), false);
            ReadWindowFromStart(**input);
        }
    }

    static void ReadWindowFromStart(ZDataInput& input)
    {
        // The comparison is about lookups inside the window, so a reader working without one stops
        // here.
        ASSERT_TRUE(input.IsUsingReadWindow());
        input.ClearReadBuffers();
        ZDataValue value;
        ASSERT_EQ(input.GetWindowedData(0, value), uint32_t(ZData::NoError));
    }

    static Answer Look(ZDataInput& input, const ZDataValue& key)
    {
        // Starting from NoIndex and NaN makes a lookup that reports success without filling in its
        // results visible in the answer.
        uint32_t row = ZData::NoIndex;
        ZDataValue value = ZDataValue::MakeSet(std::numeric_limits<double>::quiet_NaN());
        const uint32_t result = input.GetWindowedDataAtIndependentValue(key, row, value);
        // After a failure the row and value are replaced by fixed ones, so two failed lookups
        // compare by their result code alone.
        return { result, result == ZData::NoError ? row : ZData::NoIndex,
            result == ZData::NoError ? value.GetValue() : 0.0 };
    }

    RecordingInputOwner mOwner;
    std::unique_ptr<ZDataInput> mInTurn;
    std::unique_ptr<ZDataInput> mFresh;
};
} // namespace

// The alignment looks times up one after another in the same window; each answer is the one a
// lookup in the window read afresh gives, whether the window's times rise, repeat, fall back or hold
// an unset time.
TEST_F(ZDataInputTimeLookupTest, LookupsInTurnAnswerAsLookupsInAFreshWindow)
{
    const double unset = std::numeric_limits<double>::quiet_NaN();
    const auto timesOf = [](std::initializer_list<double> numbers) {
        QVector<ZDataValue> times;
        // NaN stands for an unset time in the case lists; it has to be found with isnan, as NaN
        // never compares equal to itself.
        for (double number : numbers)
            times.append(std::isnan(number) ? ZDataValue() : ZDataValue::MakeSet(number));
        return times;
    };
    struct Case
    {
        const char* name;
        QVector<ZDataValue> times;
    };
    const Case cases[] = {
        { "rising", timesOf({ 0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6 }) },
        { "repeated times", timesOf({ 0.0, 0.1, 0.1, 0.1, 0.2, 0.3, 0.3 }) },
        { "within the tolerance of each other", timesOf({ 0.0, 0.1, 0.1 + 5e-10, 0.2, 0.3 }) },
        { "falling back", timesOf({ 0.0, 0.1, 0.2, 0.05, 0.3, 0.15, 0.4 }) },
        { "an unset time", timesOf({ 0.0, 0.1, unset, 0.3, 0.4, 0.5 }) },
    };
    QVector<ZDataValue> keys;
    for (int i = 0; i <= 12; ++i)
        keys.append(ZDataValue::MakeSet(0.05 * i));
    // Lands right after the key 0.1, so two keys closer than the spacing of the times follow each
    // other.
    keys.insert(3, ZDataValue::MakeSet(0.1 + 3e-10));
    // The last two keys step back after 0.6, so the lookups also have to go backwards in the
    // window.
    keys.append(ZDataValue::MakeSet(0.15));
    keys.append(ZDataValue::MakeSet(0.05));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputsOver(c.times);
        for (const ZDataValue& key : keys) {
            // Only the fresh reader is reset; resetting the other one too would leave nothing to
            // compare.
            ReadWindowFromStart(*mFresh);
            EXPECT_EQ(Look(*mInTurn, key), Look(*mFresh, key)) << "key " << key.GetValue();
        }
    }
}
