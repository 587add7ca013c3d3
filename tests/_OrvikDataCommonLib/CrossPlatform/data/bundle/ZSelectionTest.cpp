#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"

#include <QDomDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
ZDataValue Set(double value)
{
    return ZDataValue::MakeSet(value);
}

ZSelection ValueSelection(double begin, double end)
{
    ZSelection selection(QUuid::createUuid(), ZDataToken());
    selection.SetValueRange(Set(begin), Set(end));
    return selection;
}
} // namespace

TEST(ZSelection, AValueRangeNeedsTwoUsableBoundsAndSortsThem)
{
    ZSelection selection = ValueSelection(5.0, 1.0);
    ASSERT_EQ(selection.mType, ZSelection::ValueRange);
    EXPECT_EQ(selection.mLowerValue.GetValue(), 1.0);
    EXPECT_EQ(selection.mUpperValue.GetValue(), 5.0);
    EXPECT_EQ(selection.mLowerIndex, ZSelection::NoIndex);

    // Unusable bounds change nothing, whatever the type.
    selection.SetIndexRange(2, 4);
    const ZSelection before = selection;
    const ZDataValue notANumber(ZDataValue::StateImaginary, 1.0);
    for (const ZDataValue& bad : { Set(std::nan("")), ZDataValue(), notANumber }) {
        selection.SetValueRange(bad, Set(3.0));
        selection.SetValueRange(Set(3.0), bad);
        EXPECT_EQ(selection.mType, ZSelection::IndexRange);
        EXPECT_EQ(selection.mLowerIndex, before.mLowerIndex);
    }

    // Given swapped, begin and end swap while lower and upper stay.
    ZSelection swapped = ValueSelection(1.0, 2.0);
    swapped.SetValueRange(Set(2.0), Set(1.0));
    EXPECT_EQ(swapped.mBeginValue.GetValue(), 2.0);
    EXPECT_EQ(swapped.mLowerValue.GetValue(), 1.0);
    EXPECT_EQ(swapped.mUpperValue.GetValue(), 2.0);
    // Bounds equal within the tolerance: lower is the end.
    ZSelection close = ValueSelection(1.0, 1.0 + 1e-10);
    EXPECT_EQ(close.mLowerValue.GetValue(), 1.0 + 1e-10);
    EXPECT_EQ(close.mUpperValue.GetValue(), 1.0);
}

TEST(ZSelection, TheSameRangeAgainLeavesTheTypeAlone)
{
    ZSelection fresh(QUuid::createUuid(), ZDataToken());
    fresh.SetIndexRange(ZSelection::NoIndex, ZSelection::NoIndex);
    EXPECT_EQ(fresh.mType, ZSelection::None);
    EXPECT_TRUE(fresh.IsEmpty());

    ZSelection rows(QUuid::createUuid(), ZDataToken());
    rows.SetIndexRange(7, 3);
    EXPECT_EQ(rows.mBeginIndex, 7u);
    EXPECT_EQ(rows.mEndIndex, 3u);
    EXPECT_EQ(rows.mLowerIndex, 3u);
    EXPECT_EQ(rows.mUpperIndex, 7u);
    rows.SetIndexRange(5, ZSelection::NoIndex);
    EXPECT_EQ(rows.mLowerIndex, 5u);
    EXPECT_EQ(rows.mUpperIndex, ZSelection::NoIndex);
    EXPECT_TRUE(rows.IsEmpty());

    // An index range clears the values and the resolved mark; a value range clears the indices.
    ZSelection both = ValueSelection(1.0, 2.0);
    both.mIndexResolved = true;
    both.SetIndexRange(1, 2);
    EXPECT_TRUE(both.mLowerValue.IsUnset());
    EXPECT_FALSE(both.mIndexResolved);
    both.SetValueRange(Set(1.0), Set(2.0));
    EXPECT_EQ(both.mType, ZSelection::ValueRange);
    EXPECT_EQ(both.mUpperIndex, ZSelection::NoIndex);
}

