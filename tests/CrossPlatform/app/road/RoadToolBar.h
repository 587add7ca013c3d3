#pragma once
#include "CrossPlatform/properties/kit/QtBrowserItem.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/ui/browsers/EditorWidgetAction.h"
#include "CrossPlatform/properties/ui/browsers/ZToolBarPropertyBrowser.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookItemToolbar.h"
#include <QCoreApplication>
#include <QToolBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

// A display's tool bar as a person finds it: the button of one of its properties.

// The button of a property on the item's tool bar, as the bar shows it; null when the bar has none.
inline QWidget* PropertyToolBarButton(WorkbookItem& item, const QString& property)
{
    WorkbookItemToolbar* bar = item.EnsureToolBar();
    for (auto* browser :
        bar ? bar->findChildren<ZToolBarPropertyBrowser*>() : QList<ZToolBarPropertyBrowser*>()) {
        for (QAction* action : browser->GetToolBar()->actions()) {
            auto* editor = qobject_cast<EditorWidgetAction*>(action);
            if (editor && editor->GetBrowserItem()
                && editor->GetBrowserItem()->property()->internalName() == property)
                return browser->GetToolBar()->widgetForAction(action);
        }
    }
    return nullptr;
}

// A click on the property's tool-bar button; the command it gives runs on the next turn. Call through
// ASSERT_NO_FATAL_FAILURE.
inline void ClickPropertyToolBarButton(WorkbookItem& item, const QString& property)
{
    // The bar is built again on a later turn of the event loop after a change of the display.
    QWidget* button = nullptr;
    const bool shown
        = QTest::qWaitFor([&] { return (button = PropertyToolBarButton(item, property)) != nullptr; }, 2000);
    ASSERT_TRUE(shown && button) << "no tool-bar button " << qPrintable(property);
    ASSERT_TRUE(button->isEnabled()) << qPrintable(property) << " is disabled";
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QCoreApplication::processEvents();
}
