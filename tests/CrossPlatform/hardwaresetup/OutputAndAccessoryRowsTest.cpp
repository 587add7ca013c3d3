/*
 * Checks the set-up rows for outputs and cart accessories: their names, pictures, enabled state
 * and go-to action. Two tests build rows over a simulated hub, raise its activated and deactivated
 * events by hand and read the name label to see which events a row takes as its own. The go-to
 * action is judged by the undo stack, which either stays as it was or gains one step that shows a
 * tool widget. The last test runs inside a workbook harness, so it must put an undo stack back
 * before the fixture tears down.
 */
#include "tests/CrossPlatform/hardwaresetup/HardwareRowsFixture.h"
#include "tests/CrossPlatform/workbook/WorkbookFixture.h"

#include "CrossPlatform/hardwaresetup/AccessoryWidget.h"
#include "CrossPlatform/hardwaresetup/OutputWidget.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "hardware/manager/events/AccessoryChangedEventArgs.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/measurements/IOutput.h"

#include <QLabel>
#include <QStateMachine>
#include <QTest>
#include <QToolButton>

namespace {

class OutputAndAccessoryRowsTest : public HardwareRowsFixture
{
protected:
    static QLabel* Icon(QWidget& row, const char* name)
    {
        return row.findChild<QLabel*>(QString::fromLatin1(name));
    }
    // Found by elimination: the picture labels are looked up by object name, so the first label
    // without one is taken as the name.
    static QLabel* Name(QWidget& row)
    {
        for (QLabel* label : row.findChildren<QLabel*>()) {
            if (label->objectName().isEmpty())
                return label;
        }
        return nullptr;
    }
    // A null label counts as having no picture, so a missing icon and an empty one give the same
    // answer.
    static bool HasPicture(QLabel* label) { return label && !label->pixmap(Qt::ReturnByValue).isNull(); }
};

} // namespace

TEST_F(OutputAndAccessoryRowsTest, AnOutputRowGreysWhileItsOutputIsAbsentAndOnlyItsOwnEventsCount)
{
    BLEInterface* cart = AddCart();
    ASSERT_NE(cart, nullptr);
    Korvel::IOutput* fan = mHub->AddCartOutputAccessory(7, cart);
    ASSERT_NE(fan, nullptr);
    fan->SetName(QStringLiteral("<i>fan</i>"));
    OutputWidget row(fan, nullptr);
    EXPECT_EQ(Name(row)->text(), QStringLiteral("<i>fan</i>"));
    // text() gives the markup back whatever the format is, so it is this check that shows the tags
    // are not rendered.
    EXPECT_EQ(Name(row)->textFormat(), Qt::PlainText);
    EXPECT_EQ(row.GetToggleButton(), nullptr);
    EXPECT_EQ(Name(row)->isEnabled(), fan->IsAvailable());

    OrvikInterface* rq940 = PlugRQ940({});
    ASSERT_NE(rq940, nullptr);
    ASSERT_FALSE(rq940->GetOutputs().isEmpty());
    Korvel::IOutput* other = rq940->GetOutputs().first();
    // The same arguments serve all three raises below. Just the sender changes, so the row has to
    // tell its output by the sender.
    Korvel::OutputChangedEventArgs args(cart, true);
    // Greyed first, so that the activation of the other output would show if the row took it by
    // mistake.
    mHub->OnOutputDeactivated.Raise(*fan, args);
    EXPECT_FALSE(Name(row)->isEnabled());
    mHub->OnOutputActivated.Raise(*other, args);
    EXPECT_FALSE(Name(row)->isEnabled()) << "another output's event";
    mHub->OnOutputActivated.Raise(*fan, args);
    EXPECT_TRUE(Name(row)->isEnabled());
    EXPECT_TRUE(Icon(row, "WirelessSensorIcon")->isEnabled());

    // An output that no tool controls has no picture, and its go-to button opens nothing.
    OutputWidget plain(other, nullptr);
    EXPECT_FALSE(HasPicture(Icon(plain, "WirelessSensorIcon")));
    EXPECT_EQ(OutputWidget::ToolIndexOf(other->GetOutputID()), -1);
    // Both ways to the tool are tried, the button and the double-click, and neither may push a
    // step.
    const int before = Stack()->count();
    plain.findChild<QToolButton*>()->click();
    QTest::mouseDClick(&plain, Qt::LeftButton);
    EXPECT_EQ(Stack()->count(), before);
}

