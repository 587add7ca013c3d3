#pragma once
#include "framework/core/language/KT19TokenName.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

// The user-interface text table: every visible text of the program is looked up here by its numeric
// identifier, from the language string file of the selected language. Also holds the calculator's
// function names in every language (the calculator token file) and builds paths into the resource
// folder. One process-wide object, reached through the static functions below.
// Threading: the tables are written on the main thread during start-up, before workers exist; after
// that every lookup reads them from any thread without a lock.
class ZResourceManager
{
public:
    virtual ~ZResourceManager();

    // The answer for an identifier that is not in the table; never translated.
    static const char* const BadResourceId;
    // Layout marks put into texts: left-to-right U+200E, right-to-left U+200F.
    static const QChar LeftToRightMark;
    static const QChar RightToLeftMark;

    // Empties the table and reads <resource folder>/Strings/stem_<abbreviation>.txt of the selected
    // language. True when the file could be opened, even when it holds no valid line; false when the
    // abbreviation is not a language code or a symbolic link lies on the way.
    static bool LoadStrings(const QString& stem);
    static bool LoadStrings(const QDir& resourceDir, const QString& stem);
    // The same from an open device (the one reader of string files).
    static bool LoadStrings(QIODevice& device);
    // Reads <resource folder>/Strings/stem_calc_tokens.txt. True when the file was read to its end
    // after a valid "LanguagePairs" line; otherwise the token tables stay as they were.
    static bool LoadCalculatorTokens(const QString& stem);
    static bool LoadCalculatorTokens(const QDir& resourceDir, const QString& stem);
    static bool LoadCalculatorTokens(QIODevice& device);

    // Append "(NAME)" and "(ID)" to every text loaded afterwards.
    static void SetShowSymbolicNames(bool show);
    static void SetShowIdentifiers(bool show);

    static QString GetString(int id);
    static bool HasString(int id);
    static int GetStringLength(int id);
    static QString GetJoinedStrings(int firstId, int secondId, bool blankLine);
    static QString GetThreeLineString(int firstId, int secondId, int thirdId);
    static QString GetLongDateTimeFormat();

    // Paths in the resource folder; none is checked for existence.
    static QString GetImagePath(const QString& fileName);
    static QString GetSplashImagePath(const QString& fileName);
    static QString GetResourcePath(const QString& relativePath);

    // Calculator tokens.
    static QList<quint16> GetTokenList();
    static int GetTokenCount();
    static QStringList GetTokensByIndex(int index, int& tokenId);
    static QStringList FindToken(const QString& name, quint16 languageId, int& tokenId);
    static int GetKT19NameCount();
    static bool GetKT19Name(int index, QString& name, quint16& languageId, QString& olderName);
    static bool GetKT19NamesForToken(int tokenId, QStringList& names, QList<quint16>& languageIds);

private:
    ZResourceManager();
    ZResourceManager(const ZResourceManager&) = delete;
    ZResourceManager& operator=(const ZResourceManager&) = delete;

    static ZResourceManager sInstance;

    static QString Missing(int id);
    QStringList FilledUpNames(const QStringList& names) const;

    QHash<int, QString> mTextTable;
    QList<quint16> mTokenLanguages;
    QHash<int, QStringList> mTokenTable;
    QList<KT19TokenName> mKT19Names;
    bool mShowSymbolicNames = false;
    bool mShowIdentifiers = false;
};
