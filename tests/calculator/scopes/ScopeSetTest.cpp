/*
 * Checks how a scope set connects its numbered scopes: which symbols a lookup from each scope can
 * see, who owns a scope, what data source queries answer without a repository, and which scopes
 * the removal of a symbol reaches. Each test creates the set through CreateScopeSet, which also
 * attaches it to the parser. Scopes 0, 1, 2, 3 and 5 have slots that start out empty here and are
 * filled by CreateScope or RegisterScope, while id 4 has none.
 */
#include "calculator/language/ZCalcParser.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/SymbolDependencies.h"

#include <gtest/gtest.h>

TEST(ZCalcScopeSet, LookupChainFixesWhatAFormulaSees)
{
    ZCalcParser parser;
    ZCalcScopeSet* scopes = ZCalcScopeSet::CreateScopeSet(&parser);
    EXPECT_EQ(parser.GetScopeSet(), scopes);
    // Later checks compare with this pointer, so they prove that other scopes find the same symbol
    // and not one of equal name.
    ZCalcSymbol* pi = scopes->CreateScope(2, true)->LookupSymbol("π");
    EXPECT_EQ(pi->scope, 2);
    // With no scope 1 a lookup from scope 0 falls through to the constants; without scope 3 a lookup
    // from scope 3 sees nothing at all.
    scopes->CreateScope(0, true);
    EXPECT_EQ(scopes->FindSymbolInScopes("π", 0), pi);
    EXPECT_EQ(scopes->FindSymbolInScopes("π", 3), nullptr);
    EXPECT_EQ(scopes->LookupSymbolInScope("x", 3), nullptr);

    ZCalcSymbol* x = scopes->LookupSymbolInScope("x", 1);
    EXPECT_EQ(x, nullptr) << "scope 1 does not exist yet";
    scopes->CreateScope(1, true);
    scopes->CreateScope(3, false);
    scopes->CreateScope(5, false);
    x = scopes->LookupSymbolInScope("x", 1);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->scope, 1);
    // x lives in scope 1 and is seen from 0 and 1 alone. The constant is seen from each scope that
    // exists, including 3, which saw nothing before it was created. Id 4 sees neither.
    const struct
    {
        int scope;
        bool seesX;
    } cases[] = { { 0, true }, { 1, true }, { 2, false }, { 3, false }, { 5, false }, { 4, false } };
    for (const auto& c : cases) {
        EXPECT_EQ(scopes->FindSymbolInScopes("x", c.scope) == x, c.seesX) << c.scope;
        EXPECT_EQ(scopes->FindSymbolInScopes("π", c.scope) == pi, c.scope != 4) << c.scope;
    }
    // Scope 0 is searched before scope 1.
    ZCalcSymbol* early = scopes->LookupSymbolInScope("x", 0);
    // Scope 0 now has its own x, which hides the one in scope 1. A lookup from scope 1 does not
    // search scope 0 and still gets the old symbol.
    EXPECT_EQ(scopes->FindSymbolInScopes("x", 0), early);
    EXPECT_EQ(scopes->FindSymbolInScopes("x", 1), x);
}

TEST(ZCalcScopeSet, CreatedScopesBelongToTheSetRegisteredOnesToTheirOwner)
{
    ZCalcParser parser;
    ZCalcScopeSet* scopes = ZCalcScopeSet::CreateScopeSet(&parser);
    ZCalcScopeContainer* first = scopes->CreateScope(1, true);
    EXPECT_TRUE(first->BindsDataSources());
    EXPECT_EQ(first->GetParser(), &parser);
    // A filled slot answers its scope and ignores the bind flag.
    EXPECT_EQ(scopes->CreateScope(1, false), first);
    EXPECT_TRUE(first->BindsDataSources());
    EXPECT_EQ(scopes->CreateScope(4, true), nullptr);

    // This container and the next one live on the stack, so the set may point to them but must not
    // delete them.
    ZCalcScopeContainer outside(4, 1);
    scopes->RegisterScope(&outside);
    EXPECT_EQ(outside.GetParser(), &parser) << "linked, though id 4 names no slot";
    EXPECT_EQ(scopes->GetScope(4), nullptr);

    ZCalcScopeContainer owned(3, 0);
    scopes->RegisterScope(&owned);
    EXPECT_EQ(scopes->GetScope(3), &owned);
    // Unregistering empties the slot and leaves the container intact, so the same object can be
    // registered again below.
    scopes->UnregisterScope(3);
    EXPECT_EQ(scopes->GetScope(3), nullptr);
    // A registered scope still in its slot when the set goes is left to its owner.
    scopes->RegisterScope(&owned);
    // The test created no scope 2, so this covers deleting from an empty slot.
    scopes->DeleteScope(2);
    EXPECT_EQ(scopes->GetScope(2), nullptr);
}

