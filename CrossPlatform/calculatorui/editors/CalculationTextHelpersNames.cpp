// Calculation text helpers: names, quotes, assignment signs and the messages of expression states.
#include "CrossPlatform/calculatorui/editors/CalculationTextHelpers.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

constexpr int LongNameKind = 2;
const QChar NameQuote(QLatin1Char('"'));

// The text of each expression state code 0 to 49.
constexpr int StateMessageIds[] = { 15100, 15101, 15102, 15103, 15104, 15137, 15136, 15105, 15106, 15109,
    15108, 15110, 15138, 15139, 15145, 15107, 15111, 15112, 15113, 15114, 15115, 15116, 15117, 15118, 15119,
    15120, 15121, 15122, 15123, 15146, 15124, 15125, 15126, 15127, 15128, 15129, 15130, 15131, 15132, 15133,
    15134, 15135, 15140, 15141, 15142, 15143, 15144, 15507, 15505, 15506 };
// The one state whose message has a place for a character; its entry in the table is 15126.
constexpr int FilledStateCode = 32;

// Decides where a name ends when BracketNamesInFormula looks for whole names: "Time" is not found
// in "Time2" or "Time_a", but it is in "Time+1".
bool IsNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.');
}

// The positions of the text that lie inside quotes or square brackets.
QVector<bool> QuotedOrBracketed(const QString& text)
{
    QVector<bool> inside(text.size(), false);
    bool quoted = false;
    int depth = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A quote within brackets is part of the reference and opens nothing, just as a bracket
        // within quotes does not count. A quote that is never closed marks the text up to its end.
        if (c == NameQuote && depth == 0)
            quoted = !quoted;
        else if (c == QLatin1Char('[') && !quoted)
            ++depth;
        // Set before the depth goes down, so that the closing bracket still counts as inside. The
        // test for the quote itself does the same for a closing quote. In a "b" [c] the positions
        // 2 to 4 and 6 to 8 are marked.
        inside[i] = quoted || depth > 0 || c == NameQuote;
        if (c == QLatin1Char(']') && !quoted && depth > 0)
            --depth;
    }
    return inside;
}

// Without a repository no name counts as used, which also lets the numbering loop in
// MakeNextUniqueName end.
bool IsLongNameInUse(const QString& name)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository && repository->IsNameInUse(name, LongNameKind);
}

} // namespace

QString StripDirectionMarks(const QString& text)
{
    QString stripped = text;
    stripped.remove(ZResourceManager::RightToLeftMark);
    stripped.remove(ZResourceManager::LeftToRightMark);
    return stripped;
}

// Puts newName in place of everything up to the end of the first occurrence of oldName. On false,
// out is left alone.
bool ReplaceAssignedName(
    const QString& newName, const QString& oldName, const QString& expression, QString& out)
{
    const int found = oldName.isEmpty() ? -1 : expression.indexOf(oldName);
    if (found < 0)
        return false;
    int rest = found + oldName.size();
    // When the name stands in quotes at the very start, both quotes go with it, so newName has to
    // bring its own. For "Old" = 1 in quotes the name is found at 1 and ends at 4, the quote at 4
    // is skipped, and the text from 5 on is kept.
    const bool quoted = found == 1 && expression.at(0) == NameQuote;
    if (quoted && rest < expression.size() && expression.at(rest) == NameQuote)
        ++rest;
    out = newName + expression.mid(rest);
    return true;
}

