/*
 * Keeps one process-wide list of languages and a working copy of the chosen one, from which the
 * getters answer. LoadLanguages() drives the rest: it reads the system locale, reads each
 * candidate file into its own record, keeps the complete ones sorted by description, and then
 * selects by abbreviation, by system language or by fallback. The order matters, because selecting
 * copies the digits of the system record and the fallback looks at its identifiers. When no
 * language can be selected, the working copy keeps the system's values. The two setters for
 * separators change only the working copy, not the list.
 */
#include "framework/core/language/ZLocaleSettings.h"

#include "framework/core/format/DigitLocalization.h"
#include "framework/core/language/ZStringFileReader.h"
#include "framework/core/language/ZSystemLocale.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/settings/ZSettings.h"

#include <QDebug>
#include <QFile>

const char* const ZLocaleSettings::KeyPrimaryLanguageId = "STR_PRIMARY_LANGUAGE_ID";
const char* const ZLocaleSettings::KeySubLanguageId = "STR_SUB_LANGUAGE_ID";
const char* const ZLocaleSettings::KeyNativeDescription = "STR_NATIVE_LANGUAGE_DESCRIPTION";
const char* const ZLocaleSettings::KeyNativeDescription2 = "STR_NATIVE_LANGUAGE_DESCRIPTION2";
const char* const ZLocaleSettings::KeyAbbreviation = "STR_NATIVE_LANGUAGE_ABBREVIATION";
const char* const ZLocaleSettings::KeyDecimalPoint = "STR_DECIMAL_POINT";
// Keys are compared letter for letter with the first field of a line. With another spelling here
// the separator would stay empty without the file being rejected, since this key is not a required
// one.
const char* const ZLocaleSettings::KeyNumericSeparator = "STR_NUMERIC_SEPERATOR";
const char* const ZLocaleSettings::KeyFunctionArgumentSeparator = "STR_FUNCTION_ARGUMENT_SEPARATOR";
const char* const ZLocaleSettings::KeyHoursMinutesSeparator = "STR_HOURS_MINUTES_SEPARATOR";
const char* const ZLocaleSettings::KeyMinutesSecondsSeparator = "STR_MINUTES_SECONDS_SEPARATOR";
const char* const ZLocaleSettings::KeyNumericDateSeparator = "STR_NUMERIC_DATE_SEPARATOR";
const char* const ZLocaleSettings::KeyDateComponentOrder = "STR_DEFAULT_DATE_COMPONENT_ORDER";
const char* const ZLocaleSettings::Key24HourClock = "STR_24_HOUR_CLOCK_BOOLEAN";
const char* const ZLocaleSettings::KeyRightToLeft = "STR_UI_LAYOUT_RIGHT_TO_LEFT";

ZLocaleSettings ZLocaleSettings::sInstance;

namespace {

const QChar RightToLeftEmbedding(0x202B);
const QChar LeftToRightEmbedding(0x202A);
const QChar Pi(0x03C0);

// Language parts are written in hexadecimal in the files: "16" gives 22 and "c" gives 12. Text
// that is no number gives 0, and the caller still counts the key as present.
int ReadHex(const QStringRef& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 16);
    return ok ? value : 0;
}

} // namespace

ZLocaleSettings::ZLocaleSettings() = default;

ZLocaleSettings::~ZLocaleSettings() = default;

void ZLocaleSettings::LoadLanguages(const QString& requestedAbbreviation, bool useSystemNumberFormat)
{
    LoadLanguages(requestedAbbreviation, useSystemNumberFormat, GetBaseDir(), GetSettingsName());
}

