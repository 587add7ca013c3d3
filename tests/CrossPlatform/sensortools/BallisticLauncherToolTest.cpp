/*
 * Drives the launcher and dropper panels as a user would and compares the commands that reach a
 * simulated cart. A tool makes panels for the carts that are connected, a panel is looked up by
 * its cart's EUID, and its edits go onto a shared undo stack as well as to the cart. The tests
 * mostly read the trigger through TriggerAtStart, because it is programmed when sampling starts,
 * whereas firing is sent at once. A new panel starts in mode 1 with distance 0 and keeps a time of
 * 1 for mode 2. Carts have to be added before a check that needs their panels.
 */
#include "tests/CrossPlatform/sensortools/CartAccessoryFixture.h"

#include "CrossPlatform/sensortools/BallisticLauncherTool.h"
#include "CrossPlatform/sensortools/TriggerDropperTool.h"
#include "CrossPlatform/sensortools/TriggerDropperWidget.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonController.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDomDocument>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

using LauncherTools = CartAccessoryFixture;

// Modes count from 1 while the menu's actions count from 0, so mode 2 picks the action at index 1.
// Mode 0 has no entry and must not be passed, as the index would be -1.
void ChooseMode(BallisticLauncherWidget& panel, int mode)
{
    panel.SlotOnTriggerTypeTriggered(panel.GetTypeMenu()->actions().at(mode - 1));
}

// Puts the text in the edit and then calls the panel's slot with the same text, so the edit's
// content and the slot's argument agree as they do after real typing.
void Type(BallisticLauncherWidget& panel, const QString& text)
{
    panel.GetValueEdit()->setText(text);
    panel.SlotOnTriggerValueEdited(text);
}

// Builds Button > tool > instance in an empty document and returns the innermost element. QDom
// elements are handles to shared nodes, so attributes that a test sets on the result also appear
// in the document. The tests pass the Button, which is the document element, to Load.
QDomElement Instance(QDomDocument& document, const QString& tool, const QString& instance, const QUuid& id)
{
    QDomElement root = document.createElement(QStringLiteral("Button"));
    document.appendChild(root);
    QDomElement toolElement = document.createElement(tool);
    root.appendChild(toolElement);
    QDomElement element = document.createElement(instance);
    element.setAttribute(QStringLiteral("EUID"), id.toString());
    toolElement.appendChild(element);
    return element;
}

TEST_F(LauncherTools, TheTriggerSetInAPanelReachesTheCartWhenSamplingStarts)
{
    // The last two bytes of the command are the value, low byte first. Distances go out in tenths
    // as a signed number: 1.5 gives 15, or 0f 00, and -1000 gives -10000, or f0 d8. Times go out
    // in thousandths: 0.5 gives 500, or f4 01, and 60 gives 60000, or 60 ea, which fits 16 bits
    // only when unsigned.
    const struct
    {
        int mAccessory;
        int mMode;
        const char* mTyped;
        const char* mSent;
    } cases[] = {
        { 2, 1, "1.5", "CUSTOM_CMD 02 82 0f 00" },
        { 5, 2, "0.5", "CUSTOM_CMD 02 83 f4 01" },
        { 2, 1, "-1000", "CUSTOM_CMD 02 82 f0 d8" },
        { 2, 1, "1000", "CUSTOM_CMD 02 82 10 27" },
        { 5, 2, "0", "CUSTOM_CMD 02 83 00 00" },
        { 5, 2, "60", "CUSTOM_CMD 02 83 60 ea" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mTyped);
        const Cart cart = AddCart(testCase.mAccessory);
        ASSERT_NE(cart.mInterface, nullptr);
        // The dropper tool converts to the launcher tool's pointer type, so the same checks run on
        // both kinds.
        std::unique_ptr<BallisticLauncherTool> tool = testCase.mAccessory == 2
            ? std::make_unique<BallisticLauncherTool>()
            : std::make_unique<TriggerDropperTool>();
        BallisticLauncherWidget* panel = tool->FindPanel(cart.mInterface->GetEUID());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetOwnerKind(), testCase.mAccessory == 2 ? 10 : 15);
        // A new panel sends its defaults: distance 0.
        EXPECT_EQ(TriggerAtStart(cart), QStringList { "CUSTOM_CMD 02 82 00 00" });
        // The menu is used only where the case needs another mode than the panel's starting one.
        if (testCase.mMode != panel->GetTriggerMode())
            ChooseMode(*panel, testCase.mMode);
        Type(*panel, QString::fromLatin1(testCase.mTyped));
        EXPECT_EQ(TriggerAtStart(cart), QStringList { testCase.mSent });
        // The interface leaves the hub before it is deleted, so the hub keeps no pointer to a dead
        // object. Without this clean-up the carts of earlier cases would still be connected in the
        // next one.
        Hub().RemoveInterface(cart.mInterface, true, false);
        delete cart.mInterface;
        cart.mDevice->Detach();
    }
}

