#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZClipboardManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QAction>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

// A graphics text item holding a text, in a shown and active view, with the cursor at its end and the
// keyboard focus on it; a recording undo stack and the main window's clipboard actions.
class FocusedTextItemFixture : public ::testing::Test
{
protected:
    FocusedTextItemFixture(const QString& text, double height)
        : mStartText(text)
        , mHeight(height)
    {
    }
    void SetUp() override
    {
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        ZClipboardManager::Instance()->SetActions(&mCut, &mCopy, &mPaste);
        mText = new ZTextItemWidget;
        mScene.addItem(mText);
        mText->setGeometry(QRectF(0, 0, 300, mHeight));
        mText->SetText(mStartText);
        mView.show();
        mView.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mView));
        mText->FocusText(Qt::OtherFocusReason);
        mText->MoveCursor(QTextCursor::End);
    }
    void TearDown() override
    {
        delete mText;
        ZClipboardManager::DestroyInstance();
        ZUndoStack::DestroyInstance();
    }

    QString mStartText;
    double mHeight;
    QGraphicsScene mScene;
    QGraphicsView mView { &mScene };
    QAction mCut { QStringLiteral("Cut") };
    QAction mCopy { QStringLiteral("Copy") };
    QAction mPaste { QStringLiteral("Paste") };
    ZTextItemWidget* mText = nullptr;
};
