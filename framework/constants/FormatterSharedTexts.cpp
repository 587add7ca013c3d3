/*
 * Provides the storage for the texts that number formatters share; apart from the two superscript
 * signs they start empty, so they have to be filled before formatting relies on them.
 */
#include "framework/constants/FormatterSharedTexts.h"

namespace FormatterSharedTexts {
QString SharedDecimalSeparator;
QString SharedNumericSeparator;
QString SharedDigitGrouping;
QString SharedHoursMinutesSeparator;
QString SharedMinutesSecondsSeparator;
QString SharedNumericDateSeparator;
// The superscript minus, as in 10⁻³, given by code point so that it does not depend on the source
// file's encoding.
QString SharedSuperscriptMinus = QString(QChar(0x207B));
QString SharedSuperscriptPlus = QString(QChar(0x207A));
QString SharedPlusText;
QString SharedMinusText;
QString SharedExponentPrefix;
QString SharedExponentMarkerE;
QString SharedExponentMarkerStyle1;
QString SharedExponentMarkerStyle2;
QString SharedExponentTemplateStyle0;
QString SharedExponentTemplateStyle1;
QString SharedExponentTemplateStyle2;
QString SharedPositiveInfinityText;
QString SharedNegativeInfinityText;
QString SharedNotANumberText;
QStringList DateTimeFormat;
}
