#pragma once
#include "calculator/language/CalcFunctionTypes.h"

#include <QByteArray>
#include <QHash>
#include <QString>

struct ZCalcFunctionInfo;

// The formula language's fixed set of built-in operators and functions, its one alias, the Greek
// letters a user may type by name, and the localised names the start-up fills in. Owned by the
// calculation manager, one per process. Names travel as UTF-8; the name accessors return their own
// copies, so nothing is cut and no buffer is shared.
// Threading: filled once on the main thread during start-up; afterwards only read, on the main thread.
class ZCalcFunctionTable
{
public:
    ZCalcFunctionTable();
    ~ZCalcFunctionTable();
    ZCalcFunctionTable(const ZCalcFunctionTable&) = delete;
    ZCalcFunctionTable& operator=(const ZCalcFunctionTable&) = delete;

    quint16 GetLanguageId() const { return mLanguageId; }
    void SetLanguageId(quint16 languageId) { mLanguageId = languageId; }
    quint32 GetFunctionCount() const { return mFunctionCount; }

    // Row positions ("index") run from 0 to GetFunctionCount() - 1; ids are FuncType values.
    ZCalcParserLib::FuncType GetFunctionAt(int index) const;
    int IndexOfFunction(int id) const;
    // Needs no table: the evaluator and the transforms ask it while evaluating.
    static int GetArgumentCount(int id);
    int GetArgumentCountAt(int index) const;
    ZCalcParserLib::ArgumentKind GetArgumentKindAt(int index, int argument) const;
    ZCalcParserLib::ArgumentKind GetResultKindAt(int index) const;
    ZCalcParserLib::FunctionCategory GetCategoryAt(int index) const;
    bool IsSeriesFunctionAt(int index) const;
    static bool IsRunSummaryFunction(int id);
    const ZCalcFunctionInfo* GetInfoAt(int index) const;
    // The row of the id; null for an id the table lacks. Needs no table, as GetArgumentCount.
    static const ZCalcFunctionInfo* GetInfo(int id) { return FindInfo(id); }

    // UTF-8 names; a null array where the function or its localised name does not exist.
    QByteArray GetLocalisedName(int id) const;
    QByteArray GetName(int id) const;
    QByteArray GetNameAt(int index) const;
    const char* GetBuiltInNameAt(int index) const;
    QString LookupStringById(int id) const;
    QString GetDisplayNameAt(int index) const;
    const char* GetMathMLName(int id) const;
    QString GetMathMLNameOr(int id, const QString& fallback) const;

    void SetLocalisedName(int id, const QString& name);
    void SetLocalisedLetterName(int letterIndex, const QString& name);

    // The letter for a typed letter name: lower case for an exact match, capital for a match that
    // differs in ASCII letter case only; null when no letter has the name.
    const char* GreekLetterForName(const char* name) const;
    const char* GetGreekLetter(int letterIndex, bool capital) const;
    bool GetGreekLetterAt(int letterIndex, QString& name, QString& lowerCase, QString& capital) const;
    int GetGreekLetterCount() const { return static_cast<int>(mLetterCount); }

    const char* GetAliasAt(int aliasIndex) const;
    ZCalcParserLib::FuncType GetAliasFunctionAt(int aliasIndex) const;

private:
    static const ZCalcFunctionInfo* FindInfo(int id);
    QByteArray LetterKey(int letterIndex) const;

    quint16 mLanguageId = 0;
    quint32 mFunctionCount;
    quint32 mAliasCount;
    quint32 mLetterCount;
    QHash<int, QString> mLocalNames;
    // One per Greek letter; null until the start-up names it.
    QByteArray mLetterLocalNames[24];
};
