/*
 * Checks the layout and the buttons of a HardwareSetupTool with just a string table and a data
 * repository set up behind it. The strings are loaded before the tool is built, because the title
 * is compared with its English words and the bar's width with the length of a text. The tests find
 * widgets by object name, measure them after forcing the layouts, and raise collection events by
 * hand. The last test also replaces the repository under the living tool.
 */
#include "CrossPlatform/hardwaresetup/HardwareSetupTool.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The tool over a repository, with the shipped English texts.
class HardwareSetupToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The path is built from an environment variable. If that is unset, the path begins at
        // "/resources", the file does not open, and the assertion stops the test before its body
        // runs.
        QFile strings(qEnvironmentVariable("VELMARIN_SOURCE_DIR")
            + QStringLiteral("/resources/Strings/Velmarin_enu.txt"));
        ASSERT_TRUE(strings.open(QIODevice::ReadOnly));
        ASSERT_TRUE(ZResourceManager::LoadStrings(strings));
        // Must come before the tool: the collection test raises its first events without calling
        // ReconnectToExperiment, so the tool has to connect to the repository while it is built.
        ZDataRepository::CreateInstance();
        mTool = std::make_unique<HardwareSetupTool>(nullptr);
    }
    void TearDown() override
    {
        mTool.reset();
        ZDataRepository::DestroyInstance();
    }
    QPushButton* Button(const char* name) const
    {
        return mTool->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    void RaiseCollection(bool started)
    {
        ZDataRepository* repository = ZDataRepository::Instance();
        ZData::DataCollectionEventArgs args(started ? 1 : 0, started ? 0 : 1, 0.0, false, QUuid(), false);
        (started ? repository->DataCollectionStarted : repository->DataCollectionStopped)
            .Raise(*repository, args);
    }

    std::unique_ptr<HardwareSetupTool> mTool;
};

TEST_F(HardwareSetupToolTest, TheToolBarSitsUnderTheTitleWithTheScanningTextHidden)
{
    EXPECT_EQ(mTool->objectName(), QStringLiteral("HardwareSetupTool"));
    ASSERT_NE(mTool->GetTitleLabel(), nullptr);
    EXPECT_EQ(mTool->GetTitleLabel()->text(), QStringLiteral("Hardware Setup"));
    auto* bar = mTool->findChild<QFrame*>(QStringLiteral("hardwareSetupToolBar"));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(mTool->layout(), nullptr);
    EXPECT_EQ(mTool->layout()->indexOf(mTool->GetTitleLabel()), 0);
    EXPECT_EQ(mTool->layout()->indexOf(bar), 1);

    // Left to right: the scanning text, room, the animation and the three buttons.
    QStringList order;
    for (int i = 0; i < bar->layout()->count(); ++i) {
        // A spacer has no widget and is written as "~". The animation has an empty object name, so
        // it shows only as the double blank before scanButton in the expected string.
        QWidget* widget = bar->layout()->itemAt(i)->widget();
        order << (widget == nullptr ? QStringLiteral("~") : widget->objectName());
    }
    EXPECT_EQ(order.join(QLatin1Char(' ')),
        QStringLiteral("WirelessScanningLabel ~  scanButton chooseInterfaceButton addSensorButton"));
    auto* scanning = mTool->findChild<QLabel*>(QStringLiteral("WirelessScanningLabel"));
    EXPECT_TRUE(scanning->isHidden());
    EXPECT_TRUE(Button("scanButton")->isCheckable());
}

// At its tool-bar width the tool shows the scanning text whole beside every button.
TEST_F(HardwareSetupToolTest, TheToolBarWidthHoldsTheScanningTextAndEveryButton)
{
    // A child, so that its own layout does not widen it beyond the width given.
    QWidget host;
    host.resize(800, 300);
    mTool->setParent(&host);
    mTool->setGeometry(0, 0, 600, 300);
    host.show();
    auto* scanning = mTool->findChild<QLabel*>(QStringLiteral("WirelessScanningLabel"));
    const int width = mTool->GetToolBarWidth();
    EXPECT_GT(width, scanning->fontMetrics().horizontalAdvance(scanning->text()));

    // A hidden widget takes no room in a Qt layout, so the text is shown before anything is
    // measured.
    scanning->show();
    mTool->setGeometry(0, 0, width, 300);
    // Activating the outer layout and then the bar's own sets the final geometry at once, without
    // waiting for the event loop.
    mTool->layout()->activate();
    mTool->findChild<QFrame*>(QStringLiteral("hardwareSetupToolBar"))->layout()->activate();
    EXPECT_EQ(mTool->width(), width);
    EXPECT_GE(scanning->width(), scanning->fontMetrics().horizontalAdvance(scanning->text()));
    // Holds the right edge of the last widget seen. Each button must begin beyond it, so an
    // overlap or a wrong order fails, and the last value is then checked against the tool's width.
    int right = scanning->geometry().right();
    for (const char* name : { "scanButton", "chooseInterfaceButton", "addSensorButton" }) {
        QPushButton* button = Button(name);
        EXPECT_GT(button->geometry().left(), right) << name;
        right = button->geometry().right();
    }
    EXPECT_LT(right, mTool->width()) << "the last button is cut";
    // Takes the tool back before the host goes out of scope. A QWidget deletes its children, and
    // mTool would then delete the same object a second time.
    mTool->setParent(nullptr);
}

TEST_F(HardwareSetupToolTest, TheButtonsRestWhileDataAreCollected)
{
    const char* const names[] = { "scanButton", "chooseInterfaceButton", "addSensorButton" };
    RaiseCollection(true);
    for (const char* name : names)
        EXPECT_FALSE(Button(name)->isEnabled()) << name;
    RaiseCollection(false);
    for (const char* name : names)
        EXPECT_TRUE(Button(name)->isEnabled()) << name;

    // A new experiment's repository is followed once the tool reconnects.
    ZDataRepository::DestroyInstance();
    ZDataRepository::CreateInstance();
    // The old repository took its events with it, so the new one's events reach the buttons only
    // after this call.
    mTool->ReconnectToExperiment();
    RaiseCollection(true);
    EXPECT_FALSE(Button("addSensorButton")->isEnabled());
}

} // namespace
