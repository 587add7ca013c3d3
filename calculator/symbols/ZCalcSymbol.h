#pragma once
#include <QUuid>
#include <QtGlobal>

struct ASTNode;
struct ZCalcSymbolRef;

// The record every name of a formula resolves to: a variable of a scope line, a constant, a built-in or
// user function, a curve-fit variable or parameter, or a data source. Owned by exactly one of a symbol
// table, the data-source manager's lists, a symbol list that destroys its entries, or the caller that
// made or took it; syntax trees only point to it, so it must outlive them. The name is a C-heap copy.
// Threading: used on the thread that parses (the main thread).
struct ZCalcSymbol
{
    enum SymbolType : qint32 {
        Undefined = 0,
        Variable = 1,
        Constant = 2,
        FitVariable = 3,
        FitParameter = 4,
        FirstDataSourceKind = 5,
        ModelRangeSource = 6,
        SensorSource = 7,
        TimeSource = 8,
        CalculationSource = 9,
        UserEnteredSource = 10,
        MeasurementSource = 11,
        BuiltInFunction = 12,
        UserFunction = 13,
        Removing = 14,
        RunParameterSource = 15,
        TrialParameterSource = 16
    };

    // Scope id of the data-source manager's table.
    static constexpr qint32 DataSourceScope = 4;

    qint32 stype = Undefined;
    qint32 scope = -1;
    qint32 nameClass = 0;
    char* name = nullptr;
    // Built-in functions only: the language the name was registered under.
    qint16 tokenSet = 0;
    quint8 sharedDefinition = 0;
    ZCalcSymbol* partner = nullptr;
    double value = 0.0;
    // Built-in functions read ftype and argumentCount; every other kind definition and references.
    qint32 ftype = 0;
    ASTNode* definition = nullptr;
    qint32 argumentCount = 0;
    ZCalcSymbolRef* references = nullptr;
    QUuid id;
};

// A new record with the defaults and its own copy of the name, in no table; the caller owns it.
ZCalcSymbol* NewSymbol(const char* name);
// Gives a record the caller already holds the defaults and a copy of the name.
void InitSymbol(ZCalcSymbol* record, const char* name);
// Releases what the record owns by its kind, frees the name and clears the partner's link back; the
// record itself stays.
void ReleaseSymbolContents(ZCalcSymbol* record);
// ReleaseSymbolContents, then the record; it must be mapped in no table any more.
void DestroySymbol(ZCalcSymbol* record);