TEST_F(OutputAndAccessoryRowsTest, AccessoryRowsAreNamedByKindAndFollowOnlyTheirKindOnTheirCart)
{
    BLEInterface* cart = AddCart();
    BLEInterface* second = AddCart();
    ASSERT_NE(cart, nullptr);
    ASSERT_NE(second, nullptr);
    // A tool index of -1 means that the kind has no tool: kinds 2, 3 and 5 lead to tools 10, 9 and
    // 15, while 0, 1 and 4 lead nowhere.
    const struct
    {
        int mKind;
        QString mName;
        int mTool;
    } kinds[]
        = { { 0, ZResourceManager::GetString(10376), -1 }, { 1, ZResourceManager::GetString(13124), -1 },
              { 2, ZResourceManager::GetString(13530), 10 }, { 3, ZResourceManager::GetString(13511), 9 },
              { 4, ZResourceManager::GetString(13565), -1 }, { 5, QStringLiteral("Trigger Dropper"), 15 } };
    for (const auto& kind : kinds) {
        AccessoryWidget row(cart, kind.mKind, nullptr);
        EXPECT_EQ(Name(row)->text(), kind.mName) << kind.mKind;
        EXPECT_EQ(AccessoryWidget::ToolIndexOf(kind.mKind), kind.mTool) << kind.mKind;
        EXPECT_NE(Icon(row, "AccessoryIcon"), nullptr);
    }

    AccessoryWidget launcher(cart, 2, nullptr);
    EXPECT_EQ(Name(launcher)->isEnabled(), cart->IsAccessoryConnected());
    // These two differ from the row in one part each: the right cart with kind 3, and kind 2 on
    // the wrong cart. A row that compared just one of the two would light up below.
    Korvel::AccessoryChangedEventArgs otherKind(cart, 3);
    Korvel::AccessoryChangedEventArgs otherCart(second, 2);
    Korvel::AccessoryChangedEventArgs ours(cart, 2);
    // The sender is the hub here, unlike the output events, so the cart and the kind must come
    // from the arguments.
    mHub->OnAccessoryDeactivated.Raise(*mHub, ours);
    EXPECT_FALSE(Name(launcher)->isEnabled());
    mHub->OnAccessoryActivated.Raise(*mHub, otherKind);
    mHub->OnAccessoryActivated.Raise(*mHub, otherCart);
    EXPECT_FALSE(Name(launcher)->isEnabled());
    mHub->OnAccessoryActivated.Raise(*mHub, ours);
    EXPECT_TRUE(Name(launcher)->isEnabled());
    // Without a page tool palette the go-to opens nothing.
    const int before = Stack()->count();
    launcher.SlotGoToButtonPressed();
    EXPECT_EQ(Stack()->count(), before);
}

TEST_F(OutputAndAccessoryRowsTest, DoubleClickingTheFanRowOpensTheFanToolInOneStep)
{
    BLEInterface* cart = AddCart();
    ASSERT_NE(cart, nullptr);
    Korvel::IOutput* fan = mHub->AddCartOutputAccessory(7, cart);
    ASSERT_NE(fan, nullptr);
    WorkbookHarness workbook;
    ASSERT_NO_FATAL_FAILURE(workbook.Start());
    PageToolPalette* palette = workbook.Book().GetActivePage()->GetToolPalette();
    // A state machine starts running from the event loop, so the test turns the loop for up to
    // 2000 ms before it uses the palette.
    ASSERT_TRUE(QTest::qWaitFor([palette] { return palette->GetStateMachine()->isRunning(); }, 2000));
    QWidget* tool = palette->GetToolWidget(8);
    ASSERT_NE(tool, nullptr);
    // Read before the double-click, so that the visible tool afterwards is known to come from it.
    const bool shownBefore = !tool->isHidden();
    {
        // The row lives in an inner block so that it is gone before the workbook stops.
        OutputWidget row(fan, nullptr);
        const int before = ZUndoStack::Instance()->ActiveIndex();
        QTest::mouseDClick(&row, Qt::LeftButton);
        EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), before + 1);
        EXPECT_EQ(TopText(), ZResourceManager::GetString(13169));
        EXPECT_FALSE(tool->isHidden());
        EXPECT_FALSE(shownBefore);
    }
    workbook.Stop();
    // The harness made its own stack; the fixture's teardown expects one.
    ZUndoStack::Initialize(true);
}
