#pragma once
#include "tests/CrossPlatform/movie/videoanalysis/VideoAnalysisFixture.h"
#include "tests/support/properties/TestBrowserController.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/ui/controllers/ZPropertyContextMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMetaObject>
#include <QUndoStack>

// The analysis fixture with a recording workspace, and the property surfaces as the program builds
// them: the browser controller over the recording browser and the property context menu.
class PropertyAdapterFixture : public VideoAnalysisFixture
{
protected:
    static QString Text(int id) { return ZResourceManager::GetString(id); }

    // The rows of the browser showing the object alone, after posted refreshes ran.
    static QStringList BrowserRows(TestBrowserController& browser)
    {
        QCoreApplication::sendPostedEvents();
        return browser.Rows();
    }
    // Whether a browser row shows the label, whatever its category and value.
    static bool HasRow(const QStringList& rows, const QString& label)
    {
        for (const QString& row : rows) {
            if (row.endsWith(": " + label) || row.contains(": " + label + " = ")
                || row.startsWith(label + " = "))
                return true;
        }
        return false;
    }
    // Whether the browser shows a visible row with the label.
    static bool ShowsRow(TestBrowserController& browser, const QString& label)
    {
        for (const QString& row : BrowserRows(browser)) {
            if (!HasRow({ row }, label))
                continue;
            QtProperty* item = browser.Item(row.section(QStringLiteral(" = "), 0, 0));
            if (item && item->isVisible())
                return true;
        }
        return false;
    }
    // The texts of the property context menu's entries for the object alone.
    static QStringList MenuTexts(QObject* object)
    {
        ZPropertyContextMenu menu;
        menu.SetObjects({ ObjectEntry { object, true } });
        QStringList texts;
        for (QAction* action : menu.actions()) {
            if (!action->isSeparator())
                texts << action->text();
        }
        texts.sort();
        return texts;
    }
    static QString MetaData(QObject* object, const char* property)
    {
        QString xml;
        QMetaObject::invokeMethod(
            object, "GetMetaData", Q_RETURN_ARG(QString, xml), Q_ARG(QString, QString::fromLatin1(property)));
        return xml;
    }
    static QUndoStack* MainStack()
    {
        return Stack()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    // The commands done so far; an undone one no longer counts.
    static int Commands() { return MainStack() ? MainStack()->index() : -1; }
    static QString LastCommandText()
    {
        QUndoStack* stack = MainStack();
        return stack && stack->index() ? stack->command(stack->index() - 1)->text() : QString();
    }

    TrackingWorkspace mWorkspace;
};