void ZLocaleSettings::LoadLanguages(const QString& requestedAbbreviation, bool useSystemNumberFormat,
    const QDir& resourceDir, const QString& settingsName)
{
    ZLocaleSettings& self = sInstance;
    // A second load starts from nothing, so languages whose files have gone do not linger and no
    // old index points into the new list.
    self.mAvailableLanguages.clear();
    self.mSelectedIndex = -1;

    // Has to come before any selection, which takes the digits and the fallback identifiers from
    // this record. The copy made next stays in force when no language can be selected; it has no
    // time or date separators, so those getters then return empty texts.
    ReadSystemLocale();
    self.mSelectedRecord = self.mSystemRecord;

    // Ends in a slash because the loop below appends the bare file name to it, and the same text
    // is kept as the record's file path.
    const QString folder
        = QDir::cleanPath(QDir::cleanPath(resourceDir.path()) + QDir::separator() + QStringLiteral("Strings"))
        + QLatin1Char('/');
    QDir stringsDir(QDir::fromNativeSeparators(folder));
    // Sorted by name so that languages with equal descriptions keep one order on every machine.
    const QStringList candidates = stringsDir.entryList(
        QStringList() << settingsName + QStringLiteral("_*.txt"), QDir::NoFilter, QDir::Name);
    if (candidates.isEmpty())
        qDebug() << "WARNING: No candidate resource string files found!";

    for (const QString& entry : candidates) {
        // A fresh record for every candidate: nothing of one file may leak into the next.
        ZAvailableLanguageResource record;
        // A file that cannot be opened or lacks a required key is left out; the other candidates
        // are still read.
        if (!ReadLanguageFile(folder + entry, record))
            continue;
        // Walks past every entry whose description is not greater, so the list stays sorted by
        // character code: with "Dansk" and "English" present, "Deutsch" goes in at index 1.
        auto position = self.mAvailableLanguages.begin();
        while (position != self.mAvailableLanguages.end()
            && !(position->mNativeDescription > record.mNativeDescription))
            ++position;
        self.mAvailableLanguages.insert(position, record);
    }
    if (self.mAvailableLanguages.empty())
        qWarning() << "WARNING: No language resource string files found!";

    self.mSelectedIndex = 0;
    // A requested language without a file falls through to the system's. SelectSystemLanguage()
    // takes index 0 as its last resort, so the result is false only when the list is empty.
    const bool selected
        = (!requestedAbbreviation.isEmpty() && SelectLanguageByAbbreviation(requestedAbbreviation))
        || SelectSystemLanguage(self.mSystemRecord.mAbbreviation);
    if (!selected) {
        qWarning() << "WARNING: Language resource string file did not load!";
        self.mSelectedIndex = -1;
    }

    // Has to follow the selection, which overwrites the whole working copy. Selecting a language
    // again later brings back the file's own decimal point and separators.
    if (useSystemNumberFormat) {
        self.mSelectedRecord.mDecimalPoint = self.mSystemRecord.mDecimalPoint;
        self.mSelectedRecord.mNumericSeparator = self.mSystemRecord.mNumericSeparator;
        self.mSelectedRecord.mFunctionArgumentSeparator = self.mSystemRecord.mFunctionArgumentSeparator;
        self.mSelectedRecord.mUsesWesternDigits = self.mSystemRecord.mUsesWesternDigits;
        self.mSelectedRecord.mNativeDigits = self.mSystemRecord.mNativeDigits;
    }
}

// Only stores the locale; the system record changes at the next ReadSystemLocale(). The flag is
// needed because a default-constructed QLocale is itself a usable locale and cannot stand for "not
// replaced".
void ZLocaleSettings::SetSystemLocale(const QLocale& locale)
{
    sInstance.mSystemLocale = locale;
    sInstance.mSystemLocaleReplaced = true;
}

QLocale ZLocaleSettings::GetSystemLocale()
{
    return sInstance.mSystemLocaleReplaced ? sInstance.mSystemLocale : QLocale::system();
}

