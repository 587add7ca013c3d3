/*
 * Reads and writes ini text for QSettings as a registered custom format. Reading cuts the bytes
 * into lines, keeps the last header as a key prefix, undoes the escapes of key and value, and
 * turns each item into a QVariant. Writing groups the keys by their first part and runs the same
 * steps backwards. The two directions depend on each other: an escape or "@" form changed on one
 * side needs the same change on the other. A value that cannot be held is left out with a log line
 * while the rest goes on.
 */
#include "framework/core/settings/ZIniFormat.h"

#include "framework/core/files/ReadAtMost.h"

#include <QDebug>
#include <QFile>
#include <QIODevice>
#include <QStringList>

#include <algorithm>
#include <cstdint>

namespace {

// Used by Write only; Read compares with its own "general" and "%general", so the name must be
// changed in both places.
const QString IniGeneralSection = QStringLiteral("General");

bool IsIniBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsIniLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

int IniHexValue(char c)
{
    // Takes either case; the -1 is what ends the digit loop in UnescapeIniValue.
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The character of "\c", or NUL when c names none.
char NamedIniEscape(char c)
{
    // NUL can mean "none" because no named escape yields it; "\0" is read as an octal escape
    // instead.
    switch (c) {
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    case '"':
    case '?':
    case '\'':
    case '\\':
        return c;
    default:
        return '\0';
    }
}

bool IsIniKeyCharacter(ushort c)
{
    // These ASCII characters go into the file as they are. AppendIniKey codes the rest, among them
    // '=', ';', '[', '%' and blanks, so a key cannot pass for a header, a comment or an escape.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
        || c == '.';
}

// One line of a file without its comment: [start, end) holds a section header or "key = value",
// equals the first '=' outside quotes (or -1). A backslash keeps the next byte, a line end too, and
// quotes keep line ends and ';'.
struct IniLine
{
    // Offsets into the bytes of the whole file, not into the line.
    int mStart = 0;
    int mEnd = 0;
    int mEquals = -1;
};

// The next line from position on, or false at the end of the bytes.
bool NextIniLine(const QByteArray& bytes, int& position, IniLine& line)
{
    const int size = bytes.size();
    while (position < size) {
        while (position < size && (IsIniBlank(bytes[position]) || IsIniLineEnd(bytes[position])))
            ++position;
        if (position >= size)
            return false;
        line = IniLine();
        line.mStart = position;
        bool quoted = false;
        // '#' starts a comment only at the beginning of a line, ';' also further on when outside
        // quotes.
        bool comment = bytes[position] == ';' || bytes[position] == '#';
        int i = position;
        while (i < size && !comment) {
            const char c = bytes[i];
            if (c == '\\') {
                // A backslash before "\r\n" or "\n\r" joins the next line: both bytes are kept.
                i += 2;
                if (i < size && IsIniLineEnd(bytes[i - 1]) && IsIniLineEnd(bytes[i])
                    && bytes[i] != bytes[i - 1])
                    ++i;
                continue;
            }
            if (c == '"') {
                quoted = !quoted;
            } else if (c == '=' && !quoted && line.mEquals < 0) {
                line.mEquals = i;
            } else if (!quoted && (IsIniLineEnd(c) || c == ';')) {
                comment = c == ';';
                break;
            }
            ++i;
        }
        // A backslash as the last byte moves i past the end, hence the min.
        line.mEnd = std::min(i, size);
        // Quotes and backslashes mean nothing inside a comment, so it ends at the first line end.
        while (comment && i < size && !IsIniLineEnd(bytes[i]))
            ++i;
        position = i;
        // A comment line has mEnd equal to mStart and is passed over.
        if (line.mEnd > line.mStart && bytes[line.mStart] != ';' && bytes[line.mStart] != '#')
            return true;
    }
    return false;
}

QByteArray TrimmedIniBytes(const QByteArray& bytes, int from, int to)
{
    while (from < to && IsIniBlank(bytes[from]))
        ++from;
    while (to > from && IsIniBlank(bytes[to - 1]))
        --to;
    return bytes.mid(from, to - from);
}

// A key or section name: '\' stands for '/', %XX and %UXXXX for the character of that code.
QString UnescapeIniKey(const QByteArray& key)
{
    QString result;
    for (int i = 0; i < key.size();) {
        const char c = key[i];
        if (c == '\\') {
            result += QLatin1Char('/');
            ++i;
            continue;
        }
        // "a%20b" gives "a b" and "%U20AC" gives the character U+20AC. Where the digits are
        // missing or bad, the '%' stays a plain character and reading goes on right behind it.
        const bool wide = c == '%' && i + 1 < key.size() && key[i + 1] == 'U';
        const int first = i + (wide ? 2 : 1);
        const int digits = wide ? 4 : 2;
        bool ok = c == '%' && first + digits <= key.size();
        const ushort code = ok ? key.mid(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            result += QLatin1Char(c);
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
    return result;
}

// The texts of a value, and whether it is a list: unquoted commas part the items, quotes keep blanks,
// commas and ';', a backslash escapes as in C ("\x" takes any number of hex digits for one UTF-16
// unit) and joins lines before a line end. Unescaped bytes are Latin-1, or UTF-8 in a file that
// begins with its mark. Blanks around an unquoted item are not the item's.
QStringList UnescapeIniValue(const QByteArray& bytes, int from, int to, bool utf8, bool& isList)
{
    QStringList items;
    QString current;
    // Unescaped bytes wait here until a quote, an escape or the item's end, so that a UTF-8
    // character of several bytes is decoded in one piece.
    QByteArray run;
    bool quoted = false;
    bool itemQuoted = false;
    // Blanks up to here came from escapes and stay.
    int kept = 0;
    isList = false;
    const auto flush = [&] {
        // The sized forms: a NUL byte is a character here, not the end.
        current += utf8 ? QString::fromUtf8(run.constData(), run.size())
                        : QString::fromLatin1(run.constData(), run.size());
        run.clear();
    };
    const auto endItem = [&] {
        flush();
        // In "a\x20 " the escaped blank sets kept to 2, so only the last blank is cut and the text
        // is "a" with one blank.
        while (!itemQuoted && current.size() > kept
            && (current.back() == QLatin1Char(' ') || current.back() == QLatin1Char('\t')))
            current.chop(1);
        items << current;
        current.clear();
        itemQuoted = false;
        kept = 0;
    };
    int i = from;
    const auto skipBlanks = [&] {
        while (i < to && IsIniBlank(bytes[i]))
            ++i;
    };
    skipBlanks();
    while (i < to) {
        const char c = bytes[i++];
        if (c == '"') {
            flush();
            quoted = !quoted;
            itemQuoted = true;
            if (!quoted)
                skipBlanks();
            kept = current.size();
        } else if (c == ',' && !quoted) {
            endItem();
            isList = true;
            skipBlanks();
        } else if (c != '\\') {
            run += c;
        } else if (i < to) {
            // Flushed first so the text before the escape keeps its place. An unknown escape is
            // dropped with its letter: C:\dir gives C:ir, so a path needs doubled backslashes.
            flush();
            const char escaped = bytes[i++];
            const char named = NamedIniEscape(escaped);
            if (named != '\0') {
                current += QLatin1Char(named);
            } else if (escaped == 'x' || (escaped >= '0' && escaped <= '7')) {
                const int base = escaped == 'x' ? 16 : 8;
                std::uint32_t code = escaped == 'x' ? 0 : std::uint32_t(escaped - '0');
                bool any = escaped != 'x';
                // The base check ends an octal escape at 8, 9 or a letter; \101 runs through 1, 8
                // and 65, which is 'A'. A long number may wrap in 32 bits, but its low 16 bits
                // stay right: \x12345 gives 0x2345.
                for (int digit = 0; i < to && (digit = IniHexValue(bytes[i])) >= 0 && digit < base; ++i) {
                    code = code * std::uint32_t(base) + std::uint32_t(digit);
                    any = true;
                }
                if (any)
                    current += QChar(ushort(code & 0xFFFF));
            } else if (IsIniLineEnd(escaped) && i < to && IsIniLineEnd(bytes[i]) && bytes[i] != escaped) {
                ++i;
            }
            kept = current.size();
        }
    }
    // Runs for an empty value too, so there is at least one item; "a," gives "a" and an empty
    // text.
    endItem();
    return items;
}

// The value one item stands for; false for a kind of "@" value that is refused.
bool IniItemValue(const QString& text, QVariant& value)
{
    value = text;
    if (!text.startsWith(QLatin1Char('@')))
        return true;
    // IniItemText doubles a leading '@', so "@@home" stands for "@home".
    if (text.startsWith(QLatin1String("@@"))) {
        value = text.mid(1);
        return true;
    }
    if (!text.endsWith(QLatin1Char(')')))
        return true;
    if (text.startsWith(QLatin1String("@ByteArray("))) {
        // The opening "@ByteArray(" has 11 characters and the closing bracket makes 12:
        // "@ByteArray(abc)" has 15, so 3 are taken.
        value = text.midRef(11, text.size() - 12).toLatin1();
    } else if (text.startsWith(QLatin1String("@String("))) {
        value = text.mid(8, text.size() - 9);
    } else if (text == QLatin1String("@Invalid()")) {
        value = QVariant();
    } else {
        // Returning false keeps these forms from coming back as plain text.
        for (const char* refused : { "@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point(" }) {
            if (text.startsWith(QLatin1String(refused)))
                return false;
        }
    }
    return true;
}

// The value of a line, or false when it is refused.
bool IniLineValue(const QByteArray& bytes, const IniLine& line, bool utf8, QVariant& value)
{
    bool isList = false;
    // The line must have an '='; Read passes on only lines with a key before it.
    const QStringList items = UnescapeIniValue(bytes, line.mEquals + 1, line.mEnd, utf8, isList);
    QVariantList values;
    bool allTexts = true;
    for (const QString& item : items) {
        QVariant itemValue;
        // One refused item refuses the whole list.
        if (!IniItemValue(item, itemValue))
            return false;
        allTexts = allTexts && itemValue.type() == QVariant::String;
        values << itemValue;
    }
    // An unquoted comma makes a list, not the number of items. Texts alone give a QStringList; one
    // item such as "@Invalid()" makes it a QVariantList.
    if (!isList) {
        value = values.value(0);
    } else if (allTexts) {
        QStringList texts;
        for (const QVariant& item : qAsConst(values))
            texts << item.toString();
        value = texts;
    } else {
        value = values;
    }
    return true;
}

void AppendIniKey(QByteArray& out, const QString& key)
{
    // The reverse of UnescapeIniKey: "Pos/My X" becomes Pos\My%20X. A backslash in the key itself
    // becomes %5C, since a bare one is read as '/'.
    static const char hex[] = "0123456789ABCDEF";
    for (const QChar character : key) {
        const ushort c = character.unicode();
        if (c == '/') {
            out += '\\';
        } else if (IsIniKeyCharacter(c)) {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(c >> shift) & 0xF];
        }
    }
}

// A text in the escapes the reader undoes; in quotes when it holds ';', ',' or '=' or begins or ends
// with a blank. After a hex escape a hex digit is escaped too, or it would join the escape.
void AppendIniText(QByteArray& out, const QString& text)
{
    // out already holds the key or earlier items, so the quoting at the end must look at this text
    // only.
    const int start = out.size();
    bool quote = false;
    bool afterHex = false;
    for (const QChar character : text) {
        const ushort c = character.unicode();
        // Unquoted, ';' would begin a comment and ',' another item.
        quote = quote || c == ';' || c == ',' || c == '=';
        // The range check comes first because char(c) cuts off the high byte: U+0141 would pass
        // for 'A'.
        const bool hexDigit = c < 0x80 && IniHexValue(char(c)) >= 0;
        const char* named = nullptr;
        switch (c) {
        case '\a':
            named = "\\a";
            break;
        case '\b':
            named = "\\b";
            break;
        case '\f':
            named = "\\f";
            break;
        case '\n':
            named = "\\n";
            break;
        case '\r':
            named = "\\r";
            break;
        case '\t':
            named = "\\t";
            break;
        case '\v':
            named = "\\v";
            break;
        case '"':
            named = "\\\"";
            break;
        case '\\':
            named = "\\\\";
            break;
        default:
            break;
        }
        if (named) {
            out += named;
            afterHex = false;
        } else if (c < 0x20 || c >= 0x7F || (afterHex && hexDigit)) {
            // U+0001 followed by "A" is written \x1\x41, as \x1A would read back as one character.
            // With everything outside printable ASCII escaped, the text needs no UTF-8 mark; a
            // character beyond U+FFFF takes two escapes.
            out += "\\x" + QByteArray::number(c, 16);
            afterHex = true;
        } else {
            out += char(c);
            afterHex = false;
        }
    }
    // The reader strips blanks around an unquoted text. Tabs need no check, as they are already
    // written as \t.
    if (quote || (out.size() > start && (out[start] == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// The text of one item as the reader takes it back, or false for a type it would not.
bool IniItemText(const QVariant& value, QString& text)
{
    // Numbers and booleans are written bare and so come back as texts, which QVariant converts on
    // request.
    switch (value.type()) {
    case QVariant::Invalid:
        text = QStringLiteral("@Invalid()");
        return true;
    case QVariant::ByteArray: {
        const QByteArray bytes = value.toByteArray();
        text = QStringLiteral("@ByteArray(") + QString::fromLatin1(bytes.constData(), bytes.size())
            + QLatin1Char(')');
        return true;
    }
    case QVariant::String:
        text = value.toString();
        // Without the second '@' the text "@Invalid()" would come back as no value at all.
        if (text.startsWith(QLatin1Char('@')))
            text.prepend(QLatin1Char('@'));
        return true;
    case QVariant::Bool:
    case QVariant::Int:
    case QVariant::UInt:
    case QVariant::LongLong:
    case QVariant::ULongLong:
    case QVariant::Double:
        text = value.toString();
        return true;
    default:
        return false;
    }
}

bool AppendIniValue(QByteArray& out, const QVariant& value)
{
    // A QVariantList of one item is written as that item alone and reads back as a single value.
    const bool isList = value.type() == QVariant::StringList
        || (value.type() == QVariant::List && value.toList().size() != 1);
    if (!isList) {
        QString text;
        const QVariant single = value.type() == QVariant::List ? value.toList().constFirst() : value;
        if (!IniItemText(single, text))
            return false;
        AppendIniText(out, text);
        return true;
    }
    const QVariantList items = value.toList();
    // Reads back as an invalid QVariant, whose toList() and toStringList() are empty.
    if (items.isEmpty()) {
        out += "@Invalid()";
        return true;
    }
    // Built apart, so a refused item leaves out unchanged.
    QByteArray joined;
    for (const QVariant& item : items) {
        QString text;
        if (!IniItemText(item, text))
            return false;
        if (!joined.isEmpty())
            joined += ", ";
        AppendIniText(joined, text);
    }
    out += joined;
    return true;
}

QString IniFileName(const QIODevice& device)
{
    const auto* file = qobject_cast<const QFile*>(&device);
    return file ? file->fileName() : QStringLiteral("a settings file");
}

} // namespace

QSettings::Format ZIniFormat::Format()
{
    // Each registerFormat call uses up one of a limited number of custom formats, so it runs once
    // and callers share the result.
    static const QSettings::Format format
        = QSettings::registerFormat(QStringLiteral("ini"), &ZIniFormat::Read, &ZIniFormat::Write);
    return format;
}

bool ZIniFormat::Read(QIODevice& device, QSettings::SettingsMap& map)
{
    QByteArray bytes;
    if (!ReadAtMost(device, MaximumFileBytes, bytes, "ZIniFormat::Read"))
        return false;
    // The mark's three bytes are skipped, or they would join the first key or hide the first
    // header.
    const bool utf8 = bytes.startsWith("\xEF\xBB\xBF");
    int position = utf8 ? 3 : 0;
    QString section;
    int refused = 0;
    int ignored = 0;
    QString firstRefused;
    IniLine line;
    while (NextIniLine(bytes, position, line)) {
        if (bytes[line.mStart] == '[') {
            // The search may find a bracket in a later line; one beyond mEnd is not used, and an
            // unclosed header takes the rest of its line.
            const int close = bytes.indexOf(']', line.mStart);
            const QByteArray name = TrimmedIniBytes(
                bytes, line.mStart + 1, close >= 0 && close < line.mEnd ? close : line.mEnd);
            // [General] holds the keys without a section, so its prefix is empty. [%General] is a
            // real section of that name; mid(1) drops the '%' and keeps the letter case.
            if (name.compare("general", Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0)
                section = QString::fromLatin1(name.mid(1)) + QLatin1Char('/');
            else
                section = UnescapeIniKey(name) + QLatin1Char('/');
            continue;
        }
        // The key is empty both for a line without '=' and for one that begins with it.
        const QString key = line.mEquals > line.mStart
            ? UnescapeIniKey(TrimmedIniBytes(bytes, line.mStart, line.mEquals))
            : QString();
        if (key.isEmpty()) {
            ++ignored;
            continue;
        }
        QVariant value;
        if (!IniLineValue(bytes, line, utf8, value)) {
            if (refused++ == 0)
                firstRefused = section + key;
            continue;
        }
        // A repeated key replaces the earlier value.
        map.insert(section + key, value);
    }
    QStringList faults;
    if (refused > 0)
        faults << QStringLiteral(
            "%1 value(s) of a type settings do not hold read as absent (the first \"%2\")")
                      .arg(refused)
                      .arg(firstRefused);
    if (ignored > 0)
        faults << QStringLiteral("%1 line(s) without a key ignored").arg(ignored);
    // Faults are counted and logged once for the whole input. One arg() call fills both places, so
    // a "%2" inside the file name is left alone.
    if (!faults.isEmpty())
        qWarning().noquote() << QStringLiteral("ZIniFormat::Read : %1: %2")
                                    .arg(IniFileName(device), faults.join(QStringLiteral("; ")));
    return true;
}

bool ZIniFormat::Write(QIODevice& device, const QSettings::SettingsMap& map)
{
    // The map sorts by section name with the empty one first, so the keys without a section come
    // out on top.
    QMap<QString, QByteArray> sections;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        // Only the first '/' parts off a section: "Window/Pos/X" goes under [Window] as Pos\X. A
        // '/' at the very start stays in the key.
        const int slash = it.key().indexOf(QLatin1Char('/'));
        const QString section = slash > 0 ? it.key().left(slash) : QString();
        QByteArray line;
        AppendIniKey(line, slash > 0 ? it.key().mid(slash + 1) : it.key());
        line += '=';
        // A value left out here does not turn the result false.
        if (!AppendIniValue(line, it.value())) {
            qWarning().noquote() << QStringLiteral("ZIniFormat::Write : \"%1\" of type %2 is not kept in %3")
                                        .arg(it.key(), QString::fromLatin1(it.value().typeName()),
                                            IniFileName(device));
            continue;
        }
        sections[section] += line + '\n';
    }
    QByteArray out;
    for (auto it = sections.constBegin(); it != sections.constEnd(); ++it) {
        if (!out.isEmpty())
            out += '\n';
        // Compared without regard to case because Read takes [general] in any case as the keys
        // without a section.
        if (it.key().isEmpty()) {
            out += "[" + IniGeneralSection.toLatin1() + "]\n";
        } else if (it.key().compare(IniGeneralSection, Qt::CaseInsensitive) == 0) {
            out += "[%" + it.key().toLatin1() + "]\n";
        } else {
            out += '[';
            AppendIniKey(out, it.key());
            out += "]\n";
        }
        out += it.value();
    }
    // A short write counts as a failure.
    return device.write(out) == out.size();
}
