#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

// An editable text in a shown, active view, with the keyboard focus.
class TextItemWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mText = new ZTextItemWidget;
        mScene.addItem(mText);
        mText->SetText(QStringLiteral("Title"));
        mView.show();
        mView.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mView));
        mText->FocusText(Qt::OtherFocusReason);
        QTextCursor cursor = mText->GetTextCursor();
        cursor.movePosition(QTextCursor::End);
        mText->SetTextCursor(cursor);
    }

    QGraphicsScene mScene;
    QGraphicsView mView { &mScene };
    ZTextItemWidget* mText = nullptr;
};

TEST_F(TextItemWidgetTest, KeysThatEndAnEditAreSignalsOnlyWhenSomeoneListens)
{
    QTest::keyClick(&mView, Qt::Key_Return);
    EXPECT_EQ(mText->GetText(), "Title\n") << "a title without listeners takes a new line";

    QSignalSpy enter(mText, &ZTextItemWidget::EnterPressed);
    QSignalSpy escape(mText, &ZTextItemWidget::EscapePressed);
    QSignalSpy tab(mText, &ZTextItemWidget::TabPressed);
    QSignalSpy down(mText, &ZTextItemWidget::DownArrowPressed);
    for (Qt::Key key : { Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Down })
        QTest::keyClick(&mView, key);
    EXPECT_EQ((QList<int> { enter.count(), escape.count(), tab.count(), down.count() }),
        (QList<int> { 1, 1, 1, 1 }));
    EXPECT_EQ(mText->GetText(), "Title\n");
}

TEST_F(TextItemWidgetTest, TheValidatorDropsRefusedCharactersAndLosingFocusEndsTheEdit)
{
    mText->SetValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^,]"))));
    QTest::keyClicks(&mView, QStringLiteral(" 1,2"));
    EXPECT_EQ(mText->GetText(), "Title 12");
    mText->SetValidatorExpression(QRegularExpression(QStringLiteral("[^2]")));
    QTest::keyClicks(&mView, QStringLiteral("2,"));
    EXPECT_EQ(mText->GetText(), "Title 12,");

    QSignalSpy finished(mText, &ZTextItemWidget::EditingFinished);
    mText->hide();
    EXPECT_EQ(finished.count(), 1);
}

} // namespace
