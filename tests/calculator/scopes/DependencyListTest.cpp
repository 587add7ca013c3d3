/*
 * Checks how dependency records are built from a symbol table and then queried. DefinedScope wires
 * up symbols, definition nodes and references by hand, so no formula text is parsed.
 * BuildDependencyList turns its table into a list, and two helpers make that list comparable with
 * plain strings. Records point at symbols of the scope, so the scope has to outlive the list.
 */
#include "calculator/scopes/ZCalcDependencyList.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolRef.h"
#include "calculator/symbols/ZCalcSymbolTable.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SymbolDependencies.h"
#include "calculator/tree/SyntaxTree.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

// A scope's symbol table whose definitions are given as "name: used names".
class DefinedScope
{
public:
    explicit DefinedScope(const QMap<QByteArray, QList<QByteArray>>& definitions)
    {
        // QMap iterates in key order, so the names decide the order of creation, not the braces in
        // a test. A used name may be created before its own entry comes up; Symbol then finds the
        // same symbol again.
        for (auto entry = definitions.constBegin(); entry != definitions.constEnd(); ++entry) {
            ZCalcSymbol* symbol = Symbol(entry.key());
            symbol->stype = ZCalcSymbol::Variable;
            ASTNode* assignment = NewNode(ASTNode::Assignment, nullptr);
            assignment->left.symbol = symbol;
            mDefinitions.append(assignment);
            symbol->definition = assignment;
            symbol->sharedDefinition = 1;
            for (const QByteArray& used : entry.value()) {
                if (used == entry.key())
                    symbol->references = new ZCalcSymbolRef { symbol, symbol->references };
                else
                    AddDependency(symbol, Symbol(used));
            }
        }
    }
    ~DefinedScope()
    {
        // The destructor body runs before the members are destroyed, so the symbols in mTable
        // still exist while their definition nodes are freed.
        for (ASTNode* node : mDefinitions)
            FreeNode(node);
    }
    ZCalcSymbol* Symbol(const QByteArray& name)
    {
        bool created = false;
        return mTable.FindOrCreate(name.constData(), true, created);
    }
    ZCalcSymbolTable& Table() { return mTable; }

private:
    ZCalcSymbolTable mTable;
    QList<ASTNode*> mDefinitions;
};

// Joins the names with commas in list order, "k,y" for two symbols and an empty array for none, so
// comparisons check order as well as content.
QByteArray Names(const ZCalcSymbolList& symbols)
{
    QByteArray names;
    for (int i = 0; i < symbols.Size(); ++i)
        names += (i ? "," : "") + QByteArray(symbols.At(i)->name);
    return names;
}

// Finds a record by the text of its symbol's name. The result points into the list itself and
// holds only while the list is neither changed nor destroyed; null means the name has no record.
const ZCalcDependencyRecord* RecordOf(const ZCalcDependencyList& list, const char* name)
{
    for (const ZCalcDependencyRecord& record : list) {
        if (QByteArray(record.symbol->name) == name)
            return &record;
    }
    return nullptr;
}

} // namespace

