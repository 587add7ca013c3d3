/*
 * Pins down who owns a symbol record as it moves through the table, the lists and the partner
 * links, and how names are normalised for lookup. The table destroys the records it maps, a taken
 * record passes to the caller, and a list only refers to its symbols until DestroyAll is called.
 * Many checks reach their full strength only with a memory checker, because a wrong owner shows as
 * a double release or a leak rather than a wrong value.
 */
#include "calculator/symbols/SymbolNames.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolList.h"
#include "calculator/symbols/ZCalcSymbolRef.h"
#include "calculator/symbols/ZCalcSymbolTable.h"
#include "calculator/tree/SymbolDependencies.h"
#include "tests/support/LogCapture.h"

#include <QSet>

#include <gtest/gtest.h>

TEST(ZCalcSymbolTable, OneRecordPerNameAndCaseMatters)
{
    ZCalcSymbolTable table;
    bool created = false;
    ZCalcSymbol* speed = table.FindOrCreate("speed", true, created);
    ASSERT_NE(speed, nullptr);
    EXPECT_TRUE(created);
    EXPECT_EQ(speed->stype, ZCalcSymbol::Undefined);
    // A new record belongs to no scope yet, which is marked by -1.
    EXPECT_EQ(speed->scope, -1);
    EXPECT_STREQ(speed->name, "speed");
    // Cleared by hand, because the flag is still true from the first call; the check below then
    // shows that a hit does not set it.
    created = false;
    EXPECT_EQ(table.FindOrCreate("speed", true, created), speed);
    EXPECT_FALSE(created);
    // With false as the second argument the call only searches and returns null for a missing
    // name, without adding a record.
    EXPECT_EQ(table.FindOrCreate("Speed", false, created), nullptr);
    ZCalcSymbol* capital = table.FindOrCreate("Speed", true, created);
    EXPECT_NE(capital, speed);
    EXPECT_EQ(table.Count(), 2);

    // Inserting under a mapped name destroys the record mapped before (AddressSanitizer sees to the rest).
    ZCalcSymbol* replacement = NewSymbol("speed");
    // From here on speed points to a destroyed record and must not be used. The count stays at 2,
    // as the key is reused.
    EXPECT_EQ(table.Insert(replacement), replacement);
    EXPECT_EQ(table.Find("speed"), replacement);
    EXPECT_EQ(table.Count(), 2);
    // Putting in the record that is already mapped must not destroy it, although its name is
    // taken.
    EXPECT_EQ(table.Insert(replacement), replacement);
    EXPECT_EQ(table.Insert(nullptr), nullptr);
}

TEST(ZCalcSymbolTable, RemoveTakesTheKeyAndDestroysTheGivenRecord)
{
    ZCalcSymbolTable table;
    bool created = false;
    ZCalcSymbol* mapped = table.FindOrCreate("a", true, created);

    ZCalcSymbol* loose = NewSymbol("loose");
    // Without the flag, a record whose name is not in the table is left alone; the second call
    // with true destroys it all the same.
    table.Remove(loose, false);
    EXPECT_STREQ(loose->name, "loose") << "a record whose name is no key stays alive";
    table.Remove(loose, true);

    // Same name, different record: the key goes, the given record is destroyed, the mapped one lives.
    ZCalcSymbol* twin = NewSymbol("a");
    table.Remove(twin, false);
    EXPECT_EQ(table.Find("a"), nullptr);
    EXPECT_STREQ(mapped->name, "a");
    // The key is gone but the record is not, so the table will no longer free it and the test has
    // to.
    DestroySymbol(mapped);
}

