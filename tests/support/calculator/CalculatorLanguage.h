#pragma once
#include "tests/support/data/EnglishNumberTexts.h"

#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The shipped English texts under other conventions: a language file made from the shipped English
// table with its abbreviation, decimal point, argument separator and layout direction replaced, selected
// through the locale settings (with a system locale whose digits the language takes) and its texts
// loaded while the object lives. Afterwards the shipped English is selected and loaded again.
class CalculatorLanguage
{
public:
    struct Conventions
    {
        QString mAbbreviation = QStringLiteral("enu");
        QString mDecimalPoint = QStringLiteral(".");
        QString mSeparator = QStringLiteral(",");
        bool mRightToLeft = false;
        // Arabic gives the native digits of its locale.
        QLocale mSystemLocale = QLocale(QLocale::English, QLocale::UnitedStates);
    };

    explicit CalculatorLanguage(const Conventions& conventions)
    {
        QFile shipped(ShippedResources().filePath(QStringLiteral("Strings/Velmarin_enu.txt")));
        if (!shipped.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no shipped text table at " << shipped.fileName().toStdString();
            return;
        }
        const QString numberSeparator
            = conventions.mDecimalPoint == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
        const QList<QPair<QString, QString>> keys {
            { QStringLiteral("STR_NATIVE_LANGUAGE_ABBREVIATION"), conventions.mAbbreviation },
            { QStringLiteral("STR_DECIMAL_POINT"), conventions.mDecimalPoint },
            { QStringLiteral("STR_NUMERIC_SEPERATOR"), numberSeparator },
            { QStringLiteral("STR_FUNCTION_ARGUMENT_SEPARATOR"), conventions.mSeparator },
            { QStringLiteral("STR_UI_LAYOUT_RIGHT_TO_LEFT"),
                conventions.mRightToLeft ? QStringLiteral("True") : QStringLiteral("False") },
        };
        QStringList lines = QString::fromUtf8(shipped.readAll()).split(QLatin1Char('\n'));
        for (QString& line : lines) {
            for (const auto& key : keys) {
                if (line.startsWith(key.first + QLatin1Char('\t')))
                    line = line.section(QLatin1Char('\t'), 0, 1) + QLatin1Char('\t') + key.second;
            }
        }
        QDir(mFolder.path()).mkpath(QStringLiteral("Strings"));
        QFile variant(
            mFolder.filePath(QStringLiteral("Strings/Velmarin_%1.txt").arg(conventions.mAbbreviation)));
        if (!variant.open(QIODevice::WriteOnly)
            || variant.write(lines.join(QLatin1Char('\n')).toUtf8()) < 0) {
            ADD_FAILURE() << "the language file could not be written";
            return;
        }
        variant.close();
        ZLocaleSettings::SetSystemLocale(conventions.mSystemLocale);
        ZLocaleSettings::LoadLanguages(
            conventions.mAbbreviation, false, QDir(mFolder.path()), QStringLiteral("Velmarin"));
        EXPECT_EQ(ZLocaleSettings::GetLanguageAbbreviation(), conventions.mAbbreviation);
        EXPECT_TRUE(ZResourceManager::LoadStrings(QDir(mFolder.path()), QStringLiteral("Velmarin")));
        UseLanguageNumberTexts();
    }
    ~CalculatorLanguage() { SelectShippedEnglish(); }
    CalculatorLanguage(const CalculatorLanguage&) = delete;
    CalculatorLanguage& operator=(const CalculatorLanguage&) = delete;

    static QDir ShippedResources()
    {
        return QDir(qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources"));
    }
    static void SelectShippedEnglish()
    {
        ZLocaleSettings::SetSystemLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        ZLocaleSettings::LoadLanguages(
            QStringLiteral("enu"), false, ShippedResources(), QStringLiteral("Velmarin"));
        ZResourceManager::LoadStrings(ShippedResources(), QStringLiteral("Velmarin"));
        UseLanguageNumberTexts();
    }

private:
    // The number formatter's decimal point, separators and signs as the start-up takes them.
    static void UseLanguageNumberTexts()
    {
        ZNumberFormatter::RefreshLocaleTexts();
        UseLoadedNumberTexts();
    }

    QTemporaryDir mFolder;
};
