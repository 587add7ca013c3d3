#pragma once
#include "framework/core/language/ZAvailableLanguageResource.h"

#include <QDir>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <vector>

class QIODevice;

// The languages the program can show and the conventions of the selected one. The language string
// files beside the program each name their language and its number, time and date conventions; the
// start-up routine loads them once, selects one (the requested language, else the system's language
// with fallbacks) and from then on number and time formatting, the calculator, the text table and the
// layout direction ask the selected language. One process-wide object, reached through the static
// functions below; it owns its list, and the selected record is a copy of an entry.
// Threading: written on the main thread during start-up (the document-load flag while an experiment
// is read, also on the main thread); afterwards read from any thread without a lock.
class ZLocaleSettings
{
public:
    virtual ~ZLocaleSettings();

    // Keys of a language file.
    static const char* const KeyPrimaryLanguageId;
    static const char* const KeySubLanguageId;
    static const char* const KeyNativeDescription;
    static const char* const KeyNativeDescription2;
    static const char* const KeyAbbreviation;
    static const char* const KeyDecimalPoint;
    static const char* const KeyNumericSeparator;
    static const char* const KeyFunctionArgumentSeparator;
    static const char* const KeyHoursMinutesSeparator;
    static const char* const KeyMinutesSecondsSeparator;
    static const char* const KeyNumericDateSeparator;
    static const char* const KeyDateComponentOrder;
    static const char* const Key24HourClock;
    static const char* const KeyRightToLeft;

    // Builds the list from the files <settings name>_*.txt in the Strings folder of the resource
    // folder and selects a language: requestedAbbreviation when a file has it, else the system's
    // language. With useSystemNumberFormat the system's decimal point, separators and digits replace
    // the selected language's. Problems are logged.
    static void LoadLanguages(const QString& requestedAbbreviation, bool useSystemNumberFormat);
    static void LoadLanguages(const QString& requestedAbbreviation, bool useSystemNumberFormat,
        const QDir& resourceDir, const QString& settingsName);

    // Fills the system record from the operating system's user locale.
    static void ReadSystemLocale();
    // The locale that stands for the operating system's; QLocale::system() unless replaced (tests and
    // scripted set-ups replace it before LoadLanguages).
    static void SetSystemLocale(const QLocale& locale);
    static QLocale GetSystemLocale();

    // Fills record from a language file; true when the file holds all required keys.
    static bool ReadLanguageFile(const QString& path, ZAvailableLanguageResource& record);
    // The same from an open device (the one reader of language files).
    static bool ReadLanguageFile(QIODevice& device, ZAvailableLanguageResource& record);

    static bool SelectLanguageByAbbreviation(const QString& abbreviation);
    static bool SelectLanguageByIndex(int index);
    static bool SelectSystemLanguage(const QString& systemAbbreviation);

    // The selected language.
    static QString GetLanguageAbbreviation();
    static QString GetDecimalPoint();
    static QString GetNumberSeparator();
    static QString GetFunctionArgumentSeparator();
    static QString GetHoursMinutesSeparator();
    static QString GetMinutesSecondsSeparator();
    static QString GetNumericDateSeparator();
    static QString GetDateComponentOrder();
    static QString GetNativeDigits();
    static bool Uses24HourClock();
    static bool UsesWesternDigits();
    // Whether the users of the selected language are offered the tangent-line tool among the graph
    // tools. No language is yet: the tool itself is not part of the program.
    static bool SupportsTangentLineMethod();
    static bool IsRightToLeft();
    static int GetPrimaryLanguageId();
    static int GetSubLanguageId();
    static int GetLanguageId();
    static bool IsArabic();
    static bool IsFrenchFrance();

    // Used by the start-up routine when the decimal point and the argument separator clash.
    static void SetDecimalPoint(const QString& decimalPoint);
    static void SetFunctionArgumentSeparator(const QString& separator);

    // The available languages' descriptions (the second ones with useSecondDescription), each behind
    // a right-to-left or left-to-right embedding mark; returns the selected index.
    static int GetLanguageNames(QStringList& names, bool useSecondDescription);
    static QString GetAvailableLanguageAbbreviation(int index);
    static bool FindLanguage(int primaryId, int subId, ZAvailableLanguageResource& found);
    static QString FindLanguageAbbreviation(int primaryId, int subId);
    // Language identifiers of older experiment files to the ids of the language files; false (and
    // the outputs untouched) for an identifier not in the table.
    static bool MapWindowsLanguageId(quint16 languageId, int& primaryId, int& subId);
    // The locale name of Qt's own translations for the selected language ("de", "zh_CN").
    static QString GetQtLocaleName();

    // Replaces the ASCII digit text digits in text by the selected language's native digits; with
    // skipBeforePi an occurrence whose first character is followed by U+03C0 stays. True when text
    // changed.
    static bool LocalizeNumberText(QString& text, const QString& digits, bool skipBeforePi);
    // True when the UTF-8 text holds a character that is neither one of the digits in use (the western
    // ones, or the selected language's own) nor the decimal point in use ("." with western digits, else
    // the language's one-character point); false for a null text.
    static bool ContainsNonLocaleDigit(const char* text);
    // The text with "." as the language's decimal point and 0 to 9 as its digits; true, with out
    // filled, only when that changes the text.
    static bool ToLocaleDigits(const QByteArray& text, QByteArray& out);

    static bool GetDocumentLoadFlag();
    static void SetDocumentLoadFlag(bool flag);

private:
    ZLocaleSettings();
    ZLocaleSettings(const ZLocaleSettings&) = delete;
    ZLocaleSettings& operator=(const ZLocaleSettings&) = delete;

    static ZLocaleSettings sInstance;

    ZAvailableLanguageResource mSystemRecord;
    std::vector<ZAvailableLanguageResource> mAvailableLanguages;
    int mSelectedIndex = -1;
    ZAvailableLanguageResource mSelectedRecord;
    bool mDocumentLoadFlag = true;
    QLocale mSystemLocale;
    bool mSystemLocaleReplaced = false;
};
