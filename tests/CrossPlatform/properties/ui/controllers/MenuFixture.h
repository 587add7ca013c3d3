#pragma once
#include "tests/CrossPlatform/properties/ui/controllers/MenuLookObject.h"
#include "tests/CrossPlatform/properties/ui/controllers/ObjectControllerFixture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/properties/ui/controllers/ZPropertyContextMenu.h"

#include <QAction>
#include <QMenu>
#include <QStringList>

// Property menus against the real undo stack, with a scripted asker that answers their runs.
class PropertyMenuTest : public ObjectControllerTest
{
protected:
    void SetUp() override
    {
        ObjectControllerTest::SetUp();
        DemoObject::RegisterValueTypes();
    }

    // Each entry of the menu: its text with " [x]" when checked, " > " and the entries of its sub-menu
    // (the checked one marked "*"), " (off)" when disabled and " (hidden)" when hidden; "--" for a
    // separator.
    static QStringList Entries(const QMenu& menu)
    {
        QStringList entries;
        for (const QAction* action : menu.actions()) {
            if (action->isSeparator()) {
                entries << QStringLiteral("--");
                continue;
            }
            QString entry = action->text();
            if (action->isCheckable() && action->isChecked())
                entry += QStringLiteral(" [x]");
            if (action->menu()) {
                QStringList choices;
                for (const QAction* choice : action->menu()->actions())
                    choices << choice->text() + (choice->isChecked() ? QStringLiteral("*") : QString());
                entry += QStringLiteral(" > ") + choices.join(QLatin1Char(' '));
            }
            if (!action->isEnabled())
                entry += QStringLiteral(" (off)");
            if (!action->isVisible())
                entry += QStringLiteral(" (hidden)");
            entries << entry;
        }
        return entries;
    }

    // The entry of that text, or of that text in the sub-menu of the entry named first.
    static QAction* Entry(const QMenu& menu, const QString& text, const QString& subText = QString())
    {
        for (QAction* action : menu.actions()) {
            if (action->text() != text)
                continue;
            if (subText.isEmpty())
                return action;
            if (!action->menu())
                return nullptr;
            for (QAction* choice : action->menu()->actions()) {
                if (choice->text() == subText)
                    return choice;
            }
        }
        return nullptr;
    }

    // Answers the next run of the property menu by triggering that entry, as a click on it does.
    void Choose(const QString& text, const QString& subText = QString())
    {
        mAsker.AnswerMenu(QStringLiteral("ZPropertyContextMenu"), [text, subText](QMenu& menu) {
            QAction* chosen = Entry(menu, text, subText);
            EXPECT_NE(chosen, nullptr) << text.toStdString() << " " << subText.toStdString();
            if (chosen)
                chosen->trigger();
            return chosen;
        });
    }

    ScriptedAsker mAsker;
};
