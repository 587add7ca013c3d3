/*
 * Fits an imported block program into the open one by finding names, identifiers and positions
 * that collide and rewriting them in the imported text. ReadWorkspaceNames and ReadVariableInfo
 * fill the lists of names and identifiers in use; the filtered readers, the matching and the
 * renaming compare against those, so the lists have to be filled first. MatchVariables,
 * RenameProcedures, RenewClashingBlockIds and MoveBlocks hand back a changed copy of the text,
 * while ResolvePendingVariable edits mImportedXml in place, one pending variable per call. Name
 * and identifier lists run in parallel: the same index means the same variable.
 */
#include "CrossPlatform/codetool/blocks/BlocklyXMLExportImportHelper.h"

#include "CrossPlatform/codetool/blocks/ZBlocklyXMLImportMatchVariableEventArgs.h"
#include "hardware/manager/events/ZHardwareMatcherRenameEventArgs.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QPair>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <limits>

// The imported program's names and positions against the open program's. The block text is changed by
// search and replace, as the page's block editor wrote it; the structured reads use a parsed copy.

namespace {

// Definition blocks carry these types, so ReadProcedures passes over blocks that merely call a
// procedure.
const QString ProcedureTypes[]
    = { QStringLiteral("procedures_defreturn"), QStringLiteral("procedures_defnoreturn") };

// Positions further out than this are no real layout: they read as 0, which keeps the area's
// arithmetic inside int.
constexpr int MaxPosition = 1000000000;

// Names go into the block text as text and attribute values.
QString Escaped(const QString& name)
{
    // Names read from the parsed copy have their entities resolved, so a search needs this step as
    // much as an insertion does: the name R&D stands in the text as R&amp;D.
    return name.toHtmlEscaped();
}

// A value that is no whole number or lies beyond MaxPosition reads as 0: "-40" gives -40, while
// "12.5" and "2000000000" both give 0. The range check runs on 64 bits, before the cast could cut
// anything off.
int ReadPosition(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok && value >= -MaxPosition && value <= MaxPosition ? static_cast<int>(value) : 0;
}

} // namespace

// Adds to the lists rather than replacing them, and leaves them as they were when the text is
// empty, does not parse or has another root than xml.
void BlocklyXMLExportImportHelper::ReadWorkspaceNames(const QString& blockXml)
{
    if (blockXml.isEmpty())
        return;
    QDomDocument document;
    if (!document.setContent(blockXml))
        return;
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("xml"))
        return;
    // Unfiltered, so every variable counts as existing and mTakenVariableNames, passed for the
    // rejected names, receives nothing here.
    ReadVariables(root, false, mExistingVariableNames, mExistingVariableIds, mTakenVariableNames);
    // Procedures are matched by name alone, so the identifiers read along with them are dropped.
    QStringList identifiers;
    ReadProcedures(root, false, mExistingProcedureNames, identifiers);
    // elementsByTagName finds blocks at any depth, which is needed because a nested block's id can
    // clash just like a top-level one's.
    for (const QString& tag : { QStringLiteral("block"), QStringLiteral("shadow") }) {
        const QDomNodeList blocks = root.elementsByTagName(tag);
        for (int i = 0; i < blocks.size(); ++i) {
            const QString id = blocks.at(i).toElement().attribute(QStringLiteral("id"));
            if (!id.isEmpty())
                mExistingBlockIds.insert(id);
        }
    }
}

