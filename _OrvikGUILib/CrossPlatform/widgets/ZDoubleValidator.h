#pragma once
#include <QDoubleValidator>

// The validator of the program's number edit boxes: numbers typed with the selected language's decimal
// point, signs, exponent marker and power-of-ten forms, in western or native digits, within the range
// and decimals of the base class (its notation has no effect here). Created by and parented to its
// edit box; main thread only.
class ZDoubleValidator : public QDoubleValidator
{
    Q_OBJECT

public:
    explicit ZDoubleValidator(QObject* parent = nullptr);
    ZDoubleValidator(double bottom, double top, int decimals, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;
    // A number outside the range becomes the nearer range end, a lone decimal point the bottom.
    void fixup(QString& input) const override;

    // Owners set these directly: value editors of one component turn the exponent off and the single
    // integer digit on.
    bool mAllowExponent = true;
    bool mSingleIntegerDigit = false;

private:
    struct Tokens;
    enum class TokenKind { None, Plus, Minus, Point, Exponent, Digit };
    struct Token
    {
        TokenKind mKind = TokenKind::None;
        QString mText; // the token in the normalised text
    };

    Token NextToken(const Tokens& tokens, QString& remaining) const;
    static bool MatchTokenPrefix(
        const QString& token, QString& remaining, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);
    // The input as plain tokens (western digits, the language's signs, point and exponent marker) in
    // normalised, with an ASCII twin for the exact range check; false when the sequence cannot be
    // (the start of) a number.
    bool NormalizeInput(const QString& input, QString& normalised, QByteArray& ascii) const;
};