TEST(ZCalcDependencyList, DirectIndirectAndCircularRecords)
{
    DefinedScope scope({ { "x", { "x" } }, { "a", { "b" } }, { "b", { "c" } }, { "c", { "a" } },
        { "y", { "z" } }, { "z", { "k" } }, { "w", { "y", "k" } } });
    // a, b and c form a ring, so a comes back among its own indirect references, "c,a". For w, k
    // is direct and also reached through y and z, and it is listed just once, as direct. w's names
    // are given as y, k but come back as "k,y". k is used but not defined, so it has no record
    // even when nothing is skipped.
    const struct
    {
        const char* name;
        // Passed to BuildDependencyList: true leaves circular symbols out, false keeps them with
        // their circular flag set.
        bool skip;
        bool present;
        bool circular;
        const char* direct;
        const char* indirect;
    } cases[] = {
        { "x", true, false, true, "", "" },
        { "x", false, true, true, "x", "" },
        { "a", true, false, true, "", "" },
        { "a", false, true, true, "b", "c,a" },
        { "y", true, true, false, "z", "k" },
        { "w", true, true, false, "k,y", "z" },
        { "k", false, false, false, "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((QByteArray(c.name) + (c.skip ? " skipping circular" : "")).toStdString());
        const ZCalcDependencyList list = BuildDependencyList(scope.Table(), c.skip);
        const ZCalcDependencyRecord* record = RecordOf(list, c.name);
        ASSERT_EQ(record != nullptr, c.present);
        if (!record)
            continue;
        EXPECT_EQ(record->circular != 0, c.circular);
        EXPECT_EQ(Names(record->directRefs), QByteArray(c.direct));
        EXPECT_EQ(Names(record->indirectRefs), QByteArray(c.indirect));
    }
}

TEST(ZCalcDependencyList, DataSourcePartnersAreReachedThroughTheSource)
{
    DefinedScope scope({ { "v", { "[Voltage]" } } });
    ZCalcSymbol* source = scope.Symbol("[Voltage]");
    source->scope = ZCalcSymbol::DataSourceScope;
    ZCalcSymbol* calculation = scope.Symbol("u");
    // v names just [Voltage], which has no definition; the partner link is what leads on to u and
    // makes it an indirect reference of v.
    source->partner = calculation;
    ZCalcSymbol* function = scope.Symbol("sin");
    function->stype = ZCalcSymbol::BuiltInFunction;
    AddDependency(function, calculation);
    const ZCalcDependencyList list = BuildDependencyList(scope.Table(), true);
    ASSERT_EQ(DependencyRecordCount(list), 1) << "built-in functions and unused names get no record";
    EXPECT_EQ(Names(list.first().indirectRefs), QByteArray("u"));
    source->partner = nullptr;
    RemoveDependency(function, calculation);
}

TEST(ZCalcDependencyList, DependantsAndMarks)
{
    // p uses s alone, q uses s and t, r reaches s through p only.
    DefinedScope scope({ { "p", { "s" } }, { "q", { "s", "t" } }, { "r", { "p" } } });
    ZCalcDependencyList list = BuildDependencyList(scope.Table(), true);
    ZCalcSymbol* s = scope.Symbol("s");
    ZCalcSymbol* t = scope.Symbol("t");
    ZCalcSymbolList dependants;
    // Receives how many dependants use s and nothing else. That is p alone, as q also uses t and r
    // also uses p.
    int sole = 0;
    EXPECT_TRUE(CollectDependents(list, s, dependants, sole));
    EXPECT_EQ(sole, 1);
    EXPECT_EQ(dependants.At(0), scope.Symbol("p")) << "sole dependants first";
    EXPECT_EQ(dependants.Size(), 3);
    EXPECT_FALSE(CollectDependents(list, scope.Symbol("r"), dependants, sole));

    bool more = false;
    // The index is the distance from the start of the list's array. constData does not detach, so
    // both pointers belong to the same array.
    const int q = int(RecordOf(list, "q") - list.constData());
    EXPECT_TRUE(RecordDependsOn(list, q, s, more));
    EXPECT_TRUE(more);
    EXPECT_FALSE(RecordDependsOn(list, 99, s, more));
    EXPECT_TRUE(IsReferencedInList(list, t));
    EXPECT_FALSE(IsReferencedInList(list, scope.Symbol("r")));

    ZCalcSymbolList given;
    given.Append(s);
    bool partial = false;
    EXPECT_TRUE(SymbolDependsOnAny(list, scope.Symbol("q"), given, partial));
    EXPECT_TRUE(partial);
    // partial is still true from the call for q, so the false below shows that the call writes it
    // in both cases.
    EXPECT_TRUE(SymbolDependsOnAny(list, scope.Symbol("p"), given, partial));
    EXPECT_FALSE(partial);
    ZCalcSymbolList candidates;
    candidates.Append(scope.Symbol("q"));
    candidates.Append(scope.Symbol("p"));
    ZCalcSymbolList ordered;
    int count = 0;
    // The candidates go in as q, p and come out as p, q: those needing nothing beyond the given
    // symbols lead, and count says how many they are.
    EXPECT_TRUE(CollectDependentsOfSymbols(list, given, candidates, ordered, count));
    EXPECT_EQ(Names(ordered), QByteArray("p,q"));
    EXPECT_EQ(count, 1);

    const int p = int(RecordOf(list, "p") - list.constData());
    EXPECT_FALSE(IsRecordMarked(list, p));
    EXPECT_TRUE(FindDependencyRecord(list, scope.Symbol("p"), true));
    EXPECT_TRUE(IsRecordMarked(list, p));
    EXPECT_FALSE(FindDependencyRecord(list, s, true));
    EXPECT_EQ(DependencySymbolAt(list, -1), nullptr);
    ClearDependencyList(list);
    EXPECT_EQ(DependencyRecordCount(list), 0);
}