// Starts from the open program's ids and adds each id it lets through, so a duplicate inside the
// import is renewed too: with a already taken, the ids a, b, b become a new id, b and another new
// id.
QString BlocklyXMLExportImportHelper::RenewClashingBlockIds(const QString& text) const
{
    // The id attribute of a block or shadow start tag; the tag's other attributes are left as they are.
    static const QRegularExpression blockId(QStringLiteral("(<(?:block|shadow)\\b[^>]*?\\sid=\")([^\"]*)\""));
    QSet<QString> taken = mExistingBlockIds;
    QString result;
    result.reserve(text.size());
    int copied = 0;
    QRegularExpressionMatchIterator it = blockId.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString id = match.captured(2);
        QString kept = id;
        if (taken.contains(id)) {
            // Not a braced identifier, which the hardware references are.
            do {
                kept = QStringLiteral("i") + QUuid::createUuid().toString(QUuid::Id128);
            } while (taken.contains(kept));
        }
        taken.insert(kept);
        // Copies the untouched stretch between the previous id and this one. copied counts in the
        // old text, so the length of a new id does not matter to it.
        result += QStringView(text).mid(copied, match.capturedStart(2) - copied);
        result += kept;
        copied = match.capturedEnd(2);
    }
    result += QStringView(text).mid(copied);
    return result;
}

// Reads a header of length pairs followed by names and identifiers run together. From
// "{v:3,2;1,2}sumA1xB2" the pair 3,2 cuts out sum with A1 and moves the cursor to 5, then 1,2 cuts
// out x with B2. Text without such a header changes nothing.
void BlocklyXMLExportImportHelper::ReadVariableInfo(const QString& text)
{
    if (!text.startsWith(QLatin1Char('{')))
        return;
    const int colon = text.indexOf(QLatin1Char(':'));
    const int close = text.indexOf(QLatin1Char('}'));
    if (colon < 0 || close < 0 || colon > close)
        return;
    const QStringList pairs = text.mid(colon + 1, close - colon - 1).split(QLatin1Char(';'));
    const QStringView payload = QStringView(text).mid(close + 1);
    qint64 cursor = 0;
    for (const QString& pair : pairs) {
        const QStringList lengths = pair.split(QLatin1Char(','));
        if (lengths.size() != 2)
            continue;
        bool nameOk = false;
        bool idOk = false;
        const qint64 nameLength = lengths.at(0).trimmed().toLongLong(&nameOk);
        const qint64 idLength = lengths.at(1).trimmed().toLongLong(&idOk);
        // Lengths that are no numbers, negative or run past the text leave the rest unaligned.
        if (!nameOk || !idOk || nameLength < 0 || idLength < 0 || nameLength > payload.size()
            || idLength > payload.size() || cursor + nameLength + idLength > payload.size()) {
            qDebug().noquote() << QStringLiteral(
                "BlocklyXMLExportImportHelper::ReadVariableInfo : lengths \"%1\" do not fit the text")
                                      .arg(pair.left(40));
            return;
        }
        const QString name = payload.mid(cursor, nameLength).toString();
        const QString identifier = payload.mid(cursor + nameLength, idLength).toString();
        // Moves on even when the name is already known and gets skipped, otherwise the following
        // pairs would cut at the wrong place.
        cursor += nameLength + idLength;
        // Both lists grow together, since the index FindExistingVariable returns for a name is
        // used to fetch its identifier.
        if (!mExistingVariableNames.contains(name)) {
            mExistingVariableNames.append(name);
            mExistingVariableIds.append(identifier);
        }
    }
}

// With filter set, a variable whose name matches an existing one in any letter case goes to names
// and identifiers, and the rest go to others. The result says whether the element declares a
// variable at all, so it is true even when every one landed in others.
bool BlocklyXMLExportImportHelper::ReadVariables(const QDomElement& element, bool filter, QStringList& names,
    QStringList& identifiers, QStringList& others) const
{
    const QDomElement variables = element.firstChildElement(QStringLiteral("variables"));
    bool any = false;
    for (QDomElement variable = variables.firstChildElement(QStringLiteral("variable")); !variable.isNull();
         variable = variable.nextSiblingElement(QStringLiteral("variable"))) {
        any = true;
        const QString name = variable.text();
        if (!filter || mExistingVariableNames.contains(name, Qt::CaseInsensitive)) {
            names.append(name);
            identifiers.append(variable.attribute(QStringLiteral("id")));
        } else {
            others.append(name);
        }
    }
    return any;
}

