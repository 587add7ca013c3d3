/*
 * Checks that a smoothing adapter shows an upstream's rows through a Savitzky-Golay window, and
 * that the filter beneath places that window correctly. The fixture puts known values into a
 * scripted upstream, sets a fresh adapter on it, and compares single reads, block reads and raised
 * change ranges with results worked out by hand. Two series carry most checks: a quartic, which
 * must come back unchanged, and an alternation, which must not. Rows come before Chain in the
 * tests that read smoothed values, so a new adapter meets data already in place.
 */
#include "tests/support/QtPrinters.h"
#include "tests/support/analysis/ScriptedUpstreamAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSmoothAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSmoothingFilter.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDomDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ZData;

namespace {
// A quartic: every Savitzky-Golay window of a quartic fit gives it back, shifted or not.
double Quartic(int i)
{
    // Dividing by 10 keeps x below 4 over the 40 rows of the longest quartic series, so the fourth
    // power stays under 256 and an absolute tolerance of 1e-9 remains meaningful.
    const double x = i / 10.0;
    return 2.0 - x + 0.5 * x * x - 0.3 * x * x * x + 0.05 * x * x * x * x;
}

// Alternating about 10: 11, 9, 11, ...
double Alternating(int i)
{
    return i % 2 ? 9.0 : 11.0;
}

class SmoothAdapterTest : public ::testing::Test
{
protected:
    void Rows(int count, double (*f)(int))
    {
        // Fill has to run first, because the loop then overwrites mValues by index and needs those
        // rows to exist.
        mUpstream.Fill(uint32_t(count), 1.0, 0.1);
        for (int i = 0; i < count; ++i)
            mUpstream.mValues[i] = ZDataValue::MakeSet(f(i));
    }
    void Chain(uint32_t count)
    {
        // A new adapter replaces the previous one on each call, so no window or earlier read
        // carries over. A handler added to the old adapter does not follow to the new one.
        mAdapter = std::make_unique<ZSmoothAdapter>(ZDataAdapter::TypeSmooth, count);
        mAdapter->SetUpstream(&mUpstream);
    }
    QVector<ZDataValue> ReadAll()
    {
        uint32_t count = mUpstream.GetCount();
        QVector<ZDataValue> out;
        EXPECT_EQ(mAdapter->GetValues(0, count, out), uint32_t(NoError));
        return out;
    }
    double Row(uint32_t row)
    {
        ZDataValue value;
        EXPECT_EQ(mAdapter->GetValue(row, value), uint32_t(NoError));
        return value.GetValue();
    }

    // Declared before mAdapter so that it is destroyed after it: the adapter is given this
    // object's address.
    ScriptedUpstreamAdapter mUpstream;
    std::unique_ptr<ZSmoothAdapter> mAdapter;
};

// Keeps only the latest change as text, for instance "47-63 type 1", so a test must compare after
// each change, before the next one overwrites it.
class ChangeLog : public ZEventHandlerHost
{
public:
    explicit ChangeLog(ZDataAdapter& adapter)
    {
        adapter.DataChanged.AddHandler(ZTwoArgDelegate(this, &ChangeLog::OnChanged));
    }
    QString mLast;

private:
    void OnChanged(IDataRead&, ZDataChangedEventArgs& args)
    {
        mLast = QStringLiteral("%1-%2 type %3")
                    .arg(args.mFirstIndex)
                    .arg(args.mLastIndex)
                    .arg(args.mChangeType);
    }
};
} // namespace

TEST_F(SmoothAdapterTest, TheWindowTakesAnOddCountAndIgnoresCountsBelowTwo)
{
    struct Case
    {
        // A QVariant, so that text which is no number can be requested as well as counts.
        QVariant requested;
        int count;
    };
    // The order matters, since one adapter serves the whole table: 0, 1 and "wide" are ignored and
    // must still show the 9 set just before them. Even counts go up to the next odd one, 6 to 7,
    // except that 52 and beyond stop at 51.
    const Case cases[]
        = { { 4u, 5 }, { 6u, 7 }, { 9u, 9 }, { 0u, 9 }, { 1u, 9 }, { QStringLiteral("wide"), 9 }, { 2u, 3 },
              { 51u, 51 }, { 52u, 51 }, { 1000000000u, 51 }, { 0xFFFFFFFFu, 51 } };
    Chain(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested.toString().toStdString());
        mAdapter->SetParameter1(c.requested);
        ZAdapterToken token;
        mAdapter->GetAdapterToken(token);
        EXPECT_EQ(token.GetParameter1().toInt(), c.count);
        EXPECT_EQ(int(mAdapter->GetSmoothingCount()), c.count);
    }

    // Saved and loaded with its count; a count of 0 or none keeps the loaded adapter's own.
    mAdapter->SetSmoothingCount(11);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Adapter"));
    mAdapter->Save(element);
    ZSmoothAdapter loaded;
    loaded.Load(element);
    EXPECT_EQ(loaded.GetSmoothingCount(), 11u);
    element.setAttribute(ZSmoothAdapter::CountAttribute, 0);
    loaded.Load(element);
    EXPECT_EQ(loaded.GetSmoothingCount(), 11u);
    // A file's huge count loads as the widest window.
    element.setAttribute(ZSmoothAdapter::CountAttribute, QStringLiteral("1000000000"));
    loaded.Load(element);
    EXPECT_EQ(loaded.GetSmoothingCount(), ZSmoothAdapter::MaximumCount);
}

