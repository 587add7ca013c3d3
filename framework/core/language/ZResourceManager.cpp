/*
 * Holds the program's texts by number and the calculator's function names by token and language,
 * both read from tab-separated files in the Strings folder. LoadStrings() builds its file name
 * from the selected language, so ZLocaleSettings must have loaded its languages first; the
 * calculator file is the same for all languages. The overloads narrow step by step from a file
 * name stem to a folder to an open device, where the parsing is done. The lookups read the tables
 * without a lock, so no load may run while other threads ask for texts.
 */
#include "framework/core/language/ZResourceManager.h"

#include "framework/core/language/LanguageCode.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZStringFileReader.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/paths/ZPathConfinement.h"

#include <QDebug>
#include <QFile>
#include <QSet>

#include <mutex>

// Missing() writes the same words as a literal of its own, so the two have to be changed together.
const char* const ZResourceManager::BadResourceId = "bad resource ID";
const QChar ZResourceManager::LeftToRightMark(0x200E);
const QChar ZResourceManager::RightToLeftMark(0x200F);

ZResourceManager ZResourceManager::sInstance;

namespace {

const QChar ZeroWidthSpace(0x200B);
const QChar VisibleLineFeed(0x240A);

// Missing identifiers are reported once each; lookups come from any thread, so the record of what
// was reported has its own lock, taken only on the miss path.
std::mutex ReportedMutex;
QSet<int> ReportedIds;
// Limits both the memory and the log: after 1000 different missing identifiers, further ones are
// no longer reported, though their lookups still return the replacement text.
constexpr int MaxReportedIds = 1000;

// Text that is no number becomes 0, and the line is then stored under identifier 0 instead of
// being skipped.
int ReadDecimal(const QStringRef& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// With an empty file name this gives the folder itself with a slash at its end, which
// LoadStrings() uses as the folder to resolve in.
QString StringsPath(const QDir& resourceDir, const QString& fileName)
{
    return resourceDir.path() + QLatin1Char('/') + QStringLiteral("Strings") + QLatin1Char('/') + fileName;
}

} // namespace

ZResourceManager::ZResourceManager() = default;

ZResourceManager::~ZResourceManager() = default;

bool ZResourceManager::LoadStrings(const QString& stem)
{
    return LoadStrings(GetBaseDir(), stem);
}

bool ZResourceManager::LoadStrings(const QDir& resourceDir, const QString& stem)
{
    // Cleared before anything can fail, so after a failed load no texts of the former language
    // remain and every lookup gives the replacement text.
    sInstance.mTextTable.clear();
    // The abbreviation comes from a language file beside the program, so it is outside input.
    const QString abbreviation = ZLocaleSettings::GetLanguageAbbreviation();
    // Only three or four letters pass, so the code can bring no dot or path separator into the
    // file name. The logged part is cut to 64 characters because the value may be of any length.
    if (!IsLanguageCode(abbreviation)) {
        qWarning().noquote() << "ZResourceManager::LoadStrings : language code" << abbreviation.left(64)
                             << "is no file name; no texts loaded";
        return false;
    }
    const QString path = ZPathConfinement::Resolve(
        StringsPath(resourceDir, QString()), stem + QLatin1Char('_') + abbreviation + QStringLiteral(".txt"));
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "ZResourceManager::LoadStrings : cannot open" << path;
        return false;
    }
    return LoadStrings(file);
}

