// Numbers and date patterns people type or paste: the number parser, then every output mode of the
// formatter on what it read, the re-format in the typed form, and the text as a date pattern.
#include "framework/constants/FormatterSharedTexts.h"
#include "framework/core/format/DateTimeFormatting.h"
#include "framework/core/format/NumberTexts.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QDateTime>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

void PrepareTexts()
{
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool prepared = (PrepareTexts(), true);
    (void)prepared;

    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const int digits = size > 0 ? static_cast<int>(data[0] % 20) - 2 : 3;
    for (const QString& separator : { QStringLiteral("."), QStringLiteral(",") }) {
        bool error = false;
        int fractionDigits = 0;
        int exponent = 0;
        const double value
            = ZNumberFormatter::ParseNumber(text, separator, &error, &fractionDigits, &exponent);
        for (int mode = 0; mode <= 6; ++mode) {
            ZNumberFormatter format(value, mode, digits);
            format.SetElapsedTime(size % 2 == 0);
            format.SetFixedExponent(exponent);
            format.SetZLThresholdAllowed(true);
            format.SetZeroLimitBand(value / 1000.0, true);
            format.SetRangeCheck(true, 1 + static_cast<int>(size % 3));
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
    FormatDateTime(QDateTime(QDate(2026, 3, 5), QTime(13, 5)), text);
    return 0;
}
