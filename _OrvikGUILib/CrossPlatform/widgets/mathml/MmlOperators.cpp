/*
 * Classifies an operator node by looking up its trimmed text in fixed character sets. Spacing
 * takes the first set that matches and turns it into left and right space, where the form matters
 * only for binary operators. The stretchy and large-operator tests use a set only as the default
 * that the node's own attribute can override.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/MmlOperators.h"

#include "_OrvikGUILib/CrossPlatform/widgets/mathml/MmlNode.h"

namespace MmlOperators {

namespace {

// Relations take a thick space on both sides, binary operators a medium one (none as a sign in front),
// separators a thin one after them.
const QString MmlRelations = QString::fromUtf8("=<>\u2264\u2265\u2260\u2248\u2261\u223C\u2243\u2245\u221D"
                                               "\u2192\u2190\u2194\u21D2\u21D0\u21D4\u21CC\u2208\u2209\u2282"
                                               "\u2283\u2286\u2287\u226A\u226B\u2223\u2225");
const QString MmlBinaries = QString::fromUtf8("+-\u2212\u00D7\u00B7\u22C5\u00F7\u00B1\u2213*\u2217\u2218"
                                              "\u2227\u2228\u2229\u222A\u2295\u2297");
const QString MmlSeparators = QStringLiteral(",;");
const QString MmlFences = QString::fromUtf8("()[]{}|\u2016\u27E8\u27E9\u2308\u2309\u230A\u230B");
const QString MmlLargeOperators = QString::fromUtf8("\u2211\u220F\u2210\u222B\u222C\u222D\u222E\u22C3\u22C2");
const QString MmlInvisibles = QString::fromUtf8("\u2061\u2062\u2063");

bool MmlIsOne(const QString& text, const QString& set)
{
    // Every character in the sets fits one UTF-16 unit, so comparing a single QChar is enough.
    // Longer text such as "<=" and empty text match no set.
    return text.size() == 1 && set.contains(text.at(0));
}

bool MmlFlag(const MmlNode* op, const QString& name, bool fallback)
{
    const QString value = op->GetAttribute(name).trimmed();
    if (value.isEmpty())
        return fallback;
    // Any other non-blank value counts as false, whatever the fallback: a bracket with stretchy
    // set to "1" does not stretch.
    return value == QLatin1String("true");
}

} // namespace

void Spacing(const MmlNode* op, int form, double* leftEighteenths, double* rightEighteenths)
{
    const QString text = op->GetTokenText().trimmed();
    double left = 0;
    double right = 0;
    if (MmlIsOne(text, MmlRelations)) {
        left = right = 5;
    } else if (MmlIsOne(text, MmlBinaries)) {
        // A minus sign between operands gets 4/18 em on each side; as a prefix or postfix it keeps
        // 0, so a sign stays close to its number.
        if (form == Infix)
            left = right = 4;
    } else if (MmlIsOne(text, MmlSeparators)) {
        right = 3;
    } else if (MmlIsOne(text, MmlLargeOperators)) {
        left = right = 3;
    } else if (MmlIsOne(text, MmlFences) || MmlIsOne(text, MmlInvisibles) || text.isEmpty()) {
        // Empty text has to be caught here, or it would get the default space below.
        left = right = 0;
    } else {
        // Text found in no set, such as "lim" or "<=", gets 3/18 em on both sides.
        left = right = 3;
    }
    *leftEighteenths = left;
    *rightEighteenths = right;
}

bool IsStretchy(const MmlNode* op)
{
    return MmlFlag(op, QStringLiteral("stretchy"), MmlIsOne(op->GetTokenText().trimmed(), MmlFences));
}

bool IsLargeOperator(const MmlNode* op)
{
    return MmlFlag(op, QStringLiteral("largeop"), MmlIsOne(op->GetTokenText().trimmed(), MmlLargeOperators));
}

} // namespace MmlOperators
