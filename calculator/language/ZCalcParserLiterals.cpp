/*
 * Turns literal text into values: number tokens into doubles, superscripts into plain digits, and
 * bracketed references into records holding a source, a unit and a data set. Number text is
 * brought to ASCII digits and a decimal point before one locale-independent reader takes it. A
 * reference is tried as a whole name first and split into name, unit and data set only when that
 * fails. Lookups go through mScopeSet, so without one no record is made; mUsesDecimalComma and
 * mCurrentScope also change the outcome.
 */
#include "calculator/language/ZCalcParser.h"

#include "calculator/language/ZCalcDataReference.h"
#include "calculator/language/ZCalcEncodedReference.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/CalcText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int TransactionScopeId = 5;

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Overflow or underflow of a decimal text that the conversion refused: its decimal magnitude decides
// between infinity and zero.
double OutOfRangeValue(const char* first, const char* last)
{
    const bool negative = first < last && *first == '-';
    const char* p = negative ? first + 1 : first;
    int integerDigits = 0;
    int leadingFractionZeros = 0;
    bool significant = false;
    // Leading zeros are not counted as integer digits. "1e400" thus gives 1 + 400 = 401 and
    // infinity, while "0.001e-400" gives -2 - 400 = -402 and zero.
    for (; p < last && IsAsciiDigit(*p); ++p) {
        if (*p != '0' || significant) {
            significant = true;
            ++integerDigits;
        }
    }
    if (p < last && *p == '.') {
        for (++p; p < last && IsAsciiDigit(*p); ++p) {
            if (!significant && *p == '0')
                ++leadingFractionZeros;
            else
                significant = true;
        }
    }
    long long exponent = 0;
    if (p < last && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negativeExponent = p < last && *p == '-';
        if (p < last && (*p == '-' || *p == '+'))
            ++p;
        const std::from_chars_result read = std::from_chars(p, last, exponent);
        // An exponent too long even for long long is cut to the int range, which leaves room for
        // the negation and the sum below.
        if (read.ec == std::errc::result_out_of_range)
            exponent = std::numeric_limits<int>::max();
        if (negativeExponent)
            exponent = -exponent;
    }
    const long long magnitude = (integerDigits > 0 ? integerDigits : -leadingFractionZeros) + exponent;
    const double value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    // The sign survives both outcomes: minus infinity on overflow, negative zero on underflow.
    return negative ? -value : value;
}

// The number at the start of the text with one optional sign, read locale-independently; the reading
// stops at the first byte it cannot use, and a text without a number reads as 0.
double LeadingNumber(const QByteArray& text)
{
    const char* first = text.constData();
    const char* last = first + text.size();
    // std::from_chars accepts a minus but no plus, so the plus is removed here. Without the second
    // test "+-5" would read as -5 instead of 0.
    if (first < last && *first == '+') {
        ++first;
        if (first < last && (*first == '-' || *first == '+'))
            return 0.0;
    }
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(first, last, value);
    // With this error read.ptr marks the end of the number that was recognised, so bytes after it,
    // such as a degree sign, never reach OutOfRangeValue.
    if (read.ec == std::errc::result_out_of_range)
        return OutOfRangeValue(first, read.ptr);
    return read.ec == std::errc() ? value : 0.0;
}