TEST(ZCalcScopeSet, DataSourceLookupsAnswerNothingWithoutARepository)
{
    ZCalcParser parser;
    ZCalcScopeSet* scopes = ZCalcScopeSet::CreateScopeSet(&parser);
    EXPECT_EQ(scopes->FindDataSourceById(QUuid::createUuid()), nullptr);
    EXPECT_EQ(scopes->FindDataSourceByName("[Speed]"), nullptr);
    EXPECT_EQ(scopes->FindBracketedDataSource("Speed"), nullptr);
    EXPECT_EQ(scopes->FindConstant("g"), nullptr);
    // A missing unit is reported as -1, a missing data set as a null id and a missing symbol or
    // source as a null pointer.
    EXPECT_EQ(scopes->GetSourceDefaultUnit(nullptr), -1);
    EXPECT_TRUE(scopes->FindDataSetId(nullptr, "Run 1").isNull());
    EXPECT_EQ(scopes->FindUnitCode(nullptr, "m"), -1);
}

// In each round a "user" symbol in all five scopes is made to depend on the source, and the
// removal is announced. Scopes that were reached have lost the dependency, the others still have
// it. The scope of the source's partner decides the reach: with a partner in scope 1, scopes 0 and
// 1 drop the dependency while 2, 3 and 5 keep it.
TEST(ZCalcScopeSet, AnnouncementsReachTheScopesThatSeeTheSymbol)
{
    ZCalcParser parser;
    ZCalcScopeSet* scopes = ZCalcScopeSet::CreateScopeSet(&parser);
    const int ids[] = { 0, 1, 2, 3, 5 };
    for (int id : ids)
        scopes->CreateScope(id, true);
    ZCalcSymbol* source = NewSymbol("[Speed]");
    source->stype = ZCalcSymbol::SensorSource;
    // The value -2 stands for a source without a partner, while -1 is the scope id of a real
    // partner object. Both reach the same scopes as a partner in scope 2.
    const struct
    {
        int partnerScope;
        bool reaches[5];
    } cases[] = {
        { -2, { true, true, true, false, false } },
        { -1, { true, true, true, false, false } },
        { 2, { true, true, true, false, false } },
        { 1, { true, true, false, false, false } },
        { 0, { true, false, false, false, false } },
        { 3, { false, false, false, true, false } },
        { 5, { false, false, false, false, true } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.partnerScope);
        ZCalcSymbol partner;
        partner.scope = c.partnerScope;
        source->partner = c.partnerScope == -2 ? nullptr : &partner;
        for (int id : ids)
            AddDependency(scopes->LookupSymbolInScope("user", id), source);
        scopes->AnnounceRemoval(source, true);
        EXPECT_EQ(source->stype, ZCalcSymbol::SensorSource) << "the kind is back after the announcement";
        // Despite its name this call leaves the dependency in scopes outside the partner's reach,
        // as the loop below verifies.
        scopes->ForgetSymbolEverywhere(source);
        for (int i = 0; i < 5; ++i) {
            const ZCalcSymbol* user = scopes->FindSymbolInScopes("user", ids[i]);
            EXPECT_EQ(DependsOn(user, source, true), !c.reaches[i]) << "scope " << ids[i];
        }
        // Clears what the announcement left behind, so the next round starts without old
        // dependencies and no user still refers to the source when it is destroyed.
        for (int id : ids)
            scopes->GetScope(id)->ForgetSymbol(source);
        // The partner is local to this round, so the pointer must be dropped before it goes out of
        // scope.
        source->partner = nullptr;
    }
    DestroySymbol(source);
}
