/*
 * Checks the notes kept during a calculation transaction: which data source was switched to which,
 * which source belongs to a symbol, and which sources were created. Entries are appended to lists,
 * and each add call returns the index of its entry. The transaction's kind decides in which
 * direction the recorded switches are read, with kind 3 being an undo.
 */
#include "calculator/scopes/ZCalcTransactionInfo.h"
#include "calculator/symbols/ZCalcSymbol.h"

#include <gtest/gtest.h>

TEST(ZCalcTransactionInfo, StartsEmptyWithItsKind)
{
    ZCalcTransactionInfo info(4);
    EXPECT_EQ(info.GetKind(), 4);
    EXPECT_EQ(info.GetScopeId(), -1);
    EXPECT_EQ(info.GetLineIndex(), -1);
    EXPECT_EQ(info.GetRenameMode(), 0);
    EXPECT_EQ(info.GetNoNewSources(), 0);
    EXPECT_FALSE(info.GetReuseSource() || info.GetSourceSwitched() || info.GetKeepSourceName()
        || info.GetDependantsChanged() || info.IsUndo());
    // Counts cannot be negative, so a sum of 0 proves that all three lists are empty.
    EXPECT_EQ(info.GetSourceMappingCount() + info.GetSymbolSourceCount() + info.GetCreatedSourceCount(), 0);
    EXPECT_TRUE(info.MapSource(QUuid::createUuid()).isNull());
    EXPECT_TRUE(info.MapSource(QUuid()).isNull()) << "a null id is no recorded switch";
}

TEST(ZCalcTransactionInfo, MapSourceFollowsTheKind)
{
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    const QUuid c = QUuid::createUuid();
    for (int kind : { 0, 1, 2, 4 }) {
        ZCalcTransactionInfo info(kind);
        // The switches a to b and b to c form a chain, but a lookup takes one step: a gives b and
        // not c. Nothing was switched away from c, so it gives a null id.
        EXPECT_EQ(info.AddSourceMapping(a, b), 0);
        EXPECT_EQ(info.AddSourceMapping(b, c), 1);
        EXPECT_EQ(info.MapSource(a), b) << kind;
        EXPECT_EQ(info.MapSource(b), c) << kind;
        EXPECT_TRUE(info.MapSource(c).isNull()) << kind;
        // The entries stay as they are; changing the kind is enough to reverse the lookup, so c
        // now gives b and b gives a.
        info.SetKind(3);
        EXPECT_TRUE(info.IsUndo());
        EXPECT_EQ(info.MapSource(b), a) << "an undo walks the switch backwards";
        EXPECT_EQ(info.MapSource(c), b);
        EXPECT_TRUE(info.MapSource(a).isNull());
    }
}

TEST(ZCalcTransactionInfo, IndexedReadsOutsideTheListsAreNull)
{
    ZCalcTransactionInfo info(0);
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    info.AddSourceMapping(a, b);
    EXPECT_EQ(info.GetMappedFrom(0), a);
    EXPECT_EQ(info.GetMappedTo(0), b);
    // With one entry, index 0 is the sole valid one: -1 lies before it, 1 is just past the end and
    // 1000 far beyond.
    for (int index : { -1, 1, 1000 }) {
        EXPECT_TRUE(info.GetMappedFrom(index).isNull()) << index;
        EXPECT_TRUE(info.GetMappedTo(index).isNull()) << index;
    }
}

TEST(ZCalcTransactionInfo, RecordsSymbolsAndCreatedSourcesInOrder)
{
    ZCalcTransactionInfo info(2);
    ZCalcSymbol first;
    ZCalcSymbol second;
    const QUuid one = QUuid::createUuid();
    const QUuid two = QUuid::createUuid();
    // A second source for the same symbol is kept as an entry of its own, so the count is 2, but a
    // lookup by symbol stops at the first.
    EXPECT_EQ(info.AddSymbolSource(&first, one), 0);
    EXPECT_EQ(info.AddSymbolSource(&first, two), 1);
    EXPECT_EQ(info.SourceOfSymbol(&first), one) << "the first record of a symbol wins";
    EXPECT_TRUE(info.SourceOfSymbol(&second).isNull());
    EXPECT_TRUE(info.SourceOfSymbol(nullptr).isNull());
    EXPECT_EQ(info.GetSymbolSourceCount(), 2);

    EXPECT_EQ(info.AddCreatedSource(one), 0);
    EXPECT_EQ(info.AddCreatedSource(two), 1);
    // Created sources are not checked for duplicates: adding the same id again gives a new index
    // and raises the count to 3.
    EXPECT_EQ(info.AddCreatedSource(one), 2);
    EXPECT_EQ(info.GetCreatedSourceCount(), 3);
    EXPECT_TRUE(info.ContainsCreatedSource(two));
    EXPECT_FALSE(info.ContainsCreatedSource(QUuid::createUuid()));
}
