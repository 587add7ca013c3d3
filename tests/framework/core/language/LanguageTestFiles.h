#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

// Readable texts in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A resource folder in a temporary directory with a Strings folder that tests fill with files.
class LanguageTestFolder
{
public:
    LanguageTestFolder() { QDir(mDir.path()).mkpath(QStringLiteral("Strings")); }

    QDir ResourceDir() const { return QDir(mDir.path()); }
    QString StringsPath(const QString& name) const
    {
        return mDir.path() + QStringLiteral("/Strings/") + name;
    }

    void WriteBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile file(StringsPath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    // A complete language file, Velmarin_<abbreviation>.txt unless fileName is given; overrides
    // replace or add keys, and a key mapped to an empty QString() (null) is left out.
    void WriteLanguage(const QString& abbreviation, const QString& description,
        const QMap<QString, QString>& overrides = {}, const QString& fileName = QString()) const
    {
        QMap<QString, QString> keys {
            { "STR_PRIMARY_LANGUAGE_ID", "9" },
            { "STR_SUB_LANGUAGE_ID", "1" },
            { "STR_NATIVE_LANGUAGE_DESCRIPTION", description },
            { "STR_NATIVE_LANGUAGE_DESCRIPTION2", description + " 2" },
            { "STR_NATIVE_LANGUAGE_ABBREVIATION", abbreviation },
            { "STR_DECIMAL_POINT", "." },
            { "STR_FUNCTION_ARGUMENT_SEPARATOR", "," },
            { "STR_HOURS_MINUTES_SEPARATOR", ":" },
            { "STR_MINUTES_SECONDS_SEPARATOR", ":" },
            { "STR_NUMERIC_DATE_SEPARATOR", "/" },
            { "STR_DEFAULT_DATE_COMPONENT_ORDER", "MM_DD_YYYY" },
            { "STR_24_HOUR_CLOCK_BOOLEAN", "False" },
            { "STR_UI_LAYOUT_RIGHT_TO_LEFT", "False" },
        };
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            if (it.value().isNull())
                keys.remove(it.key());
            else
                keys.insert(it.key(), it.value());
        }
        QString text;
        int id = 1;
        for (auto it = keys.begin(); it != keys.end(); ++it)
            text += it.key() + "\t" + QString::number(id++) + "\t" + it.value() + "\n";
        WriteBytes(fileName.isEmpty() ? "Velmarin_" + abbreviation + ".txt" : fileName, text.toUtf8());
    }

private:
    QTemporaryDir mDir;
};