TEST(ZCalcSymbolTable, TakeLeavesTheRecordToTheCaller)
{
    ZCalcSymbolTable table;
    bool created = false;
    ZCalcSymbol* bound = table.FindOrCreate("bound", true, created);
    // An id that is not null is what makes a record count as bound; CollectIds therefore leaves
    // out the other one.
    bound->id = QUuid::createUuid();
    ZCalcSymbol* free = table.FindOrCreate("free", true, created);

    QList<QUuid> ids;
    table.CollectIds(ids);
    EXPECT_EQ(ids, QList<QUuid>({ bound->id }));
    // The null id finds a record that is not bound.
    ZCalcSymbol* taken = table.TakeById(QUuid());
    EXPECT_EQ(taken, free);
    // Nothing else frees a taken record, so the test destroys both of them itself.
    DestroySymbol(taken);
    EXPECT_EQ(table.TakeById(QUuid::createUuid()), nullptr);
    taken = table.TakeByName("bound");
    EXPECT_EQ(taken, bound);
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.Take(nullptr), nullptr);
    DestroySymbol(taken);
}

TEST(ZCalcSymbolTable, IterationVisitsTheSnapshotOnceWhileRecordsGo)
{
    ZCalcSymbolTable table;
    bool created = false;
    for (const char* name : { "a", "b", "c", "d", "e" })
        table.FindOrCreate(name, true, created);
    QSet<QByteArray> visited;
    ZCalcSymbol* current = table.Next(nullptr);
    while (current) {
        // The name is copied, because the record that holds it is removed a few steps later.
        visited.insert(QByteArray(current->name));
        // The successor has to be fetched first: Remove destroys current, and after that it could
        // no longer be passed to Next.
        ZCalcSymbol* next = table.Next(current);
        table.Remove(current, false);
        // True in one round only, as each round adds a new name. By then the snapshot is fixed, so
        // "late" goes into the table without being visited.
        if (visited.size() == 2)
            table.FindOrCreate("late", true, created);
        current = next;
    }
    // A set is compared because the order of the visits is not part of the contract.
    EXPECT_EQ(visited, QSet<QByteArray>({ "a", "b", "c", "d", "e" }));
    EXPECT_EQ(table.Count(), 1);
    // A record that was not returned last ends an iteration.
    ZCalcSymbol* late = table.Next(nullptr);
    // The address is no symbol at all, so Next may only compare it with the last record returned
    // and must not read through it.
    EXPECT_EQ(table.Next(reinterpret_cast<ZCalcSymbol*>(&created)), nullptr);
    EXPECT_EQ(table.Next(late), nullptr);
}

TEST(ZCalcSymbolTable, ListSymbolsWritesTheDebugLog)
{
    ZCalcSymbolTable table;
    {
        // The inner block ends this capture before the second one starts, so the lines of the two
        // calls do not mix.
        LogCapture log;
        EXPECT_EQ(table.listSymbols(0), 0);
        EXPECT_EQ(log.Lines(), QStringList({ "Inside listSymbols; find up to 0 symbols" }));
    }
    bool created = false;
    ZCalcSymbol* x = table.FindOrCreate("x", true, created);
    ZCalcSymbol* y = table.FindOrCreate("y", true, created);
    x->stype = ZCalcSymbol::Variable;
    x->value = 2.5;
    AddDependency(x, y);
    LogCapture log;
    EXPECT_EQ(table.listSymbols(1), 1);
    // One heading plus one symbol: the limit of 1 cuts off the second record.
    ASSERT_EQ(log.Lines().size(), 2);
    const QString line = log.Lines().at(1);
    EXPECT_TRUE(line.startsWith(QStringLiteral("  0: "))) << qPrintable(line);
    // Either record may be the first one listed, so the exact text is compared only if it is x.
    if (line.contains(QStringLiteral("x (")))
        EXPECT_EQ(line, QStringLiteral("  0: x ( stype = 1, ftype = 0, value = 2.500000 ) ref:y "));
}