TEST_F(SmoothAdapterTest, FilterWindowsFollowTheRowCountAndSlideInwardAtTheEnds)
{
    ZSmoothingFilter filter;
    ASSERT_TRUE(filter.SetWindow(7, ZSmoothingFilter::SavitzkyGolay));
    // Six rows cannot hold seven points, so the window drops to the largest odd count that fits,
    // 5. The last pair leaves the working window at 7, which the bounds below rely on.
    for (const auto& [rows, working] :
        { std::pair(5u, 5u), std::pair(6u, 5u), std::pair(7u, 7u), std::pair(100u, 7u), std::pair(2u, 7u) }) {
        SCOPED_TRACE(rows);
        filter.AdjustWindowToCount(rows);
        EXPECT_EQ(filter.GetWorkingWindow(), working);
    }
    struct Bounds
    {
        uint32_t row;
        uint32_t left;
        uint32_t right;
    };
    // left and right count the neighbours on each side and add up to 6 in every case. Row 97 of
    // 100 has only two rows after it, so it takes four before: rows 93 to 99.
    for (const Bounds& b : { Bounds { 0, 0, 6 }, Bounds { 2, 2, 4 }, Bounds { 50, 3, 3 }, Bounds { 97, 4, 2 },
             Bounds { 99, 6, 0 } }) {
        SCOPED_TRACE(b.row);
        uint32_t left = 99;
        uint32_t right = 99;
        ASSERT_TRUE(filter.GetWindowBounds(b.row, 100, left, right));
        EXPECT_EQ(left, b.left);
        EXPECT_EQ(right, b.right);
    }
    uint32_t left = 0;
    uint32_t right = 0;
    // Six rows are too few for the working window of 7, so there are no bounds to give.
    EXPECT_FALSE(filter.GetWindowBounds(0, 6, left, right));
    EXPECT_FALSE(filter.SetWindow(1, ZSmoothingFilter::SavitzkyGolay));
}

TEST_F(SmoothAdapterTest, ValuesAreSmoothedOverTheWindowAndAQuarticPassesUnchanged)
{
    // The centred seven-point quartic weights are (5, -30, 75, 131, 75, -30, 5) / 231: an alternation
    // of 1 about 10 comes out as -89/231 about 10.
    Rows(20, Alternating);
    Chain(7);
    const QVector<ZDataValue> block = ReadAll();
    ASSERT_EQ(block.size(), 20);
    // Only rows 3 to 16 of the 20 have three neighbours on both sides; nearer the ends the window
    // is shifted and the centred weights no longer apply.
    for (int i = 3; i <= 16; ++i) {
        SCOPED_TRACE(i);
        // The signed weights sum to 131 - 150 - 60 - 10 = -89. An even row holding 11 therefore
        // comes out near 9.615 and an odd row holding 9 near 10.385.
        const double expected = 10.0 - (i % 2 ? -1.0 : 1.0) * 89.0 / 231.0;
        EXPECT_NEAR(block[i].GetValue(), expected, 1e-9);
        EXPECT_NEAR(Row(uint32_t(i)), expected, 1e-9);
    }

    // Five points of a quartic are passed through, and so is every window of a quartic, the shifted
    // ones at both ends included.
    for (uint32_t count : { 5u, 7u, 9u }) {
        SCOPED_TRACE(count);
        Rows(40, Quartic);
        Chain(count);
        const QVector<ZDataValue> values = ReadAll();
        for (int i = 0; i < 40; ++i)
            EXPECT_NEAR(values[i].GetValue(), Quartic(i), 1e-9) << i;
        for (uint32_t i : { 0u, 1u, 20u, 38u, 39u })
            EXPECT_NEAR(Row(i), Quartic(int(i)), 1e-9) << i;
    }

    // Rows read backwards, one by one and in blocks that start anywhere give the same values.
    Rows(30, Alternating);
    Chain(9);
    const QVector<ZDataValue> forward = ReadAll();
    for (int i = 29; i >= 0; --i)
        EXPECT_DOUBLE_EQ(Row(uint32_t(i)), forward[i].GetValue()) << i;
    // With a window of 9, row 11 needs rows 7 to 15, so a block starting there must also draw on
    // rows before its own start.
    uint32_t count = 6;
    QVector<ZDataValue> middle;
    ASSERT_EQ(mAdapter->GetValues(11, count, middle), uint32_t(NoError));
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(middle[i].GetValue(), forward[11 + i].GetValue()) << i;
}