// Returns the first bracketed reference that matches no source name, brackets included, or an
// empty string when all are known or there are none.
QString FindUnknownReference(const QString& text)
{
    // [name], [name (unit)], [name, run] and [name (unit), run]; an encoded reference names its source by id.
    static const QRegularExpression reference(QStringLiteral("\\[([^\\]\\x1A]*)\\]"));
    for (auto match = reference.globalMatch(text); match.hasNext();) {
        const QString inner = match.next().captured(1).trimmed();
        // The whole text is tried first, because a source name may itself contain ", " or
        // parentheses.
        if (inner.isEmpty() || IsLongNameInUse(inner))
            continue;
        QString name = inner;
        // Parts are taken off from the back: "Force (N), Run 1" is tried as it stands, then as
        // "Force (N)", then as "Force".
        const int comma = name.lastIndexOf(QLatin1String(", "));
        if (comma > 0)
            name = name.left(comma).trimmed();
        if (IsLongNameInUse(name))
            continue;
        const int unit = name.endsWith(QLatin1Char(')')) ? name.lastIndexOf(QLatin1String(" (")) : -1;
        if (unit > 0 && IsLongNameInUse(name.left(unit).trimmed()))
            continue;
        return QLatin1Char('[') + inner + QLatin1Char(']');
    }
    return QString();
}

// Raises the number at the end of a name until no source uses the result: "Calc9" gives "Calc10",
// and "Calc" without a number starts at "Calc2". A name in quotes is numbered inside them and gets
// them back.
QString MakeNextUniqueName(const QString& name)
{
    QString copy = name;
    const bool quoted = copy.size() >= 2 && copy.startsWith(NameQuote) && copy.endsWith(NameQuote);
    if (quoted)
        copy = copy.mid(1, copy.size() - 2);
    int digitsStart = copy.size();
    while (digitsStart > 0 && copy.at(digitsStart - 1).isDigit())
        --digitsStart;
    // An empty name or one made of digits alone leaves no base to number, so a default calculation
    // name is returned.
    if (digitsStart == 0)
        return MakeUniqueCalculationName(0);
    QString base = copy.left(digitsStart);
    qint64 number = 1;
    if (digitsStart < copy.size()) {
        bool ok = false;
        number = copy.midRef(digitsStart).toLongLong(&ok);
        // More digits than a number holds: they stay part of the name, which is numbered afresh.
        if (!ok || number >= std::numeric_limits<qint64>::max() - 1) {
            base = copy;
            number = 1;
        }
    }
    QString candidate;
    do {
        ++number;
        candidate = QStringLiteral("%1%2").arg(base).arg(number);
    } while (IsLongNameInUse(candidate));
    return quoted ? NameQuote + candidate + NameQuote : candidate;
}

QString MakeUniqueCalculationName(int kind)
{
    static const char* const Namespaces[] = { "Calculation", "CalcConstant", "ModelRange" };
    const QString nameSpace
        = kind >= 0 && kind <= 2 ? QString::fromLatin1(Namespaces[kind]) : QStringLiteral("None");
    return Namespaces::ZNamespaceFactory::Instance().MakeUniqueName(nameSpace);
}

// Kinds 1 and 4 are named as constants, 3 and 6 as model ranges, and any other kind as a
// calculation.
QString MakeUniqueNameForExpressionKind(int kind)
{
    switch (kind) {
    case 1:
    case 4:
        return MakeUniqueCalculationName(1);
    case 3:
    case 6:
        return MakeUniqueCalculationName(2);
    default:
        return MakeUniqueCalculationName(0);
    }
}

QString GetExpressionStateMessage(int code, QChar ch)
{
    constexpr int count = int(sizeof(StateMessageIds) / sizeof(StateMessageIds[0]));
    // The table is indexed by the code itself, so a code outside it gives an empty message and is
    // not looked up.
    if (code < 0 || code >= count)
        return QString();
    const QString text = ZResourceManager::GetString(StateMessageIds[code]);
    return code == FilledStateCode ? text.arg(QString(ch), 0, QLatin1Char(' ')) : text;
}

