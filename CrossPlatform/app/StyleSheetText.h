#pragma once
#include <QString>
#include <Qt>

class QTextStream;

// The application style sheet's text as the language and layout direction want it. Stateless; main
// thread.

// The stream's lines, each followed by a line end (one more for the end of the stream), with the
// number of every "font-size:" line multiplied by the factor, truncated, wherever that number occurs
// in the line. A size whose product no int holds leaves its line as it was.
QString ScaleStyleSheetFontSizes(QTextStream& stream, double factor);

// Left to right: the sheet and the menu-item rule. Right to left: the sheet with the replacements each
// "lang=rtl" comment names ("a->b", separated by ",") made in the rule block after it.
QString AdjustStyleSheetForLayout(const QString& sheet, Qt::LayoutDirection direction);
