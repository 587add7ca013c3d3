/*
 * Checks four preview adapters that show a shortened, extended or shifted view of scripted
 * upstream rows. Two of them put fixed rows, numbers or texts, after the first upstream rows, one
 * shows the tail of the upstream, and one cuts the length and adds an offset. Reads are clipped to
 * the rows an adapter shows, and a read starting past them fails with InvalidIndex. Upstream
 * changes are clipped in a similar way, which AdapterChangeLog records as lines of text.
 */
#include "tests/support/QtPrinters.h"
#include "tests/support/analysis/AdapterChangeLog.h"
#include "tests/support/analysis/ScriptedUpstreamAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewDataFixedStringValueAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewDataFixedValueAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewDataSlidingWindowAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewFixedLengthAdapter.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {
// Unset values become -1, which the scripted rows, counting up from 0, do not contain.
QVector<double> Numbers(const QVector<ZDataValue>& values)
{
    QVector<double> numbers;
    for (const ZDataValue& value : values)
        numbers.append(value.IsUnset() ? -1.0 : value.GetValue());
    return numbers;
}
} // namespace

TEST(PreviewAdaptersTest, FixedValueRowsFollowTheFirstRowsOfTheUpstream)
{
    ScriptedUpstreamAdapter upstream;
    upstream.Fill(10, 1.0, 0.1);
    upstream.mValues[1].AddFlags(ZData::AttributePreview);
    // Three upstream rows are followed by two fixed ones, five in all.
    ZPreviewDataFixedValueAdapter preview(3, 2, ZDataValue::MakeSet(7));
    preview.SetUpstream(&upstream);
    EXPECT_EQ(preview.GetCount(), 5u);

    struct Case
    {
        uint32_t mFirst;
        uint32_t mCount;
        uint32_t mResult;
        QVector<double> mValues;
    };
    // The count goes in as the number wanted and comes back as the number read: ten rows from row
    // 4 return one, and a start at row 5 returns none. Row 1 is flagged as a preview upstream and
    // so reads as unset, shown as -1.
    const Case cases[] = {
        { 0, 10, ZData::NoError, { 0, -1, 2, 7, 7 } },
        { 2, 3, ZData::NoError, { 2, 7, 7 } },
        { 4, 10, ZData::NoError, { 7 } },
        { 5, 1, ZData::InvalidIndex, {} },
        { ZData::NoIndex, 1, ZData::InvalidIndex, {} },
    };
    for (const Case& c : cases) {
        uint32_t count = c.mCount;
        QVector<ZDataValue> values;
        EXPECT_EQ(preview.GetValues(c.mFirst, count, values), c.mResult) << c.mFirst;
        EXPECT_EQ(Numbers(values), c.mValues) << c.mFirst;
        EXPECT_EQ(count, uint32_t(c.mValues.size())) << c.mFirst;
    }
    ZDataValue value;
    ASSERT_EQ(preview.GetValue(3, value), uint32_t(ZData::NoError));
    EXPECT_TRUE(value.HasFlags(ZData::AttributePreview));
    // A single read hands on the upstream's placeholder as it is; a range read shows it unset.
    ASSERT_EQ(preview.GetValue(1, value), uint32_t(ZData::NoError));
    EXPECT_TRUE(value.HasFlags(ZData::AttributePreview));
    uint32_t row = 0;
    EXPECT_EQ(preview.GetValueAt(ZDataValue::MakeSet(0.1), row, value), uint32_t(ZData::InvalidOperation));
    EXPECT_EQ(preview.GetIndependentValue(0, value), uint32_t(ZData::InvalidOperation));

    // Without a fixed value there are no fixed rows, which leaves the three from the upstream.
    preview.SetFixedValue(ZDataValue());
    EXPECT_EQ(preview.GetCount(), 3u);
    // With SilentStart the cut after three rows is gone, and row 9 comes straight from the
    // upstream.
    preview.SetStart(ZPreviewFixedRowsAdapter::SilentStart, true);
    ASSERT_EQ(preview.GetValue(9, value), uint32_t(ZData::NoError));
    EXPECT_EQ(value.GetValue(), 9.0);
    preview.SetUpstream(nullptr);
}