TEST_F(LauncherTools, FireSendsTheFireCommandAtOnceAndRecordsNothing)
{
    const Cart cart = AddCart(2);
    ASSERT_NE(cart.mInterface, nullptr);
    BallisticLauncherTool tool;
    BallisticLauncherWidget* panel = tool.FindPanel(cart.mInterface->GetEUID());
    ASSERT_NE(panel, nullptr);
    Sent(cart, QString());
    const int steps = UndoStack()->count();
    panel->GetFireButton()->click();
    // Nothing starts sampling between the click and this check, so the command must have been sent
    // by the click itself.
    EXPECT_EQ(Sent(cart, QStringLiteral("XFER_ACCESSORY_CMD")), QStringList { "XFER_ACCESSORY_CMD b1 00" });
    EXPECT_EQ(UndoStack()->count(), steps);
}

TEST_F(LauncherTools, EachModeKeepsItsValueAndChoosingTheCurrentModeRecordsNothing)
{
    const Cart cart = AddCart(2);
    ASSERT_NE(cart.mInterface, nullptr);
    BallisticLauncherTool tool;
    BallisticLauncherWidget* panel = tool.FindPanel(cart.mInterface->GetEUID());
    ASSERT_NE(panel, nullptr);
    Type(*panel, QStringLiteral("1.5"));
    ChooseMode(*panel, 2);
    // The 1 is the time the panel started with; the 1.5 typed before belongs to the distance and
    // comes back with mode 1.
    EXPECT_EQ(panel->GetValueEdit()->text(), QStringLiteral("1"));
    Type(*panel, QStringLiteral("3"));
    ChooseMode(*panel, 1);
    EXPECT_EQ(panel->GetValueEdit()->text(), QStringLiteral("1.5"));
    ChooseMode(*panel, 2);
    EXPECT_EQ(panel->GetValueEdit()->text(), QStringLiteral("3"));
    EXPECT_EQ(panel->GetUnitLabel()->text(), ZHWResourceInfo::Instance().GetUnitName(256));

    const int steps = UndoStack()->count();
    // A wrong caption is planted so that the check below can tell whether choosing the current
    // mode still rewrites the button text, even though it adds no undo step.
    panel->GetTypeButton()->setText(QStringLiteral("stale"));
    ChooseMode(*panel, 2);
    EXPECT_EQ(UndoStack()->count(), steps);
    EXPECT_EQ(panel->GetTypeButton()->text(), ZResourceManager::GetString(13534));

    // A text that is no number puts the value back and records nothing.
    Type(*panel, QStringLiteral("x"));
    EXPECT_EQ(panel->GetValueEdit()->text(), QStringLiteral("3"));
    EXPECT_EQ(UndoStack()->count(), steps);
    EXPECT_DOUBLE_EQ(panel->GetTime(), 3.0);
}