// Blanks a single stray quote in front of the assignment sign: "a = 1 with no closing quote
// becomes a = 1 with a leading space. The text changes only when the result is true.
bool RepairLoneQuote(QString& text)
{
    QList<int> quotes;
    for (int i = text.indexOf(NameQuote); i >= 0; i = text.indexOf(NameQuote, i + 1))
        quotes << i;
    if (quotes.size() % 2 == 0)
        return false;
    QList<int> signs;
    // The sign count is tested first because signs.first() needs a non-empty list. A quote behind
    // the sign belongs to the formula and is left to the caller.
    if (FindAssignmentSigns(text, signs) != 1 || quotes.size() != 1 || quotes.first() >= signs.first())
        return false;
    // A space and not a removal, so that the positions of all other characters stay valid.
    text[quotes.first()] = QLatin1Char(' ');
    return true;
}

// Collects the places of "=" that assign, leaving out the ones in "==", "<=" and ">=", and returns
// their number. A "=" that opens the text counts as position 0.
int FindAssignmentSigns(const QString& text, QList<int>& positions)
{
    positions.clear();
    int from = 0;
    if (text.startsWith(QLatin1Char('='))) {
        positions << 0;
        from = 1;
    }
    for (int sign = text.indexOf(QLatin1Char('='), from); sign > 1;
         sign = text.indexOf(QLatin1Char('='), from)) {
        // Both characters of "==" are skipped together; otherwise the second would be taken for a
        // sign of its own.
        if (sign + 1 < text.size() && text.at(sign + 1) == QLatin1Char('=')) {
            from = sign + 2;
            continue;
        }
        const QChar before = text.at(sign - 1);
        if (before != QLatin1Char('<') && before != QLatin1Char('>'))
            positions << sign;
        from = sign + 1;
    }
    return positions.size();
}

// Deals the quotes out in turn as opening and closing ones. Quotes at 0, 4 and 7 give first {0, 7}
// and second {4}, which is not balanced.
bool AreQuotesBalanced(const QString& text, QList<int>& first, QList<int>& second, bool& flag)
{
    first.clear();
    second.clear();
    flag = false;
    for (int i = text.indexOf(NameQuote); i >= 0; i = text.indexOf(NameQuote, i + 1))
        (first.size() == second.size() ? first : second) << i;
    return first.size() == second.size();
}

// Puts square brackets around whole names to the right of the first assignment sign, or in the
// whole text when there is none. The list is taken by value because it gets sorted here.
QString BracketNamesInFormula(const QString& text, QStringList names)
{
    QList<int> signs;
    const int formula = FindAssignmentSigns(text, signs) > 0 ? signs.first() + 1 : 0;
    // Longest first, so that a name contained in another cannot break it up. With "Run Time" and
    // "Time", y1 = Run Time + Time becomes y1 = [Run Time] + [Time].
    std::sort(
        names.begin(), names.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QString out = text;
    for (const QString& name : qAsConst(names)) {
        if (name.trimmed().isEmpty())
            continue;
        // Worked out anew for each name, since the brackets added for longer names shift the text
        // and must shield what they enclose.
        const QVector<bool> inside = QuotedOrBracketed(out);
        QList<int> found;
        for (int at = out.indexOf(name, formula); at >= 0; at = out.indexOf(name, at + name.size())) {
            const int end = at + name.size();
            const bool whole = (at == 0 || !IsNameCharacter(out.at(at - 1)))
                && (end == out.size() || !IsNameCharacter(out.at(end)));
            if (whole && !inside.at(at))
                found << at;
        }
        // From the back, so that the positions before stay where they are.
        for (int i = found.size() - 1; i >= 0; --i) {
            out.insert(found.at(i) + name.size(), QLatin1Char(']'));
            out.insert(found.at(i), QLatin1Char('['));
        }
    }
    return out;
}

// Lists the long names that contain a space, each once. Without a repository the list is empty.
QStringList SpacedDataSourceNames()
{
    QStringList names;
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return names;
    QList<ZData::IDataSource*> sources;
    repository->ListDataSources(sources);
    for (ZData::IDataSource* source : qAsConst(sources)) {
        const QString name = source ? source->GetLongName() : QString();
        if (name.contains(QLatin1Char(' ')) && !names.contains(name))
            names << name;
    }
    return names;
}