void ZLocaleSettings::ReadSystemLocale()
{
    ZLocaleSettings& self = sInstance;
    const ZSystemLocale system(GetSystemLocale());
    // Start from a fresh record, so a second reading leaves nothing of an earlier locale behind.
    self.mSystemRecord = ZAvailableLanguageResource();
    ZAvailableLanguageResource& record = self.mSystemRecord;
    // Lower case, because SelectLanguageByAbbreviation() compares with case and the codes it falls
    // back on are lower case.
    record.mAbbreviation = system.GetAbbreviatedLanguageName().toLower();
    record.mNativeDescription = system.GetLanguageName();
    record.mDecimalPoint = system.GetDecimalSeparator();
    record.mNumericSeparator = system.GetThousandSeparator();
    record.mFunctionArgumentSeparator = system.GetListSeparator();
    const quint16 languageId = system.GetLanguageId();
    // Undoes the packing of GetLanguageId(): the low ten bits are the primary part, the six above
    // them the sub part. 1031 gives 7 and 1.
    record.mPrimaryLanguageId = languageId & 0x3FF;
    record.mSubLanguageId = (languageId >> 10) & 0x3F;
    const QString digits = system.GetNativeDigits();
    // A set of digits counts only with exactly ten characters, because LocalizeNumberText() picks
    // a digit by its position. Otherwise the fresh record's defaults hold: western digits and an
    // empty native set.
    if (digits != QLatin1String("0123456789") && digits.size() == 10) {
        record.mUsesWesternDigits = false;
        record.mNativeDigits = digits;
    }
}

// The path is stored only on success. On failure the record may already be partly filled, so the
// caller has to discard it, as LoadLanguages() does.
bool ZLocaleSettings::ReadLanguageFile(const QString& path, ZAvailableLanguageResource& record)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (!ReadLanguageFile(file, record))
        return false;
    record.mFilePath = path;
    return true;
}

