#include "_OrvikGUILib/CrossPlatform/widgets/ZDoubleValidator.h"

#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"

#include <QGuiApplication>

#include <charconv>
#include <cmath>

// The language's number tokens, read afresh for every call so that a change of language holds at once.
struct ZDoubleValidator::Tokens
{
    Tokens()
        : mPlus(ZNumberFormatter::GetPlusText())
        , mMinus(ZNumberFormatter::GetMinusText())
        , mPoint(ZLocaleSettings::GetDecimalPoint())
        , mExponent(ZNumberFormatter::GetExponentMarkerE())
        , mFirstPowerForm(PowerForm(ZNumberFormatter::GetExponentTemplateStyle2()))
        , mSecondPowerForm(PowerForm(ZNumberFormatter::GetExponentTemplateStyle1()))
    {
    }

    // "%1×10%2" typed as "×10^"; nothing when the language has no such form, since a lone power sign
    // is no exponent.
    static QString PowerForm(QString pattern)
    {
        pattern.remove(QStringLiteral("%1")).remove(QStringLiteral("%2"));
        return pattern.isEmpty() ? QString() : pattern + ZNumberFormatter::GetExponentPrefix();
    }

    QString mPlus;
    QString mMinus;
    QString mPoint;
    QString mExponent;
    QString mFirstPowerForm;
    QString mSecondPowerForm;
};

namespace {

// Decimals beyond this cannot be written as fixed decimals.
constexpr int ValidatorMaxFixupDecimals = 15;

bool HasWesternDigit(const QString& text)
{
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return true;
    return false;
}

bool HasAnyDigit(const QString& text)
{
    for (const QChar c : text)
        if (c.isDigit())
            return true;
    return false;
}

// The ASCII twin of a normalised number: whether the standard conversion finds it within the range of
// a double, so that 1E999 is refused rather than read as the largest double or as infinity.
bool IsRepresentable(const QByteArray& ascii)
{
    double value = 0.0;
    const std::from_chars_result result
        = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    return result.ec != std::errc::result_out_of_range;
}

} // namespace

ZDoubleValidator::ZDoubleValidator(QObject* parent)
    : QDoubleValidator(parent)
{
}

ZDoubleValidator::ZDoubleValidator(double bottom, double top, int decimals, QObject* parent)
    : QDoubleValidator(bottom, top, decimals, parent)
{
}

bool ZDoubleValidator::MatchTokenPrefix(
    const QString& token, QString& remaining, Qt::CaseSensitivity sensitivity)
{
    if (token.isEmpty())
        return false;
    if (remaining.size() < token.size()) {
        // A token still being typed at the end of the input.
        if (!token.startsWith(remaining, sensitivity))
            return false;
        remaining.clear();
        return true;
    }
    if (!remaining.startsWith(token, sensitivity))
        return false;
    remaining.remove(0, token.size());
    return true;
}

ZDoubleValidator::Token ZDoubleValidator::NextToken(const Tokens& tokens, QString& remaining) const
{
    Token token;
    if (remaining.isEmpty())
        return token;
    if (MatchTokenPrefix(tokens.mPlus, remaining)) {
        token = { TokenKind::Plus, tokens.mPlus };
    } else if (MatchTokenPrefix(tokens.mMinus, remaining)) {
        token = { TokenKind::Minus, tokens.mMinus };
    } else if (MatchTokenPrefix(tokens.mPoint, remaining)) {
        token = { TokenKind::Point, tokens.mPoint };
    } else if (!tokens.mExponent.isEmpty()
        // The marker letter in either case, as the number reader takes it.
        && (MatchTokenPrefix(tokens.mExponent, remaining, Qt::CaseInsensitive)
            || MatchTokenPrefix(tokens.mFirstPowerForm, remaining)
            || MatchTokenPrefix(tokens.mSecondPowerForm, remaining))) {
        token = { TokenKind::Exponent, tokens.mExponent };
    } else if (remaining.at(0).isDigit()) {
        token = { TokenKind::Digit, QString(QChar('0' + remaining.at(0).digitValue())) };
        remaining.remove(0, 1);
    }
    return token;
}

