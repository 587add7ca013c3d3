/*
 * Checks the range rules of ZSelection, its comparison and its way through XML. A selection holds
 * either a value range or an index range, each kept twice: begin and end as given, lower and upper
 * sorted. Setting one kind clears the other and decides the type, and the resolved mark tells
 * whether indices may be compared between two selections. The tests build selections through the
 * setters, change single fields directly, and save and load them through a QDomElement.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"

#include <QDomDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {
ZDataValue Set(double value)
{
    return ZDataValue::MakeSet(value);
}

// Each call makes a new id, and equality includes the id, so tests that compare ranges start from
// a copy instead of a second call.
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
    // Carries a usable number, 1.0, but a state that is not a set value, so it has to be refused
    // for its state.
    const ZDataValue notANumber(ZDataValue::StateImaginary, 1.0);
    // Each bad value is tried as begin and as end; one unusable bound is enough to leave the index
    // range as it was.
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
    // The two bounds differ by 1e-10 and count as equal, so begin is not taken as the smaller one
    // and lower gets the end. Lower can therefore be slightly above upper.
    EXPECT_EQ(close.mLowerValue.GetValue(), 1.0 + 1e-10);
    EXPECT_EQ(close.mUpperValue.GetValue(), 1.0);
}

TEST(ZSelection, TheSameRangeAgainLeavesTheTypeAlone)
{
    ZSelection fresh(QUuid::createUuid(), ZDataToken());
    // A fresh selection already holds NoIndex twice, so the setter sees no change and does not
    // turn the type into IndexRange.
    fresh.SetIndexRange(ZSelection::NoIndex, ZSelection::NoIndex);
    EXPECT_EQ(fresh.mType, ZSelection::None);
    EXPECT_TRUE(fresh.IsEmpty());

    ZSelection rows(QUuid::createUuid(), ZDataToken());
    rows.SetIndexRange(7, 3);
    EXPECT_EQ(rows.mBeginIndex, 7u);
    EXPECT_EQ(rows.mEndIndex, 3u);
    EXPECT_EQ(rows.mLowerIndex, 3u);
    EXPECT_EQ(rows.mUpperIndex, 7u);
    // NoIndex is the largest 32-bit number, so it sorts to the upper side. One missing bound is
    // enough for the selection to count as empty.
    rows.SetIndexRange(5, ZSelection::NoIndex);
    EXPECT_EQ(rows.mLowerIndex, 5u);
    EXPECT_EQ(rows.mUpperIndex, ZSelection::NoIndex);
    EXPECT_TRUE(rows.IsEmpty());

    // An index range clears the values and the resolved mark; a value range clears the indices.
    ZSelection both = ValueSelection(1.0, 2.0);
    // Set by hand, as the setter would otherwise have nothing to clear.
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
    // The bounds are infinite, yet the answer is false: ContainsValue does not cover the type All,
    // so a caller has to test for that type itself.
    EXPECT_FALSE(selection.ContainsValue(Set(0.0)));

    const ZSelection range = ValueSelection(1.0, 2.0);
    // The bounds are inclusive with a tolerance: 2.0000000005 is 5e-10 too high and still inside,
    // 2.000001 is 1e-6 too high and outside.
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
    // Begin and end are swapped and one bound is off by 1e-10. Equality holds because it compares
    // the sorted bounds within the tolerance.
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
    // With the mark on one side only, the ranges 1 to 3 and 4 to 6 are skipped, and the same id
    // and type make the two equal.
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
    // The loaded selection is marked as resolved and the saved one is not, so the equality above
    // did not compare rows. The bounds have to be checked on their own.
    EXPECT_EQ(loaded.mLowerIndex, 2u);
    EXPECT_EQ(loaded.mUpperIndex, 9u);
    EXPECT_TRUE(loaded.mIndexResolved);

    ZSelection values = ValueSelection(4.5, -1.25);
    QDomElement valueElement = document.createElement(QStringLiteral("Selection"));
    values.Save(valueElement);
    // An element without the internal mark loads as a user selection.
    valueElement.removeAttribute(QStringLiteral("SelectionInternal"));
    ZSelection back;
    // Starts as true to show that Load resets the mark when the attribute is absent, and does not
    // just leave it.
    back.mInternal = true;
    back.Load(valueElement);
    EXPECT_FALSE(back.mInternal);
    EXPECT_TRUE(back == values);
    EXPECT_EQ(back.mLowerValue.GetValue(), -1.25);
    EXPECT_EQ(back.mUpperValue.GetValue(), 4.5);
    EXPECT_EQ(back.mUpperIndex, ZSelection::NoIndex);
}

TEST(ZSelection, ANewSelectionSelectsNothing)
{
    const QUuid id = QUuid::createUuid();
    ZDataToken token;
    token.SetEUID(QUuid::createUuid());
    const ZSelection plain;
    const ZSelection made(id, token);
    for (const ZSelection* selection : { &plain, &made }) {
        EXPECT_EQ(selection->mType, ZSelection::None);
        EXPECT_TRUE(selection->IsEmpty());
        EXPECT_FALSE(selection->mInternal || selection->mExcluded || selection->mIndexResolved);
        EXPECT_TRUE(selection->mParentID.isNull());
        EXPECT_EQ(selection->mBundle, nullptr);
        EXPECT_TRUE(selection->mBeginValue.IsUnset() && selection->mUpperValue.IsUnset());
        // Zero is a valid row, so NoIndex afterwards proves that both outputs were written.
        uint32_t lower = 0;
        uint32_t upper = 0;
        selection->GetSortedIndexRange(lower, upper);
        EXPECT_EQ(lower, ZSelection::NoIndex);
        EXPECT_EQ(upper, ZSelection::NoIndex);
    }
    // Only the constructor that takes an id makes an active selection; the default one stays
    // switched off.
    EXPECT_FALSE(plain.mActive);
    EXPECT_TRUE(plain.mSelectionID.isNull());
    EXPECT_EQ(plain.mDataToken.GetUnitType(), -1);
    EXPECT_TRUE(made.mActive);
    EXPECT_EQ(made.mSelectionID, id);
    EXPECT_TRUE(made.mDataToken == token);
}

TEST(ZSelection, EqualityIgnoresFlagsTokenParentAndBundle)
{
    const ZSelection rows = [] {
        ZSelection made(QUuid::createUuid(), ZDataToken());
        made.SetIndexRange(2, 6);
        return made;
    }();
    ZDataToken other;
    other.SetEUID(QUuid::createUuid());
    struct Case
    {
        const char* mName;
        std::function<void(ZSelection&)> mChange;
        bool mEqual;
    };
    // Each case changes one copy of rows 2 to 6 and says whether it still equals the original. The
    // bundle pointer is made from the address of the selection and serves only as a value that is
    // not null.
    const Case cases[] = {
        { "switched off", [](ZSelection& s) { s.mActive = false; }, true },
        { "internal", [](ZSelection& s) { s.mInternal = true; }, true },
        { "excluded", [](ZSelection& s) { s.mExcluded = true; }, true },
        { "another token", [&](ZSelection& s) { s.mDataToken = other; }, true },
        { "a parent", [](ZSelection& s) { s.mParentID = QUuid::createUuid(); }, true },
        { "handed out by a bundle",
            [](ZSelection& s) { s.mBundle = reinterpret_cast<ZData::IDataBundle*>(&s); }, true },
        { "other rows", [](ZSelection& s) { s.SetIndexRange(2, 7); }, false },
        { "other rows, resolved",
            [](ZSelection& s) {
                s.SetIndexRange(2, 7);
                // Has to follow SetIndexRange, which clears the mark.
                s.mIndexResolved = true;
            },
            true },
        { "the same rows given the other way round", [](ZSelection& s) { s.SetIndexRange(6, 2); }, true },
        { "another id", [](ZSelection& s) { s.mSelectionID = QUuid::createUuid(); }, false },
        { "everything", [](ZSelection& s) { s.SelectAll(); }, false },
    };
    for (const Case& c : cases) {
        // A new copy for each case keeps the changes from adding up.
        ZSelection changed = rows;
        c.mChange(changed);
        EXPECT_EQ(changed == rows, c.mEqual) << c.mName;
        EXPECT_EQ(changed != rows, !c.mEqual) << c.mName;
    }
}

TEST(ZSelection, SavedIndicesAndWhatAMissingKeyReadsAs)
{
    QDomDocument document;
    struct Case
    {
        const char* mName;
        std::function<void(ZSelection&)> mMake;
        std::function<void(QDomElement&)> mEdit;
        QString mSavedEnd;
        uint32_t mLower;
        uint32_t mUpper;
    };
    // Bounds are sorted again after loading: rows 4 and 9 without the end key read as 4 and 0,
    // giving 0 to 4; with "-3" as begin they read as 0 and 9, giving 0 to 9.
    const Case cases[] = {
        { "no row is written as all ones", [](ZSelection& s) { s.SetIndexRange(4, ZSelection::NoIndex); },
            [](QDomElement&) {}, QStringLiteral("4294967295"), 4, ZSelection::NoIndex },
        { "a value range has no rows", [](ZSelection& s) { s.SetValueRange(Set(1.0), Set(2.0)); },
            [](QDomElement&) {}, QStringLiteral("4294967295"), ZSelection::NoIndex, ZSelection::NoIndex },
        { "a missing row reads as 0", [](ZSelection& s) { s.SetIndexRange(4, 9); },
            [](QDomElement& e) { e.removeAttribute(ZSelection::EndIndexKey); }, QString(), 0, 4 },
        { "an unreadable row reads as 0", [](ZSelection& s) { s.SetIndexRange(4, 9); },
            [](QDomElement& e) { e.setAttribute(ZSelection::BeginIndexKey, QStringLiteral("-3")); },
            QStringLiteral("9"), 0, 9 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ZSelection saved(QUuid::createUuid(), ZDataToken());
        c.mMake(saved);
        QDomElement element = document.createElement(QStringLiteral("Selection"));
        saved.Save(element);
        c.mEdit(element);
        // Read after the edit, so a removed key compares as an empty string.
        EXPECT_EQ(element.attribute(ZSelection::EndIndexKey), c.mSavedEnd);
        ZSelection loaded;
        loaded.Load(element);
        EXPECT_EQ(loaded.mLowerIndex, c.mLower);
        EXPECT_EQ(loaded.mUpperIndex, c.mUpper);
        EXPECT_TRUE(loaded.mIndexResolved);
    }
    // Without any key: a null id, type None, not active unless it was.
    QDomElement bare = document.createElement(QStringLiteral("Selection"));
    ZSelection loaded;
    // Load changes this flag only if its key is present, unlike the internal mark, so the true set
    // here has to survive.
    loaded.mActive = true;
    loaded.Load(bare);
    EXPECT_TRUE(loaded.mSelectionID.isNull());
    EXPECT_EQ(loaded.mType, ZSelection::None);
    EXPECT_TRUE(loaded.mActive);
    EXPECT_FALSE(loaded.mInternal);
}
