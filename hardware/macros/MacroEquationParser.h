#pragma once
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class MacroToken;

// Turns the text of a macro equation into a token tree for one compilation: scans it into tokens,
// folds a minus into the number after it where no operand precedes, takes an assignment prefix
// "name =" off, and parses groups and the two-operand operators by precedence, operators of equal
// precedence grouping from the right. Failures are logged and answered false. The parser owns the
// tokens; the tree dies with it. Main thread.
class MacroEquationParser
{
public:
    // Equations arrive in datasheets read from devices: longer texts and deeper nests are refused.
    static constexpr int MaxLength = 4096;
    static constexpr int MaxDepth = 64;

    MacroEquationParser();
    ~MacroEquationParser();
    MacroEquationParser(const MacroEquationParser&) = delete;
    MacroEquationParser& operator=(const MacroEquationParser&) = delete;

    // The one entry point: true when the text gave a tree, whose root GetRoot then answers.
    bool Parse(const QString& text);
    MacroToken* GetRoot() const { return mRoot; }
    const QString& GetAssignedName() const { return mAssignedName; }
    // The tokens in text order, after the minus folding.
    QStringList GetTokenTexts() const;

private:
    void Scan(const QString& text);
    void AddToken(const QString& text);
    // Parses from the current token to the group's ")" or the end. With a parent (a function) each
    // argument becomes one of its children; without one the group's expression goes to result.
    bool ParseGroup(MacroToken* parent, MacroToken** result);
    MacroToken* BuildInfixTree(const std::vector<MacroToken*>& list);

    QString mAssignedName;
    std::vector<std::unique_ptr<MacroToken>> mTokens;
    std::size_t mPosition = 0;
    int mDepth = 0;
    MacroToken* mRoot = nullptr;
};
