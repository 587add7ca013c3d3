#pragma once
#include "calculator/symbols/ZCalcSymbolList.h"

#include <QChar>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

struct ASTNode;
struct ZCalcSymbol;
class QDomElement;
class ZCalcParser;
class ZCalcScopedExpression;
class ZCalcScopeSerializationContext;

// Appends the "ASTNode" element of the root (with its subtree) to the parent; a null root appends
// nothing. The writer keeps no state, so the context may be null.
void SaveTree(ZCalcScopeSerializationContext* context, QDomElement& parent, const ASTNode* root);

// What one load (or save) of a scope's lines shares: it reads saved trees and binds their names to
// symbols, converts literals between decimal separators, migrates files of rules version 1.0, and keeps
// the wait lists by which the scope's recalculation after a load evaluates lines in dependency order.
// Saved trees are outside input: reading keeps the parser's depth and node caps and checks every number.
// Owned by the scope container that makes it for one load or save.
// Threading: main thread only, inside the document's load or save.
class ZCalcScopeSerializationContext
{
public:
    enum DecimalMode : int { NoConversion = 0, PointToComma = 1, CommaToPoint = 2 };
    enum LoadResult : int {
        TreeRead = 0,
        NoTree = 1,
        // Deeper or larger than a parsed formula may be; no tree is kept.
        OverLimits = 2
    };

    // A null parser resolves no name.
    ZCalcScopeSerializationContext(ZCalcParser* parser, int scopeId, double rulesVersion);
    ~ZCalcScopeSerializationContext();
    ZCalcScopeSerializationContext(const ZCalcScopeSerializationContext&) = delete;
    ZCalcScopeSerializationContext& operator=(const ZCalcScopeSerializationContext&) = delete;

    // Reads the first "ASTNode" child of the expression element; root is null unless a tree was read.
    LoadResult LoadTree(const QDomElement& expression, ASTNode*& root);
    ASTNode* ReadNode(const QDomElement& element);
    // The symbol a saved name stands for; missing is set when a bracketed reference names a data source
    // that no longer exists.
    ZCalcSymbol* ResolveReference(const QDomElement& element, const QString& attribute, bool useId,
        bool assignmentTarget, bool& missing);
    // The label shown in place of a reference to a data source that no longer exists.
    static QString UnresolvedReferenceText(const QDomElement& element);

    void SetDecimalMode(bool fileUsesComma, bool programUsesComma);
    int GetDecimalMode() const { return mDecimalMode; }
    double GetRulesVersion() const { return mRulesVersion; }

    void SetValidity(const ZCalcScopedExpression* line, int state) { mValidity.insert(line, state); }
    bool FindValidity(const ZCalcScopedExpression* line, int& state) const;
    void SetUnknownChar(const ZCalcScopedExpression* line, QChar c) { mUnknownChar.insert(line, c); }
    bool FindUnknownChar(const ZCalcScopedExpression* line, QChar& c) const;

    // Replaces the line's wait list.
    void AddPending(int lineIndex, const ZCalcSymbolList& awaited);
    void DropDefinedSymbols(ZCalcSymbolList& symbols) const;
    // The symbol has a value now; true when a line became ready.
    bool SymbolDefined(ZCalcSymbol* symbol);
    bool ReleaseSymbol(ZCalcSymbol* symbol, bool relink);
    int ReadyCount() const { return mReady.size(); }
    // Last in, first out; callers check ReadyCount first.
    int TakeReady();
    bool RelinkSymbol(ZCalcSymbol* symbol);
    void Clear();

private:
    ASTNode* MakeNode(quint32 kind);
    void ReadByKind(ASTNode* node, const QDomElement& element);
    void ReadReference(ASTNode* node, const QDomElement& element);
    void ReadCall(ASTNode* node, const QDomElement& element);
    void ReadLiteralText(ASTNode* node, const QDomElement& element, bool convert);
    void MigrateSmoothWidth(ASTNode* call) const;

    ZCalcParser* mParser;
    int mScopeId;
    double mRulesVersion;
    QMap<int, ZCalcSymbolList> mPending;
    QMap<const ZCalcScopedExpression*, int> mValidity;
    QMap<const ZCalcScopedExpression*, QChar> mUnknownChar;
    QVector<int> mReady;
    QStringList mKnownNames;
    ZCalcSymbolList mDefined;
    int mDecimalMode = NoConversion;
    // Bounds of the tree being read.
    int mReadDepth = 0;
    int mReadNodes = 0;
    bool mOverLimits = false;
};
