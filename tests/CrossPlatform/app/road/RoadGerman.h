#pragma once
#include "tests/CrossPlatform/app/road/RoadFixture.h"
#include "tests/support/LogCapture.h"

#include "CrossPlatform/app/ApplicationSettingsKeys.h"
#include "framework/core/settings/ZSettings.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QTabBar>
#include <QTextStream>
#include <QVariant>
#include <QWidget>

#include <memory>

// What a German session shows: every text a widget can show a person, and the English texts of the
// shipped tables that a German screen must not show.

inline void AddReadableModelTexts(
    const QAbstractItemModel& model, const QModelIndex& parent, QStringList& texts, int& cells)
{
    constexpr int MaxModelCells = 4000;
    for (int row = 0; row < model.rowCount(parent) && cells < MaxModelCells; ++row) {
        for (int column = 0; column < model.columnCount(parent); ++column, ++cells) {
            const QModelIndex index = model.index(row, column, parent);
            texts << index.data(Qt::DisplayRole).toString() << index.data(Qt::ToolTipRole).toString();
            if (column == 0 && model.hasChildren(index))
                AddReadableModelTexts(model, index, texts, cells);
        }
    }
}

// Every text the widget and its children can show a person: texts, titles and tips, the entries of
// combo boxes, tabs and actions, and the cells and headers of item views (shown or to be shown by a
// click, as the calculator's hidden pads are).
inline QStringList ReadableTexts(QWidget& root)
{
    QStringList texts;
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    widgets.prepend(&root);
    for (QWidget* widget : widgets) {
        for (const char* name :
            { "text", "title", "windowTitle", "toolTip", "statusTip", "placeholderText" }) {
            const QVariant value = widget->property(name);
            if (value.isValid())
                texts << value.toString();
        }
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        }
        if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i) << tabs->tabToolTip(i);
        }
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
            const QAbstractItemModel& model = *view->model();
            for (int column = 0; column < model.columnCount(); ++column)
                texts << model.headerData(column, Qt::Horizontal).toString();
            int cells = 0;
            AddReadableModelTexts(model, view->rootIndex(), texts, cells);
        }
        for (QAction* action : widget->actions())
            texts << action->text() << action->toolTip();
    }
    return texts;
}

// The English texts of the shipped text tables and sensor catalog strings whose German text differs and
// that no German text reads as: a German screen showing one shows English.
class EnglishOnlyTexts
{
public:
    EnglishOnlyTexts()
    {
        const QString folder
            = qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources/Strings/");
        const QHash<QString, QString> english = ReadTable(folder + QStringLiteral("Velmarin_enu.txt"));
        const QHash<QString, QString> german = ReadTable(folder + QStringLiteral("Velmarin_dex.txt"));
        Add(english, german);
        Add(ReadCatalog(folder + QStringLiteral("DatasheetStrings_enu.xml")),
            ReadCatalog(folder + QStringLiteral("DatasheetStrings_dex.xml")));
        for (const QString& text : qAsConst(mGerman))
            mEnglish.remove(text);
    }

