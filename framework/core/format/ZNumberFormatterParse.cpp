#include "framework/core/format/ZNumberFormatter.h"

#include "framework/constants/FormatterSharedTexts.h"

#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The exponent reported for the typed form stops at the edge of the double range.
constexpr int ParseExponentLimit = 308;
// The exponent the value is read with stops far beyond any mantissa's digits, so that a number past
// the range reads as infinite (or as 0) and never as the largest finite number; the bound only keeps
// the accumulation from wrapping.
constexpr int ValueExponentLimit = 100000000;

// What one typed text reads as: the value and what the typed form looked like.
struct ParsedNumber
{
    double mValue = 0.0;
    bool mError = false;
    int mFractionDigits = 0;
    int mExponent = 0;
    bool mHasExponent = false;
    int mMantissaDigits = 0;
    bool mIncompleteExponent = false;
    int mExponentForm = 3;
};

// The digits of the mantissa in ASCII, with the place of the decimal point, so that the standard
// conversion gives the double nearest to the decimal text.
class AsciiMantissa
{
public:
    void AddIntegerDigit(int digit)
    {
        // Leading zeros carry no value; skipping them keeps the buffer to the significant digits.
        if (digit == 0 && mDigits.isEmpty())
            return;
        mDigits.append(char('0' + digit));
        ++mIntegerDigits;
    }

    void AddFractionDigit(int digit)
    {
        if (digit == 0 && mDigits.isEmpty()) {
            ++mLeadingFractionZeros;
            return;
        }
        mDigits.append(char('0' + digit));
    }

    // The double nearest to digits × 10^exponent; an overflow is infinite, an underflow zero.
    double Value(int exponent) const
    {
        if (mDigits.isEmpty())
            return 0.0;
        // Scientific form "d.ddd…e±x", so that the point never needs padding zeros.
        const long long decimalExponent
            = static_cast<long long>(mIntegerDigits) - 1 - mLeadingFractionZeros + exponent;
        QVarLengthArray<char, 64> text;
        text.append(mDigits.constData(), 1);
        if (mDigits.size() > 1) {
            text.append('.');
            text.append(mDigits.constData() + 1, mDigits.size() - 1);
        }
        char exponentText[24];
        exponentText[0] = 'e';
        const std::to_chars_result written
            = std::to_chars(exponentText + 1, exponentText + sizeof exponentText, decimalExponent);
        text.append(exponentText, int(written.ptr - exponentText));
        double value = 0.0;
        const std::from_chars_result result
            = std::from_chars(text.constData(), text.constData() + text.size(), value);
        if (result.ec == std::errc::result_out_of_range)
            return decimalExponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        return value;
    }

private:
    QVarLengthArray<char, 40> mDigits;
    int mIntegerDigits = 0;
    int mLeadingFractionZeros = 0;
};

// The text without white space; the view points into the input when there is none to remove.
QStringView WithoutSpace(const QString& input, QString& storage)
{
    const auto isSpace = [](QChar c) { return c.isSpace(); };
    if (std::none_of(input.cbegin(), input.cend(), isSpace))
        return QStringView(input);
    storage.reserve(input.size());
    for (const QChar c : input)
        if (!c.isSpace())
            storage += c;
    return QStringView(storage);
}

int CountOccurrences(QStringView text, QStringView token, Qt::CaseSensitivity sensitivity)
{
    if (token.isEmpty())
        return 0;
    int count = 0;
    for (int from = 0; (from = int(text.indexOf(token, from, sensitivity))) >= 0; from += int(token.size()))
        ++count;
    return count;
}

