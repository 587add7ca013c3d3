#pragma once
#include "calculator/expressions/ZCalcCheckResult.h"
#include "calculator/language/ICalculationParser.h"
#include "calculator/language/ICalculationParserConfiguration.h"
#include "calculator/language/ICalculationParserTester.h"
#include "calculator/language/ZCalcTokenRecord.h"
#include "calculator/symbols/ZCalcSymbolList.h"
#include "calculator/symbols/ZCalcSymbolTable.h"
#include "calculator/tree/ZCalcNodeList.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QUuid>
#include <QVector>

#include <array>

struct ASTNode;
class ZCalcExpression;
struct ZCalcDataReference;
struct ZCalcLocation;
struct ZCalcParameterRecord;
struct ZCalcSymbol;
class ZCalcFunctionTable;
class ZCalcScanner;
class ZCalcScopeSet;

// The parser front end: it runs the scanner and the grammar over one formula text, answers their
// questions about context (decimal separator, unary signs, which name is a function, a symbol or a data
// reference), records errors with their span, builds the syntax-tree nodes of every reduction and keeps
// the finished tree as the last parse's result. It owns the scope set and the table of built-in function
// names. One front end is owned by the calculation manager; the scanner and grammar of a parse reach it
// through their arguments and through the calling thread's current-parser pointer.
// Threading: one parse at a time per front end, on the thread that owns the calculation manager (the
// main thread); no locks. Scanner state lives in one scanner per parse, nothing is process-wide except the
// scanner's diagnostic line counter.
class ZCalcParser : public ZCalcParserLib::ICalculationParserConfiguration,
                    public ZCalcParserLib::ICalculationParser,
                    public ZCalcParserLib::ICalculationParserTester
{
public:
    ZCalcParser();
    ~ZCalcParser() override;
    ZCalcParser(const ZCalcParser&) = delete;
    ZCalcParser& operator=(const ZCalcParser&) = delete;

    // The front end of the parse running on this thread, else the one made last on it.
    static ZCalcParser* Current();

    bool GetUsesDecimalComma() const override { return mUsesDecimalComma; }
    void SetUsesDecimalComma(bool on) override { mUsesDecimalComma = on; }
    bool GetUsesDegrees() const override { return mUsesDegrees; }
    void SetUsesDegrees(bool on) override { mUsesDegrees = on; }
    bool GetUsesTM() const override { return mUsesTM; }
    void SetUsesTM(bool on) override { mUsesTM = on; }
    bool GetAllowMeasurements() const override { return mAllowMeasurements; }
    void SetAllowMeasurements(bool on) override { mAllowMeasurements = on; }

    // The set becomes the front end's and is deleted with it.
    void SetScopeSet(ZCalcScopeSet* scopeSet);
    ZCalcScopeSet* GetScopeSet() const { return mScopeSet; }
    int GetCurrentScope() const override { return mCurrentScope; }
    void SetCurrentScope(int scopeId) override { mCurrentScope = scopeId; }
    // The calculation manager's table of built-in functions; not owned.
    void SetFunctionTable(const ZCalcFunctionTable* table) { mFunctionTable = table; }
    const ZCalcFunctionTable* GetFunctionTable() const { return mFunctionTable; }
    const QByteArray& GetFileName() const { return mFileName; }

    // Parse cycle: reset, scan and parse, read the outcome.
    void ResetParseState(bool clearTokens);
    // Runs the scanner and the grammar over the text followed by a line feed, from the state "parsed";
    // or, marked, over the text between the token-scan markers, keeping the state. Answers the grammar's
    // 0 (accepted) or 1 (aborted). Texts beyond the formula size cap end in an error at the token where
    // the cap was reached.
    int ScanAndParse(const QByteArray& text, bool marked);
    const ASTNode* GetLastTree() const;
    // The expression of the most recent parse while the front end still holds it.
    ZCalcExpression* GetLastExpression() const { return mLastExpression; }
    bool OwnsLastExpression() const { return mOwnsLast; }

    // Front end: one formula text to its last expression. ResetParse first; the result is always 0 and
    // the outcome is read from the check state, the error span and the last expression. Spans are in
    // columns of the text as typed.
    void ResetParse() override { ResetParseState(true); }
    int Parse(const QString& text, bool detachTarget) override;
    int ParseUtf8(const char* text, bool detachTarget) override;
    int ParseText(const QByteArray& text, bool detachTarget);
    // Scans the text into the token list (a parse in marked mode).
    void ScanTokens(const QByteArray& text);
    // Walks the token list for precise states and spans; the index of the first "=" token (-1 none).
    int LocateAssignmentError(bool& singleAssign);
    // The number of tokens of a model range of numbers starting at the token, 0 when there is none.
    int MatchModelRange(int start, int count) const;
    bool NormalizeAssignmentText(QString& text, QString& name, int& nameClass) const override;
    void RestoreTarget(bool copyState) override;
    bool ParseNameDefinition(const QString& name, bool markEdited) override;
    bool GetUndefinedSymbols(QStringList& out, int scopeId) const override;
    // 0 not a one-argument function, 1 no tree, 2 no call of it, 3 several calls; 4, 5, 6 split (out1
    // the changed formula, out2 the argument's own line for 6).
    int SplitFunctionArgument(int functionId, const QString& name, QString& out1, QString& out2) override;
    bool RecheckLastExpression() override;
    bool RetargetLastExpression(const QString& name, int scopeId) override;
    // Placing the last expression goes through the scopes' placing operations; -1 until they exist.
    int StoreExpression(int scopeId, int line, bool flag, const QUuid& sourceId,
        ZCalcParserLib::ICalculationTransactionInfo* info) override;
    int StoreExpressionInCurrentScope(int line, bool flag, const QUuid& sourceId,
        ZCalcParserLib::ICalculationTransactionInfo* info) override;
    int InsertExpression(int scopeId, int line, bool flag, const QUuid& sourceId,
        ZCalcParserLib::ICalculationTransactionInfo* info) override;
    int AppendExpression(int scopeId) override;
    int ParseAndStore(const QString& text, int scopeId, int line, bool flag, const QUuid& sourceId,
        ZCalcParserLib::ICalculationTransactionInfo* info) override;
    int AddDataSourceExpression(const QUuid& sourceId, int scopeId, bool alias) override;
    int AddFunctionOfSourceExpression(
        const ZDataToken& target, const ZDataToken& source, int functionId, int scopeId, bool alias) override;
    bool BindDataSourceName(const QString& name, const QUuid& sourceId) override;
    ZCalcSymbol* FindDataSourceSymbol(const QString& name) override;
    ZCalcScopeContainer* GetScope(int scopeId) const override;
    bool RegisterScope(int scopeId, ZCalcParserLib::ICalculationScopeContainer* container) override;
    void GetExpressionSettings(ZCalcExpressionSettings& settings) const override;

    // Tester.
    bool ShowLineTree(ICalcTreeView& view, int scopeId, int line) override;
    bool SetLineCalculationOption(int value, int scopeId, int line) override;
    bool HasScope(int value, int scopeId) override;
    bool AnswersFalse() override { return false; }
    void DumpDataSourceSymbols(bool mapped) override;
    int GetLastRootType() const override;
    void GetLastCheckResult(ZCalcCheckResult& result) const override;
    ZCalcSymbol* GetLastTarget(bool real) const override;
    bool GetLastTargetId(QUuid& id, bool& defined) const override;
    void MarkLastExpressionEdited() override;
    // -1 without a last expression.
    int GetLastInfixText(QString& out) const override;
    int GetCheckResultKind() const override { return mCheckResult.resultKind; }
    bool IsLastConstant() const { return mLastIsConstant; }
    int GetCheckState() const override { return mCheckResult.state; }
    void GetCheckResult(ZCalcCheckResult& result) const override { result = mCheckResult; }
    // Begin line, begin column, end line, end column of the first error, 0-based.
    std::array<int, 4> GetErrorSpan() const { return mErrorSpan; }
    int GetErrorCharWidth() const { return mErrorCharWidth; }
    bool IsErrorReported() const { return mErrorReported; }
    bool IsUndefinedSymbol(const ZCalcSymbol* symbol) const override
    {
        return mUndefinedSymbols.Contains(symbol);
    }
    const ZCalcSymbolList& GetUndefinedSymbolList() const { return mUndefinedSymbols; }
    ZCalcSymbol* GetNewTarget() const { return mNewTarget; }
    ZCalcSymbol* GetDetachedTarget() const { return mDetachedTarget; }
    void SetDetachTarget(bool detach) { mDetachTarget = detach; }
    const QVector<ZCalcTokenRecord>& GetTokens() const { return mTokens; }
    int GetParenDepth() const { return mParenDepth; }
    int GetNodeCount() const { return mNodes.size(); }
    // The scanner of the running parse; null between parses.
    ZCalcScanner* GetScanner() const { return mScanner; }

    // Callbacks of the scanner and the grammar.
    void NoteToken(bool operandExpected, int code);
    bool IsOperandExpected() const { return mOperandExpected; }
    bool IsUnaryPlusContext() const { return mOperandExpected && mModelRangePos == 3; }
    void NoteOperandSpan(int beginLine, int beginColumn, int endLine, int endColumn);
    void OpenParen(int column);
    void CloseParen(int column);
    void ReportError(int beginLine, int beginColumn, int endLine, int endColumn);
    void ReportLexicalError(int code, const QByteArray& text, const ZCalcLocation& span);
    void ReportMarkedLexicalError(int code, const QByteArray& text, const ZCalcLocation& span);
    void RecordMarkedToken(int code, const QByteArray& text, int column);
    // Writes a diagnostic to the debug log, with the scanner's line number in front when level > 0.
    static bool PrintError(int level, const QString& message);
    bool IsUserFunction(const ZCalcSymbol* symbol) const;

    // Builders of the grammar's reductions: each new node joins the parse's node list.
    ASTNode* MakeOperatorNode(quint32 kind, ASTNode* left, ASTNode* right);
    ASTNode* MakeComparison(quint32 kind, ASTNode* left, ASTNode* right);
    // Takes the C-heap text.
    ASTNode* MakeNumber(char* text, bool degrees, bool superscript);
    ASTNode* MakeSymbolRef(ZCalcSymbol* symbol);
    // Takes and frees the record.
    ASTNode* MakeReferenceNode(ZCalcDataReference* reference);
    ASTNode* MakeParens(ASTNode* expression);
    ASTNode* MakeCall(ZCalcSymbol* function, ASTNode* arguments);
    ASTNode* MakeAssignment(ZCalcSymbol* symbol, ASTNode* value);
    ASTNode* MakeBadAssignment(ZCalcSymbol* symbol, const char* text);
    // Definitions of user functions are refused: reports the error, frees the parameter records and
    // answers a bad assignment of the name.
    ASTNode* MakeFunctionDefinition(ZCalcSymbol* symbol, ZCalcParameterRecord* parameters, ASTNode* body);
    ASTNode* MakeModelRange(ASTNode* low, ASTNode* high, ASTNode* points);
    ASTNode* MakeOpenModelRange(ASTNode* low, ASTNode* high);
    ASTNode* MakeInfinity(const char* text);
    ASTNode* MakeEmptyParam();
    ASTNode* MakeBranch(ASTNode* condition, ASTNode* value, ASTNode* otherValue);
    ZCalcParameterRecord* MakeParameter(ZCalcSymbol* symbol, ZCalcParameterRecord* rest, bool ownsSymbol);
    ZCalcSymbol* MakeEmptyParameterSymbol();
    void AcceptParsedTree(ASTNode* root);
    void CreateLastExpression(ASTNode* root, quint32 flags);

    // Names, references and literals.
    ZCalcSymbol* FindFunctionSymbol(const char* name);
    ZCalcSymbol* LookupSymbolForName(const char* name, int scopeId, bool matchDataSources);
    // A new record the caller owns; null without scope set or text.
    ZCalcDataReference* ResolveDataReference(const QByteArray& text);
    ZCalcSymbol* DecodeEncodedReference(const QByteArray& text, int& unitCode, QUuid& dataSetId);
    bool SplitReferenceText(
        const QByteArray& text, QByteArray& name, QByteArray& unitText, QByteArray& dataSetText);
    ZCalcSymbol* MakeScopeAlias(ZCalcSymbol* source, int scopeId, bool create);
    bool AddFunctionSymbol(const char* name, int functionId, int argumentCount, qint16 tokenSet) override;
    bool RemoveFunctionSymbol(const char* name, int functionId);
    bool RegisterFunctionNames();
    bool AddAliasesOfRow(const QString& name, const QList<quint16>& languages, const QStringList& names);
    bool AddAlias(const QString& name, quint16 language, const QString& alias);
    bool RemoveAliasesOfRow(const QString& name, const QStringList& names);
    bool RemoveAlias(const QString& name, const QString& alias);
    void SetFunctionExcluded(int functionId, bool excluded);
    const ZCalcSymbolTable& GetFunctionSymbolTable() const { return mSymbols; }
    // The text under which a symbol was typed when it came through a Greek-letter name.
    QByteArray GetTypedAlias(const ZCalcSymbol* symbol) const;
    double ConvertNumberText(const char* text) const;
    // C-heap texts for token values.
    static char* SuperscriptToDigits(const char* text);
    static char* CopyTokenText(const QByteArray& text);

private:
    ASTNode* NewParseNode(quint32 kind);
    ASTNode* NewParseNode(quint32 kind, ASTNode* left, ASTNode* right);
    void NegateLiteral(ASTNode* literal);
    void AssembleUnknownCharacter(const QByteArray& text, int spanColumns);
    ZCalcSymbol* FindFunctionSymbolNamed(const QString& name);
    void FreeLastExpression();
    void ReparseWithQuotedPrefix(const QByteArray& text, int endOffset);
    void KeepFailedText(const QByteArray& text, int code, int assignIndex, int keptBeginColumn);
    void MarkTokenError(int state, int tokenIndex);
    void CheckLastExpressionAgain();

    bool mUsesDegrees = false;
    bool mUsesDecimalComma = false;
    bool mUsesTM = false;
    bool mAllowMeasurements = true;
    bool mErrorReported = false;
    bool mDetachTarget = false;
    bool mLastIsConstant = false;
    ZCalcCheckResult mCheckResult;
    bool mOwnsLast = true;
    ZCalcExpression* mLastExpression = nullptr;
    // A parse that accepted its tree and then failed discards it.
    bool mAcceptedThisParse = false;
    ZCalcSymbol* mNewTarget = nullptr;
    ZCalcSymbol* mDetachedTarget = nullptr;
    int mParenDepth = 0;
    int mErrorCharWidth = 0;
    std::array<int, 4> mErrorSpan { { 0, 0, 0, 0 } };
    // Bytes of an unknown multi-byte character reported one byte at a time.
    QByteArray mPendingErrorBytes;
    ZCalcSymbolList mUndefinedSymbols;
    ZCalcNodeList mNodes;
    QByteArray mMarkedText;
    int mMarkedSearchPos = 0;
    QVector<ZCalcTokenRecord> mTokens;
    bool mOperandExpected = true;
    int mModelRangePos = 0;
    ZCalcScopeSet* mScopeSet = nullptr;
    ZCalcSymbolTable mSymbols;
    int mCurrentScope = 2;
    QList<int> mExcludedFunctions;
    QByteArray mFileName;
    QMap<const ZCalcSymbol*, QByteArray> mTypedAliases;
    const ZCalcFunctionTable* mFunctionTable = nullptr;
    ZCalcScanner* mScanner = nullptr;
};
