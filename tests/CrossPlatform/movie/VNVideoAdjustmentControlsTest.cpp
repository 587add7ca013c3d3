#include "CrossPlatform/movie/VNVideoAdjustmentControls.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {
using OrvikVideo::VNVideoAdjustmentControls;

class VNVideoAdjustmentControlsTest : public ::testing::Test
{
protected:
    // The sliders in the order of the rows: brightness, contrast, hue, saturation.
    QList<QSlider*> Sliders() { return mPanel.findChildren<QSlider*>(); }
    // The label in a row's value column.
    QString ValueText(int row)
    {
        auto* grid = mPanel.findChild<QGridLayout*>();
        return static_cast<QLabel*>(grid->itemAtPosition(row, 2)->widget())->text();
    }

    VNVideoAdjustmentControls mPanel;
    QSignalSpy mBrightness { &mPanel, &VNVideoAdjustmentControls::ChangeBrightness };
    QSignalSpy mContrast { &mPanel, &VNVideoAdjustmentControls::ChangeContrast };
    QSignalSpy mHue { &mPanel, &VNVideoAdjustmentControls::ChangeHue };
    QSignalSpy mSaturation { &mPanel, &VNVideoAdjustmentControls::ChangeSaturation };
};

TEST_F(VNVideoAdjustmentControlsTest, StartsOnItsInitialValuesWithTheSlidersThere)
{
    EXPECT_DOUBLE_EQ(mPanel.GetBrightness(), 1.0);
    EXPECT_DOUBLE_EQ(mPanel.GetContrast(), 1.0);
    EXPECT_DOUBLE_EQ(mPanel.GetHue(), 0.0);
    EXPECT_DOUBLE_EQ(mPanel.GetSaturation(), 0.6);
    const QList<QSlider*> sliders = Sliders();
    ASSERT_EQ(sliders.size(), 4);
    const int positions[] = { 1000, 1000, 0, 600 };
    const char* texts[] = { "1.000", "1.000", "0.000", "0.600" };
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(sliders[row]->orientation(), Qt::Horizontal);
        EXPECT_EQ(sliders[row]->minimum(), -1000);
        EXPECT_EQ(sliders[row]->maximum(), 1000);
        EXPECT_EQ(sliders[row]->value(), positions[row]) << row;
        EXPECT_EQ(ValueText(row), QString::fromLatin1(texts[row])) << row;
    }
}

// Values within the tolerance are the same value; others are stored, shown and signalled once, and
// one beyond the slider's range keeps its slider at the end.
TEST_F(VNVideoAdjustmentControlsTest, SetSlotsSignalOnlyRealChanges)
{
    const struct
    {
        double mValue;
        bool mSignalled;
        int mSlider;
        const char* mText;
    } rows[] = { { 0.6, false, 600, "0.600" }, { 0.6 + 1e-13, false, 600, "0.600" },
        { 0.61, true, 610, "0.610" }, { -0.9999, true, -999, "-1.000" }, { 1.5, true, 1000, "1.500" } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mValue);
        mSaturation.clear();
        mPanel.SetSaturation(row.mValue);
        ASSERT_EQ(mSaturation.size(), row.mSignalled ? 1 : 0);
        if (row.mSignalled)
            EXPECT_DOUBLE_EQ(mSaturation.at(0).at(0).toDouble(), row.mValue);
        EXPECT_EQ(Sliders()[3]->value(), row.mSlider);
        EXPECT_EQ(ValueText(3), QString::fromLatin1(row.mText));
    }
    mPanel.SetBrightness(2.0);
    ASSERT_EQ(mBrightness.size(), 1);
    EXPECT_DOUBLE_EQ(mBrightness.at(0).at(0).toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(mPanel.GetBrightness(), 2.0);
    EXPECT_EQ(Sliders()[0]->value(), 1000);
    EXPECT_EQ(ValueText(0), QStringLiteral("2.000"));
    // Moving the slider from a Set slot does not come back as a second change.
    mPanel.SetBrightness(-0.25);
    EXPECT_EQ(mBrightness.size(), 2);
    EXPECT_EQ(mContrast.size() + mHue.size(), 0);
}

// Keys, a click on the groove and a drag each reach the Set slot once.
TEST_F(VNVideoAdjustmentControlsTest, KeysGrooveClicksAndDragsChangeTheValueOnce)
{
    mPanel.resize(2600, 200);
    mPanel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mPanel));
    QSlider* contrast = Sliders()[1];
    contrast->setFocus();
    QTest::keyClick(contrast, Qt::Key_Down);
    ASSERT_EQ(mContrast.size(), 1);
    EXPECT_DOUBLE_EQ(mContrast.at(0).at(0).toDouble(), 0.999);
    QTest::keyClick(contrast, Qt::Key_PageUp);
    ASSERT_EQ(mContrast.size(), 2);
    EXPECT_DOUBLE_EQ(mPanel.GetContrast(), 1.0);

    QSlider* saturation = Sliders()[3];
    QTest::mouseClick(saturation, Qt::LeftButton, {}, QPoint(4, saturation->height() / 2));
    ASSERT_EQ(mSaturation.size(), 1);
    EXPECT_DOUBLE_EQ(mSaturation.at(0).at(0).toDouble(), saturation->value() / 1000.0);
    EXPECT_LT(saturation->value(), 600);

    // The handle at 0 is in the middle; the drag looks for the pixel of -250 left of it.
    QSlider* hue = Sliders()[2];
    const QPoint handle(hue->width() / 2, hue->height() / 2);
    const int guess = handle.x() - hue->width() / 8;
    bool reached = false;
    for (int x = guess - 20; x <= guess + 20 && !reached; ++x) {
        mPanel.SetHue(0.0);
        mHue.clear();
        QTest::mousePress(hue, Qt::LeftButton, {}, handle);
        // A move with the button held, which QTest's own move does not say for widgets.
        QMouseEvent move(
            QEvent::MouseMove, QPoint(x, handle.y()), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(hue, &move);
        QTest::mouseRelease(hue, Qt::LeftButton, {}, QPoint(x, handle.y()));
        reached = hue->value() == -250;
    }
    ASSERT_TRUE(reached);
    ASSERT_EQ(mHue.size(), 1);
    EXPECT_DOUBLE_EQ(mHue.at(0).at(0).toDouble(), -0.25);
    EXPECT_EQ(ValueText(2), QStringLiteral("-0.250"));
}

TEST_F(VNVideoAdjustmentControlsTest, CaptionsIgnoreEmptyTextAndShowTheFourNames)
{
    mPanel.SetBrightnessCaption(QStringLiteral("Brightness"));
    mPanel.SetContrastCaption(QStringLiteral("Contrast"));
    mPanel.SetHueCaption(QStringLiteral("Hue"));
    mPanel.SetSaturationCaption(QStringLiteral("Saturation"));
    mPanel.SetHueCaption(QString());
    auto* grid = mPanel.findChild<QGridLayout*>();
    const char* captions[] = { "Brightness", "Contrast", "Hue", "Saturation" };
    for (int row = 0; row < 4; ++row) {
        QLayoutItem* item = grid->itemAtPosition(row, 0);
        EXPECT_EQ(static_cast<QLabel*>(item->widget())->text(), QString::fromLatin1(captions[row]));
        EXPECT_TRUE(item->alignment() & Qt::AlignLeft);
    }
    // Pictured for people to look at.
    mPanel.resize(360, 140);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/VNVideoAdjustmentControls.png");
    ASSERT_TRUE(mPanel.grab().save(path)) << path.toStdString();
}

} // namespace