TEST_F(LauncherTools, AValueTypedInModeZeroIsAStepThatStoresNothing)
{
    const Cart cart = AddCart(2);
    ASSERT_NE(cart.mInterface, nullptr);
    BallisticLauncherTool tool;
    QDomDocument document;
    // The instance gets a time and a distance but no mode attribute, and the panel then loads as
    // mode 0.
    QDomElement instance = Instance(document, QStringLiteral("BallisticLauncherTool"),
        QStringLiteral("BallisticLauncherInstance"), cart.mInterface->GetEUID());
    instance.setAttribute(QStringLiteral("BallisticLauncherTime"), 2.0);
    instance.setAttribute(QStringLiteral("BallisticLauncherDistance"), 4.0);
    QDomElement root = document.documentElement();
    tool.Load(root);
    BallisticLauncherWidget* panel = tool.FindPanel(cart.mInterface->GetEUID());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetTriggerMode(), 0);
    EXPECT_EQ(panel->GetTypeButton()->text(), ZResourceManager::GetString(10376));
    EXPECT_EQ(panel->GetUnitLabel()->text(), ZResourceManager::GetString(10376));
    // In mode 0 the edit shows the loaded time, 2, and not the distance, 4.
    EXPECT_EQ(panel->GetValueEdit()->text(), QStringLiteral("2"));
    EXPECT_FALSE(panel->HasUserChanges());

    const int steps = UndoStack()->count();
    Type(*panel, QStringLiteral("7"));
    // The edit is recorded as a step, yet neither the time nor the distance takes the 7, and the
    // trigger sent stays all zero.
    EXPECT_EQ(UndoStack()->count(), steps + 1);
    EXPECT_DOUBLE_EQ(panel->GetTime(), 2.0);
    EXPECT_DOUBLE_EQ(panel->GetDistance(), 4.0);
    EXPECT_EQ(TriggerAtStart(cart), QStringList { "CUSTOM_CMD 02 00 00 00" });

    ChooseMode(*panel, 1);
    // The loaded distance was kept all along: 4 in tenths is 40, or 28 00.
    EXPECT_EQ(TriggerAtStart(cart), QStringList { "CUSTOM_CMD 02 82 28 00" });
    // Only the mode choice is undone here; the step for the typed 7 stays on the stack beneath it.
    UndoStack()->undo();
    EXPECT_EQ(panel->GetTriggerMode(), 0);
    EXPECT_EQ(panel->GetValueEdit()->text(), QStringLiteral("0"));
}

TEST_F(LauncherTools, EachCartGetsItsOwnPanelAndOnlyTheFirstOpensByItself)
{
    const Cart first = AddCart(2);
    const Cart second = AddCart(2);
    ASSERT_NE(first.mInterface, nullptr);
    ASSERT_NE(second.mInterface, nullptr);
    BallisticLauncherTool tool;
    EXPECT_TRUE(tool.GetNoAccessoryLabel()->isHidden());
    // Two carts of the same kind share a translated name, so the device name in brackets is what
    // tells their buttons apart.
    ZToolButtonController* buttons[2] = { tool.GetToolButtonController(first.mInterface->GetEUID()),
        tool.GetToolButtonController(second.mInterface->GetEUID()) };
    ASSERT_NE(buttons[0], nullptr);
    ASSERT_NE(buttons[1], nullptr);
    const QString cartName
        = ZHWResourceInfo::Instance().TranslateInterfaceString(QStringLiteral("KobriBallisticCart"));
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("%1 (%2)").arg(cartName, first.mInterface->GetDeviceName()));
    EXPECT_EQ(
        buttons[1]->text(), QStringLiteral("%1 (%2)").arg(cartName, second.mInterface->GetDeviceName()));
    // Each flag counts as 0 or 1, so a sum of 1 means that exactly one of the two is open.
    EXPECT_EQ(buttons[0]->IsExpanded() + buttons[1]->IsExpanded(), 1);

    BallisticLauncherWidget* panel = tool.FindPanel(second.mInterface->GetEUID());
    ASSERT_NE(panel, nullptr);
    Type(*panel, QStringLiteral("2"));
    panel->GetFireButton()->click();
    // The distance 2 arrives as 20, or 14 00, on the second cart alone, while the first still has
    // its default and saw no fire command.
    EXPECT_EQ(TriggerAtStart(second), QStringList { "CUSTOM_CMD 02 82 14 00" });
    EXPECT_EQ(TriggerAtStart(first), QStringList { "CUSTOM_CMD 02 82 00 00" });
    EXPECT_TRUE(Sent(first, QStringLiteral("XFER_ACCESSORY_CMD")).isEmpty());

    // Activating the panels of one cart gives only that cart its trigger again.
    first.mInterface->SetAccessoryUnitMode(0, 0.0);
    // Both triggers are switched off directly on the interfaces, past the panels, so that a
    // trigger seen below can only come from ActivatePanels.
    second.mInterface->SetAccessoryUnitMode(0, 0.0);
    tool.ActivatePanels(second.mInterface);
    EXPECT_EQ(TriggerAtStart(first), QStringList { "CUSTOM_CMD 02 00 00 00" });
    EXPECT_EQ(TriggerAtStart(second), QStringList { "CUSTOM_CMD 02 82 14 00" });
    // Null does not limit the call to one cart, so the first, which the call before left off, gets
    // its distance 0 back.
    tool.ActivatePanels(nullptr);
    EXPECT_EQ(TriggerAtStart(first), QStringList { "CUSTOM_CMD 02 82 00 00" });
}

