/*
 * Tests one selection set by itself: adding, updating and removing selections, the events it
 * raises, its row and value queries, marking of blocks, and saving and loading. User selections
 * are told of in events, while internal sub-selections hang on a parent's id and stay silent.
 * Small helpers build selections and blocks, and marks are compared as text with one character per
 * value. Beside hand-written cases, a randomized test compares the set with a plain walk over the
 * same selections, and a large one checks the answers with a hundred thousand sub-selections.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/analysis/SelectionEventLog.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <QDomDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {
ZDataToken SetToken()
{
    ZDataToken token;
    token.SetEUID(QUuid(QStringLiteral("{5e100000-0000-4000-8000-000000000001}")));
    token.SetDataSetID(QUuid(QStringLiteral("{5e100000-0000-4000-8000-000000000002}")));
    return token;
}

// Each call makes a new id, so two results with the same rows are still two selections to the set.
// To update one, a test must change and pass the same object or a copy of it.
ZSelection Rows(uint32_t lower, uint32_t upper, bool active = true)
{
    ZSelection selection(QUuid::createUuid(), SetToken());
    selection.SetIndexRange(lower, upper);
    selection.mActive = active;
    return selection;
}

ZSelection Values(double begin, double end)
{
    ZSelection selection(QUuid::createUuid(), SetToken());
    selection.SetValueRange(ZDataValue::MakeSet(begin), ZDataValue::MakeSet(end));
    return selection;
}

// Two fields make a sub-selection: mInternal keeps it out of events and user counts, and mParentID
// lets it go together with its parent.
ZSelection SubSelectionOf(const ZSelection& parent, uint32_t lower, uint32_t upper)
{
    ZSelection sub = Rows(lower, upper);
    sub.mInternal = true;
    sub.mParentID = parent.mSelectionID;
    return sub;
}

// StateSet is always included, because a value without it counts as unusable and would not be
// marked whatever its row.
QVector<ZDataValue> Block(int count, uint32_t flags = 0)
{
    QVector<ZDataValue> values;
    for (int i = 0; i < count; ++i)
        values << ZDataValue(ZDataValue::StateSet | flags, double(i));
    return values;
}

QString Marks(const QVector<ZDataValue>& values)
{
    QString marks;
    for (const ZDataValue& value : values)
        marks += value.HasFlags(ZData::AttributeSelection) ? QLatin1Char('x') : QLatin1Char('.');
    return marks;
}

struct SetFixture
{
    // Following starts before any selection is added, so the log misses nothing the set tells
    // during a test.
    SetFixture() { mLog.Follow(mSet); }
    ZSelectionSet mSet { ZSelectionSetKey(SetToken()) };
    SelectionEventLog mLog;
};
} // namespace

TEST(ZSelectionSet, AddingKeepsIdsUniqueAndTellsOnlyOfUserSelections)
{
    SetFixture f;
    ZSelection user = Rows(2, 5);
    EXPECT_TRUE(f.mSet.AddSelection(user, true));
    ZSelection again = user;
    // Same id, other rows: the event below carries the rows passed in, [7,9], although the set
    // goes on holding [2,5].
    again.SetIndexRange(7, 9);
    // Present already: the stored copy stays, and the event still goes out.
    EXPECT_FALSE(f.mSet.AddSelection(again, true));
    EXPECT_EQ(f.mSet.GetSelection(user.mSelectionID).mUpperIndex, 5u);
    EXPECT_TRUE(f.mSet.AddSelection(SubSelectionOf(user, 2, 3), true));
    EXPECT_TRUE(f.mSet.AddSelection(Rows(8, 8), false));
    // Two of the four calls leave no line: the sub-selection because it is internal, although an
    // event was asked for, and row 8 because none was asked for.
    EXPECT_EQ(f.mLog.mLines, QStringList({ "set added [2,5]", "set added [7,9]" }));
    EXPECT_EQ(f.mSet.CountUserSelections(), 2);
    QList<ZSelection> all;
    f.mSet.GetSelections(all);
    EXPECT_EQ(all.size(), 3);
    QList<ZSelection> users;
    f.mSet.GetUserSelections(users);
    ASSERT_EQ(users.size(), 2);
    // The sub-selection was added between the two but is left out here, so row 8 comes second.
    EXPECT_EQ(users.at(1).mLowerIndex, 8u);
    // An id not held is answered with a selection whose own id is null, which is how callers tell
    // a miss.
    EXPECT_EQ(f.mSet.GetSelection(QUuid::createUuid()).mSelectionID, QUuid());
}

TEST(ZSelectionSet, RemovingTakesTheSubSelectionsAlongAndTellsOnce)
{
    SetFixture f;
    const ZSelection user = Values(1.0, 2.0);
    f.mSet.AddSelection(user, false);
    f.mSet.AddSelection(SubSelectionOf(user, 0, 3), false);
    f.mSet.AddSelection(SubSelectionOf(user, 7, 9), false);
    const ZSelection other = Rows(4, 4);
    f.mSet.AddSelection(other, false);

    f.mSet.RemoveSelection(QUuid::createUuid());
    EXPECT_TRUE(f.mLog.mLines.isEmpty());
    f.mSet.RemoveSelection(user.mSelectionID);
    // The two sub-selections go without lines of their own; listeners hear of the parent and must
    // take its sub-selections as gone too.
    EXPECT_EQ(f.mLog.mLines, QStringList({ "set removed values 1..2" }));
    QList<ZSelection> left;
    f.mSet.GetSelections(left);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.at(0).mSelectionID, other.mSelectionID);
}

TEST(ZSelectionSet, UpdatesTellWhatChanged)
{
    // mForce asks for the update event even when nothing changed, and mRaise set to false silences
    // the call. mInternal makes the selection a silent one from the start, before it is added.
    struct Case
    {
        const char* mName;
        std::function<void(ZSelection&)> mChange;
        bool mForce;
        bool mRaise;
        bool mInternal;
        QStringList mLines;
    };
    // A change of activity alone is told as a deactivation and not as an update. With force both
    // events come, the update first. An internal selection stays silent even when force and raise
    // are both set.
    const Case cases[] = {
        { "new rows", [](ZSelection& s) { s.SetIndexRange(2, 9); }, false, true, false,
            { "set updated [2,9]" } },
        { "new rows, not raised", [](ZSelection& s) { s.SetIndexRange(2, 9); }, false, false, false, {} },
        { "the same rows", [](ZSelection&) {}, false, true, false, {} },
        { "the same rows, forced", [](ZSelection&) {}, true, true, false, { "set updated [2,5]" } },
        { "switched off", [](ZSelection& s) { s.mActive = false; }, false, true, false,
            { "set deactivated [2,5]" } },
        { "switched off, forced", [](ZSelection& s) { s.mActive = false; }, true, true, false,
            { "set updated [2,5]", "set deactivated [2,5]" } },
        { "another type", [](ZSelection& s) { s.SelectAll(); }, false, true, false, { "set updated all" } },
        { "an internal one", [](ZSelection& s) { s.SetIndexRange(2, 9); }, true, true, true, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        SetFixture f;
        ZSelection selection = Rows(2, 5);
        selection.mInternal = c.mInternal;
        f.mSet.AddSelection(selection, false);
        c.mChange(selection);
        // Capturing starts after the selection was added, so a message found in it comes from the
        // update.
        LogCapture log;
        f.mSet.UpdateSelection(selection, c.mForce, c.mRaise, ZSelectionSummary());
        EXPECT_EQ(f.mLog.mLines, c.mLines);
        EXPECT_EQ(
            log.Contains(QStringLiteral("Activation changed")), c.mLines.contains("set deactivated [2,5]"));
        // Whatever was told, the set holds the selection as given.
        const ZSelection stored = f.mSet.GetSelection(selection.mSelectionID);
        EXPECT_EQ(stored.mType, selection.mType);
        EXPECT_EQ(stored.mUpperIndex, selection.mUpperIndex);
        EXPECT_EQ(stored.mActive, selection.mActive);
    }
}

TEST(ZSelectionSet, AnUpdateOfAnAbsentSelectionAddsItAndCarriesThePreviousUserSelection)
{
    SetFixture f;
    const ZSelection first = Rows(1, 2);
    // Although forced, an update of a selection not yet held is told once, as added, without an
    // update event after it.
    f.mSet.UpdateSelection(first, true, true, ZSelectionSummary());
    EXPECT_EQ(f.mLog.mLines, QStringList({ "set added [1,2]" }));

    // Cleared silently; the last user selection becomes the previous state of the next update.
    f.mSet.AddSelection(SubSelectionOf(first, 1, 1), false);
    f.mSet.ClearSelections();
    EXPECT_TRUE(f.mSet.GetSelection(first.mSelectionID).mSelectionID.isNull());
    ZSelection next = Rows(3, 4);
    f.mSet.AddSelection(next, false);
    next.SetIndexRange(3, 6);
    ZSelectionSummary summary;
    summary.mCount = 4;
    f.mSet.UpdateSelection(next, false, true, summary);
    ASSERT_EQ(f.mLog.mUpdates.size(), 1);
    // The second selection of the event is the one cleared earlier, not the former rows 3 to 4 of
    // the selection being updated.
    EXPECT_EQ(f.mLog.mUpdates.at(0).mSecondSelection.mSelectionID, first.mSelectionID);
    EXPECT_EQ(f.mLog.mUpdates.at(0).mSummary.mCount, 4);
}

TEST(ZSelectionSet, QueriesOfRowsAndValues)
{
    const uint32_t none = ZSelection::NoIndex;
    const ZDataValue usable = ZDataValue::MakeSet(1.0);
    const ZDataValue excluded(ZDataValue::StateSet | ZData::AttributeExclusion, 1.0);
    const ZDataValue notANumber = ZDataValue::MakeSet(std::nan(""));
    // Three sets for three rules: a lone inactive range, an inactive range among several
    // selections, and a selection of everything beside a value range.
    ZSelectionSet oneInactive { ZSelectionSetKey(SetToken()) };
    oneInactive.AddSelection(Rows(2, 9, false), false);
    ZSelectionSet mixed { ZSelectionSetKey(SetToken()) };
    mixed.AddSelection(Rows(2, 9, false), false);
    mixed.AddSelection(Rows(20, 30), false);
    mixed.AddSelection(Values(0.0, 5.0), false);
    ZSelectionSet everything { ZSelectionSetKey(SetToken()) };
    ZSelection all(QUuid::createUuid(), SetToken());
    all.SelectAll();
    everything.AddSelection(all, false);
    everything.AddSelection(Values(0.0, 5.0), false);

    // The answers are worked out while the table is built, so the three sets above must be
    // complete by then.
    struct Case
    {
        const char* mName;
        bool mAnswer;
        bool mExpected;
    };
    // Activity counts differently per query. IsIndexRangeSelected ignores it when the set holds a
    // single selection and requires it among several; IsIndexSelected ignores it; IsValueSelected
    // requires it, and also a usable value. Row 25 thus lies in the active range 20 to 30, but is
    // not selected when its value is excluded or not a number.
    const Case cases[] = {
        { "range with no row first", oneInactive.IsIndexRangeSelected(none, 3), false },
        { "range with no row last", oneInactive.IsIndexRangeSelected(3, none), false },
        { "the only selection counts though inactive", oneInactive.IsIndexRangeSelected(3, 9), true },
        { "range beyond it", oneInactive.IsIndexRangeSelected(3, 10), false },
        { "of several, an inactive one does not count", mixed.IsIndexRangeSelected(3, 9), false },
        { "of several, an active one", mixed.IsIndexRangeSelected(20, 30), true },
        { "index of an inactive range", mixed.IsIndexSelected(9), true },
        { "index outside", mixed.IsIndexSelected(10), false },
        { "value in an active range", mixed.IsValueSelected(25, usable), true },
        { "value in an inactive range", mixed.IsValueSelected(5, usable), false },
        { "excluded value in an active range", mixed.IsValueSelected(25, excluded), false },
        { "value that is no number", mixed.IsValueSelected(25, notANumber), false },
        { "a value range selects no row", mixed.IsValueSelected(40, usable), false },
        { "everything holds any usable value", everything.IsValueSelected(12345, usable), true },
        { "active selection", mixed.HasActiveSelection(), true },
        { "no active selection", oneInactive.HasActiveSelection(), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.mAnswer, c.mExpected) << c.mName;
}

TEST(ZSelectionSet, AnEqualValueRangeIsFoundByItsBoundsAndActivity)
{
    ZSelectionSet set { ZSelectionSetKey(SetToken()) };
    set.AddSelection(Values(1.0, 2.0), false);
    // A new id and a bound off by 1e-10 still make an equal selection: ids are not compared, and
    // bounds are compared with a tolerance.
    ZSelection same = Values(1.0 + 1e-10, 2.0);
    EXPECT_TRUE(set.ContainsEqualSelection(same));
    // Unsorted bounds: swapped ones are another selection.
    EXPECT_FALSE(set.ContainsEqualSelection(Values(2.0, 1.0)));
    same.mActive = false;
    EXPECT_FALSE(set.ContainsEqualSelection(same));
    // The numbers are the same as the value range's, but an index range is another type and so
    // never its equal.
    EXPECT_FALSE(set.ContainsEqualSelection(Rows(1, 2)));
}

TEST(ZSelectionSet, MarkingSelectedPoints)
{
    // In mBefore and mAfter a character stands for a position in the block; the row is that
    // position plus mFirstRow.
    struct Case
    {
        const char* mName;
        std::vector<ZSelection> mSelections;
        uint32_t mFirstRow;
        bool mAdditive;
        QString mBefore;
        QString mAfter;
    };
    const ZSelection values = Values(0.0, 100.0);
    ZSelection all(QUuid::createUuid(), SetToken());
    all.SelectAll();
    // With first row 4 and rows 3 to 5 selected, position 0 is row 4 and position 1 is row 5,
    // while row 3 lies before the block: two marks. An empty set or a lone value range has no rows
    // to go by, so it leaves the flags as they are instead of clearing them. Once a value range
    // has a sub-selection, that one's rows decide and other marks are cleared.
    const Case cases[] = {
        { "one index range", { Rows(3, 5) }, 0, false, "xxxxxxxxxx", "...xxx...." },
        { "rows counted from the block's first", { Rows(3, 5) }, 4, false, "..........", "xx........" },
        { "additive keeps what was marked", { Rows(3, 5) }, 0, true, "x........x", "x..xxx...x" },
        { "an inactive range marks nothing", { Rows(3, 5, false) }, 0, false, "xxxxxxxxxx", ".........." },
        { "a lone value range leaves every flag", { values }, 0, false, "x.x.x.x.x.", "x.x.x.x.x." },
        { "with its sub-selection", { values, SubSelectionOf(values, 1, 2) }, 0, false, "x.........",
            ".xx......." },
        { "everything marks no row", { all }, 0, false, "xxxxxxxxxx", ".........." },
        { "no selection leaves every flag", {}, 0, false, "x.........", "x........." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ZSelectionSet set { ZSelectionSetKey(SetToken()) };
        for (const ZSelection& selection : c.mSelections)
            set.AddSelection(selection, false);
        QVector<ZDataValue> block = Block(10);
        for (int i = 0; i < block.size(); ++i) {
            if (c.mBefore.at(i) == QLatin1Char('x'))
                block[i].AddFlags(ZData::AttributeSelection);
        }
        set.MarkSelectedPoints(c.mFirstRow, block, c.mAdditive);
        EXPECT_EQ(Marks(block), c.mAfter);
    }
    // Excluded and unusable values keep their flags.
    ZSelectionSet set { ZSelectionSetKey(SetToken()) };
    // Rows 0 to 9 cover all five values of the block, so what stays unmarked does so for its flags
    // or state and not for its row.
    set.AddSelection(Rows(0, 9), false);
    QVector<ZDataValue> block = Block(3, ZData::AttributeExclusion);
    block << ZDataValue() << ZDataValue::MakeSet(1.0);
    set.MarkSelectedPoints(0, block, false);
    EXPECT_EQ(Marks(block), QStringLiteral("....x"));
}

TEST(ZSelectionSet, HandlersMayCallBackIntoTheSet)
{
    SetFixture f;
    QStringList seen;
    // Each handler asks the set and changes it: the set's lock is free while events are raised.
    f.mLog.mOnSetEvent = [&](ZSelectionSet& set) {
        seen << QString::number(set.CountUserSelections());
        // Done once, and without an event, so the log further down holds just the lines of the
        // calls made by the test itself.
        if (seen.size() == 1)
            set.AddSelection(Rows(50, 60), false);
    };
    ZSelection selection = Rows(1, 2);
    f.mSet.AddSelection(selection, true);
    selection.SetIndexRange(1, 4);
    selection.mActive = false;
    f.mSet.UpdateSelection(selection, false, true, ZSelectionSummary());
    f.mSet.RemoveSelection(selection.mSelectionID);
    // The event is built from the arguments: it goes out although the selection was removed one
    // line above.
    f.mSet.RaiseActivationChanged(selection, selection);
    // The first handler counts 1 and adds [50,60], so the update and the deactivation see 2. On
    // removal the handler sees 1, because the selection is already out of the set when the event
    // is raised.
    EXPECT_EQ(seen, QStringList({ "1", "2", "2", "1", "1" }));
    EXPECT_EQ(f.mLog.mLines,
        QStringList({ "set added [1,2]", "set updated [1,4]", "set deactivated [1,4]", "set removed [1,4]",
            "set deactivated [1,4]" }));
}

TEST(ZSelectionSet, ASetGoingTellsOfEachSelectionItHeld)
{
    SelectionEventLog log;
    {
        // The inner block ends the set while the log still lives, so the events raised by the
        // set's destructor are caught. The sub-selection gets no line, and the others come in the
        // order they were added.
        ZSelectionSet set { ZSelectionSetKey(SetToken()) };
        log.Follow(set);
        const ZSelection user = Values(1.0, 2.0);
        set.AddSelection(user, false);
        set.AddSelection(SubSelectionOf(user, 0, 1), false);
        set.AddSelection(Rows(5, 6), false);
    }
    EXPECT_EQ(log.mLines, QStringList({ "set removed values 1..2", "set removed [5,6]" }));
}

TEST(ZSelectionSet, SavedAndLoadedSelectionsComeBackInOrderAndBadOnesAreSkipped)
{
    ZSelectionSet saved { ZSelectionSetKey(SetToken()) };
    // Rows and value bounds are both given backwards. Index ranges are held sorted, value ranges
    // as given, and both must equal the original after loading.
    const ZSelection rows = Rows(7, 3);
    const ZSelection values = Values(2.5, -1.0);
    saved.AddSelection(rows, false);
    saved.AddSelection(values, false);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Set"));
    saved.Save(element);
    ASSERT_EQ(element.elementsByTagName(ZSelectionSet::SelectionElement).size(), 2);

    ZSelectionSet loaded { ZSelectionSetKey(SetToken()) };
    loaded.Load(element);
    QList<ZSelection> back;
    loaded.GetSelections(back);
    ASSERT_EQ(back.size(), 2);
    EXPECT_TRUE(back.at(0) == rows);
    // A loaded index range counts as already resolved to data-set indices.
    EXPECT_TRUE(back.at(0).mIndexResolved);
    EXPECT_TRUE(back.at(1) == values);

    struct Case
    {
        const char* mName;
        std::function<void(QDomElement&)> mBreak;
        bool mKept;
    };
    // 2147483648, which is 2^31, is refused, while 4294967295 is kept, since it stands for no row.
    // A check of the upper limit has to let that one value through. A begin of 900 above the end
    // is not an error either: the two are put in order.
    const Case cases[] = {
        { "as saved", [](QDomElement&) {}, true },
        { "an unknown type", [](QDomElement& e) { e.setAttribute(ZSelection::TypeKey, 7); }, false },
        { "a negative type", [](QDomElement& e) { e.setAttribute(ZSelection::TypeKey, -1); }, false },
        { "a row beyond 2^31",
            [](QDomElement& e) { e.setAttribute(ZSelection::EndIndexKey, QStringLiteral("2147483648")); },
            false },
        { "a row beyond 2^32",
            [](QDomElement& e) { e.setAttribute(ZSelection::EndIndexKey, QStringLiteral("4294967296")); },
            true },
        { "begin above end", [](QDomElement& e) { e.setAttribute(ZSelection::BeginIndexKey, 900); }, true },
        { "no row",
            [](QDomElement& e) { e.setAttribute(ZSelection::EndIndexKey, QStringLiteral("4294967295")); },
            true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The first saved selection is the index range. A deep copy is damaged, so the next case
        // starts again from the intact element.
        QDomElement copy = element.firstChildElement(ZSelectionSet::SelectionElement).cloneNode().toElement();
        c.mBreak(copy);
        QDomElement holder = document.createElement(QStringLiteral("Set"));
        holder.appendChild(copy);
        ZSelectionSet set { ZSelectionSetKey(SetToken()) };
        LogCapture log;
        set.Load(holder);
        EXPECT_EQ(set.CountUserSelections(), c.mKept ? 1 : 0);
        EXPECT_EQ(log.Contains(QStringLiteral("is skipped")), !c.mKept);
        const ZSelection kept = set.GetSelection(rows.mSelectionID);
        // What is kept holds its rows sorted.
        EXPECT_TRUE(!c.mKept || kept.mLowerIndex <= kept.mUpperIndex);
    }

    // Value bounds that are no finite numbers, and a repeated id.
    for (const QString& bound : { QStringLiteral("nan"), QStringLiteral("inf"), QStringLiteral("-inf") }) {
        SCOPED_TRACE(bound.toStdString());
        // The second saved selection is the value range, the one with bounds that can be damaged
        // this way.
        QDomElement copy
            = element.elementsByTagName(ZSelectionSet::SelectionElement).at(1).cloneNode().toElement();
        copy.firstChildElement(ZSelection::BeginValueKey).setAttribute(QStringLiteral("Value"), bound);
        QDomElement holder = document.createElement(QStringLiteral("Set"));
        holder.appendChild(copy);
        // The same index range goes in twice. One copy is kept, so with the damaged value range
        // two skips must be logged.
        holder.appendChild(element.firstChildElement().cloneNode());
        holder.appendChild(element.firstChildElement().cloneNode());
        ZSelectionSet set { ZSelectionSetKey(SetToken()) };
        LogCapture log;
        set.Load(holder);
        QList<ZSelection> kept;
        set.GetSelections(kept);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(kept.at(0).mSelectionID, rows.mSelectionID);
        EXPECT_EQ(log.Count(QStringLiteral("skipped")), 2);
    }
}

namespace {
// What the set answers, worked out by walking every selection.
struct PlainAnswers
{
    explicit PlainAnswers(const QVector<ZSelection>& selections)
        : mSelections(selections)
    {
    }
    // Both ends belong to the range; if lower is above upper no row is held.
    static bool Holds(const ZSelection& s, uint32_t row)
    {
        return s.mLowerIndex <= row && row <= s.mUpperIndex;
    }
    bool IndexSelected(uint32_t row) const
    {
        for (const ZSelection& s : mSelections) {
            // Activity is not asked for here, unlike in the two functions below.
            if (s.mType == ZSelection::IndexRange && Holds(s, row))
                return true;
        }
        return false;
    }
    bool RangeSelected(uint32_t first, uint32_t last) const
    {
        // A lone selection is judged by its bounds alone, without regard to its type or activity.
        // This must stay in step with the set, whose answer changes when a second selection
        // arrives.
        if (mSelections.size() == 1)
            return Holds(mSelections.first(), first) && Holds(mSelections.first(), last);
        // Both ends must lie in the same selection; two touching ranges such as 3 to 5 and 6 to 8
        // do not together select 4 to 7.
        for (const ZSelection& s : mSelections) {
            if (s.mActive && s.mType == ZSelection::IndexRange && Holds(s, first) && Holds(s, last))
                return true;
        }
        return false;
    }
    bool ValueSelected(uint32_t row) const
    {
        for (const ZSelection& s : mSelections) {
            // A selection of everything answers yes for any row, but value ranges are passed over,
            // because the row says nothing about the value's place in them.
            if (s.mActive
                && (s.mType == ZSelection::All || (s.mType == ZSelection::IndexRange && Holds(s, row))))
                return true;
        }
        return false;
    }
    // The marks of a block from firstRow on, 'x' selected; empty when every flag is left alone.
    QString Marked(uint32_t firstRow, int count) const
    {
        // These are the two states in which the set has no rows to decide by. The empty text is
        // distinct from a text of dots, which means that marks are cleared.
        if (mSelections.isEmpty()
            || (mSelections.size() == 1 && mSelections.first().mType == ZSelection::ValueRange))
            return QString();
        QString marks;
        for (int k = 0; k < count; ++k) {
            bool selected = false;
            for (const ZSelection& s : mSelections)
                selected = selected
                    || (s.mActive && s.mType != ZSelection::ValueRange && s.mLowerIndex <= s.mUpperIndex
                        && Holds(s, firstRow + uint32_t(k)));
            marks += selected ? QLatin1Char('x') : QLatin1Char('.');
        }
        return marks;
    }
    QVector<ZSelection> mSelections;
};
} // namespace

TEST(ZSelectionSet, QueriesOfManySelectionsAnswerAsAWalkOverEachOfThem)
{
    // Overlapping, touching, inactive and reversed index ranges beside a value range and a selection
    // of everything, changed between the queries: each answer as a walk over the selections gives it.
    std::srand(7);
    for (int round = 0; round < 40; ++round) {
        ZSelectionSet set { ZSelectionSetKey(SetToken()) };
        QVector<ZSelection> held;
        // From 1 to 30 selections. Rounds with a single one matter, because the set follows other
        // rules then.
        const int count = 1 + std::rand() % 30;
        for (int i = 0; i < count; ++i) {
            ZSelection s;
            switch (std::rand() % 10) {
            case 0:
                s = Values(std::rand() % 50, std::rand() % 50);
                break;
            case 1:
                s = Rows(0, 0, std::rand() % 2 == 0);
                s.mType = ZSelection::None;
                s.SelectAll();
                break;
            default: {
                // Ranges start at 0 to 399 and reach at most 59 rows further, so the last possible
                // row is 458. The queries run up to row 477 and past it, and so also cover rows
                // behind all ranges. About one range in four is inactive.
                const uint32_t a = uint32_t(std::rand() % 400);
                s = Rows(a, a + uint32_t(std::rand() % 60), std::rand() % 4 != 0);
            }
            }
            set.AddSelection(s, false);
            held << s;
        }
        // A change after the first queries: the answers follow it.
        for (int pass = 0; pass < 2; ++pass) {
            const PlainAnswers plain(held);
            for (uint32_t row = 0; row < 480; row += 3) {
                ASSERT_EQ(set.IsIndexSelected(row), plain.IndexSelected(row)) << round << " row " << row;
                ASSERT_EQ(set.IsValueSelected(row, ZDataValue::MakeSet(1.0)), plain.ValueSelected(row))
                    << round << " row " << row;
                const uint32_t last = row + uint32_t(std::rand() % 40);
                ASSERT_EQ(set.IsIndexRangeSelected(row, last), plain.RangeSelected(row, last))
                    << round << " rows " << row << " to " << last;
                // The same ends the other way round: the rule asks whether one selection holds
                // both, so their order must not matter.
                ASSERT_EQ(set.IsIndexRangeSelected(last, row), plain.RangeSelected(last, row));
            }
            // The blocks begin at the first row, in the middle and near the end; the last one
            // covers rows 390 to 486 and so runs beyond every range.
            for (uint32_t first : { 0u, 37u, 200u, 390u }) {
                QVector<ZDataValue> values = Block(97);
                set.MarkSelectedPoints(first, values, false);
                const QString expected = plain.Marked(first, 97);
                // An empty expectation means that the flags are left alone, and a new block has
                // none set.
                ASSERT_EQ(Marks(values), expected.isEmpty() ? Marks(Block(97)) : expected)
                    << round << " from " << first;
                QVector<std::pair<int, int>> stretches;
                // The result is false exactly when no marks can be decided, the same cases in
                // which Marked gives an empty text.
                ASSERT_EQ(set.GetSelectedStretches(first, 97, stretches), !expected.isEmpty());
                QString fromStretches(97, QLatin1Char('.'));
                // Stretches come in ascending order with at least one unselected position between
                // them: 3 to 5 and 6 to 8 have to arrive as 3 to 8.
                for (int k = 1; k < stretches.size(); ++k)
                    ASSERT_GT(stretches[k].first, stretches[k - 1].second + 1) << "stretches not apart";
                for (const std::pair<int, int>& stretch : qAsConst(stretches)) {
                    // Both ends of a stretch are positions in the block and belong to it.
                    for (int k = stretch.first; k <= stretch.second; ++k)
                        fromStretches[k] = QLatin1Char('x');
                }
                if (!expected.isEmpty())
                    ASSERT_EQ(fromStretches, expected) << round << " from " << first;
            }
            // The same change is made in held and in the set; if one were left out, the second
            // pass would compare different selections.
            const int changed = std::rand() % held.size();
            if (std::rand() % 2 == 0) {
                held[changed].mActive = !held[changed].mActive;
                set.UpdateSelection(held[changed], false, false, ZSelectionSummary());
            } else {
                set.RemoveSelection(held[changed].mSelectionID);
                held.remove(changed);
                // Without this the next pass would take a remainder by a size of zero when
                // choosing what to change.
                if (held.isEmpty())
                    break;
            }
        }
    }
}

TEST(ZSelectionSet, AHundredThousandSubSelectionsAreAddedFoundAndMarkedWithoutAWalkOfEach)
{
    // The runs of a box over a long recording: each added once, each id found, each block's marks
    // taken from its own runs alone.
    ZSelectionSet set { ZSelectionSetKey(SetToken()) };
    const ZSelection parent = Values(0, 1);
    set.AddSelection(parent, false);
    constexpr uint32_t Runs = 100000;
    QVector<QUuid> ids;
    for (uint32_t run = 0; run < Runs; ++run) {
        // Each run selects ten rows out of twenty: run 0 has rows 5 to 14, run 1 has 25 to 34. The
        // gaps keep neighbours from touching.
        const ZSelection sub = SubSelectionOf(parent, run * 20 + 5, run * 20 + 14);
        ids << sub.mSelectionID;
        ASSERT_TRUE(set.AddSelection(sub, false));
    }
    // The id from the middle of the list is already held, so adding it again is refused even among
    // this many.
    EXPECT_FALSE(set.AddSelection(set.GetSelection(ids[Runs / 2]), false)) << "an id held twice";
    EXPECT_EQ(set.GetSelection(ids.last()).mLowerIndex, (Runs - 1) * 20 + 5);
    QVector<ZDataValue> values = Block(40);
    // A block of 40 rows begins at a multiple of 20 and so always holds two whole runs, at
    // positions 5 to 14 and 25 to 34. That is why one text fits all 50000 blocks.
    for (uint32_t first = 0; first < Runs * 20; first += 40) {
        set.MarkSelectedPoints(first, values, false);
        ASSERT_EQ(Marks(values), QStringLiteral(".....xxxxxxxxxx..........xxxxxxxxxx.....")) << first;
    }
    // Rows 1000005 to 1000014 are exactly run 50000. In the next line the last row, 1000025, is
    // the first of the following run: both ends are selected, but not by the same selection.
    EXPECT_TRUE(set.IsIndexRangeSelected(Runs * 10 + 5, Runs * 10 + 14));
    EXPECT_FALSE(set.IsIndexRangeSelected(Runs * 10 + 5, Runs * 10 + 25));
    // Removing the parent must take all its sub-selections along, which leaves the set empty.
    set.RemoveSelection(parent.mSelectionID);
    QList<ZSelection> left;
    set.GetSelections(left);
    EXPECT_TRUE(left.isEmpty());
}
