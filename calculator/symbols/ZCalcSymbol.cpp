/*
 * Creates, resets and tears down the symbol records that formulas point to. What a record gives
 * back depends on its kind: definition trees and reference cells are freed by the switch, while
 * the name and the partner link are handled alike for every kind. Teardown never touches a table
 * or list, so whoever holds the pointer must drop it.
 */
#include "calculator/symbols/ZCalcSymbol.h"

#include "calculator/symbols/ZCalcSymbolRef.h"
#include "calculator/tree/CalcText.h"
#include "calculator/tree/SymbolDependencies.h"
#include "calculator/tree/SyntaxTree.h"

ZCalcSymbol* NewSymbol(const char* name)
{
    ZCalcSymbol* record = new ZCalcSymbol;
    record->name = CalcDupText(name);
    return record;
}

void InitSymbol(ZCalcSymbol* record, const char* name)
{
    // The assignment overwrites the old pointers without freeing them, so a record that already
    // owns a name, tree or references needs ReleaseSymbolContents first.
    if (!record)
        return;
    *record = ZCalcSymbol();
    record->name = CalcDupText(name);
}

void ReleaseSymbolContents(ZCalcSymbol* record)
{
    if (!record)
        return;
    switch (record->stype) {
    case ZCalcSymbol::Variable:
    case ZCalcSymbol::Constant:
    case ZCalcSymbol::FitVariable:
    case ZCalcSymbol::FitParameter:
        // A shared definition belongs to another holder: only the pointer is dropped here, since
        // freeing the tree would leave that holder with a dangling one.
        if (!record->sharedDefinition)
            FreeTree(record->definition);
        record->definition = nullptr;
        FreeReferenceList(record->references);
        // Nulled because the release after the switch runs for every kind and would otherwise free
        // the same cells twice.
        record->references = nullptr;
        break;
    case ZCalcSymbol::UserFunction:
        FreeTree(record->definition);
        record->definition = nullptr;
        FreeReferenceList(record->references);
        record->references = nullptr;
        break;
    case ZCalcSymbol::ModelRangeSource:
    case ZCalcSymbol::SensorSource:
    case ZCalcSymbol::TimeSource:
    case ZCalcSymbol::CalculationSource:
    case ZCalcSymbol::UserEnteredSource:
    case ZCalcSymbol::MeasurementSource:
        FreeReferenceList(record->references);
        record->references = nullptr;
        break;
    default:
        break;
    }
    // A name that went back to undefined may still hold the references it had as a definition.
    FreeReferenceList(record->references);
    record->references = nullptr;
    CalcFreeText(record->name);
    record->name = nullptr;
    // The link is cut only if the partner still points back here; a partner since paired with
    // another record keeps its new link.
    if (record->partner && record->partner->partner == record)
        record->partner->partner = nullptr;
}

void DestroySymbol(ZCalcSymbol* record)
{
    if (!record)
        return;
    ReleaseSymbolContents(record);
    delete record;
}
