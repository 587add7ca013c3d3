#pragma once
#include <QString>
#include <QStringList>

// Texts that every number formatter shares. The language texts are empty until the start-up routine
// assigns them; the separators, the grouping and the date-time list follow the locale refresh.
// Written on the main thread only; other threads read them once they no longer change.
namespace FormatterSharedTexts {
extern QString SharedDecimalSeparator;
extern QString SharedNumericSeparator;
extern QString SharedDigitGrouping;
extern QString SharedHoursMinutesSeparator;
extern QString SharedMinutesSecondsSeparator;
extern QString SharedNumericDateSeparator;
extern QString SharedSuperscriptMinus;
extern QString SharedSuperscriptPlus;
extern QString SharedPlusText;
extern QString SharedMinusText;
extern QString SharedExponentPrefix;
extern QString SharedExponentMarkerE;
extern QString SharedExponentMarkerStyle1;
extern QString SharedExponentMarkerStyle2;
extern QString SharedExponentTemplateStyle0;
extern QString SharedExponentTemplateStyle1;
extern QString SharedExponentTemplateStyle2;
extern QString SharedPositiveInfinityText;
extern QString SharedNegativeInfinityText;
extern QString SharedNotANumberText;
// Patterns by date-time format index; rebuilt with the locale's separators.
extern QStringList DateTimeFormat;
}

using namespace FormatterSharedTexts;
