#pragma once
#include <QString>

#include <cstdint>
#include <vector>

// The kinds of a macro-equation token.
enum class MacroTokenKind : int32_t {
    Separator = 0, // "(", ")", ","
    Number = 1,
    Operator = 2,
    Function = 3,
    Name = 4,
};

// One token of a macro equation and, after parsing, one node of its token tree: an operator's two
// operands or a function's arguments, in order. The parser owns every token; children point to tokens
// of the same parser.
class MacroToken
{
public:
    MacroToken(const QString& text, MacroTokenKind kind, int32_t precedence)
        : mText(text)
        , mKind(kind)
        , mPrecedence(precedence)
    {
    }

    bool Is(MacroTokenKind kind, QChar text) const
    {
        return mKind == kind && mText.size() == 1 && mText[0] == text;
    }

    QString mText;
    MacroTokenKind mKind = MacroTokenKind::Separator;
    // Operators only: 1 for "+" and "-", 2 for "*", "/" and "%", 3 for "^", 4 for "!".
    int32_t mPrecedence = 0;
    std::vector<MacroToken*> mChildren;
};
