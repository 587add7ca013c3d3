// Numbers and date patterns people type or paste: the number parser, then every output mode of the
// formatter on what it read, the re-format in the typed form, and the text as a date pattern.
#include "framework/constants/FormatterSharedTexts.h"
#include "framework/core/format/DateTimeFormatting.h"
#include "framework/core/format/NumberTexts.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QDateTime>
#include <QString>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Each input becomes one text that is parsed twice, with a point and then a comma as decimal
// separator, and the value and exponent found drive one formatter per mode. The separator, sign
// and exponent texts are shared state that PrepareTexts fixes once, before the first parse, so
// that a finding does not depend on the machine's locale. Only the point pass compares a result,
// through CheckPlainDecimal; the formatting calls drop theirs and are there to bring out crashes
// and sanitizer reports.
void PrepareTexts()
{
    // The refresh runs first so that the fixed texts assigned after it are the ones that stay.
    ZNumberFormatter::RefreshLocaleTexts();
    SharedDecimalSeparator = QStringLiteral(".");
    SharedPlusText = QStringLiteral("+");
    SharedMinusText = QStringLiteral("-");
    SharedExponentPrefix = QStringLiteral("^");
    SharedExponentMarkerE = QStringLiteral("E");
    SharedExponentMarkerStyle1 = QString(QChar(0x00B7));
    SharedExponentMarkerStyle2 = QString(QChar(0x00D7));
    SharedExponentTemplateStyle0 = QStringLiteral("%1E%2");
    SharedExponentTemplateStyle1 = QStringLiteral("%1\u00b710%2");
    SharedExponentTemplateStyle2 = QStringLiteral("%1\u00d710%2");
}

// A plain decimal text ("123.45") reads as the double the standard conversion gives for it.
void CheckPlainDecimal(const QString& text, double value)
{
    const QByteArray latin = text.toLatin1();
    // The way back from Latin-1 must give the same text, or a character lost in the conversion
    // could pass for a plain one.
    if (latin.isEmpty() || latin.size() > 64 || latin.count('.') > 1 || latin == "."
        || QString::fromLatin1(latin) != text)
        return;
    for (const char c : latin)
        if (c != '.' && (c < '0' || c > '9'))
            return;
    double expected = 0.0;
    const char* end = latin.constData() + latin.size();
    const std::from_chars_result result = std::from_chars(latin.constData(), end, expected);
    if (result.ec != std::errc() || result.ptr != end)
        return;
    // Comparing bytes catches a difference in the last bit, and a NaN or a negative zero as well.
    if (std::memcmp(&expected, &value, sizeof value) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool prepared = (PrepareTexts(), true);
    (void)prepared;

    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    // The first byte gives -2 to 17 digits: 65 gives 65 % 20 - 2 = 3, the same as an empty input.
    const int digits = size > 0 ? static_cast<int>(data[0] % 20) - 2 : 3;
    for (const QString& separator : { QStringLiteral("."), QStringLiteral(",") }) {
        bool error = false;
        int fractionDigits = 0;
        int exponent = 0;
        const double value
            = ZNumberFormatter::ParseNumber(text, separator, &error, &fractionDigits, &exponent);
        if (separator == QLatin1String("."))
            CheckPlainDecimal(text, value);
        for (int mode = 0; mode <= 6; ++mode) {
            ZNumberFormatter format(value, mode, digits);
            format.SetElapsedTime(size % 2 == 0);
            format.SetFixedExponent(exponent);
            format.SetZLThresholdAllowed(true);
            format.SetZeroLimitBand(value / 1000.0, true);
            format.SetRangeCheck(true, 1 + static_cast<int>(size % 3));
            // Half the value puts a positive number above its own upper limit: 10 is checked
            // against 5.
            format.SetRangeUpper(value / 2.0);
            format.FormatValue(value);
            format.FormatOtherValue(-value);
            QString power;
            QString mantissa;
            int modeUsed = 0;
            format.FormatValueSplit(value, power, mantissa, modeUsed);
            TypedNumber record { value, text };
            ReformatLikeTypedText(record, value * 3.0, format);
        }
    }
    IsNumberText(text);
    // The date is fixed, so the pattern alone decides the outcome.
    FormatDateTime(QDateTime(QDate(2026, 3, 5), QTime(13, 5)), text);
    return 0;
}