bool ZResourceManager::LoadStrings(QIODevice& device)
{
    ZResourceManager& self = sInstance;
    self.mTextTable.clear();
    QString text;
    if (!ZStringFileReader::ReadText(device, text, "ZResourceManager::LoadStrings"))
        return false;

    // The files write "~" for an invisible character: a zero width space when the language is
    // "tha", a right-to-left mark in all others.
    const QString tilde = ZLocaleSettings::GetLanguageAbbreviation() == QLatin1String("tha")
        ? QString(ZeroWidthSpace)
        : QString(RightToLeftMark);
    int skipped = 0;
    const auto lines = ZStringFileReader::DataLines(text);
    self.mTextTable.reserve(lines.size());
    for (const QStringRef& line : lines) {
        const QVector<QStringRef> fields = ZStringFileReader::Fields(line);
        // A name and a number without a text is a valid entry: it is stored as empty, so
        // HasString() is true and GetString() returns an empty text, not the replacement.
        if (fields.size() == 2) {
            self.mTextTable.insert(ReadDecimal(fields.at(1)), QString());
            continue;
        }
        if (fields.size() != 3) {
            ++skipped;
            continue;
        }
        QString value = fields.at(2).toString();
        // Done before the name and number are appended, so these show as they are in the file.
        // With both switches on, "Open" may become "Open(STR_OPEN)(12)".
        value.replace(QLatin1Char('~'), tilde);
        value.replace(VisibleLineFeed, QLatin1Char('\n'));
        if (self.mShowSymbolicNames)
            value += QStringLiteral("(%1)").arg(fields.at(0));
        if (self.mShowIdentifiers)
            value += QStringLiteral("(%1)").arg(fields.at(1));
        self.mTextTable.insert(ReadDecimal(fields.at(1)), value);
    }
    // Gives back the room reserved for lines that added no entry.
    self.mTextTable.squeeze();
    if (skipped > 0)
        qWarning() << "ZResourceManager::LoadStrings :" << skipped
                   << "lines without two or three tab-separated fields were skipped";
    return true;
}

bool ZResourceManager::LoadCalculatorTokens(const QString& stem)
{
    return LoadCalculatorTokens(GetBaseDir(), stem);
}

