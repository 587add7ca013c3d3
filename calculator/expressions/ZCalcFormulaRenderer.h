#pragma once
#include "calculator/expressions/ZCalcExpressionSettings.h"

#include <QByteArray>
#include <QString>

struct ASTNode;
struct ZCalcCheckResult;
struct ZCalcSymbol;
class QUuid;
class ZCalcFunctionTable;

// Writes the tree of one formula back as text: infix as the user typed it (the blanks recorded in the
// nodes, the user's brackets, names with units), optionally as HTML with the faulty parts in red, or
// as a postfix dump. Lives on the stack for one call; reads the tree, its symbols and the data sources
// without locks (main thread). Every text put into HTML is escaped.
class ZCalcFormulaRenderer
{
public:
    ZCalcFormulaRenderer(const ZCalcExpressionSettings& settings, const ASTNode* root,
        const ZCalcCheckResult* check, bool html, bool omitTarget, bool showRun, bool useIds, bool noUnits);

    // Operator names come from the table (localised); without one, from the built-in rows.
    void SetFunctionTable(const ZCalcFunctionTable* table) { mFunctionTable = table; }
    void SetDirectionMarks(bool on) { mDirectionMarks = on; }
    void SetRightToLeft(bool on) { mRightToLeft = on; }

    int ToInfixText(QString& out);
    int ToPostfixText(QString& out);
    // Options: 0x1000 a table row, 0x2000 the value behind the formula, 0x4000 export namespaces.
    int ToMathML(QString& out, const QUuid& sourceId, int options);
    // An empty padding text keeps the default gap before the value.
    int RenderMathML(QString& out, const QUuid& sourceId, bool tableRow, bool showValue, bool exportForm,
        const QString& padding = QString());
    // Collapses runs of "_"; a run right before a subscript digit goes unless a subscript digit precedes it.
    static QString NormaliseUnderscores(const QString& text);
    // The line split at the error's bytes into before, error and after, each escaped.
    static void SplitErrorText(
        const QByteArray& text, int column, int length, QString& before, QString& error, QString& after);
    // "-" and the digits 0-9 as superscript characters; anything else is dropped and clears the flag.
    static QString SuperscriptDigits(const char* text, bool& allConverted);

    // The function table's row that names an operator kind; -1 for kinds the table has no row for.
    static int OperatorFunctionId(quint32 kind);

private:
    void AppendInfix(const ASTNode* node);
    void AppendOperand(const ASTNode* operand, bool bracket);
    void AppendNumber(const ASTNode* node);
    void AppendPostfix(const ASTNode* node);
    QString ReferenceLabel(const ASTNode* node, const ASTNode* qualifier, bool plain, bool target) const;
    QString SymbolDisplayName(const ZCalcSymbol* symbol) const;
    bool UnitLabel(const ZCalcSymbol* symbol, const ASTNode* qualifier, QString& text) const;
    QString OperatorToken(quint32 kind) const;
    bool ShowsTimesSign(const ASTNode* node) const;
    void AppendWhitespace(int count);
    void AppendStatements(const ASTNode* node, bool braces, int trailing);
    void AppendRtlMark();
    void AppendDirectionMark();
    // Escaped for HTML, as it stands for text.
    QString Plain(const QString& text) const;
    static QString Span(const QString& colour, const QString& markup);

    // MathML
    QString ElementTag(int kind, bool opening) const;
    void AppendMathML(const ASTNode* node, int position);
    void AppendMathStatements(const ASTNode* node, bool braces);
    void AppendFunctionCall(
        const ASTNode* node, int functionId, const char* name, bool& styleOpen, bool colourBefore);
    void AppendName(
        int kind, const QString& text, bool quoted, const ZCalcSymbol* symbol, const ASTNode* qualifier);
    void AppendQualifier(const ZCalcSymbol* symbol, const ASTNode* qualifier);
    void AppendUnderscoreSubscripts(const QString& text);
    void AppendDigitSubscripts(const QString& text);
    void AppendSubscriptedName(const QString& text);
    void AppendSubscriptRendering(const QString& text);
    void AppendMathOperator(const QString& text);
    void AppendValue(const QUuid& sourceId, const QString& padding);

    bool mHtml;
    bool mMathML = false;
    bool mMathExport = false;
    bool mInColour = false;
    bool mDecimalComma;
    const ZCalcCheckResult* mCheck;
    bool mOmitTarget;
    bool mUseIds;
    bool mNoUnits;
    QChar mArgSeparator;
    bool mDirectionMarks = true;
    bool mRightToLeft;
    const ASTNode* mRoot;
    const ZCalcFunctionTable* mFunctionTable = nullptr;
    QString mText;
};