    // The texts that read as an English one; a measurement's "Name (unit)" is read by its name too.
    QStringList In(const QStringList& shown) const
    {
        QStringList found;
        for (const QString& text : shown) {
            QString plain = text;
            plain.remove(QLatin1Char('&'));
            plain = plain.trimmed();
            const int unit = plain.indexOf(QStringLiteral(" ("));
            if ((mEnglish.contains(plain) || (unit > 0 && mEnglish.contains(plain.left(unit))))
                && !found.contains(text))
                found << text;
        }
        return found;
    }

private:
    // Texts of words only: a unit or a product name reads the same in both languages.
    static bool IsWordy(const QString& text)
    {
        int letters = 0;
        for (const QChar c : text)
            letters += c.isLetter() ? 1 : 0;
        return letters >= 4;
    }
    void Add(const QHash<QString, QString>& english, const QHash<QString, QString>& german)
    {
        for (auto it = english.cbegin(); it != english.cend(); ++it) {
            const QString translated = german.value(it.key());
            mGerman.insert(translated);
            if (!translated.isEmpty() && translated != it.value() && IsWordy(it.value()))
                mEnglish.insert(it.value());
        }
    }
    static QHash<QString, QString> ReadTable(const QString& path)
    {
        QHash<QString, QString> texts;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            ADD_FAILURE() << "no table " << path.toStdString();
            return texts;
        }
        QTextStream lines(&file);
        lines.setCodec("UTF-8");
        while (!lines.atEnd()) {
            const QStringList fields = lines.readLine().split(QLatin1Char('\t'));
            if (fields.size() == 3 && !fields.first().startsWith(QLatin1Char('/')))
                texts.insert(fields.at(1), QString(fields.at(2)).remove(QLatin1Char('&')));
        }
        return texts;
    }
    static QHash<QString, QString> ReadCatalog(const QString& path)
    {
        QHash<QString, QString> texts;
        QFile file(path);
        QDomDocument document;
        if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file)) {
            ADD_FAILURE() << "no catalog strings " << path.toStdString();
            return texts;
        }
        for (QDomElement section = document.documentElement().firstChildElement(); !section.isNull();
             section = section.nextSiblingElement()) {
            for (QDomElement string = section.firstChildElement(); !string.isNull();
                 string = string.nextSiblingElement())
                texts.insert(section.tagName() + QLatin1Char('/') + string.attribute(QStringLiteral("Tag")),
                    string.text());
        }
        return texts;
    }

    QSet<QString> mEnglish;
    QSet<QString> mGerman;
};

// The road in German, as a teacher meets it after choosing Deutsch in the preferences and starting the
// program again, with the log from the first text on.
template <typename Road> class RoadInGerman : public Road
{
protected:
    void BeforeStartUp() override
    {
        // road: set-up
        Road::BeforeStartUp();
        // Deutsch as the preferences leave it for the next start; the log from the first text on.
        ZSettings settings;
        for (const QString& key : settings.allKeys())
            mSettingsBefore.insert(key, settings.value(key));
        settings.setValue(ApplicationSettingsKeys::Language, QStringLiteral("dex"));
        mLog = std::make_unique<LogCapture>();
    }
    void TearDown() override
    {
        mLog.reset();
        Road::TearDown();
        // The profile is shared with the next cases: what the German program wrote there, up to its
        // exit, is put back.
        ZSettings settings;
        for (const QString& key : settings.allKeys()) {
            if (!mSettingsBefore.contains(key))
                settings.remove(key);
        }
        for (auto it = mSettingsBefore.cbegin(); it != mSettingsBefore.cend(); ++it)
            settings.setValue(it.key(), it.value());
    }

    // The preferences opened from their menu entry and read whole, then closed; empty (and a failure)
    // when they did not open.
    QStringList ReadThePreferences()
    {
        QAction* preferences = nullptr;
        for (QAction* action : this->Window()->template findChildren<QAction*>()) {
            if (action->menuRole() == QAction::PreferencesRole)
                preferences = action;
        }
        QStringList texts;
        if (!preferences) {
            ADD_FAILURE() << "no menu entry opens the preferences";
            return texts;
        }
        this->mAsker->AnswerDialog(QStringLiteral("PropertyDialog"), [&texts](QDialog& dialog) {
            dialog.resize(900, 700);
            dialog.show();
            QCoreApplication::processEvents();
            texts = ReadableTexts(dialog);
            return int(QDialog::Rejected);
        });
        EXPECT_TRUE(ChooseMenuEntry(*this->Window(), preferences));
        EXPECT_FALSE(texts.isEmpty()) << "the preferences did not open";
        return texts;
    }
    // The log lines that name a text the program asked for and the table lacks.
    QStringList MissingTextLines() const
    {
        QStringList lines;
        for (const QString& line : mLog->Lines()) {
            if (line.contains(QStringLiteral("no text for identifier")))
                lines << line;
        }
        return lines;
    }

    std::unique_ptr<LogCapture> mLog;
    QMap<QString, QVariant> mSettingsBefore;
};