// The file name has no language code, because each row holds the names for all languages side by
// side.
bool ZResourceManager::LoadCalculatorTokens(const QDir& resourceDir, const QString& stem)
{
    const QString path = StringsPath(resourceDir, stem + QStringLiteral("_calc_tokens.txt"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "ZResourceManager::LoadCalculatorTokens : cannot open" << path;
        return false;
    }
    return LoadCalculatorTokens(file);
}

bool ZResourceManager::LoadCalculatorTokens(QIODevice& device)
{
    QString text;
    if (!ZStringFileReader::ReadText(device, text, "ZResourceManager::LoadCalculatorTokens"))
        return false;
    if (text.isEmpty()) {
        qWarning() << "ZResourceManager::LoadCalculatorTokens : the token file is empty";
        return false;
    }

    const auto lines = ZStringFileReader::DataLines(text);
    int header = 0;
    // Lines before the LanguagePairs line are ignored. That line has to come first, since it says
    // which language each later column belongs to.
    while (header < lines.size()
        && ZStringFileReader::Fields(lines.at(header)).at(0) != QLatin1String("LanguagePairs"))
        ++header;
    if (header == lines.size()) {
        qWarning() << "ZResourceManager::LoadCalculatorTokens : no LanguagePairs line";
        return false;
    }

    // Read into fresh tables; the current ones change only when the whole file was good.
    QList<quint16> languages;
    QHash<int, QStringList> tokens;
    QList<KT19TokenName> olderNames;

    const QVector<QStringRef> pairs = ZStringFileReader::Fields(lines.at(header));
    if (pairs.size() < 2) {
        qWarning() << "ZResourceManager::LoadCalculatorTokens : the LanguagePairs line names no language";
        return false;
    }
    for (int i = 1; i < pairs.size(); ++i) {
        const QVector<QStringRef> parts = pairs.at(i).split(QLatin1Char(','));
        if (parts.size() != 2)
            continue;
        // Both halves are hexadecimal: "16,2" gives 22 and 2, packed as 22 + 2 * 1024 = 2070.
        // FindToken() expects identifiers in this form.
        const uint primary = parts.at(0).toUInt(nullptr, 16);
        const uint sub = parts.at(1).toUInt(nullptr, 16);
        languages.append(static_cast<quint16>((primary | (sub << 10)) & 0xFFFF));
    }

    for (int i = header + 1; i < lines.size(); ++i) {
        const QVector<QStringRef> fields = ZStringFileReader::Fields(lines.at(i));
        if (fields.size() < 3)
            continue;
        const QStringRef kind = fields.at(0);
        const int tokenId = ReadDecimal(fields.at(1));
        // Only the start of the key is compared, so keys that go on after it match too. Empty
        // cells are kept, because a name's position is its language column.
        if (kind.startsWith(QLatin1String("STR_CALCULATOR_FUNCTION_TOKEN"))) {
            QStringList names;
            for (int f = 2; f < fields.size(); ++f)
                names.append(fields.at(f).toString());
            tokens.insert(tokenId, names);
        } else if (kind.startsWith(QLatin1String("STR_KT19_CALCULATOR_FUNCTION_TOKEN"))) {
            // These rows are sparse, so each filled cell becomes a record with its own language.
            // Names start at the third field: field 4 is column 2, the third language. Cells
            // beyond the known languages are dropped.
            for (int f = 2; f < fields.size(); ++f) {
                const int column = f - 2;
                if (fields.at(f).isEmpty() || column >= languages.size())
                    continue;
                olderNames.append(KT19TokenName { tokenId, languages.at(column), fields.at(f).toString() });
            }
        }
    }

    // The three tables belong together, as columns refer to the languages and the older names
    // refer to token numbers. Unlike a failed LoadStrings(), a failed load keeps the former
    // tables.
    ZResourceManager& self = sInstance;
    self.mTokenLanguages = languages;
    self.mTokenTable = tokens;
    self.mKT19Names = olderNames;
    return true;
}

// Takes effect at the next LoadStrings(), because the name is added to each text while it is read;
// the same holds for SetShowIdentifiers().
void ZResourceManager::SetShowSymbolicNames(bool show)
{
    sInstance.mShowSymbolicNames = show;
}
void ZResourceManager::SetShowIdentifiers(bool show)
{
    sInstance.mShowIdentifiers = show;
}

QString ZResourceManager::Missing(int id)
{
    {
        std::lock_guard<std::mutex> lock(ReportedMutex);
        if (ReportedIds.size() < MaxReportedIds && !ReportedIds.contains(id)) {
            ReportedIds.insert(id);
            qWarning() << "ZResourceManager::GetString : no text for identifier" << id;
        }
    }
    return QStringLiteral("bad resource ID");
}

QString ZResourceManager::GetString(int id)
{
    const auto it = sInstance.mTextTable.constFind(id);
    if (it != sInstance.mTextTable.constEnd())
        return it.value();
    return Missing(id);
}

bool ZResourceManager::HasString(int id)
{
    return sInstance.mTextTable.contains(id);
}

// Gives 0 for a missing text as well as for an empty one, and reports nothing; HasString() tells
// the two apart.
int ZResourceManager::GetStringLength(int id)
{
    const auto it = sInstance.mTextTable.constFind(id);
    return it != sInstance.mTextTable.constEnd() ? it.value().size() : 0;
}

// Without the first text only the replacement text comes back. A missing or empty second text adds
// no line break, so "A" alone stays "A", while "A" and "B" with blankLine give "A\n\nB".
QString ZResourceManager::GetJoinedStrings(int firstId, int secondId, bool blankLine)
{
    const auto& table = sInstance.mTextTable;
    const auto first = table.constFind(firstId);
    if (first == table.constEnd())
        return Missing(firstId);
    QString result = first.value();
    const auto second = table.constFind(secondId);
    if (second != table.constEnd() && !second.value().isEmpty()) {
        result += blankLine ? QStringLiteral("\n\n") : QStringLiteral("\n");
        result += second.value();
    }
    return result;
}

QString ZResourceManager::GetThreeLineString(int firstId, int secondId, int thirdId)
{
    const auto& table = sInstance.mTextTable;
    const auto first = table.constFind(firstId);
    if (first == table.constEnd())
        return Missing(firstId);
    QString result = first.value();
    const auto second = table.constFind(secondId);
    // A missing second text ends the result, even if the third exists. An empty second text is
    // only passed over: "A", empty and "C" give "A\nC".
    if (second == table.constEnd())
        return result;
    if (!second.value().isEmpty())
        result += QLatin1Char('\n') + second.value();
    const auto third = table.constFind(thirdId);
    if (third != table.constEnd() && !third.value().isEmpty())
        result += QLatin1Char('\n') + third.value();
    return result;
}

QString ZResourceManager::GetLongDateTimeFormat()
{
    const auto& table = sInstance.mTextTable;
    // Looks in the table directly, so a missing entry is not reported and simply gives the form
    // with the month first.
    const auto order = table.constFind(9);
    if (order != table.constEnd() && order.value() == QLatin1String("DD_MM_YYYY"))
        return QStringLiteral("ddd d MMM yyyy hh:mm:ss");
    return QStringLiteral("ddd MMM d yyyy hh:mm:ss");
}

QString ZResourceManager::GetImagePath(const QString& fileName)
{
    const QChar separator = QDir::separator();
    return GetBaseDir().path() + separator + QStringLiteral("Images") + separator + fileName;
}

QString ZResourceManager::GetSplashImagePath(const QString& fileName)
{
    const QChar separator = QDir::separator();
    return GetBaseDir().path() + separator + QStringLiteral("Images") + separator + QStringLiteral("Splash")
        + separator + fileName;
}

QString ZResourceManager::GetResourcePath(const QString& relativePath)
{
    return GetBaseDir().path() + QDir::separator() + relativePath;
}

// Returns language identifiers in column order; a position here is the position of that language's
// name in the lists from GetTokensByIndex() and FindToken().
QList<quint16> ZResourceManager::GetTokenList()
{
    return sInstance.mTokenLanguages;
}

int ZResourceManager::GetTokenCount()
{
    return sInstance.mTokenTable.size();
}

// A row may name fewer languages than the file has, and its last name then stands for the rest:
// "sin", "sen" with four languages gives "sin", "sen", "sen", "sen". An empty row stays empty, as
// it has no last name to repeat.
QStringList ZResourceManager::FilledUpNames(const QStringList& names) const
{
    QStringList filled = names;
    if (filled.isEmpty())
        return filled;
    while (filled.size() < mTokenLanguages.size())
        filled.append(filled.last());
    return filled;
}

// For walking through all tokens from 0 to GetTokenCount() - 1. The order is that of the hash
// table, not of the file, and an index holds only until the next load. An index out of range
// leaves tokenId untouched.
QStringList ZResourceManager::GetTokensByIndex(int index, int& tokenId)
{
    const auto& table = sInstance.mTokenTable;
    if (index < 0 || index >= table.size())
        return QStringList();
    auto it = table.constBegin();
    std::advance(it, index);
    tokenId = it.key();
    return sInstance.FilledUpNames(it.value());
}

// The name must match exactly in the given language's column, where filled-up names count too. An
// unknown language or name gives an empty list and token 0.
QStringList ZResourceManager::FindToken(const QString& name, quint16 languageId, int& tokenId)
{
    tokenId = 0;
    const int column = sInstance.mTokenLanguages.indexOf(languageId);
    if (column < 0)
        return QStringList();
    const auto& table = sInstance.mTokenTable;
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        const QStringList names = sInstance.FilledUpNames(it.value());
        if (column < names.size() && names.at(column) == name) {
            tokenId = it.key();
            return names;
        }
    }
    return QStringList();
}