TEST_F(LauncherTools, APanelFollowsTheAccessoryThatIsPluggedInAndOut)
{
    // The tool is built before a cart exists, so the panel found below was added by the cart's
    // arrival and not by the constructor.
    TriggerDropperTool tool;
    EXPECT_FALSE(tool.GetNoAccessoryLabel()->isHidden());
    const Cart cart = AddCart(5);
    ASSERT_NE(cart.mInterface, nullptr);
    BallisticLauncherWidget* panel = tool.FindPanel(cart.mInterface->GetEUID());
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(qobject_cast<TriggerDropperWidget*>(panel), nullptr);
    EXPECT_TRUE(tool.GetNoAccessoryLabel()->isHidden());
    EXPECT_TRUE(tool.GetToolButtonController(cart.mInterface->GetEUID())->IsExpanded());

    // Turning the port off takes effect on the panels once the connections are polled. The
    // interface object outlives this, which is why its EUID can still be used for the lookups.
    cart.mDevice->SetAccessoryPortOn(false);
    PollConnections();
    EXPECT_EQ(tool.FindPanel(cart.mInterface->GetEUID()), nullptr);
    EXPECT_EQ(tool.GetToolButtonController(cart.mInterface->GetEUID()), nullptr);
}

TEST_F(LauncherTools, ValueEditsMergeOnlyOnTheSamePanel)
{
    const Cart launcher = AddCart(2);
    const Cart other = AddCart(2);
    const Cart dropper = AddCart(5);
    ASSERT_NE(dropper.mInterface, nullptr);
    BallisticLauncherTool launchers;
    TriggerDropperTool droppers;
    BallisticLauncherWidget* first = launchers.FindPanel(launcher.mInterface->GetEUID());
    BallisticLauncherWidget* second = launchers.FindPanel(other.mInterface->GetEUID());
    BallisticLauncherWidget* third = droppers.FindPanel(dropper.mInterface->GetEUID());
    ASSERT_TRUE(first && second && third);
    EXPECT_NE(qobject_cast<TriggerDropperWidget*>(third), nullptr);

    // The panels are in mode 1, so the typed values are distances. On one panel 4 and then 6 merge
    // into one step, and a single undo goes straight back to 0. On two panels the first undo takes
    // back only the 6, and the 4 needs a second one.
    const struct
    {
        const char* mName;
        BallisticLauncherWidget* mFirst;
        BallisticLauncherWidget* mSecond;
        int mSteps;
    } cases[] = {
        { "one panel", first, first, 1 },
        { "two launchers", first, second, 2 },
        { "a launcher and a dropper", first, third, 2 },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        // Clearing drops the steps that the case before left to redo, so the count covers this
        // case's two edits only.
        UndoStack()->clear();
        Type(*testCase.mFirst, QStringLiteral("4"));
        Type(*testCase.mSecond, QStringLiteral("6"));
        EXPECT_EQ(UndoStack()->count(), testCase.mSteps);
        UndoStack()->undo();
        if (testCase.mSteps == 1) {
            EXPECT_DOUBLE_EQ(testCase.mFirst->GetDistance(), 0.0);
        } else {
            EXPECT_DOUBLE_EQ(testCase.mFirst->GetDistance(), 4.0);
            EXPECT_DOUBLE_EQ(testCase.mSecond->GetDistance(), 0.0);
            // This second undo also returns the first panel to 0, the value the next case expects
            // to start from.
            UndoStack()->undo();
        }
        EXPECT_DOUBLE_EQ(testCase.mFirst->GetDistance(), 0.0);
        EXPECT_EQ(testCase.mFirst->GetValueEdit()->text(), QStringLiteral("0"));
    }

    // Mode choices do not merge even on the same panel: going to 2 and back to 1 leaves two steps,
    // although the mode ends where it began.
    UndoStack()->clear();
    ChooseMode(*first, 2);
    ChooseMode(*first, 1);
    EXPECT_EQ(UndoStack()->count(), 2);
}

