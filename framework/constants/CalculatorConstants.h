#pragma once
#include "framework/constants/TextLookup.h"

#include <QRegularExpression>
#include <QString>

// Markup pieces with which formulas are shown, subscript-digit patterns, the infinite range ends and
// the placeholder names of calculated measurements.
namespace FormulaMarkup {
extern const QString MathMLRootStart;
extern const QString MathMLWhiteStyleStart;
extern const QString MathMLRedStyleStart;
extern const QString MathMLStyleEnd;
extern const QString MathMLAmpersandEntity;
extern const QString HtmlBlackSpanStart;
extern const QString HtmlRedSpanStart;
extern const QString HtmlBlueSpanStart;
extern const QString HtmlSpanEnd;

// One subscript digit U+2080..U+2089, and any other character.
extern const QRegularExpression SubscriptDigitExpression;
extern const QRegularExpression NonSubscriptDigitExpression;

// "[", blue span, the source's name (", " and the run's text for a run-specific reference),
// span end, "]"; the texts are escaped.
QString SourceReferenceHtml(const QString& sourceName, const QString& runText = QString());
}

namespace RangeEndTexts {
// A minus or plus sign followed by the infinity sign: the unbounded ends of a model range.
extern const QString NegativeInfinityText;
extern const QString PositiveInfinityText;
}

namespace CalculationPlaceholderNames {
extern QString CalculationModelName;
extern QString CalculationSetName;
extern QString ModelRangeName;
// %1 the run number; set through its own repository setter.
extern QString UserEnteredRunName;
constexpr int CalculationModelNameTextId = 11819;
constexpr int CalculationSetNameTextId = 10179;
constexpr int ModelRangeNameTextId = 11820;
constexpr int UserEnteredRunNameTextId = 11644;

void FillCalculationPlaceholderNames(const TextLookup& lookup);
}

using namespace FormulaMarkup;
using namespace RangeEndTexts;
using namespace CalculationPlaceholderNames;