TEST_F(SmoothAdapterTest, FewRowsNotANumberAndUnsmoothedReads)
{
    // Fewer than three rows are shown as they are.
    Rows(2, Alternating);
    Chain(5);
    EXPECT_EQ(Row(0), 11.0);
    EXPECT_EQ(Row(1), 9.0);

    // A value that is not a number spoils the rows whose window holds it, and no others.
    Rows(30, Quartic);
    // Set after Rows, which would overwrite it, and before Chain, so the new adapter has read
    // nothing yet.
    mUpstream.mValues[15] = ZDataValue::MakeSet(std::numeric_limits<double>::quiet_NaN());
    Chain(7);
    const QVector<ZDataValue> values = ReadAll();
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        // A window of 7 reaches three rows each way: row 12 covers 9 to 15 and row 18 covers 15 to
        // 21, while rows 11 and 19 just miss row 15.
        if (i >= 12 && i <= 18)
            EXPECT_FALSE(values[i].IsUsable());
        else
            EXPECT_NEAR(values[i].GetValue(), Quartic(i), 1e-9);
    }

    // Texts and the latest values are the upstream's; the last value is smoothed.
    Rows(10, Alternating);
    Chain(7);
    ZTextValue text;
    ASSERT_EQ(mAdapter->GetDisplayValue(4, text), uint32_t(NoError));
    ZTextValue raw;
    mUpstream.GetDisplayValue(4, raw);
    EXPECT_EQ(text.GetText(), raw.GetText());
    ZDataValue last;
    ASSERT_EQ(mAdapter->GetLastValue(last), uint32_t(NoError));
    EXPECT_DOUBLE_EQ(last.GetValue(), Row(9));
    // Row 9 is odd and holds 9 upstream, so any other result shows that the last value was
    // smoothed.
    EXPECT_NE(last.GetValue(), 9.0);

    // Without rows or upstream.
    Rows(0, Alternating);
    EXPECT_EQ(mAdapter->GetLastValue(last), uint32_t(UndefinedResult));
    ZSmoothAdapter alone;
    EXPECT_EQ(alone.GetValue(0, last), uint32_t(NoDataConnection));
    uint32_t count = 1;
    QVector<ZDataValue> out;
    EXPECT_EQ(alone.GetValues(0, count, out), uint32_t(NoDataConnection));
}

TEST_F(SmoothAdapterTest, ChangesReachAsFarAsTheWindowAndANewCountSmoothsAgain)
{
    Rows(100, Alternating);
    Chain(7);
    ChangeLog log(*mAdapter);
    struct Case
    {
        int first;
        int last;
        QString raised;
    };
    // The range grows by half the window, 3, on each side and is cut at the first and last row: 1
    // - 3 becomes 0, and 99 + 3 becomes 99.
    const Case cases[] = { { 1, 1, "0-4 type 1" }, { 50, 60, "47-63 type 1" }, { 95, 99, "92-99 type 1" } };
    for (const Case& c : cases) {
        mUpstream.Change(c.first, c.last, ChangeAppended);
        EXPECT_EQ(log.mLast, c.raised);
    }

    const double seven = Row(50);
    mAdapter->SetSmoothingCount(5);
    // Five points determine a quartic exactly, so row 50 shows its own 11 again, whereas seven
    // points gave about 9.615.
    EXPECT_NEAR(Row(50), 11.0, 1e-9);
    mAdapter->SetSmoothingCount(7);
    EXPECT_DOUBLE_EQ(Row(50), seven);
    // A changed upstream value is read afresh once the window moves on.
    mUpstream.mValues[50] = ZDataValue::MakeSet(100.0);
    // The write above goes straight into mValues without a Change call, so switching to 9 and back
    // is what makes the adapter read again. Row 50 carries the centre weight 131/231, so a rise of
    // 89 lifts the result by about 50.
    mAdapter->SetSmoothingCount(9);
    mAdapter->SetSmoothingCount(7);
    EXPECT_GT(Row(50), seven + 10.0);
}