TEST_F(LauncherTools, UndoAfterTheAccessoryWasDetachedDoesNothing)
{
    const Cart cart = AddCart(2);
    ASSERT_NE(cart.mInterface, nullptr);
    BallisticLauncherTool tool;
    BallisticLauncherWidget* panel = tool.FindPanel(cart.mInterface->GetEUID());
    ASSERT_NE(panel, nullptr);
    ChooseMode(*panel, 2);
    Type(*panel, QStringLiteral("5"));
    ASSERT_EQ(UndoStack()->count(), 2);
    // The panel goes away while its two steps, the mode and the value, stay on the stack.
    tool.RemoveAccessory(cart.mInterface, false);
    EXPECT_EQ(tool.FindPanel(cart.mInterface->GetEUID()), nullptr);
    cart.mDevice->ClearCommands();
    UndoStack()->undo();
    UndoStack()->undo();
    UndoStack()->redo();
    // The cart still holds the trigger set before the panel went: 5 seconds is 5000, or 88 13. Had
    // a step still acted, the mode or the value in this command would differ.
    EXPECT_EQ(TriggerAtStart(cart), QStringList { "CUSTOM_CMD 02 83 88 13" });
}

TEST_F(LauncherTools, LoadedTriggersArePulledIntoTheEditRanges)
{
    // Distances are held to -1000 to 1000 and times to 0 to 60, which also keeps them within the
    // command's 16 bits: 90 seconds would be 90000, but is cut to 60 and sent as 60000. Values
    // that are not finite are not cut but replaced by the defaults, so inf gives distance 0 and
    // nan gives time 1. The modes 7 and -1 become 0, which sends no value though both values are
    // still loaded.
    const struct
    {
        const char* mMode;
        const char* mDistance;
        const char* mTime;
        int mLoadedMode;
        double mLoadedDistance;
        double mLoadedTime;
        const char* mSent;
    } cases[] = {
        { "1", "2.5", "3", 1, 2.5, 3.0, "CUSTOM_CMD 02 82 19 00" },
        { "1", "5000", "3", 1, 1000.0, 3.0, "CUSTOM_CMD 02 82 10 27" },
        { "1", "-7000", "3", 1, -1000.0, 3.0, "CUSTOM_CMD 02 82 f0 d8" },
        { "2", "0", "90", 2, 0.0, 60.0, "CUSTOM_CMD 02 83 60 ea" },
        { "2", "0", "-1", 2, 0.0, 0.0, "CUSTOM_CMD 02 83 00 00" },
        { "2", "0", "nan", 2, 0.0, 1.0, "CUSTOM_CMD 02 83 e8 03" },
        { "1", "inf", "1", 1, 0.0, 1.0, "CUSTOM_CMD 02 82 00 00" },
        { "7", "2", "2", 0, 2.0, 2.0, "CUSTOM_CMD 02 00 00 00" },
        { "-1", "2", "2", 0, 2.0, 2.0, "CUSTOM_CMD 02 00 00 00" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mDistance + std::string(" ") + testCase.mTime + " " + testCase.mMode);
        const Cart cart = AddCart(5);
        ASSERT_NE(cart.mInterface, nullptr);
        TriggerDropperTool tool;
        QDomDocument document;
        QDomElement instance = Instance(document, QStringLiteral("TriggerDropperTool"),
            QStringLiteral("TriggerDropperInstance"), cart.mInterface->GetEUID());
        // The attributes are written as text, which lets the cases hold words such as nan and inf
        // just as a file could.
        instance.setAttribute(QStringLiteral("TriggerDropperMode"), QString::fromLatin1(testCase.mMode));
        instance.setAttribute(
            QStringLiteral("TriggerDropperDistance"), QString::fromLatin1(testCase.mDistance));
        instance.setAttribute(QStringLiteral("TriggerDropperTime"), QString::fromLatin1(testCase.mTime));
        QDomElement root = document.documentElement();
        tool.Load(root);
        BallisticLauncherWidget* panel = tool.FindPanel(cart.mInterface->GetEUID());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetTriggerMode(), testCase.mLoadedMode);
        EXPECT_DOUBLE_EQ(panel->GetDistance(), testCase.mLoadedDistance);
        EXPECT_DOUBLE_EQ(panel->GetTime(), testCase.mLoadedTime);
        // Activating the panel hands its loaded trigger to the cart, so the command below reflects
        // the corrected values.
        panel->OnActivateToolWidget();
        EXPECT_EQ(TriggerAtStart(cart), QStringList { testCase.mSent });
        Hub().RemoveInterface(cart.mInterface, true, false);
        delete cart.mInterface;
        cart.mDevice->Detach();
    }
}