TEST(PreviewAdaptersTest, ChangesBeforeTheFixedRowsArePassedOn)
{
    ScriptedUpstreamAdapter upstream;
    upstream.Fill(10, 1.0, 0.1);
    ZPreviewDataFixedValueAdapter preview(3, 2, ZDataValue::MakeSet(7));
    preview.SetUpstream(&upstream);
    AdapterChangeLog log(preview);
    upstream.Change(1, 2);
    upstream.Change(3, 8);
    upstream.Change(4, 6, ZData::ChangeModified, true);
    preview.SetFixedValue(ZDataValue::MakeSet(8));
    preview.SetStart(1, false);
    // Five calls leave four lines. The plain change of rows 3 to 8 lies behind the upstream part
    // and is dropped, while the modified change of rows 4 to 6 is cut to row 4, the last one
    // shown. A new fixed value touches the fixed rows 3 and 4. Moving the start from 3 to 1
    // reports from the new start to the old last row, since rows there change or vanish.
    EXPECT_EQ(log.mLines, (QStringList { "1-2 type 1", "4-4 type 3", "3-4 type 3", "1-4 type 3" }));
    preview.SetUpstream(nullptr);
}

TEST(PreviewAdaptersTest, FixedTextRowsFollowTheFirstRowsOfTheUpstream)
{
    ScriptedUpstreamAdapter upstream;
    upstream.Fill(10, 1.0, 0.1);
    ZPreviewDataFixedStringValueAdapter preview(3, 2, ZTextValue(QStringLiteral("n/a")));
    preview.SetUpstream(&upstream);
    EXPECT_EQ(preview.GetCount(), 5u);
    uint32_t count = 10;
    QVector<ZTextValue> texts;
    ASSERT_EQ(preview.GetDisplayValues(2, count, texts), uint32_t(ZData::NoError));
    ASSERT_EQ(count, 3u);
    // The read began at row 2, so index 1 is row 3, the first fixed one.
    EXPECT_EQ(texts.at(1).GetText(), QStringLiteral("n/a"));
    EXPECT_NE(texts.at(1).GetAttribute() & ZData::AttributePreview, 0u);
    ZTextValue text;
    EXPECT_EQ(preview.GetDisplayValue(5, text), uint32_t(ZData::InvalidIndex));
    preview.SetUpstream(nullptr);
}

TEST(PreviewAdaptersTest, TheSlidingWindowShowsTheLastRowsAfterTheValidOnes)
{
    ScriptedUpstreamAdapter upstream;
    upstream.Fill(1000, 1.0, 0.1);
    for (int i = 10; i < 1000; ++i)
        upstream.mValues[i].AddFlags(ZData::AttributePreview);
    ZPreviewDataSlidingWindowAdapter window(0, 100);
    window.SetUpstream(&upstream);
    upstream.Change(0, 999);
    // Rows 0 to 9 are not flagged as previews, so the window holds 10 + 100 = 110 rows. It shows
    // the last ones of the upstream, starting at 1000 - 110 = 890.
    EXPECT_EQ(window.GetTotal(), 110u);
    EXPECT_EQ(window.GetOffset(), 890u);
    uint32_t count = 200;
    QVector<ZDataValue> values;
    ASSERT_EQ(window.GetValues(0, count, values), uint32_t(ZData::NoError));
    ASSERT_EQ(count, 110u);
    EXPECT_EQ(values.first().GetValue(), 890.0);
    EXPECT_EQ(values.last().GetValue(), 999.0);
    ZDataValue value;
    EXPECT_EQ(window.GetValue(110, value), uint32_t(ZData::InvalidIndex));
    window.SetUpstream(nullptr);
}

TEST(PreviewAdaptersTest, TheFixedLengthCutsAndShifts)
{
    ScriptedUpstreamAdapter upstream;
    upstream.Fill(3, 1.0, 0.1);
    ZPreviewFixedLengthAdapter length(5, 2.0);
    length.SetUpstream(&upstream);
    EXPECT_EQ(length.GetCount(), 3u);
    ZDataValue value;
    // The upstream is shorter than the limit of 5, so its own last row is used: 2 + 2.0 = 4. The
    // display text is made from the shifted value as well.
    ASSERT_EQ(length.GetLastValue(value), uint32_t(ZData::NoError));
    EXPECT_EQ(value.GetValue(), 4.0);
    ZTextValue text;
    ASSERT_EQ(length.GetLastDisplayValue(text), uint32_t(ZData::NoError));
    EXPECT_EQ(text, ZTextValue(value));

    upstream.Fill(10, 1.0, 0.1);
    uint32_t count = 10;
    QVector<ZDataValue> values;
    ASSERT_EQ(length.GetValues(3, count, values), uint32_t(ZData::NoError));
    // Rows 3 and 4 are all that remain before the limit, shifted to 5 and 6.
    EXPECT_EQ(Numbers(values), (QVector<double> { 5, 6 }));
    EXPECT_EQ(length.GetValue(5, value), uint32_t(ZData::InvalidIndex));
    AdapterChangeLog log(length);
    upstream.Change(3, 8);
    upstream.Change(6, 8);
    // The first change is cut to rows 3 and 4. The second lies wholly past the limit and raises
    // nothing.
    EXPECT_EQ(log.mLines, QStringList { "3-4 type 1" });
    length.SetUpstream(nullptr);
}