bool ZDoubleValidator::NormalizeInput(const QString& input, QString& normalised, QByteArray& ascii) const
{
    const Tokens tokens;
    // Native digits in a right-to-left layout put the sign at the end.
    const bool rightToLeftCheck
        = QGuiApplication::layoutDirection() == Qt::RightToLeft && !HasWesternDigit(input);
    int decimalPoints = 0;
    int digits = 0;
    int fractionDigits = 0;
    int exponents = 0;
    bool afterDecimalPoint = false;
    bool atStart = true;
    bool previousWasExponent = false;
    QByteArray mantissaSign;
    QByteArray mantissa;
    QByteArray exponentSign;
    QByteArray exponent;

    QString remaining = input;
    while (!remaining.isEmpty()) {
        const Token token = NextToken(tokens, remaining);
        switch (token.mKind) {
        case TokenKind::Point:
            // A point inside the exponent would be read as more exponent digits.
            if (decimalPoints > 0 || exponents > 0 || (mSingleIntegerDigit && digits > 1))
                return false;
            ++decimalPoints;
            afterDecimalPoint = true;
            mantissa += '.';
            break;
        case TokenKind::Digit:
            if (afterDecimalPoint && decimals() != -1 && fractionDigits >= decimals())
                return false;
            ++digits;
            if (afterDecimalPoint)
                ++fractionDigits;
            (exponents > 0 ? exponent : mantissa) += token.mText.toLatin1();
            break;
        case TokenKind::Plus:
        case TokenKind::Minus:
            if (rightToLeftCheck ? !remaining.isEmpty() : !(atStart || previousWasExponent))
                return false;
            if (token.mKind == TokenKind::Minus)
                (exponents > 0 ? exponentSign : mantissaSign) = "-";
            break;
        case TokenKind::Exponent:
            if (!mAllowExponent || exponents > 0)
                return false;
            ++exponents;
            afterDecimalPoint = false;
            break;
        case TokenKind::None:
            return false;
        }
        atStart = false;
        previousWasExponent = token.mKind == TokenKind::Exponent;
        normalised += token.mText;
    }
    ascii = mantissaSign + mantissa;
    if (exponents > 0)
        ascii += 'e' + exponentSign + exponent;
    return true;
}

QValidator::State ZDoubleValidator::validate(QString& input, int&) const
{
    QString normalised;
    QByteArray ascii;
    if (!NormalizeInput(input, normalised, ascii))
        return Invalid;
    if (normalised.isEmpty())
        return Intermediate;
    const QString minus = ZNumberFormatter::GetMinusText();
    const QString plus = ZNumberFormatter::GetPlusText();
    if ((!minus.isEmpty() && normalised.startsWith(minus) && bottom() >= 0)
        || (!plus.isEmpty() && normalised.startsWith(plus) && top() < 0))
        return Invalid;

    const QString point = ZLocaleSettings::GetDecimalPoint();
    bool error = false;
    bool incompleteExponent = false;
    const double value = ZNumberFormatter::ParseNumber(
        normalised, point, &error, nullptr, nullptr, nullptr, nullptr, &incompleteExponent);
    // A sign, a point or an exponent without a digit in front is not a number yet, never 0.
    const int exponentAt = ascii.indexOf('e');
    const bool hasMantissaDigit
        = HasAnyDigit(QString::fromLatin1(exponentAt < 0 ? ascii : ascii.left(exponentAt)));
    if (incompleteExponent || !hasMantissaDigit)
        return Intermediate;
    if (error || !IsRepresentable(ascii) || !std::isfinite(value))
        return Invalid;
    if (value >= bottom() && value <= top())
        return Acceptable;
    // Still typing: a small bottom is reached through 0 and 0.0.
    if (input == point || (bottom() > 0 && bottom() < 1 && value == 0))
        return Intermediate;
    return Invalid;
}

void ZDoubleValidator::fixup(QString& input) const
{
    const QString point = ZLocaleSettings::GetDecimalPoint();
    bool error = true;
    const double value = ZNumberFormatter::ParseNumber(input, point, &error);
    // A number beyond the doubles has no nearer end.
    QString normalised;
    QByteArray ascii;
    const bool readable = !NormalizeInput(input, normalised, ascii) || IsRepresentable(ascii);
    double replacement = 0.0;
    if (!error && readable && HasAnyDigit(input) && std::isfinite(value))
        replacement = std::fabs(value - bottom()) > std::fabs(value - top()) ? top() : bottom();
    else if (input == point)
        replacement = bottom();
    else
        return;
    // An open range has no end to pull the text to.
    if (!std::isfinite(replacement))
        return;
    const int places
        = decimals() >= 0 && decimals() <= ValidatorMaxFixupDecimals ? decimals() : ValidatorMaxFixupDecimals;
    input = ZNumberFormatter::FormatDouble(replacement, true, places, false, false);
}