// Looks only at direct children of the element and takes a block's first field as the name. Unlike
// in ReadVariables, the result is true only when something was appended, so with filter set it
// means that at least one procedure name clashes.
bool BlocklyXMLExportImportHelper::ReadProcedures(
    const QDomElement& element, bool filter, QStringList& names, QStringList& identifiers) const
{
    bool appended = false;
    for (QDomElement block = element.firstChildElement(QStringLiteral("block")); !block.isNull();
         block = block.nextSiblingElement(QStringLiteral("block"))) {
        const QString type = block.attribute(QStringLiteral("type"));
        if (type != ProcedureTypes[0] && type != ProcedureTypes[1])
            continue;
        const QString name = block.firstChildElement(QStringLiteral("field")).text();
        if (filter && !mExistingProcedureNames.contains(name, Qt::CaseInsensitive))
            continue;
        names.append(name);
        identifiers.append(block.attribute(QStringLiteral("id")));
        appended = true;
    }
    return appended;
}

// Appends to x and y in step, for blocks directly under the element that have both attributes.
// area becomes their bounding box: blocks at 10,20 and 110,70 give left 10, top 20, width 101 and
// height 51. Without a positioned block it stays as passed in.
bool BlocklyXMLExportImportHelper::ReadBlockPositions(
    const QDomElement& element, QVector<int>& x, QVector<int>& y, QRect& area)
{
    bool any = false;
    for (QDomElement block = element.firstChildElement(QStringLiteral("block")); !block.isNull();
         block = block.nextSiblingElement(QStringLiteral("block"))) {
        if (!block.hasAttribute(QStringLiteral("x")) || !block.hasAttribute(QStringLiteral("y")))
            continue;
        const int left = ReadPosition(block.attribute(QStringLiteral("x")));
        const int top = ReadPosition(block.attribute(QStringLiteral("y")));
        x.append(left);
        y.append(top);
        // One unit wide and high, because a QRect of zero width and height counts as null and
        // united would leave it out.
        const QRect point(left, top, 1, 1);
        area = any ? area.united(point) : point;
        any = true;
    }
    return any;
}

// Shifts the recorded blocks by one common offset, the distance between the two centres, so their
// layout relative to each other survives. With the target at 0,0 sized 800 by 600 and the imported
// area at 10,20 sized 101 by 51, the centres are 400,300 and 60,45, the offset is 340,255 and a
// block at 10,20 lands on 350,275.
QString BlocklyXMLExportImportHelper::MoveBlocks(const QString& text, const QRect& target,
    const QRect& imported, const QVector<int>& x, const QVector<int>& y)
{
    const qint64 dx
        = (qint64(target.x()) + target.width() / 2) - (qint64(imported.x()) + imported.width() / 2);
    const qint64 dy
        = (qint64(target.y()) + target.height() / 2) - (qint64(imported.y()) + imported.height() / 2);
    // Kept as pairs, so an x and a y that were read from two different blocks do not count as a
    // recorded position.
    QSet<QPair<int, int>> recorded;
    for (int i = 0; i < x.size() && i < y.size(); ++i)
        recorded.insert(qMakePair(x.at(i), y.at(i)));
    // One pass over the text: a moved position that equals another block's old one is not moved again.
    static const QRegularExpression position(QStringLiteral("x=\"(-?\\d{1,10})\" y=\"(-?\\d{1,10})\""));
    QString result;
    result.reserve(text.size() + 16);
    int copied = 0;
    QRegularExpressionMatchIterator it = position.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        bool xOk = false;
        bool yOk = false;
        const qint64 oldX = match.capturedRef(1).toLongLong(&xOk);
        const qint64 oldY = match.capturedRef(2).toLongLong(&yOk);
        // Only the text a recorded position was read from: "007" or "+7" is no such text.
        if (!xOk || !yOk || oldX < -MaxPosition || oldX > MaxPosition || oldY < -MaxPosition
            || oldY > MaxPosition || !recorded.contains(qMakePair(int(oldX), int(oldY)))
            || match.captured(1) != QString::number(oldX) || match.captured(2) != QString::number(oldY))
            continue;
        // A match skipped above leaves copied alone, so its text arrives here unchanged as part of
        // the next stretch.
        result += QStringView(text).mid(copied, match.capturedStart() - copied);
        result += QStringLiteral("x=\"%1\" y=\"%2\"").arg(oldX + dx).arg(oldY + dy);
        copied = match.capturedEnd();
    }
    result += QStringView(text).mid(copied);
    return result;
}