ParsedNumber ParseTyped(const QString& input, const QString& decimalSeparator)
{
    ParsedNumber parsed;
    QString storage;
    const QStringView text = WithoutSpace(input, storage);
    if (text.isEmpty())
        return parsed;
    const QStringView markerE(SharedExponentMarkerE);
    const QStringView markerStyle1(SharedExponentMarkerStyle1);
    const QStringView markerStyle2(SharedExponentMarkerStyle2);
    const QStringView plus(SharedPlusText);
    const QStringView superscriptPlus(SharedSuperscriptPlus);
    const QStringView minus(SharedMinusText);
    const QStringView superscriptMinus(SharedSuperscriptMinus);
    const QStringView separator(decimalSeparator);
    const QStringView prefix(SharedExponentPrefix);
    // The marker letter is taken in either case: "1.5e3" is typed as often as "1.5E3".
    const int markerCount = CountOccurrences(text, markerE, Qt::CaseInsensitive);

    AsciiMantissa mantissa;
    bool negative = false;
    bool exponentNegative = false;
    bool inFraction = false;
    bool inExponent = false;
    bool exponentDigits = false;
    int exponent = 0;
    const qsizetype length = text.size();
    qsizetype pos = 0;
    const auto at = [&](QStringView token) { return !token.isEmpty() && text.mid(pos).startsWith(token); };
    const auto atMarkerE
        = [&] { return !markerE.isEmpty() && text.mid(pos).startsWith(markerE, Qt::CaseInsensitive); };

    while (pos < length) {
        if (at(plus)) {
            pos += plus.size();
        } else if (at(superscriptPlus)) {
            pos += superscriptPlus.size();
        } else if (at(minus) || at(superscriptMinus)) {
            pos += at(minus) ? minus.size() : superscriptMinus.size();
            if (inExponent)
                exponentNegative = true;
            else
                negative = true;
        } else if (at(separator)) {
            pos += separator.size();
            inFraction = true;
        } else if (at(markerStyle2) || at(markerStyle1)) {
            const bool style2 = at(markerStyle2);
            const QStringView marker = style2 ? markerStyle2 : markerStyle1;
            parsed.mExponentForm = style2 ? 2 : 1;
            const qsizetype after = pos + marker.size();
            // The marker must be followed by "10" and at least one more character.
            if (length - pos < marker.size() + 3 || text.at(after) != QLatin1Char('1')
                || text.at(after + 1) != QLatin1Char('0')) {
                parsed.mError = true;
                break;
            }
            pos = after + 2;
            parsed.mHasExponent = true;
            inExponent = true;
        } else if (atMarkerE()) {
            parsed.mExponentForm = 0;
            if (inExponent)
                break;
            pos += markerE.size();
            parsed.mHasExponent = true;
            inExponent = true;
        } else if (at(prefix)) {
            pos += prefix.size();
        } else {
            // Native and superscript digits have a digit value too.
            const int digit = text.at(pos).digitValue();
            if (digit < 0) {
                parsed.mError = true;
                break;
            }
            ++pos;
            if (inExponent) {
                exponent = std::min(exponent * 10 + digit, ValueExponentLimit);
                exponentDigits = true;
            } else if (inFraction) {
                mantissa.AddFractionDigit(digit);
                ++parsed.mMantissaDigits;
                ++parsed.mFractionDigits;
            } else {
                mantissa.AddIntegerDigit(digit);
                ++parsed.mMantissaDigits;
            }
        }
    }

    if (inExponent && !exponentDigits) {
        parsed.mError = true;
        parsed.mIncompleteExponent = markerCount <= 1;
    } else if (markerCount > 1) {
        parsed.mError = true;
    }
    if (exponentNegative)
        exponent = -exponent;
    parsed.mExponent = std::clamp(exponent, -ParseExponentLimit, ParseExponentLimit);
    parsed.mValue = mantissa.Value(exponent);
    if (negative)
        parsed.mValue = -parsed.mValue;
    if (!parsed.mHasExponent)
        parsed.mMantissaDigits = 0;
    return parsed;
}

} // namespace

double ZNumberFormatter::ParseNumberText(const QString& text, bool* error, int* fractionDigits, int* exponent,
    bool* hasExponent, int* mantissaDigits, bool* incompleteExponent, int* exponentForm)
{
    return ParseNumber(text, SharedDecimalSeparator, error, fractionDigits, exponent, hasExponent,
        mantissaDigits, incompleteExponent, exponentForm);
}

bool ZNumberFormatter::IsPlainDecimalText(QStringView text, int* fractionDigits)
{
    // Only where the shared texts make one character the point (and "-" the minus, for a text with
    // one): then every text of this form is one that ParseNumberText reads without error, to the same
    // decimals.
    if (SharedDecimalSeparator.size() != 1)
        return false;
    const char16_t point = SharedDecimalSeparator.at(0).unicode();
    const char16_t* at = text.utf16();
    const char16_t* const end = at + text.size();
    if (at < end && *at == u'-') {
        if (SharedMinusText != QLatin1String("-"))
            return false;
        ++at;
    }
    const char16_t* const integer = at;
    while (at < end && *at >= u'0' && *at <= u'9')
        ++at;
    if (at == integer)
        return false;
    int decimals = 0;
    if (at < end && *at == point) {
        const char16_t* const fraction = ++at;
        while (at < end && *at >= u'0' && *at <= u'9')
            ++at;
        decimals = int(at - fraction);
        if (decimals == 0)
            return false;
    }
    if (at != end)
        return false;
    if (fractionDigits)
        *fractionDigits = decimals;
    return true;
}

bool ZNumberFormatter::ParseTypedNumberText(const QString& text, double& value)
{
    bool error = false;
    int exponent = 0;
    bool hasExponent = false;
    const double parsed = ParseNumberText(text, &error, nullptr, &exponent, &hasExponent);
    // A long run of digits overflows without an exponent.
    if (error || (hasExponent && std::abs(exponent) >= ParseExponentLimit) || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

double ZNumberFormatter::ParseNumber(const QString& text, const QString& decimalSeparator, bool* error,
    int* fractionDigits, int* exponent, bool* hasExponent, int* mantissaDigits, bool* incompleteExponent,
    int* exponentForm)
{
    const ParsedNumber parsed = ParseTyped(text, decimalSeparator);
    if (error != nullptr)
        *error = parsed.mError;
    if (fractionDigits != nullptr)
        *fractionDigits = parsed.mFractionDigits;
    if (exponent != nullptr)
        *exponent = parsed.mExponent;
    if (hasExponent != nullptr)
        *hasExponent = parsed.mHasExponent;
    if (mantissaDigits != nullptr)
        *mantissaDigits = parsed.mMantissaDigits;
    if (incompleteExponent != nullptr)
        *incompleteExponent = parsed.mIncompleteExponent;
    if (exponentForm != nullptr)
        *exponentForm = parsed.mExponentForm;
    return parsed.mValue;
}