TEST(ZSelection, SelectAllHoldsEveryValueButContainsNone)
{
    ZSelection selection(QUuid::createUuid(), ZDataToken());
    selection.SetIndexRange(1, 4);
    selection.SelectAll();
    EXPECT_EQ(selection.mType, ZSelection::All);
    EXPECT_FALSE(selection.IsEmpty());
    EXPECT_EQ(selection.mLowerIndex, ZSelection::NoIndex);
    EXPECT_EQ(selection.mLowerValue.GetValue(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(selection.mEndValue.GetValue(), std::numeric_limits<double>::infinity());
    EXPECT_FALSE(selection.ContainsValue(Set(0.0)));

    const ZSelection range = ValueSelection(1.0, 2.0);
    const struct
    {
        double value;
        bool contained;
    } cases[] = { { 1.0, true }, { 1.5, true }, { 2.0000000005, true }, { 2.000001, false }, { 0.5, false } };
    for (const auto& c : cases)
        EXPECT_EQ(range.ContainsValue(Set(c.value)), c.contained) << c.value;
}

TEST(ZSelection, EqualityLooksAtIdentityTypeAndRangeOnly)
{
    ZSelection a = ValueSelection(1.0, 2.0);
    ZSelection b = a;
    b.SetValueRange(Set(2.0), Set(1.0 + 1e-10));
    b.mActive = false;
    b.mExcluded = true;
    EXPECT_TRUE(a == b);
    b.SetValueRange(Set(2.0), Set(1.1));
    EXPECT_TRUE(a != b);
    ZSelection other = a;
    other.mSelectionID = QUuid::createUuid();
    EXPECT_TRUE(a != other);

    ZSelection rows(QUuid::createUuid(), ZDataToken());
    rows.SetIndexRange(1, 3);
    ZSelection moved = rows;
    moved.SetIndexRange(4, 6);
    EXPECT_TRUE(rows != moved);
    // Rows of the bundle and indices of the data set are not compared with each other.
    moved.mIndexResolved = true;
    EXPECT_TRUE(rows == moved);
}

TEST(ZSelection, SavedAndLoadedKeepsWhatIsSavedAndCountsAsResolved)
{
    ZDataToken token;
    token.SetEUID(QUuid::createUuid());
    token.SetDataSetID(QUuid::createUuid());
    token.SetDataSourceType(1007);
    ZSelection saved(QUuid::createUuid(), token);
    saved.mInternal = true;
    saved.SetIndexRange(9, 2);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Selection"));
    saved.Save(element);

    ZSelection loaded;
    loaded.Load(element);
    EXPECT_TRUE(loaded == saved);
    EXPECT_EQ(loaded.mSelectionID, saved.mSelectionID);
    EXPECT_TRUE(loaded.mDataToken == token);
    EXPECT_TRUE(loaded.mActive);
    EXPECT_TRUE(loaded.mInternal);
    EXPECT_EQ(loaded.mType, ZSelection::IndexRange);
    EXPECT_EQ(loaded.mLowerIndex, 2u);
    EXPECT_EQ(loaded.mUpperIndex, 9u);
    EXPECT_TRUE(loaded.mIndexResolved);

    ZSelection values = ValueSelection(4.5, -1.25);
    QDomElement valueElement = document.createElement(QStringLiteral("Selection"));
    values.Save(valueElement);
    // An element without the internal mark loads as a user selection.
    valueElement.removeAttribute(QStringLiteral("SelectionInternal"));
    ZSelection back;
    back.mInternal = true;
    back.Load(valueElement);
    EXPECT_FALSE(back.mInternal);
    EXPECT_TRUE(back == values);
    EXPECT_EQ(back.mLowerValue.GetValue(), -1.25);
    EXPECT_EQ(back.mUpperValue.GetValue(), 4.5);
    EXPECT_EQ(back.mUpperIndex, ZSelection::NoIndex);
}