int ZResourceManager::GetKT19NameCount()
{
    return sInstance.mKT19Names.size();
}

bool ZResourceManager::GetKT19Name(int index, QString& name, quint16& languageId, QString& olderName)
{
    const auto& older = sInstance.mKT19Names;
    if (index < 0 || index >= older.size())
        return false;
    const KT19TokenName& record = older.at(index);
    const auto token = sInstance.mTokenTable.constFind(record.mTokenId);
    // An older name may refer to a token without a row of its own. False then does not mean the
    // end of the list, so a caller counting up to GetKT19NameCount() should go on.
    if (token == sInstance.mTokenTable.constEnd() || token.value().isEmpty())
        return false;
    name = token.value().first();
    languageId = record.mLanguageId;
    olderName = record.mText;
    return true;
}

// Appends to both lists without clearing them, so the caller passes empty ones to get this token's
// names alone. Equal positions in the two lists belong together.
bool ZResourceManager::GetKT19NamesForToken(int tokenId, QStringList& names, QList<quint16>& languageIds)
{
    bool found = false;
    for (const KT19TokenName& record : sInstance.mKT19Names) {
        if (record.mTokenId != tokenId)
            continue;
        names.append(record.mText);
        languageIds.append(record.mLanguageId);
        found = true;
    }
    return found;
}