TEST_F(LauncherTools, SettingsSurviveSaveAndLoadAndAToolWithoutPanelsSavesAnEmptyElement)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Button"));
    document.appendChild(root);
    {
        // This tool lives only inside the block and before any cart is added, so it has no panel
        // to save.
        BallisticLauncherTool empty;
        EXPECT_FALSE(empty.GetNoAccessoryLabel()->isHidden());
        empty.Save(root);
    }
    const QDomElement saved = root.firstChildElement(QStringLiteral("BallisticLauncherTool"));
    ASSERT_FALSE(saved.isNull());
    EXPECT_FALSE(saved.hasChildNodes());

    const Cart cart = AddCart(2);
    ASSERT_NE(cart.mInterface, nullptr);
    QDomElement filled = document.createElement(QStringLiteral("Filled"));
    {
        // The first tool is gone before the second is built, so the settings checked below can
        // only have come through the saved element.
        BallisticLauncherTool tool;
        BallisticLauncherWidget* panel = tool.FindPanel(cart.mInterface->GetEUID());
        ASSERT_NE(panel, nullptr);
        ChooseMode(*panel, 2);
        Type(*panel, QStringLiteral("12.25"));
        tool.Save(filled);
    }
    BallisticLauncherTool loaded;
    loaded.Load(filled);
    BallisticLauncherWidget* panel = loaded.FindPanel(cart.mInterface->GetEUID());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetTriggerMode(), 2);
    EXPECT_DOUBLE_EQ(panel->GetTime(), 12.25);
    // The distance was never typed, so it comes back as the default 0 beside the saved time.
    EXPECT_DOUBLE_EQ(panel->GetDistance(), 0.0);
    EXPECT_TRUE(panel->HasUserChanges());
    EXPECT_TRUE(loaded.GetToolButtonController(cart.mInterface->GetEUID())->IsExpanded());

    // An instance of a cart that is not connected makes no panel.
    QDomDocument other;
    // A freshly made id matches no connected cart.
    QDomElement absent = Instance(other, QStringLiteral("BallisticLauncherTool"),
        QStringLiteral("BallisticLauncherInstance"), QUuid::createUuid());
    absent.setAttribute(QStringLiteral("BallisticLauncherMode"), 1);
    QDomElement otherRoot = other.documentElement();
    BallisticLauncherTool skipping;
    skipping.Load(otherRoot);
    // The one button belongs to the cart that is still connected from above; a panel for the
    // unknown id would make it two.
    EXPECT_EQ(skipping.findChildren<ZToolButtonController*>().size(), 1);
}

