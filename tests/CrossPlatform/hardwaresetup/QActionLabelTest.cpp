#include "CrossPlatform/hardwaresetup/QActionLabel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

class QActionLabelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mLabel = new QActionLabel(&mWindow);
        mWindow.show();
    }
    QWidget mWindow;
    QActionLabel* mLabel = nullptr;
};

TEST_F(QActionLabelTest, MirrorsTheFirstViewModelActionUntilItIsRemoved)
{
    ViewModelAction action(QStringLiteral("0.00 s"), nullptr);
    action.setVisible(false);
    mLabel->addAction(&action);
    EXPECT_EQ(mLabel->text(), QStringLiteral("0.00 s"));
    EXPECT_FALSE(mLabel->isVisible());

    action.setVisible(true);
    action.setEnabled(false);
    EXPECT_TRUE(mLabel->isVisible());
    EXPECT_FALSE(mLabel->isEnabled());
    action.setText(QStringLiteral("1.00 s"));
    EXPECT_EQ(mLabel->text(), QStringLiteral("1.00 s"));

    // A second view-model action is not mirrored.
    ViewModelAction second(QStringLiteral("other"), nullptr);
    mLabel->addAction(&second);
    second.setText(QStringLiteral("other again"));
    EXPECT_EQ(mLabel->text(), QStringLiteral("1.00 s"));
    EXPECT_TRUE(mLabel->isVisible());

    mLabel->removeAction(&action);
    action.setText(QStringLiteral("2.00 s"));
    action.setVisible(false);
    EXPECT_EQ(mLabel->text(), QStringLiteral("1.00 s"));
    EXPECT_TRUE(mLabel->isVisible());
}

TEST_F(QActionLabelTest, ShowsMarkupAsPlainTextAndIgnoresPlainActions)
{
    QActionLabel other(&mWindow);
    QAction plain(QStringLiteral("plain"), nullptr);
    other.addAction(&plain);
    EXPECT_TRUE(other.text().isEmpty());

    ViewModelAction action(nullptr);
    mLabel->addAction(&action);
    action.setText(QStringLiteral("<b>Sensor</b>"));
    EXPECT_EQ(mLabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(mLabel->text(), QStringLiteral("<b>Sensor</b>"));
}

} // namespace