// Splits off trailing digits: speed12 gives speed%1 and 12, speed gives speed%1 and 1, and 12
// alone gives %1 and 12. The number counts as used, so the caller increments before trying it.
// Leading zeros are lost: speed007 continues with speed8.
void BlocklyXMLExportImportHelper::SplitNumberedName(
    const QString& name, QString& nameTemplate, qint64& number)
{
    if (name.isEmpty()) {
        nameTemplate = QStringLiteral("%1");
        number = 0;
        return;
    }
    // Ends as the index of the first trailing digit, or as the full length when there is none.
    int digits = name.size();
    while (digits > 0 && name.at(digits - 1) >= QLatin1Char('0') && name.at(digits - 1) <= QLatin1Char('9'))
        --digits;
    bool ok = true;
    const qint64 value = digits < name.size() ? QStringView(name).mid(digits).toLongLong(&ok) : 0;
    // Too many digits for a number: the whole name is the text and counts from 1.
    const qint64 limit = std::numeric_limits<qint64>::max() / 2;
    // Stopping at half the range leaves MakeUniqueName room to count up without overflowing.
    if (!ok || value > limit) {
        nameTemplate = name + QStringLiteral("%1");
        number = 1;
        return;
    }
    if (digits == name.size()) {
        nameTemplate = name + QStringLiteral("%1");
        number = 1;
    } else {
        nameTemplate = name.left(digits) + QStringLiteral("%1");
        number = value;
    }
}

// Counts up from the name's own number until none of the three lists holds the candidate. The name
// itself is never tried: speed becomes speed2, or speed3 when speed2 is in a list. An empty name
// comes back empty.
QString BlocklyXMLExportImportHelper::MakeUniqueName(
    const QString& name, const QStringList& first, const QStringList& second, const QStringList& third)
{
    if (name.isEmpty())
        return name;
    QString nameTemplate;
    qint64 number = 0;
    SplitNumberedName(name, nameTemplate, number);
    // Filled by hand: a name may hold "%1" itself. The lists are finite, so a free number comes
    // within their combined size.
    const QString prefix = nameTemplate.left(nameTemplate.size() - 2);
    QString candidate;
    do {
        ++number;
        candidate = prefix + QString::number(number);
    } while (first.contains(candidate) || second.contains(candidate) || third.contains(candidate));
    return candidate;
}

