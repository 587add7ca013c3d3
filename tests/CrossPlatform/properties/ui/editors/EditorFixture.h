#pragma once
#include "tests/support/PrintQString.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/properties/DemoObject.h"
#include "tests/support/properties/EditorHarness.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"
#include "framework/constants/PanelToolConstants.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

// The shipped English texts of the editors and of numbers while it lives (once filled), with the value
// types registered; the earlier texts come back afterwards.
class PropertyTextsScope
{
public:
    PropertyTextsScope()
    {
        for (int i = 0; i < PropertyTextCount; ++i)
            mSavedTexts[i] = PropertyTexts[i];
        mSavedNoneChoice = PropertyNoneChoice;
    }
    ~PropertyTextsScope()
    {
        for (int i = 0; i < PropertyTextCount; ++i)
            PropertyTexts[i] = mSavedTexts[i];
        PropertyNoneChoice = mSavedNoneChoice;
    }
    PropertyTextsScope(const PropertyTextsScope&) = delete;
    PropertyTextsScope& operator=(const PropertyTextsScope&) = delete;

    // Once the text table can be read.
    static void Fill()
    {
        DemoObject::RegisterValueTypes();
        UseEnglishNumberTexts();
        FillPropertyFrameworkTexts([](int id) { return ZResourceManager::GetString(id); });
        PropertyNoneChoice = ZResourceManager::GetString(PropertyNoneChoiceTextId);
    }

private:
    QString mSavedTexts[PropertyTextCount];
    QString mSavedNoneChoice;
};

// Editors under test with the shipped English texts, a scripted asker for their dialogs and menus, and
// a graphics view whose transformer is current, into which a test embeds the editors whose pop-ups go
// through the transformer (without one they open nothing).
class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mTexts.Fill();
        mView.setGeometry(0, 0, 400, 300);
    }

    // The widget (without a parent) in a graphics proxy of the view's scene.
    QGraphicsProxyWidget* Embed(QWidget* widget) { return mScene.addWidget(widget); }

    static void Press(QWidget* widget, const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
    {
        QMouseEvent press(
            QEvent::MouseButtonPress, at, widget->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    }
    static void Release(QWidget* widget, const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
    {
        QMouseEvent release(
            QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }
    // Turns the wheel one notch over the widget's middle; whether the widget took the event.
    static bool TurnWheel(QWidget* widget)
    {
        const QPoint at(widget->width() / 2, widget->height() / 2);
        QWheelEvent wheel(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(), QPoint(0, -120),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
        return wheel.isAccepted();
    }
    // The middle of a tool button's arrow part (its whole face for an instant pop-up).
    static QPoint ArrowPoint(QToolButton* button)
    {
        QStyleOptionToolButton option;
        option.initFrom(button);
        option.features = QStyleOptionToolButton::HasMenu;
        if (button->popupMode() == QToolButton::MenuButtonPopup)
            option.features |= QStyleOptionToolButton::MenuButtonPopup;
        option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
        return button->style()
            ->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, button)
            .center();
    }
    // Each entry as its text, with " [x]" when checked and " (off)" when disabled.
    static QStringList Entries(const QMenu* menu)
    {
        QStringList entries;
        for (const QAction* action : menu->actions())
            entries << action->text() + (action->isChecked() ? " [x]" : "")
                    + (action->isEnabled() ? "" : " (off)");
        return entries;
    }
    // A picture for a person to look at, beside the test program's working folder.
    static void SavePicture(QWidget& widget, const QString& name)
    {
        widget.show();
        const QString path = QDir::current().filePath(name);
        ASSERT_TRUE(widget.grab().save(path)) << path.toStdString();
    }

    ScriptedAsker mAsker;
    EditorItems mItems;
    QGraphicsScene mScene;
    QGraphicsView mView { &mScene };
    ZViewSceneTransformer mTransformer { &mView };
    PropertyTextsScope mTexts;
};
