/*
 * Gives tool-bar tests an object to show and a fixture to read the resulting tool bar with. A test
 * fills the probe's containers, and GetMetaData() turns them into XML afresh on every call, so a
 * later change shows in the next answer. The fixture's helpers go through the tool bar's actions,
 * where an EditorWidgetAction with a browser item is a property's entry and one without is the
 * eye. Mouse events are sent straight to a widget.
 */
#pragma once
#include "tests/CrossPlatform/properties/ui/editors/EditorFixture.h"
#include "tests/support/properties/DemoObject.h"

#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/properties/kit/QtBrowserItem.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/ui/browsers/EditorWidgetAction.h"
#include "CrossPlatform/properties/ui/browsers/ZDelayedMenuEvent.h"
#include "CrossPlatform/properties/ui/browsers/ZToolBarPropertyBrowser.h"
#include "CrossPlatform/properties/ui/controllers/ZToolBarObjectController.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QColor>
#include <QHash>
#include <QToolBar>
#include <QWidgetAction>

// An object of the tool-bar protocol whose metadata a test sets per property before showing it: the
// facing (2 when unset), the grouping, the visible flag, separators, the tool tip and the icon. It declares
// the announcements and "SwitchGrouping(int)". Main thread.
class ToolBarProbe : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ShowGrid MEMBER mShowGrid)
    Q_PROPERTY(bool ShowPoints MEMBER mShowPoints)
    Q_PROPERTY(QColor LineColour MEMBER mLineColour)
    Q_PROPERTY(bool ShowLines MEMBER mShowLines)
    Q_PROPERTY(int Count MEMBER mCount)
    Q_PROPERTY(QString Caption MEMBER mCaption)

public:
    // Invokable, so it can be called by name through the meta-object. A property found in none of
    // the containers gets facing 2 and a tip such as "Tip of Count", and keeps the defaults of
    // ZPropertyMetaData for the rest.
    Q_INVOKABLE QString GetMetaData(QString propertyName)
    {
        ZPropertyMetaData data(propertyName);
        data.SetFacing(mFacing.value(propertyName, 2));
        // contains() is asked first because value() gives 0 for a name that isn't listed, which
        // would set a group ID where none was wanted.
        if (mGroups.contains(propertyName))
            data.SetPropertyGroupID(mGroups.value(propertyName));
        if (mHidden.contains(propertyName))
            data.SetVisible(false);
        if (mSeparatorsBefore.contains(propertyName))
            data.SetToolBarSeparatorBefore(true);
        if (mSeparatorsAfter.contains(propertyName))
            data.SetToolBarSeparatorAfter(true);
        // The made-up tip stands in only for names that aren't listed. An empty text in mTips is
        // passed on as it is.
        data.SetToolTip(mTips.value(propertyName, QStringLiteral("Tip of ") + propertyName));
        if (mIcons.contains(propertyName))
            data.SetIcon(mIcons.value(propertyName));
        return data.ToXml();
    }

    // The properties are declared with MEMBER and without NOTIFY, so changing one sends no signal.
    // A test that wants a change announced has to emit it.
    bool mShowGrid = false;
    bool mShowPoints = true;
    QColor mLineColour = Qt::blue;
    bool mShowLines = true;
    int mCount = 3;
    QString mCaption = QStringLiteral("Run 1");

    // Keys are the exact property names, such as "ShowGrid". A key that matches no property has no
    // effect and gives no error.
    QHash<QString, int> mFacing;
    QHash<QString, int> mGroups;
    QSet<QString> mHidden;
    QSet<QString> mSeparatorsBefore;
    QSet<QString> mSeparatorsAfter;
    QHash<QString, QString> mTips;
    QHash<QString, QString> mIcons;

signals:
    // This class emits none of these signals itself. They are there for a test to emit on the
    // probe.
    void UpdateProperties(bool metaData);
    void UpdateProperty(QObject* object, const char* propertyName, const bool metaData);
    void ReinitializePropertyUI(QObject* object, const char* propertyName, const bool metaData);
    void SwitchGrouping(int groupingId);
};

