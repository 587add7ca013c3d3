#pragma once
#include <QString>
#include <QtGlobal>

// The outcome of the checks of a formula as an expression keeps it: its state code, the flags that
// describe it, the windows its series functions need, the immediate value of a constant formula and,
// for an unknown character or a failing call, the character to show. A plain value.
struct ZCalcCheckResult
{
    // State codes the parser front end sets before the checks run.
    enum State : int {
        Parsed = 0,
        Usable = 1,
        NameWithoutFormula = 2,
        NotChecked = 3,
        NoTree = 4,
        UnknownCharacter = 32,
        SymbolGone = 33,
        CloseWithoutOpen = 35
    };

    quint32 checkFlags = 0;
    quint32 referenceFlags = 0;
    int smoothWidth = 0;
    int pointsBefore = 0;
    int pointsAfter = 0;
    int state = NoTree;
    int resultKind = 0;
    double value = 0.0;
    // At most one character.
    QString errorChar;
};