// An exact match wins over one that differs in case: with Speed and speed existing in that order,
// speed finds index 1 and SPEED index 0. The result is -1 when neither kind matches.
int BlocklyXMLExportImportHelper::FindExistingVariable(const QString& name) const
{
    const int exact = mExistingVariableNames.indexOf(name);
    if (exact >= 0)
        return exact;
    for (int i = 0; i < mExistingVariableNames.size(); ++i) {
        if (mExistingVariableNames.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Takes the next occurrence of the identifier from start on and works outward to the element
// around it, whose kind decides where the name sits: in the name attribute of an arg, in the text
// of a field or variable. mNameFirst and mNameLast are both inclusive, so an empty name has
// mNameLast one below mNameFirst; mEnd lies just past the closing tag. found is meaningful only
// when the result is true.
bool BlocklyXMLExportImportHelper::FindNamedElement(
    const QString& text, const QString& identifier, int start, NamedElement& found)
{
    if (identifier.isEmpty())
        return false;
    const int occurrence = text.indexOf(identifier, start);
    if (occurrence <= 0)
        return false;
    const int elementStart = text.lastIndexOf(QLatin1Char('<'), occurrence);
    if (elementStart <= 0)
        return false;
    const QStringView head = QStringView(text).mid(elementStart, 20);
    found = NamedElement();
    found.mStart = elementStart;
    if (head.contains(QLatin1String("arg"))) {
        const QString close = QStringLiteral("</arg>");
        const int closing = text.indexOf(close, occurrence);
        const int attribute = text.indexOf(QLatin1String("name"), elementStart);
        if (closing < 0 || attribute < 0 || attribute > closing)
            return false;
        // Skips the six characters of name=" to reach the first character of the value.
        const int first = attribute + 6;
        const int quote = text.indexOf(QLatin1Char('"'), first);
        if (first > closing || quote < 0 || quote > closing)
            return false;
        found.mArgument = true;
        found.mNameFirst = first;
        found.mNameLast = quote - 1;
        found.mEnd = closing + close.size();
        return true;
    }
    QString close;
    if (head.contains(QLatin1String("field")))
        close = QStringLiteral("</field>");
    else if (head.contains(QLatin1String("variable")))
        close = QStringLiteral("</variable>");
    else
        return false;
    const int closing = text.indexOf(close, occurrence);
    if (closing < 0)
        return false;
    // The name is what stands between the last > and the closing tag. If that > comes before the
    // identifier, the identifier lies in the element's text and not in its start tag, and the
    // element is refused.
    const int tagEnd = text.lastIndexOf(QLatin1Char('>'), closing - 1);
    if (tagEnd < occurrence)
        return false;
    found.mNameFirst = tagEnd + 1;
    found.mNameLast = closing - 1;
    found.mEnd = closing + close.size();
    return true;
}

// The arguments are built only when a handler is there to receive them.
void BlocklyXMLExportImportHelper::RaiseRename(int kind, const QString& oldName, const QString& newName)
{
    if (mRenameEvent.HandlerCount() > 0)
        mRenameEvent.Raise(*this, ZHardwareMatcherRenameEventArgs(kind, oldName, newName));
}

// Walks from element to element and reports whether one of them was an arg, which tells the caller
// that args without the identifier need the new name as well.
bool BlocklyXMLExportImportHelper::RenameVariableElements(
    QString& text, const QString& identifier, const QString& newName) const
{
    const QString replacement = Escaped(newName);
    bool argument = false;
    NamedElement found;
    int start = 0;
    while (start < text.size() && FindNamedElement(text, identifier, start, found)) {
        const int oldLength = found.mNameLast - found.mNameFirst + 1;
        text.replace(found.mNameFirst, oldLength, replacement);
        argument = argument || found.mArgument;
        // mEnd was measured before the replacement, so the change in length is added: going from
        // speed to speed2 resumes one character further on. Starting past the element also keeps
        // it from being found twice.
        start = found.mEnd + replacement.size() - oldLength;
    }
    return argument;
}

// Each variable with an identifier is either merged into the existing one or renamed. A merge
// needs an existing match and either mergeSilently or a handler that clears mRename; in all other
// cases, including when no handler is registered, the variable is renamed.
QString BlocklyXMLExportImportHelper::MatchVariables(
    const QString& text, const QStringList& names, const QStringList& identifiers, bool mergeSilently)
{
    QString result = text;
    for (int i = 0; i < names.size() && i < identifiers.size(); ++i) {
        const QString& name = names.at(i);
        const QString& identifier = identifiers.at(i);
        // An identifier-less variable names nothing the text could be searched for.
        if (identifier.isEmpty())
            continue;
        const QString unique = MakeUniqueName(name, mExistingVariableNames, names, mTakenVariableNames);
        const int existing = FindExistingVariable(name);
        bool merge = mergeSilently;
        if (!merge && existing >= 0 && mMatchVariableEvent.HandlerCount() > 0) {
            ZBlocklyXMLImportMatchVariableEventArgs arguments(name, unique);
            mMatchVariableEvent.Raise(*this, arguments);
            merge = !arguments.mRename;
        }
        if (merge && existing >= 0) {
            // Swapping the identifier is what merges the two: references to the imported variable
            // now lead to the existing one.
            result.replace(identifier, mExistingVariableIds.at(existing));
            // True when the names differ only in case, such as speed merging into Speed. The text
            // then has to take over the existing spelling in declarations, args and fields.
            if (!mExistingVariableNames.contains(name)) {
                const QString from = Escaped(name);
                const QString to = Escaped(mExistingVariableNames.at(existing));
                for (const QString& form : { QStringLiteral(">%1</variable>"),
                         QStringLiteral("<arg name=\"%1\""), QStringLiteral(">%1</field>") })
                    result.replace(form.arg(from), form.arg(to));
            }
            continue;
        }
        // The args replaced here have name as their sole attribute, so the search by identifier
        // cannot reach them and they are found by the old name.
        if (RenameVariableElements(result, identifier, unique))
            result.replace(QStringLiteral("<arg name=\"%1\">").arg(Escaped(name)),
                QStringLiteral("<arg name=\"%1\">").arg(Escaped(unique)));
        RaiseRename(0, name, unique);
    }
    return result;
}

// Renames every listed procedure; there is no merging. The name is replaced in the definition's
// field and in the mutation, and both patterns enclose it completely, so renaming run leaves run2
// alone.
QString BlocklyXMLExportImportHelper::RenameProcedures(const QString& text, const QStringList& names)
{
    QString result = text;
    for (const QString& name : names) {
        const QString renamed = MakeUniqueName(name, mExistingProcedureNames, names, mTakenVariableNames);
        const QString field = QStringLiteral("<field name=\"NAME\">%1</field>");
        result.replace(field.arg(Escaped(name)), field.arg(Escaped(renamed)));
        const QString call = QStringLiteral("<mutation name=\"%1\">");
        result.replace(call.arg(Escaped(name)), call.arg(Escaped(renamed)));
        RaiseRename(0, name, renamed);
    }
    return result;
}

// Only looks at the first entry, so asking again gives the same variable until
// ResolvePendingVariable removes it. The suggestion also avoids the names still pending.
bool BlocklyXMLExportImportHelper::NextPendingVariable(
    QString& identifier, QString& name, QString& suggestedName) const
{
    if (mPendingVariableNames.isEmpty() || mPendingVariableIds.isEmpty())
        return false;
    identifier = mPendingVariableIds.first();
    name = mPendingVariableNames.first();
    suggestedName = MakeUniqueName(name, mExistingVariableNames, mPendingVariableNames, mTakenVariableNames);
    return true;
}

// Returns false, with the lists and the text untouched, for an empty or unknown identifier and for
// a merge when no existing variable has the name.
bool BlocklyXMLExportImportHelper::ResolvePendingVariable(
    bool rename, const QString& identifier, const QString& newName)
{
    const int index = identifier.isEmpty() ? -1 : mPendingVariableIds.indexOf(identifier);
    if (index < 0 || index >= mPendingVariableNames.size())
        return false;
    const QString name = mPendingVariableNames.at(index);
    if (rename) {
        if (RenameVariableElements(mImportedXml, identifier, newName))
            mImportedXml.replace(QStringLiteral("<arg name=\"%1\">").arg(Escaped(name)),
                QStringLiteral("<arg name=\"%1\">").arg(Escaped(newName)));
        RaiseRename(0, name, newName);
        // Removed from both lists at the same index, or the remaining names and identifiers would
        // no longer pair up.
        mPendingVariableNames.removeAt(index);
        mPendingVariableIds.removeAt(index);
        // Keeps later suggestions off this name: with speed and speed1 pending, once speed has
        // become speed2, speed1 is offered speed3 if that is free.
        mTakenVariableNames.append(newName);
        return true;
    }
    const int existing = FindExistingVariable(name);
    if (existing < 0)
        return false;
    mImportedXml.replace(identifier, mExistingVariableIds.at(existing));
    mPendingVariableNames.removeAt(index);
    mPendingVariableIds.removeAt(index);
    return true;
}
