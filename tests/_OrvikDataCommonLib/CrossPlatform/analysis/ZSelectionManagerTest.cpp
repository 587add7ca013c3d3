/*
 * Tests the selection manager: how it files selection sets by id, token and scope, passes updates
 * on, answers queries, adjusts selections when rows are deleted, and saves and loads its state.
 * Tests reach sets through the id that CreateSelectionSet returns, which is also the id of the
 * set's first selection. An event log following a set and its scope shows who hears of a change
 * and in which order. The manager is a single instance, so the fixture destroys it before and
 * after each test and creates scope A anew.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/analysis/SelectionEventLog.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionScope.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionSummary.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {
const QUuid ScopeA(QStringLiteral("{a0000000-0000-4000-8000-000000000001}"));
const QUuid ScopeB(QStringLiteral("{b0000000-0000-4000-8000-000000000001}"));

// The same arguments give an equal token on each call, so a test can name a set's key again
// without keeping it. The run changes just the data set, which makes a different key for the same
// source.
ZDataToken TokenOf(int source, int run = 1)
{
    ZDataToken token;
    token.SetEUID(QUuid(uint(source), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    token.SetDataSetID(QUuid(uint(run), 9, 9, 3, 4, 5, 6, 7, 8, 9, 10));
    return token;
}

// The selection carries the token of source 1 whatever set it is meant for. That works because an
// update finds its set by the selection's id, while queries go by the token the set was created
// with.
ZSelection RowsOf(const QUuid& id, uint32_t lower, uint32_t upper)
{
    ZSelection selection(id, TokenOf(1));
    selection.SetIndexRange(lower, upper);
    return selection;
}

// Indent -1 writes no line breaks or blanks between elements, so saved states can be compared as
// text and fragments of it replaced.
QString SavedText(ZSelectionManager& manager)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("SelectionManager"));
    document.appendChild(element);
    manager.Save(element);
    return document.toString(-1);
}

// The set's selections by their rows, the set's own selection of nothing left out.
QStringList RowsIn(ZSelectionSet& set)
{
    QList<ZSelection> selections;
    set.GetSelections(selections);
    QStringList rows;
    for (const ZSelection& selection : selections) {
        if (selection.mType != ZSelection::None)
            rows << SelectionEventLog::Describe(selection);
    }
    return rows;
}

// Each case has a manager of its own.
class ZSelectionManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZSelectionManager::DestroyInstance();
        mManager = &ZSelectionManager::Instance();
        mManager->CreateScope(ScopeA);
    }
    // The manager must not outlive the test, or its sets and scopes would show up in the next one.
    void TearDown() override { ZSelectionManager::DestroyInstance(); }

    // A set in scope A whose user selection (under the set's id) holds the rows.
    QUuid SetWithRows(int source, uint32_t lower, uint32_t upper)
    {
        // The update replaces the empty selection the new set was made with, since both have the
        // same id. The set therefore ends up with one user selection and not two.
        const QUuid id = mManager->CreateSelectionSet(TokenOf(source), ScopeA);
        mManager->UpdateSelection(RowsOf(id, lower, upper), false, true, ZSelectionSummary());
        return id;
    }

    // Not owned. A test that destroys the instance has to fetch this pointer again before using
    // it.
    ZSelectionManager* mManager = nullptr;
};
} // namespace

TEST_F(ZSelectionManagerTest, TheInstanceIsMadeOnceAndGoesWhenDestroyed)
{
    // With an instance present this makes no second one, as the unchanged address shows; further
    // down, after DestroyInstance, the same call does create one.
    ZSelectionManager::CreateInstance();
    EXPECT_EQ(&ZSelectionManager::Instance(), mManager);
    ZSelectionManager::DestroyInstance();
    EXPECT_FALSE(ZSelectionManager::HasInstance());
    ZSelectionManager::CreateInstance();
    EXPECT_TRUE(ZSelectionManager::HasInstance());
}

TEST_F(ZSelectionManagerTest, SetsAreFiledByTheIdOfTheirFirstSelection)
{
    const QUuid first = mManager->CreateSelectionSet(TokenOf(1), ScopeA);
    const QUuid second = mManager->CreateSelectionSet(TokenOf(1), ScopeA);
    EXPECT_NE(first, second);
    ASSERT_NE(mManager->FindSet(first), nullptr);
    EXPECT_NE(mManager->FindSet(first), mManager->FindSet(second));
    // A new set is not empty: it holds an active selection of type None under its own id, which a
    // later update then fills with rows.
    const ZSelection made = mManager->GetSelection(first);
    EXPECT_EQ(made.mSelectionID, first);
    EXPECT_EQ(made.mType, ZSelection::None);
    EXPECT_TRUE(made.mActive);
    EXPECT_EQ(mManager->GetScopeIdOf(first), ScopeA);
    // An id that was not filed is answered with a null id, not with an error.
    EXPECT_EQ(mManager->GetScopeIdOf(QUuid::createUuid()), QUuid());
    EXPECT_EQ(mManager->FindSets(TokenOf(1), ScopeA).size(), 2);
    EXPECT_TRUE(mManager->FindSets(TokenOf(1), ScopeB).isEmpty());
    // Both parts of the token and the scope must match. Run 2 of the same source finds nothing,
    // although run 1 has two sets.
    EXPECT_TRUE(mManager->FindSets(TokenOf(1, 2), ScopeA).isEmpty());
    EXPECT_FALSE(mManager->HasSelectionSets(TokenOf(2), ScopeA));

    // A registration for a token and scope with sets answers the set of the last id and files nothing.
    const QUuid registered = QUuid::createUuid();
    // Ids are random, so the last set is the one with the greater id, not necessarily the one
    // created second; std::max picks it the same way.
    EXPECT_EQ(mManager->RegisterSelection(registered, TokenOf(1), ScopeA),
        mManager->FindSet(std::max(first, second)));
    EXPECT_EQ(mManager->FindSet(registered), nullptr);
    EXPECT_EQ(mManager->GetScopeIdOf(registered), QUuid());
    // A new combination is filed without a set.
    EXPECT_EQ(mManager->RegisterSelection(registered, TokenOf(2), ScopeA), nullptr);
    EXPECT_EQ(mManager->GetScopeIdOf(registered), ScopeA);
    EXPECT_EQ(mManager->FindSet(registered), nullptr);
    // The registered id is listed with a null pointer in place of a set, and HasSelectionSets
    // still says yes. Callers walking the result of FindSets have to check each pointer.
    EXPECT_EQ(mManager->FindSets(TokenOf(2), ScopeA), QList<ZSelectionSet*>({ nullptr }));
    EXPECT_TRUE(mManager->HasSelectionSets(TokenOf(2), ScopeA));
}

TEST_F(ZSelectionManagerTest, UpdatesGoThroughTheSetAndAlwaysReachTheScope)
{
    const QUuid id = mManager->CreateSelectionSet(TokenOf(1), ScopeA);
    SelectionEventLog log;
    // One log follows both senders, so the order of its lines is the order in which set and scope
    // spoke.
    log.Follow(*mManager->FindSet(id));
    log.Follow(*mManager->GetScope(ScopeA));

    // The set holds the id with a selection of nothing: new rows are a change.
    mManager->UpdateSelection(RowsOf(id, 2, 5), false, true, ZSelectionSummary());
    // Unchanged: only the scope hears it.
    mManager->UpdateSelection(RowsOf(id, 2, 5), false, true, ZSelectionSummary());
    // This goes to the scope alone; the set adds no line of its own.
    mManager->RaiseScopeActivationChanged(RowsOf(id, 2, 5));
    EXPECT_EQ(log.mLines,
        QStringList(
            { "set updated [2,5]", "scope updated [2,5]", "scope updated [2,5]", "scope activation [2,5]" }));

    // A user index range the set does not hold is added, then counts as changed.
    log.mLines.clear();
    // Clearing takes the selections out but leaves the set filed under its id, so the next update
    // still finds it and adds the rows as new.
    mManager->ClearSelectionSet(id);
    ZSelectionSummary summary;
    summary.mCount = 3;
    mManager->UpdateSelection(RowsOf(id, 7, 9), false, true, summary);
    EXPECT_EQ(log.mLines, QStringList({ "set added [7,9]", "set updated [7,9]", "scope updated [7,9]" }));
    EXPECT_EQ(log.mUpdates.last().mSummary.mCount, 3);
    EXPECT_EQ(mManager->GetSelection(id).mUpperIndex, 9u);

    // A selection without an entry reaches nobody.
    log.mLines.clear();
    // Even a forced update is dropped when the id is filed nowhere.
    mManager->UpdateSelection(RowsOf(QUuid::createUuid(), 1, 1), true, true, ZSelectionSummary());
    EXPECT_TRUE(log.mLines.isEmpty());
}

TEST_F(ZSelectionManagerTest, RemovingASelectionDeletesItsSetAndTellsTheScope)
{
    const QUuid id = SetWithRows(1, 2, 5);
    SelectionEventLog log;
    log.Follow(*mManager->FindSet(id));
    log.Follow(*mManager->GetScope(ScopeA));
    mManager->RemoveSelection(QUuid::createUuid());
    EXPECT_TRUE(log.mLines.isEmpty());
    // The set speaks first and the scope after it, both with the rows the selection had, and
    // afterwards the id finds no set.
    mManager->RemoveSelection(id);
    EXPECT_EQ(log.mLines, QStringList({ "set removed [2,5]", "scope removed [2,5]" }));
    EXPECT_EQ(mManager->FindSet(id), nullptr);

    SetWithRows(1, 1, 1);
    SetWithRows(2, 1, 1);
    // Shutdown empties the manager of sets but keeps its scopes, so new sets can be filed in scope
    // A without creating it again.
    mManager->Shutdown();
    EXPECT_TRUE(mManager->FindSets(TokenOf(1), ScopeA).isEmpty());
    EXPECT_TRUE(mManager->HasScope(ScopeA));
}

TEST_F(ZSelectionManagerTest, QueriesAskTheSetsOfATokenInAScope)
{
    // Two sets share token 1, with rows 3 to 5 and 20 to 30. The set of token 2 covers 0 to 99, so
    // any mix-up of tokens would turn the negative answers below positive.
    const QUuid id = SetWithRows(1, 3, 5);
    SetWithRows(1, 20, 30);
    SetWithRows(2, 0, 99);
    const ZDataValue value = ZDataValue::MakeSet(1.0);
    EXPECT_TRUE(mManager->IsValueSelected(TokenOf(1), ScopeA, 25, value));
    EXPECT_FALSE(mManager->IsValueSelected(TokenOf(1), ScopeA, 10, value));
    EXPECT_FALSE(mManager->IsValueSelected(TokenOf(1), ScopeB, 25, value));
    EXPECT_TRUE(mManager->IsIndexRangeSelected(TokenOf(1), ScopeA, 21, 29));
    // Row 4 and row 21 are both selected, but in different sets; a range counts when one selection
    // holds both of its ends.
    EXPECT_FALSE(mManager->IsIndexRangeSelected(TokenOf(1), ScopeA, 4, 21));
    EXPECT_TRUE(mManager->IsIndexRangeSelectedFor(id, 3, 5));
    EXPECT_FALSE(mManager->IsIndexRangeSelectedFor(id, 20, 21));
    EXPECT_FALSE(mManager->IsIndexRangeSelectedFor(QUuid::createUuid(), 3, 5));
    EXPECT_TRUE(mManager->IsValueSelectedInSet(id, 4, value));
    EXPECT_FALSE(mManager->IsValueSelectedInSet(QUuid::createUuid(), 4, value));

    QVector<ZDataValue> block(8, value);
    // The block covers rows 0 to 7, so from the token's two sets just 3 to 5 fall into it.
    mManager->MarkSelectedPoints(TokenOf(1), ScopeA, 0, block, true);
    QString marks;
    for (const ZDataValue& v : block)
        marks += v.HasFlags(ZData::AttributeSelection) ? 'x' : '.';
    EXPECT_EQ(marks, QStringLiteral("...xxx.."));
    QVector<ZDataValue> untouched(3, value);
    // The returned flag tells whether the set exists. With an unknown id it is false, and the
    // caller knows that no marks were worked out.
    EXPECT_FALSE(mManager->MarkSelectedPointsOfSet(QUuid::createUuid(), 0, untouched, false));
    // The block starts at row 3, so its value at position 2 is row 5, the last selected one.
    EXPECT_TRUE(mManager->MarkSelectedPointsOfSet(id, 3, untouched, false));
    EXPECT_TRUE(untouched.at(2).HasFlags(ZData::AttributeSelection));
}

TEST_F(ZSelectionManagerTest, ADeletionMovesCutsAndRemovesIndexRangesAndItsUndoBringsThemBack)
{
    const QUuid id = mManager->CreateSelectionSet(TokenOf(1), ScopeA);
    ZSelectionSet& set = *mManager->FindSet(id);
    struct Case
    {
        uint32_t mLower;
        uint32_t mUpper;
        const char* mAfter; // null: removed
    };
    // Rows 4 to 8 go.
    const Case cases[] = {
        { 2, 5, "[2,3]" }, // ends inside: cut before the deleted rows
        { 6, 12, "[4,7]" }, // starts inside: begins where they began
        { 10, 12, "[5,7]" }, // wholly after: moves up
        { 5, 7, nullptr }, // wholly inside: goes
        { 2, 10, "[2,3]" }, // spans them: cut to end before them
        { 0, 3, "[0,3]" }, // wholly before: stays
    };
    QStringList before;
    QStringList after;
    for (const Case& c : cases) {
        set.AddSelection(RowsOf(QUuid::createUuid(), c.mLower, c.mUpper), false);
        before << QStringLiteral("[%1,%2]").arg(c.mLower).arg(c.mUpper);
        if (c.mAfter)
            after << QLatin1String(c.mAfter);
    }
    // The same numbers as the deleted rows, but as values: a deletion concerns row numbers, so
    // this one must come through unchanged.
    ZSelection values(QUuid::createUuid(), TokenOf(1));
    values.SetValueRange(ZDataValue::MakeSet(4.0), ZDataValue::MakeSet(8.0));
    set.AddSelection(values, false);
    before << QStringLiteral("values 4..8");
    after << QStringLiteral("values 4..8");
    SelectionEventLog log;
    log.Follow(set);

    QUuid record;
    // The call writes into record the id under which the deletion can be undone later.
    mManager->AdjustForDeletedRange(record, ScopeA, 4, 8, id);
    EXPECT_FALSE(record.isNull());
    EXPECT_EQ(RowsIn(set), after);
    // The moved 10 to 12 now also reads [5,7], so a count of one shows that the range lying inside
    // was told as removed and the moved one was not.
    EXPECT_EQ(log.mLines.count(QStringLiteral("set removed [5,7]")), 1);

    mManager->RestoreDeletedRange(record);
    QStringList restored = RowsIn(set);
    // The removed range comes back at the end.
    EXPECT_EQ(restored.size(), before.size());
    // Order is not part of what an undo restores, so both lists are sorted before they are
    // compared.
    std::sort(restored.begin(), restored.end());
    std::sort(before.begin(), before.end());
    EXPECT_EQ(restored, before);
    // The record is gone with its undo.
    mManager->RestoreDeletedRange(record);
    EXPECT_EQ(RowsIn(set).size(), before.size());

    // Data-set indices stay data-set indices when they move.
    ZSelection resolved = RowsOf(QUuid::createUuid(), 20, 30);
    resolved.mIndexResolved = true;
    set.AddSelection(resolved, false);
    // Rows 0 to 4 go, five in all, so 20 to 30 begins at 15 afterwards.
    mManager->AdjustForDeletedRange(record, ScopeA, 0, 4, id);
    EXPECT_EQ(set.GetSelection(resolved.mSelectionID).mLowerIndex, 15u);
    EXPECT_TRUE(set.GetSelection(resolved.mSelectionID).mIndexResolved);

    // No rows, or no set: nothing recorded.
    for (const auto& rows : { std::make_pair(8u, 4u), std::make_pair(ZSelection::NoIndex, 4u),
             std::make_pair(4u, ZSelection::NoIndex) }) {
        mManager->AdjustForDeletedRange(record, ScopeA, rows.first, rows.second, id);
        EXPECT_TRUE(record.isNull());
    }
    mManager->AdjustForDeletedRange(record, ScopeA, 0, 1, QUuid::createUuid());
    EXPECT_TRUE(record.isNull());
}

TEST_F(ZSelectionManagerTest, AnUndoRestoresOnlyTheDeletionOfItsOwnRecord)
{
    // Two bundles' inputs, each with its selection.
    const QUuid first = SetWithRows(1, 10, 20);
    const QUuid second = SetWithRows(2, 10, 20);
    QUuid firstRecord;
    QUuid secondRecord;
    // Five rows go before the first selection, which then begins at 5, and ten before the second,
    // which begins at 0. The different shifts show below which of the two was undone.
    mManager->AdjustForDeletedRange(firstRecord, ScopeA, 0, 4, first);
    mManager->AdjustForDeletedRange(secondRecord, ScopeA, 0, 9, second);
    ASSERT_EQ(mManager->GetSelection(first).mLowerIndex, 5u);
    ASSERT_EQ(mManager->GetSelection(second).mLowerIndex, 0u);

    // A null or unknown id restores nothing, not even the newest record.
    mManager->RestoreDeletedRange(QUuid());
    mManager->RestoreDeletedRange(QUuid::createUuid());
    EXPECT_EQ(mManager->GetSelection(second).mLowerIndex, 0u);

    // The older record, below the newer one.
    mManager->RestoreDeletedRange(firstRecord);
    EXPECT_EQ(mManager->GetSelection(first).mLowerIndex, 10u);
    EXPECT_EQ(mManager->GetSelection(second).mLowerIndex, 0u);

    // A bundle that goes takes its records along: its deletion cannot be undone any more.
    mManager->DropDeletedRangeRecords(second);
    mManager->RestoreDeletedRange(secondRecord);
    EXPECT_EQ(mManager->GetSelection(second).mLowerIndex, 0u);
}

TEST_F(ZSelectionManagerTest, TheSavedElementNamesTheLastScope)
{
    const QString empty = QStringLiteral("<SelectionManager/>");
    // The fixture has already created scope A, so the instance must be replaced to get a manager
    // without any scope.
    ZSelectionManager::DestroyInstance();
    EXPECT_EQ(SavedText(ZSelectionManager::Instance()), empty);
    mManager = &ZSelectionManager::Instance();
    // B is created first and A last, yet B is the one named: last is meant by id, not by time of
    // creation.
    mManager->CreateScope(ScopeB);
    mManager->CreateScope(ScopeA);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("SelectionManager"));
    mManager->Save(element);
    EXPECT_EQ(QUuid(element.attribute(ZSelectionManager::ScopeIdKey)), ScopeB);
}

TEST_F(ZSelectionManagerTest, SavedSelectionsComeBackAsTheyWere)
{
    mManager->CreateScope(ScopeB);
    const QUuid rows = SetWithRows(1, 2, 5);
    const QUuid values = mManager->CreateSelectionSet(TokenOf(2), ScopeB);
    ZSelection range(values, TokenOf(2));
    // The bounds run downwards on purpose. Value ranges keep the order they were given in, and
    // saving must not sort them.
    range.SetValueRange(ZDataValue::MakeSet(1.5), ZDataValue::MakeSet(-2.0));
    mManager->UpdateSelection(range, false, true, ZSelectionSummary());
    // A set in no scope of the manager is not kept.
    mManager->CreateSelectionSet(TokenOf(3), QUuid::createUuid());
    const QString saved = SavedText(*mManager);

    // The sets go but the scopes stay, so Load has to fill scopes that already exist; the single
    // set found for token 1 at the end shows that nothing was filed twice.
    mManager->Shutdown();
    QDomDocument document;
    ASSERT_TRUE(document.setContent(saved));
    QDomElement element = document.documentElement();
    mManager->Load(element);
    // Saving again must give the same text, which covers attributes the comparisons below don't
    // look at.
    EXPECT_EQ(SavedText(*mManager), saved);
    EXPECT_TRUE(mManager->GetSelection(rows) == RowsOf(rows, 2, 5));
    EXPECT_TRUE(mManager->GetSelection(values) == range);
    EXPECT_EQ(mManager->GetScopeIdOf(values), ScopeB);
    EXPECT_TRUE(mManager->FindSet(values)->GetKey().mDataToken == TokenOf(2));
    EXPECT_EQ(mManager->FindSets(TokenOf(1), ScopeA).size(), 1);
}

TEST_F(ZSelectionManagerTest, WhatAFileGetsWrongIsSkipped)
{
    const QUuid kept = SetWithRows(1, 2, 5);
    const QString saved = SavedText(*mManager);
    // Runs from the set's opening tag to the end of the text, closing tag of the root included.
    // Putting it in place of that closing tag therefore gives a well-formed document with the set
    // in it twice.
    const QString set = saved.mid(saved.indexOf(QStringLiteral("<SelectionSet ")));
    // A case replaces mFrom by mTo in the saved text. mSelections counts the user selections left
    // in the set, and is 0 as well when the set itself is not kept; mLogged tells whether
    // something skipped must appear in the log.
    struct Case
    {
        const char* mName;
        QString mFrom;
        QString mTo;
        bool mSetKept;
        int mSelections;
        bool mLogged;
    };
    // Damage is contained at its own level: a bad set id or scope costs the set, a bad type or row
    // costs the selection but leaves the set. The row 3000000000 would fit 32 unsigned bits, yet
    // it lies above 2^31 = 2147483648 and is refused. A missing token costs nothing and is not
    // logged.
    const Case cases[] = {
        { "as saved", QString(), QString(), true, 1, false },
        { "a set without a usable id", QStringLiteral("SelectionSetID=\"{"),
            QStringLiteral("SelectionSetID=\"{x"), false, 0, true },
        { "a set of a scope the file lacks", QStringLiteral("<SelectionScope "),
            QStringLiteral("<OtherScope "), false, 0, true },
        { "a scope without a usable id", QStringLiteral("<SelectionScope SelectionScopeID=\"{"),
            QStringLiteral("<SelectionScope SelectionScopeID=\"{x"), false, 0, true },
        { "the same set twice", QStringLiteral("</SelectionManager>"), set, true, 1, true },
        { "a selection of an unknown type", QStringLiteral("SelectionType=\"2\""),
            QStringLiteral("SelectionType=\"9\""), true, 0, true },
        { "a row beyond 2^31", QStringLiteral("SelectionEndIndex=\"5\""),
            QStringLiteral("SelectionEndIndex=\"3000000000\""), true, 0, true },
        { "a set without a token", QStringLiteral("SelectionDataToken="), QStringLiteral("OtherToken="), true,
            1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The new manager has no scope, so the one the set needs must come from the text itself.
        // That is why a damaged scope element also loses the set.
        ZSelectionManager::DestroyInstance();
        mManager = &ZSelectionManager::Instance();
        QString text = saved;
        if (!c.mFrom.isEmpty()) {
            // If the saved format changed, the replacement would find nothing and the case would
            // test undamaged text; this stops it.
            ASSERT_TRUE(text.contains(c.mFrom));
            text.replace(c.mFrom, c.mTo);
        }
        QDomDocument document;
        ASSERT_TRUE(document.setContent(text)) << text.toStdString();
        QDomElement element = document.documentElement();
        LogCapture log;
        mManager->Load(element);
        ZSelectionSet* loaded = mManager->FindSet(kept);
        EXPECT_EQ(loaded != nullptr, c.mSetKept);
        EXPECT_EQ(loaded ? loaded->CountUserSelections() : 0, c.mSelections);
        EXPECT_EQ(log.Count(QStringLiteral("skipped")) > 0, c.mLogged)
            << log.Lines().join('\n').toStdString();
    }
    QDomElement none;
    // A null element must be taken quietly; the test passes by getting through the call.
    mManager->Load(none);
}