// Tool bars under test with the shipped English texts, the real undo stack, a scripted asker for their
// menus and dialogs, and a graphics view whose transformer is current (without one the eye and the
// overflow button open nothing).
class ToolBarTest : public ::testing::Test
{
protected:
    // Runs once the members are built, so the view and its transformer exist already when the undo
    // stack is set up.
    void SetUp() override
    {
        mTexts.Fill();
        ZUndoStack::Initialize(true);
        mView.setGeometry(0, 0, 400, 300);
    }
    // Runs after the test body has ended, so tool bars local to a test are gone before the undo
    // stack, while the fixture's members are still there.
    void TearDown() override { ZUndoStack::DestroyInstance(); }

    static void Press(QWidget* widget, const QPoint& at)
    {
        // The position is in the widget's own coordinates. The event is handled before sendEvent()
        // returns, and no window has to be on the screen.
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    }
    static void Release(QWidget* widget, const QPoint& at)
    {
        // The button let go is the left one, but the buttons still held are none, as Qt reports it
        // for a real release.
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }

    // The tool bar's shown actions in order: a property's name, "|" for a separator, "eye".
    static QStringList Shown(const ZToolBarPropertyBrowser* browser)
    {
        QStringList shown;
        for (QAction* action : browser->GetToolBar()->actions()) {
            // Asks the action, not its widget, so the list is right even if the tool bar itself
            // isn't on the screen.
            if (!action->isVisible())
                continue;
            if (action->isSeparator()) {
                shown << QStringLiteral("|");
            } else if (auto* editor = qobject_cast<EditorWidgetAction*>(action)) {
                // An action that is neither a separator nor an EditorWidgetAction is left out of
                // this list.
                QtBrowserItem* item = editor->GetBrowserItem();
                shown << (item ? item->property()->internalName() : QStringLiteral("eye"));
            }
        }
        return shown;
    }
    // The same with each editor's class name.
    static QStringList ShownClasses(const ZToolBarPropertyBrowser* browser)
    {
        QStringList shown;
        QToolBar* toolBar = browser->GetToolBar();
        for (QAction* action : toolBar->actions()) {
            if (!action->isVisible())
                continue;
            if (action->isSeparator()) {
                shown << QStringLiteral("|");
                continue;
            }
            auto* editor = qobject_cast<EditorWidgetAction*>(action);
            QWidget* widget = toolBar->widgetForAction(action);
            if (editor && !editor->GetBrowserItem())
                shown << QStringLiteral("eye");
            else if (widget)
                shown << QString::fromLatin1(widget->metaObject()->className());
        }
        return shown;
    }
    // The widget in the tool bar of the property's entry.
    static QWidget* EditorOf(const ZToolBarPropertyBrowser* browser, const QString& name)
    {
        // Invisible entries are searched too, so a widget found here need not be shown. Null means
        // that there is no such entry or that it has no widget.
        QToolBar* toolBar = browser->GetToolBar();
        for (QAction* action : toolBar->actions()) {
            auto* editor = qobject_cast<EditorWidgetAction*>(action);
            if (editor && editor->GetBrowserItem()
                && editor->GetBrowserItem()->property()->internalName() == name)
                return toolBar->widgetForAction(action);
        }
        return nullptr;
    }
    static QWidget* EyeOf(const ZToolBarPropertyBrowser* browser)
    {
        QToolBar* toolBar = browser->GetToolBar();
        for (QAction* action : toolBar->actions()) {
            auto* editor = qobject_cast<EditorWidgetAction*>(action);
            if (editor && !editor->GetBrowserItem())
                return toolBar->widgetForAction(action);
        }
        return nullptr;
    }
    // The entry of the visibility menu with the property's name.
    static QAction* ViewAction(const ZToolBarPropertyBrowser* browser, const QString& name)
    {
        // Matched by the action's data, not by the text the menu shows.
        for (QAction* action : browser->GetViewMenu()->actions()) {
            if (action->data().toString() == name)
                return action;
        }
        return nullptr;
    }

    // The order matters: the view is built on the scene and the transformer on the view, and they
    // are destroyed in reverse.
    ScriptedAsker mAsker;
    QGraphicsScene mScene;
    QGraphicsView mView { &mScene };
    ZViewSceneTransformer mTransformer { &mView };
    PropertyTextsScope mTexts;
};