TEST_F(LauncherTools, CopiedSettingsChangeThePanelButProgramNothing)
{
    const Cart cart = AddCart(5);
    ASSERT_NE(cart.mInterface, nullptr);
    TriggerDropperTool source;
    BallisticLauncherWidget* original = source.FindPanel(cart.mInterface->GetEUID());
    ASSERT_NE(original, nullptr);
    ChooseMode(*original, 2);
    Type(*original, QStringLiteral("4"));
    // Both tools have a panel for the same cart, so the cart holds whatever was sent last,
    // whichever tool sent it.
    TriggerDropperTool copy;
    BallisticLauncherWidget* panel = copy.FindPanel(cart.mInterface->GetEUID());
    ASSERT_NE(panel, nullptr);
    const int steps = UndoStack()->count();
    copy.CopySettingsFrom(source);
    EXPECT_EQ(panel->GetTriggerMode(), 2);
    EXPECT_DOUBLE_EQ(panel->GetTime(), 4.0);
    EXPECT_EQ(panel->GetValueEdit()->text(), QStringLiteral("4"));
    EXPECT_EQ(panel->GetTypeButton()->text(), ZResourceManager::GetString(13534));
    EXPECT_EQ(UndoStack()->count(), steps);
    // The copy's own construction sent its defaults last; the copy does not send.
    EXPECT_EQ(TriggerAtStart(cart), QStringList { "CUSTOM_CMD 02 82 00 00" });
    panel->OnActivateToolWidget();
    // Activation sends what the copy had only stored: 4 seconds is 4000, or a0 0f.
    EXPECT_EQ(TriggerAtStart(cart), QStringList { "CUSTOM_CMD 02 83 a0 0f" });
}

TEST_F(LauncherTools, ACollectionLocksTheTriggerAndTheCodeToolClearsIt)
{
    const Cart cart = AddCart(2);
    ASSERT_NE(cart.mInterface, nullptr);
    BallisticLauncherTool tool;
    BallisticLauncherWidget* panel = tool.FindPanel(cart.mInterface->GetEUID());
    ASSERT_NE(panel, nullptr);
    Type(*panel, QStringLiteral("1.5"));
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_NE(control, nullptr);
    // Each step's old mode is the new mode of the step before. Modes 1, 2 and 4 lock the type
    // button and the value edit, while 0 and 3 leave them usable; firing stays possible
    // throughout. The list ends in 0, so the panel is unlocked for the code tool checks below.
    const struct
    {
        int mOld;
        int mNew;
        bool mLocked;
    } steps[] = { { 0, 3, false }, { 3, 1, true }, { 1, 2, true }, { 2, 0, false }, { 0, 4, true },
        { 4, 0, false } };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.mNew);
        ExperimentControls::ZExperimentControlEventArgs args(
            ZNumberedObjectID(), -1, -1, step.mOld, step.mNew, false);
        // The event is raised directly, so the panel's reaction is tested without a real
        // recording.
        control->RecordingModeChanged.Raise(*control, args);
        EXPECT_EQ(panel->GetTypeButton()->isEnabled(), !step.mLocked);
        EXPECT_EQ(panel->GetValueEdit()->isEnabled(), !step.mLocked);
        EXPECT_TRUE(panel->GetFireButton()->isEnabled());
    }

    // While the code tool is in charge the panel's trigger is off and edits do not reach the cart.
    tool.SetCodeControlled(true, true);
    EXPECT_EQ(TriggerAtStart(cart), QStringList { "CUSTOM_CMD 02 00 00 00" });
    Type(*panel, QStringLiteral("3"));
    EXPECT_EQ(TriggerAtStart(cart), QStringList { "CUSTOM_CMD 02 00 00 00" });
    // The 3 typed in the meantime was kept by the panel, and giving control back sends it as 30,
    // or 1e 00, in place of the earlier 1.5.
    tool.SetCodeControlled(false, true);
    EXPECT_EQ(TriggerAtStart(cart), QStringList { "CUSTOM_CMD 02 82 1e 00" });
}

} // namespace