bool ZLocaleSettings::ReadLanguageFile(QIODevice& device, ZAvailableLanguageResource& record)
{
    QString text;
    if (!ZStringFileReader::ReadText(device, text, "ZLocaleSettings::ReadLanguageFile"))
        return false;

    // One bit for each required key. AllRequired is 8191, the thirteen low bits set, so a new
    // required key needs its own bit, a larger shift here and a line in every language file. The
    // numeric separator has no bit and may be absent.
    enum Seen : unsigned {
        Primary = 1u << 0,
        Sub = 1u << 1,
        Description = 1u << 2,
        Description2 = 1u << 3,
        Abbreviation = 1u << 4,
        Decimal = 1u << 5,
        ArgumentSeparator = 1u << 6,
        HoursMinutes = 1u << 7,
        MinutesSeconds = 1u << 8,
        DateSeparator = 1u << 9,
        DateOrder = 1u << 10,
        Clock = 1u << 11,
        Direction = 1u << 12,
        AllRequired = (1u << 13) - 1
    };
    unsigned seen = 0;
    const auto lines = ZStringFileReader::DataLines(text);
    for (const QStringRef& line : lines) {
        const QVector<QStringRef> fields = ZStringFileReader::Fields(line);
        // A usable line has a key, a second field that is not looked at here, and the value. Lines
        // of any other shape are passed over without a message.
        if (fields.size() != 3)
            continue;
        const QStringRef key = fields.at(0);
        const QString value = fields.at(2).toString();
        if (key == QLatin1String(KeyPrimaryLanguageId)) {
            record.mPrimaryLanguageId = ReadHex(fields.at(2));
            seen |= Primary;
        } else if (key == QLatin1String(KeySubLanguageId)) {
            record.mSubLanguageId = ReadHex(fields.at(2));
            seen |= Sub;
        } else if (key == QLatin1String(KeyNativeDescription)) {
            record.mNativeDescription = value;
            seen |= Description;
        } else if (key == QLatin1String(KeyNativeDescription2)) {
            record.mNativeDescription2 = value;
            seen |= Description2;
        } else if (key == QLatin1String(KeyAbbreviation)) {
            record.mAbbreviation = value;
            seen |= Abbreviation;
        } else if (key == QLatin1String(KeyDecimalPoint)) {
            record.mDecimalPoint = value;
            seen |= Decimal;
        } else if (key == QLatin1String(KeyNumericSeparator)) {
            // A separator equal to the decimal point would make numbers ambiguous.
            record.mNumericSeparator
                = ((seen & Decimal) && value == record.mDecimalPoint) ? QStringLiteral(" ") : value;
        } else if (key == QLatin1String(KeyFunctionArgumentSeparator)) {
            record.mFunctionArgumentSeparator = value;
            seen |= ArgumentSeparator;
        } else if (key == QLatin1String(KeyHoursMinutesSeparator)) {
            record.mHoursMinutesSeparator = value;
            seen |= HoursMinutes;
        } else if (key == QLatin1String(KeyMinutesSecondsSeparator)) {
            record.mMinutesSecondsSeparator = value;
            seen |= MinutesSeconds;
        } else if (key == QLatin1String(KeyNumericDateSeparator)) {
            record.mNumericDateSeparator = value;
            seen |= DateSeparator;
        } else if (key == QLatin1String(KeyDateComponentOrder)) {
            record.mDateComponentOrder = value;
            seen |= DateOrder;
        } else if (key == QLatin1String(Key24HourClock)) {
            // Only the exact spelling "True" turns the 24-hour clock on; any other value means
            // off, and the key still counts as present.
            record.mUses24HourClock = (value == QLatin1String("True"));
            seen |= Clock;
        } else if (key == QLatin1String(KeyRightToLeft)) {
            // Unlike the clock key, this one accepts "True" in any mix of upper and lower case.
            record.mRightToLeft = (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
            seen |= Direction;
        }
        // The settings are a small part of a file that also holds the texts, so reading ends with
        // the last required key. The optional numeric separator is therefore seen only when its
        // line stands before that point.
        if (seen == AllRequired)
            break;
    }
    return seen == AllRequired;
}

// Compares with case and takes the first match in list order. When nothing matches, the current
// selection stays as it was.
bool ZLocaleSettings::SelectLanguageByAbbreviation(const QString& abbreviation)
{
    const auto& languages = sInstance.mAvailableLanguages;
    for (size_t i = 0; i < languages.size(); ++i) {
        if (languages[i].mAbbreviation == abbreviation)
            return SelectLanguageByIndex(static_cast<int>(i));
    }
    return false;
}

// The one place where a language becomes the selected one. An index outside the list changes
// nothing and returns false.
bool ZLocaleSettings::SelectLanguageByIndex(int index)
{
    ZLocaleSettings& self = sInstance;
    if (index < 0 || static_cast<size_t>(index) >= self.mAvailableLanguages.size())
        return false;
    self.mSelectedRecord = self.mAvailableLanguages[static_cast<size_t>(index)];
    // A language file carries no digits, so they come from the system record; without these lines
    // each selection would fall back to western digits.
    self.mSelectedRecord.mUsesWesternDigits = self.mSystemRecord.mUsesWesternDigits;
    self.mSelectedRecord.mNativeDigits = self.mSystemRecord.mNativeDigits;
    self.mSelectedIndex = index;
    return true;
}

// Tries five steps, from exact to arbitrary: the abbreviation itself, a code mapped from the
// system's identifiers, the first two letters, "enu", and the first language in the list.
bool ZLocaleSettings::SelectSystemLanguage(const QString& systemAbbreviation)
{
    if (SelectLanguageByAbbreviation(systemAbbreviation))
        return true;

    // These come from the system record, not from the argument, so both should describe the same
    // locale and ReadSystemLocale() must have run before.
    const int primary = sInstance.mSystemRecord.mPrimaryLanguageId;
    const int sub = sInstance.mSystemRecord.mSubLanguageId;
    QString mapped;
    // Maps a whole language family to the code its file uses. With primary 10, sub 2 gives "esm",
    // sub 3 gives "esx" and every other sub part gives "esl". The result is only a wish: it counts
    // when a file with that code was loaded.
    switch (primary) {
    case 1:
        mapped = QStringLiteral("arx");
        break;
    case 4:
        mapped = sub == 1 ? QStringLiteral("chx") : QStringLiteral("chz");
        break;
    case 6:
        mapped = QStringLiteral("dan");
        break;
    case 7:
        mapped = QStringLiteral("dex");
        break;
    case 9:
        mapped = QStringLiteral("enu");
        break;
    case 10:
        mapped = sub == 2 ? QStringLiteral("esm") : sub == 3 ? QStringLiteral("esx") : QStringLiteral("esl");
        break;
    case 12:
        mapped = sub == 1 ? QStringLiteral("frf") : QStringLiteral("frc");
        break;
    case 13:
        mapped = QStringLiteral("heb");
        break;
    case 16:
        mapped = QStringLiteral("ita");
        break;
    case 17:
        mapped = QStringLiteral("jpn");
        break;
    case 18:
        mapped = QStringLiteral("kor");
        break;
    case 19:
        mapped = QStringLiteral("nlx");
        break;
    case 20:
        mapped = QStringLiteral("nor");
        break;
    case 22:
        mapped = sub == 2 ? QStringLiteral("ptp") : QStringLiteral("ptb");
        break;
    case 25:
        mapped = QStringLiteral("rux");
        break;
    case 29:
        mapped = QStringLiteral("sve");
        break;
    case 31:
        mapped = QStringLiteral("trx");
        break;
    default:
        break;
    }
    if (!mapped.isEmpty() && SelectLanguageByAbbreviation(mapped))
        return true;

    // An empty or one-letter prefix would match every language.
    const QString prefix = systemAbbreviation.left(2).toLower();
    if (prefix.size() == 2) {
        // Reached when the mapped code has no file either. "fra" with primary 12 and sub 1 maps to
        // "frf"; if that is absent, the prefix "fr" still finds "frc". The first match in
        // description order wins.
        const auto& languages = sInstance.mAvailableLanguages;
        for (size_t i = 0; i < languages.size(); ++i) {
            if (languages[i].mAbbreviation.startsWith(prefix))
                return SelectLanguageByIndex(static_cast<int>(i));
        }
    }

    if (SelectLanguageByAbbreviation(QStringLiteral("enu")))
        return true;
    return SelectLanguageByIndex(0);
}

// This getter and those after it read the working copy, so they reflect SetDecimalPoint(),
// SetFunctionArgumentSeparator() and the system number format, which the list entries do not.
QString ZLocaleSettings::GetLanguageAbbreviation()
{
    return sInstance.mSelectedRecord.mAbbreviation;
}
QString ZLocaleSettings::GetDecimalPoint()
{
    return sInstance.mSelectedRecord.mDecimalPoint;
}
QString ZLocaleSettings::GetNumberSeparator()
{
    return sInstance.mSelectedRecord.mNumericSeparator;
}
QString ZLocaleSettings::GetFunctionArgumentSeparator()
{
    return sInstance.mSelectedRecord.mFunctionArgumentSeparator;
}
QString ZLocaleSettings::GetHoursMinutesSeparator()
{
    return sInstance.mSelectedRecord.mHoursMinutesSeparator;
}
QString ZLocaleSettings::GetMinutesSecondsSeparator()
{
    return sInstance.mSelectedRecord.mMinutesSecondsSeparator;
}
QString ZLocaleSettings::GetNumericDateSeparator()
{
    return sInstance.mSelectedRecord.mNumericDateSeparator;
}
QString ZLocaleSettings::GetDateComponentOrder()
{
    return sInstance.mSelectedRecord.mDateComponentOrder;
}
QString ZLocaleSettings::GetNativeDigits()
{
    return sInstance.mSelectedRecord.mNativeDigits;
}
bool ZLocaleSettings::Uses24HourClock()
{
    return sInstance.mSelectedRecord.mUses24HourClock;
}
bool ZLocaleSettings::UsesWesternDigits()
{
    return sInstance.mSelectedRecord.mUsesWesternDigits;
}
bool ZLocaleSettings::SupportsTangentLineMethod()
{
    return false;
}

bool ZLocaleSettings::IsRightToLeft()
{
    return sInstance.mSelectedRecord.mRightToLeft;
}
int ZLocaleSettings::GetPrimaryLanguageId()
{
    return sInstance.mSelectedRecord.mPrimaryLanguageId;
}
int ZLocaleSettings::GetSubLanguageId()
{
    return sInstance.mSelectedRecord.mSubLanguageId;
}
int ZLocaleSettings::GetLanguageId()
{
    return sInstance.mSelectedRecord.GetLanguageId();
}
// Depends on the exact file code. If no language file was selected, the abbreviation is the
// system's own and need not be "arx".
bool ZLocaleSettings::IsArabic()
{
    return GetLanguageAbbreviation() == QLatin1String("arx");
}
bool ZLocaleSettings::IsFrenchFrance()
{
    return GetLanguageAbbreviation() == QLatin1String("frf");
}

// Lasts until the next selection, which copies the record from the list again and so drops this
// value.
void ZLocaleSettings::SetDecimalPoint(const QString& decimalPoint)
{
    sInstance.mSelectedRecord.mDecimalPoint = decimalPoint;
}

void ZLocaleSettings::SetFunctionArgumentSeparator(const QString& separator)
{
    sInstance.mSelectedRecord.mFunctionArgumentSeparator = separator;
}

// The names stand in list order, so a position in them is also a valid index for
// SelectLanguageByIndex() and GetAvailableLanguageAbbreviation(). The result is -1 when nothing is
// selected.
int ZLocaleSettings::GetLanguageNames(QStringList& names, bool useSecondDescription)
{
    names.clear();
    for (const ZAvailableLanguageResource& language : sInstance.mAvailableLanguages) {
        // The mark gives each name its own direction, so that a right-to-left name shows correctly
        // in a left-to-right list and the other way round.
        const QChar mark = language.mRightToLeft ? RightToLeftEmbedding : LeftToRightEmbedding;
        names.append(
            mark + (useSecondDescription ? language.mNativeDescription2 : language.mNativeDescription));
    }
    return sInstance.mSelectedIndex;
}

QString ZLocaleSettings::GetAvailableLanguageAbbreviation(int index)
{
    const auto& languages = sInstance.mAvailableLanguages;
    if (index < 0 || static_cast<size_t>(index) >= languages.size())
        return QString();
    return languages[static_cast<size_t>(index)].mAbbreviation;
}

// Both parts must match. The output receives a copy of the entry, and is left untouched when there
// is none.
bool ZLocaleSettings::FindLanguage(int primaryId, int subId, ZAvailableLanguageResource& found)
{
    for (const ZAvailableLanguageResource& language : sInstance.mAvailableLanguages) {
        if (language.mPrimaryLanguageId == primaryId && language.mSubLanguageId == subId) {
            found = language;
            return true;
        }
    }
    return false;
}

// An exact match wins at once. Otherwise the last listed language with the same primary part is
// returned: asking for 10 and 21 with files for 10/2 and 10/3 gives whichever of the two stands
// later. Empty means that no language shares the primary part.
QString ZLocaleSettings::FindLanguageAbbreviation(int primaryId, int subId)
{
    QString samePrimary;
    for (const ZAvailableLanguageResource& language : sInstance.mAvailableLanguages) {
        if (language.mPrimaryLanguageId != primaryId)
            continue;
        if (language.mSubLanguageId == subId)
            return language.mAbbreviation;
        samePrimary = language.mAbbreviation;
    }
    return samePrimary;
}

bool ZLocaleSettings::MapWindowsLanguageId(quint16 languageId, int& primaryId, int& subId)
{
    // Each row is the identifier split into its parts, as 2070 = 2 * 1024 + 22 gives 22 and 2. The
    // table decides which identifiers are accepted, so one that could be split but has no row is
    // still refused.
    static const struct
    {
        quint16 id;
        int primary;
        int sub;
    } Table[] = {
        { 1028, 4, 1 },
        { 1029, 5, 1 },
        { 1030, 6, 1 },
        { 1031, 7, 1 },
        { 1033, 9, 1 },
        { 1036, 12, 1 },
        { 1040, 16, 1 },
        { 1041, 17, 1 },
        { 1042, 18, 1 },
        { 1044, 20, 1 },
        { 1046, 22, 1 },
        { 1049, 25, 1 },
        { 1053, 29, 1 },
        { 1055, 31, 1 },
        { 1087, 63, 1 },
        { 1143, 119, 1 },
        { 2052, 4, 2 },
        { 2058, 10, 2 },
        { 2070, 22, 2 },
        { 3073, 1, 3 },
        { 3082, 10, 3 },
        { 3084, 12, 3 },
        { 21514, 10, 21 },
    };
    for (const auto& row : Table) {
        if (row.id == languageId) {
            primaryId = row.primary;
            subId = row.sub;
            return true;
        }
    }
    return false;
}

QString ZLocaleSettings::GetQtLocaleName()
{
    // These codes are handled one by one because their first two letters would give the wrong
    // name: "jpn" would become "jp" instead of "ja", and both Chinese codes would become "ch". The
    // rest can be cut, as "dex" to "de".
    const QString abbreviation = GetLanguageAbbreviation().toLower();
    if (abbreviation == QLatin1String("chx"))
        return QStringLiteral("zh_TW");
    if (abbreviation == QLatin1String("chz"))
        return QStringLiteral("zh_CN");
    if (abbreviation == QLatin1String("ces"))
        return QStringLiteral("cs");
    if (abbreviation == QLatin1String("jpn"))
        return QStringLiteral("ja");
    if (abbreviation == QLatin1String("pol"))
        return QStringLiteral("pl");
    // The first two characters as the file names them, not lowered.
    const QString original = GetLanguageAbbreviation();
    return original.size() >= 2 ? original.left(2) : QString();
}

bool ZLocaleSettings::LocalizeNumberText(QString& text, const QString& digits, bool skipBeforePi)
{
    const QString native = GetNativeDigits();
    // An empty search text matches at every position, and the search loop below would then never
    // move on.
    if (digits.isEmpty())
        return false;
    if (native.size() != 10) {
        qWarning() << "ZLocaleSettings::LocalizeNumberText : the language has no native digits";
        return false;
    }
    // Built in full before text is touched, so a character outside 0 to 9 leaves the text
    // unchanged. Each digit is the index of its native form: 7 takes the character at position 7.
    QString replacement;
    replacement.reserve(digits.size());
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            qWarning() << "ZLocaleSettings::LocalizeNumberText : not a digit text:" << digits;
            return false;
        }
        replacement.append(native.at(c.unicode() - '0'));
    }

    if (!skipBeforePi) {
        // The comparison makes the result tell of a real change, not just of a match; native
        // digits equal to the western ones give false.
        const QString before = text;
        text.replace(digits, replacement, Qt::CaseSensitive);
        return text != before;
    }

    QString result = text;
    bool replaced = false;
    int from = result.indexOf(digits);
    while (from >= 0) {
        const int after = from + 1;
        if (after >= result.size() || result.at(after) != Pi) {
            result.replace(from, digits.size(), replacement);
            replaced = true;
        }
        // Goes on behind the occurrence whether it was replaced or kept. The replacement has as
        // many characters as the digits, so the step fits both cases.
        from = result.indexOf(digits, from + replacement.size());
    }
    if (replaced)
        text = result;
    return replaced;
}