TEST(ZCalcSymbolList, SetOperations)
{
    ZCalcSymbol* a = NewSymbol("a");
    ZCalcSymbol* b = NewSymbol("b");
    ZCalcSymbol* c = NewSymbol("c");
    c->stype = ZCalcSymbol::TimeSource;
    ZCalcSymbolList list;
    list.AppendUnique(a);
    list.AppendUnique(a);
    list.PrependUnique(b);
    EXPECT_EQ(list.Size(), 2);
    // b was put in front, which makes the list b, a. Indices outside 0 and 1 give null.
    EXPECT_EQ(list.At(0), b);
    EXPECT_EQ(list.At(-1), nullptr);
    EXPECT_EQ(list.At(2), nullptr);

    // Both present: old goes, new stays once.
    EXPECT_TRUE(list.ReplaceSymbol(a, b));
    EXPECT_EQ(list.Size(), 1);
    // a was taken out by the step above, so there is nothing to replace and c must not be added.
    EXPECT_FALSE(list.ReplaceSymbol(a, c));
    EXPECT_TRUE(list.ReplaceSymbol(b, c));
    EXPECT_EQ(list.At(0), c);
    EXPECT_EQ(list.FindFirstOfType(ZCalcSymbol::FirstDataSourceKind), c);
    EXPECT_EQ(list.FindFirstOfType(ZCalcSymbol::Variable), nullptr);

    list.Append(a);
    list.Append(b);
    ZCalcSymbolRef* references = list.ToReferenceList();
    // The list is c, a, b at this point. Taking a out breaks the match, as the reference list
    // keeps the earlier state.
    EXPECT_TRUE(list.MatchesReferenceList(references));
    EXPECT_TRUE(list.RemoveByName("a"));
    EXPECT_FALSE(list.RemoveByName("a"));
    EXPECT_FALSE(list.MatchesReferenceList(references));
    // Releases the references only; the symbols themselves are used again below.
    FreeReferenceList(references);
    // A range that runs past the end is refused as a whole. Were it cut to fit, one symbol would
    // be left instead of two.
    list.RemoveRange(1, 5);
    EXPECT_EQ(list.Size(), 2);
    list.RemoveRange(0, 2);
    EXPECT_TRUE(list.IsEmpty());

    // Removing symbols from a list has not destroyed them, so they can be added again. DestroyAll
    // then frees all three, and the test must not do so itself.
    list.Append(a);
    list.Append(b);
    list.Append(c);
    list.DestroyAll();
    EXPECT_TRUE(list.IsEmpty());
}

TEST(ZCalcSymbol, ReleaseByKindAndPartnerLink)
{
    ZCalcSymbol* variable = NewSymbol("v");
    ZCalcSymbol* source = NewSymbol("[v]");
    variable->stype = ZCalcSymbol::Variable;
    source->stype = ZCalcSymbol::SensorSource;
    variable->partner = source;
    source->partner = variable;
    // The two records depend on each other and are partners too, so destroying one must neither
    // follow the circle nor leave a pointer to it in the other.
    AddDependency(variable, source);
    AddDependency(source, variable);
    DestroySymbol(source);
    EXPECT_EQ(variable->partner, nullptr);
    DestroySymbol(variable);
    DestroySymbol(nullptr);
    ReleaseSymbolContents(nullptr);
}

TEST(NormalizeLookupName, QuotesSubscriptsAndBlanks)
{
    const struct
    {
        const char* text;
        const char* expected;
        // Reported even if there is no normalised name: "my var" without quotes gives null and
        // still class 1.
        int nameClass;
    } cases[] = {
        { "\"my var\"", "my var", 1 },
        { "\"speed\"", "speed", 0 },
        { "\"a_b\"", nullptr, 0 },
        { "v_3", "v₃", 0 },
        { "v_12", "v₁₂", 0 },
        { "v_", "v", 0 },
        { "v_3a", nullptr, 0 },
        { "my var", nullptr, 1 },
        { "a_b_c d", nullptr, 1 },
        { " lead", nullptr, 0 },
        { "plain", nullptr, 0 },
    };
    for (const auto& c : cases) {
        // Starts at a value no row expects, so a call that forgets to set the class is noticed.
        int nameClass = -1;
        // Null means that there is no other spelling to look up. "v_12" turns into v with two
        // subscript digits, a lone trailing underscore is dropped, and "v_3a" gives null because a
        // letter follows the digit.
        const QByteArray normalised = NormalizeLookupName(c.text, nameClass);
        if (c.expected)
            EXPECT_EQ(normalised, QByteArray(c.expected)) << c.text;
        else
            EXPECT_TRUE(normalised.isNull()) << c.text;
        EXPECT_EQ(nameClass, c.nameClass) << c.text;
    }
}