// Tells whether the text holds nothing but bytes the reader or the comma replacement can deal
// with. It checks characters, not order, so "1-2" passes too and is read as 1.
bool IsPlainNumberText(const QByteArray& text)
{
    for (int i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (IsAsciiDigit(c) || std::strchr("-+.,eE;", c) != nullptr)
            continue;
        // The degree sign U+00B0.
        if (c == '\xC2' && i + 1 < text.size() && text.at(i + 1) == '\xB0') {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

// Arabic-Indic, extended Arabic-Indic and full-width digits as ASCII digits, the Arabic decimal
// separator as ".".
QByteArray WithAsciiDigits(const QByteArray& text)
{
    QByteArray result;
    const QString characters = QString::fromUtf8(text);
    for (const QChar character : characters) {
        const ushort code = character.unicode();
        if (code >= 0x0660 && code <= 0x0669)
            result.append(static_cast<char>('0' + code - 0x0660));
        else if (code >= 0x06F0 && code <= 0x06F9)
            result.append(static_cast<char>('0' + code - 0x06F0));
        else if (code >= 0xFF10 && code <= 0xFF19)
            result.append(static_cast<char>('0' + code - 0xFF10));
        else if (code == 0x066B)
            result.append('.');
        else
            result.append(QString(character).toUtf8());
    }
    return result;
}

// Cuts the reference before the given index, drops one space there and closes the bracket again.
// The index may also be that of an opening parenthesis: "[Mass (g)]" cut at 6 gives "[Mass]".
QByteArray BeforeCommaName(const QByteArray& text, int comma)
{
    QByteArray name = text.left(comma);
    if (name.endsWith(' '))
        name.chop(1);
    return name + ']';
}

} // namespace

// Null text gives 0. In comma mode "3,5" becomes "3.5" and reads as 3.5; otherwise the reading
// stops at the comma and gives 3. A trailing degree sign passes the check and simply ends the
// reading, so "45°" gives 45.
double ZCalcParser::ConvertNumberText(const char* text) const
{
    if (!text)
        return 0.0;
    QByteArray number(text);
    if (!IsPlainNumberText(number)) {
        number = WithAsciiDigits(number);
        // A text with other characters still is read up to them; it is never rewritten again.
        if (!IsPlainNumberText(number))
            return LeadingNumber(number);
    }
    if (mUsesDecimalComma)
        number.replace(',', '.');
    return LeadingNumber(number);
}

// A sign counts only as the first character, and characters that are not superscripts are dropped,
// so "⁻¹²" gives "-12". Null text gives an empty string. One, two and three have code points apart
// from the run U+2074 to U+2079, hence their own branches.
char* ZCalcParser::SuperscriptToDigits(const char* text)
{
    QByteArray digits;
    const QString characters = QString::fromUtf8(text ? text : "");
    for (int i = 0; i < characters.size(); ++i) {
        const ushort code = characters.at(i).unicode();
        if (i == 0 && code == 0x207B) {
            digits.append('-');
        } else if (i == 0 && code == 0x207A) {
            digits.append('+');
        } else if (code == 0x2070) {
            digits.append('0');
        } else if (code == 0x00B9) {
            digits.append('1');
        } else if (code == 0x00B2) {
            digits.append('2');
        } else if (code == 0x00B3) {
            digits.append('3');
        } else if (code >= 0x2074 && code <= 0x2079) {
            digits.append(static_cast<char>('4' + code - 0x2074));
        }
    }
    return CalcDupText(digits.constData());
}

char* ZCalcParser::CopyTokenText(const QByteArray& text)
{
    return CalcDupText(text.constData());
}

// Splits "[Mass (g), Run 1]" into "[Mass]", "g" and "Run 1". The name keeps its brackets because
// sources are looked up that way. dataSetText is written only when a data set is present, and the
// caller tells an absent part by isNull, so it must pass in null arrays.
bool ZCalcParser::SplitReferenceText(
    const QByteArray& text, QByteArray& name, QByteArray& unitText, QByteArray& dataSetText)
{
    const int open = text.lastIndexOf('(');
    const int comma = text.lastIndexOf(',');
    // A comma starts a data set only if a space follows and it does not stand before the last
    // opening parenthesis; in "[Mass, total (g)]" the comma belongs to the name.
    const bool hasDataSet
        = comma >= 0 && comma + 1 < text.size() && text.at(comma + 1) == ' ' && !(open >= 0 && comma < open);
    if (open >= 0) {
        const int close = text.indexOf(')', open);
        if (close < 0)
            return false;
        int unitOpen = open;
        int unitClose = close;
        // A unit such as m/(s) holds parentheses of its own.
        if (close + 1 < text.size() && text.at(close + 1) == ')') {
            const int outer = open > 0 ? text.lastIndexOf('(', open - 1) : -1;
            if (outer >= 0) {
                unitOpen = outer;
                unitClose = close + 1;
            }
        }
        const QByteArray wholeName = hasDataSet ? BeforeCommaName(text, comma) : QByteArray();
        // A source whose own name ends in parentheses wins over reading them as a unit, so the
        // name up to the comma is looked up first.
        if (hasDataSet && mScopeSet && mScopeSet->FindDataSourceByName(wholeName.constData())) {
            name = wholeName;
            unitText = QByteArray();
        } else {
            name = BeforeCommaName(text, unitOpen);
            unitText = text.mid(unitOpen + 1, unitClose - unitOpen - 1);
        }
    } else {
        if (!hasDataSet)
            return false;
        name = BeforeCommaName(text, comma);
        unitText = QByteArray();
    }
    if (hasDataSet) {
        const int end = text.endsWith(']') ? text.size() - 1 : text.size();
        dataSetText = text.mid(comma + 2, end - comma - 2);
    }
    return true;
}

// A unitCode of -1 means no unit was found and lets ResolveDataReference take the source's
// default. A stored unit code takes precedence over a stored unit text.
ZCalcSymbol* ZCalcParser::DecodeEncodedReference(const QByteArray& text, int& unitCode, QUuid& dataSetId)
{
    unitCode = -1;
    dataSetId = QUuid();
    ZCalcEncodedReference parts;
    if (!mScopeSet || !ZCalcEncodedReference::Parse(text, parts))
        return nullptr;
    ZCalcSymbol* symbol = mScopeSet->FindDataSourceById(parts.sourceId);
    if (!symbol)
        return nullptr;
    if (parts.hasUnitCode)
        unitCode = parts.unitCode;
    else if (parts.hasUnitText)
        unitCode = mScopeSet->FindUnitCode(symbol, parts.unitText.constData());
    dataSetId = parts.dataSetId;
    return symbol;
}

// Returns null only without a scope set or for empty text. Otherwise the caller gets a new record,
// which holds the raw text instead of a symbol when nothing matched, so an unknown reference can
// still be told from a missing one.
ZCalcDataReference* ZCalcParser::ResolveDataReference(const QByteArray& text)
{
    if (!mScopeSet || text.isEmpty())
        return nullptr;
    ZCalcSymbol* symbol = nullptr;
    int unitCode = -1;
    QUuid dataSetId;
    // Encoded references carry the byte 0x1A just inside both ends. One that lacks the closing
    // mark is not tried as a plain name.
    const bool encoded = text.size() > 1 && text.at(1) == '\x1A';
    if (encoded) {
        if (text.size() > 2 && text.at(text.size() - 2) == '\x1A')
            symbol = DecodeEncodedReference(text, unitCode, dataSetId);
    } else {
        symbol = mScopeSet->FindDataSourceByName(text.constData());
        QByteArray name;
        QByteArray unitText;
        QByteArray dataSetText;
        if (!symbol && SplitReferenceText(text, name, unitText, dataSetText)) {
            symbol = mScopeSet->FindDataSourceByName(name.constData());
            if (symbol && !unitText.isNull())
                unitCode = mScopeSet->FindUnitCode(symbol, unitText.constData());
            if (symbol && !dataSetText.isNull())
                dataSetId = mScopeSet->FindDataSetId(symbol, dataSetText.constData());
        }
    }
    // In this scope a bracketed name may also mean a symbol stored without brackets: "[Cost]" is
    // looked up as "Cost".
    if (!symbol && mCurrentScope == TransactionScopeId && text.size() >= 2) {
        const QByteArray inner = text.mid(1, text.size() - 2);
        symbol = mScopeSet->FindSymbolInScopes(inner.constData(), TransactionScopeId);
    }
    auto* record = new ZCalcDataReference;
    if (symbol) {
        record->symbol = symbol;
        record->unitCode = unitCode == -1 ? mScopeSet->GetSourceDefaultUnit(symbol) : unitCode;
        record->dataSetId = dataSetId;
    } else {
        record->text = text;
    }
    return record;
}