bool ZLocaleSettings::ContainsNonLocaleDigit(const char* text)
{
    if (!text)
        return false;
    const bool western = UsesWesternDigits();
    const QString digits = western ? QStringLiteral("0123456789") : GetNativeDigits();
    const QString point = western ? QStringLiteral(".") : GetDecimalPoint();
    // A decimal point that is empty or longer than one character becomes a null character, and
    // then only digits are accepted.
    const QChar decimalPoint = point.size() == 1 ? point.at(0) : QChar();
    // Signs, blanks and exponents count as foreign too: with western digits "1.5" gives false,
    // while "-1" and "1e5" give true. An empty text gives false.
    for (const QChar c : QString::fromUtf8(text)) {
        if (!digits.contains(c) && (decimalPoint.isNull() || c != decimalPoint))
            return true;
    }
    return false;
}

// Leaves out untouched when nothing changes, so on false the caller goes on with its own text.
bool ZLocaleSettings::ToLocaleDigits(const QByteArray& text, QByteArray& out)
{
    const QString original = QString::fromUtf8(text);
    QString localized = original;
    LocalizeDigits(localized);
    if (localized == original)
        return false;
    out = localized.toUtf8();
    return true;
}

bool ZLocaleSettings::GetDocumentLoadFlag()
{
    return sInstance.mDocumentLoadFlag;
}
void ZLocaleSettings::SetDocumentLoadFlag(bool flag)
{
    sInstance.mDocumentLoadFlag = flag;
}
