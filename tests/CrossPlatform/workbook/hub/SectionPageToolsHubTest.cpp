/*
 * Drives page tools that show one collapsible section per output or accessory, and checks how
 * those sections react to hub and recording events. Interfaces are added to a real hub first and
 * the tool is built afterwards, so it starts with sections for the matching hardware already
 * there. From then on a test changes the hardware, raises an event or calls the tool directly, and
 * looks up the button and section by the hardware's id. The hub, the page tool manager, the
 * experiment control and the undo stack are shared, so the fixture sets up and takes down what it
 * needs around each test.
 */
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/ui/ProgramPictures.h"
#include "tests/support/workbook/TestAccessorySection.h"
#include "tests/support/workbook/TestAccessoryTool.h"
#include "tests/support/workbook/TestOutputSection.h"
#include "tests/support/workbook/TestOutputTool.h"

#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonControllerWithIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/AccessoryChangedEventArgs.h"
#include "hardware/manager/events/AccessoryQueryEventArgs.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QDir>
#include <QImage>

#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ExperimentControls;

namespace {

// The type the output tools under test are built for. GeneratorOutput + 1 stands for a type they
// do not serve.
constexpr int GeneratorOutput = 9;
// The type the accessory tools are built for; VectorAccessory plays the other type, whose events
// must leave their sections alone.
constexpr int LauncherAccessory = 2;
constexpr int VectorAccessory = 3;

// An interface with outputs of its own, and a current accessory type and a device name chosen by the test.
class AccessoryInterface : public RecordingInterface
{
public:
    using RecordingInterface::RecordingInterface;
    // Builds the list anew on each call, so an output erased from mOwnOutputs is missing from the
    // next answer. The pointers stay owned by this interface and die with their entry.
    QVector<Korvel::IOutput*> GetOutputs() override
    {
        QVector<Korvel::IOutput*> outputs;
        for (const std::unique_ptr<OrvikOutput>& output : mOwnOutputs)
            outputs.append(output.get());
        return outputs;
    }
    int GetAccessoryType() override { return mAccessory; }
    QString GetDeviceName() override { return mDeviceName; }
    // Only stores the name. A test that wants a tool to notice has to raise the matching hub event
    // itself.
    void SetDeviceName(const QString& name) override { mDeviceName = name; }
    // The returned pointer stays valid while more outputs are added, because the vector moves the
    // unique_ptrs and not the outputs. A tool that already exists is not told here; the test
    // passes it the output through AddOutput.
    OrvikOutput* AddOwnOutput(int type, const QString& name)
    {
        mOwnOutputs.push_back(std::make_unique<OrvikOutput>(type));
        mOwnOutputs.back()->SetName(name);
        return mOwnOutputs.back().get();
    }

    std::vector<std::unique_ptr<OrvikOutput>> mOwnOutputs;
    int mAccessory = 0;
    QString mDeviceName;
};

// The real hub with the test's interfaces, the page tool manager without a code tool program, and the
// main undo stack.
class SectionPageToolsHubTest : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        // The warning sign comes from the pictures the build lays beside the programs.
        mResourceDir = GetBaseDir();
        // The directory in use is saved before this switch, so that TearDown can put it back and
        // the next test does not inherit the change.
        UseProgramPictures();
        mHub = &CreateHardware();
        PageToolManager::Create();
        ZUndoStack::Initialize(true);
    }
    // Undoes SetUp in reverse: the undo stack and the page tool manager go while the hub still
    // exists, and the base fixture is taken down last.
    void TearDown() override
    {
        ZUndoStack::DestroyInstance();
        PageToolManager::Destroy();
        SetResourceDir(mResourceDir);
        HardwareFixture::TearDown();
    }
    // Sets the connection, the accessory type and the name before the interface joins the hub, so
    // whatever looks at it from then on sees its final values. An accessory of 0 matches neither
    // accessory type used here.
    AccessoryInterface* AddHardware(const QString& name, int accessory = 0)
    {
        auto* iface = new AccessoryInterface(mJournal, name, 9);
        iface->SetConnected(true);
        iface->mAccessory = accessory;
        iface->SetDeviceName(name);
        mHub->AppendInterface(iface);
        return iface;
    }
    // Takes the type apart from the interface, so a test can raise an event whose type differs
    // from what the interface reports, and show that the tool goes by the type in the event.
    void RaiseAccessory(Korvel::IKorvel::HubEvent<Korvel::AccessoryChangedEventArgs>& event,
        Korvel::IInterface* iface, int type)
    {
        Korvel::AccessoryChangedEventArgs args(iface, type);
        event.Raise(*mHub, args);
    }
    // Raises only the mode change, without running a recording. The tests use 0 to 1 as the start
    // and 1 to 0 as the stop.
    static void Announce(int oldMode, int newMode)
    {
        ZExperimentControl* control = ZExperimentControl::Instance();
        ZExperimentControlEventArgs args(ZNumberedObjectID(), -1, -1, oldMode, newMode, false);
        control->RecordingModeChanged.Raise(*control, args);
    }
    static int UndoCount() { return ZUndoStack::Instance()->ActiveIndex(); }

    OrvikHardware* mHub = nullptr;
    QDir mResourceDir;
};

TEST_F(SectionPageToolsHubTest, ARecordingUnderCodeControlCollapsesTheSectionsAndItsStopRestoresThem)
{
    AccessoryInterface* iface = AddHardware(QStringLiteral("Gen"));
    OrvikOutput* first = iface->AddOwnOutput(GeneratorOutput, QStringLiteral("Output 1"));
    OrvikOutput* second = iface->AddOwnOutput(GeneratorOutput, QStringLiteral("Output 2"));
    iface->AddOwnOutput(GeneratorOutput + 1, QStringLiteral("Not served"));
    TestOutputTool tool(GeneratorOutput);
    // The tool was built after the outputs were added, so both sections exist without any call to
    // AddOutput.
    ZToolButtonController* open = tool.GetToolButtonController(first->GetEUID());
    ZToolButtonController* closed = tool.GetToolButtonController(second->GetEUID());
    ASSERT_NE(open, nullptr);
    ASSERT_NE(closed, nullptr);
    std::vector<IOutputToolWidget*> widgets;
    // Three outputs are on the interface, but the one of type 10 gets no section, which leaves two
    // widgets.
    EXPECT_TRUE(tool.GetOutputWidgets(widgets));
    EXPECT_EQ(widgets.size(), 2u);
    EXPECT_EQ(open->text(), QStringLiteral("Output 1"));

    // The user's own collapse is one undo step.
    closed->click();
    ASSERT_FALSE(closed->IsExpanded());
    ASSERT_EQ(UndoCount(), 1);

    // Code control has to be on before the recording starts, since it is what makes the start
    // collapse the sections.
    tool.SetCodeControlled(true, true);
    ASSERT_EQ(tool.GetControlState(), BlocklyInteractivePageTool::Controlled);
    Announce(0, 1);
    for (ZToolButtonController* button : { open, closed }) {
        EXPECT_FALSE(button->IsExpanded());
        EXPECT_FALSE(button->isEnabled());
    }
    EXPECT_TRUE(tool.Section(first->GetEUID())->isHidden());
    // The stop brings back the state from before the start and does not simply expand everything:
    // the section the user had collapsed stays collapsed.
    Announce(1, 0);
    EXPECT_TRUE(open->IsExpanded());
    EXPECT_FALSE(closed->IsExpanded());
    EXPECT_TRUE(open->isEnabled());
    EXPECT_TRUE(closed->isEnabled());
    EXPECT_FALSE(tool.Section(first->GetEUID())->isHidden());
    // Still the one step from the user's click. The collapse at the start and the restore at the
    // stop must not land on the undo stack, and undo recording must be on afterwards.
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_TRUE(tool.IsRecordingUndo());

    // Without hardware the tool leaves a section as it is.
    tool.RemoveOutput(second, false);
    // The tool has dropped the section, but the interface still owns the output, so asking it for
    // its id is valid. The closed pointer is not used from here on.
    EXPECT_EQ(tool.GetToolButtonController(second->GetEUID()), nullptr);
    // Destroys the first output without telling the tool, which leaves a section with no hardware
    // behind it. The variable first dangles from this line on, so the checks below use the button
    // only.
    iface->mOwnOutputs.erase(iface->mOwnOutputs.begin());
    // The section is disabled but not collapsed, in contrast to the recording start above, where
    // the hardware was present.
    tool.DisableSections(true, false);
    EXPECT_FALSE(tool.HasHardware(open));
    EXPECT_TRUE(open->IsExpanded());
    EXPECT_FALSE(open->isEnabled());
}

// A section is kept only when it has user changes and the caller asks for it to be kept; either
// one alone gets it deleted. A kept section returns with its old title and expansion, while a
// deleted one is built anew, expanded and with the current title.
TEST_F(SectionPageToolsHubTest, AnOutputsSectionIsKeptHiddenOrDeletedOnRemovalAndRevivedByTheNextAdd)
{
    struct Case
    {
        const char* name;
        bool userChanges;
        bool keepHidden;
        bool expanded;
        // Copied to the tool's mQualifiedTitles. With it a kept section takes the new title on
        // revival, as the third case shows; without it the title stays "Output".
        bool qualified;
        bool kept;
        const char* revivedTitle;
        // Whether the section is visible after the revival. The second case was kept collapsed and
        // stays out of sight; the last was collapsed too, but was deleted, so its replacement
        // comes up expanded.
        bool widgetShown;
    };
    const Case cases[] = {
        { "kept hidden, expanded", true, true, true, false, true, "Output", true },
        { "kept hidden, collapsed", true, true, false, false, true, "Output", false },
        { "kept hidden, retitled", true, true, true, true, true, "New Output", true },
        { "user changes, not kept", true, false, true, false, false, "New Output", true },
        { "no user changes, kept asked", false, true, true, false, false, "New Output", true },
        { "no user changes", false, false, false, true, false, "New Output", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round adds another interface and leaves the earlier ones in the hub, so the checks
        // look sections up by this round's id and never count them.
        AccessoryInterface* iface = AddHardware(QStringLiteral("Gen"));
        OrvikOutput* output = iface->AddOwnOutput(GeneratorOutput, QStringLiteral("Output"));
        const QUuid id = output->GetEUID();
        TestOutputTool tool(GeneratorOutput);
        tool.show();
        tool.mQualifiedTitles = c.qualified;
        ZToolButtonController* button = tool.GetToolButtonController(id);
        ASSERT_NE(button, nullptr);
        button->SetExpanded(c.expanded);
        TestOutputSection* section = tool.Section(id);
        section->mUserChanges = c.userChanges;

        tool.RemoveOutput(output, c.keepHidden);
        ASSERT_EQ(tool.GetToolButtonController(id) != nullptr, c.kept);
        // Only a kept section may be inspected through the old pointers, because otherwise the
        // removal has deleted what they point to.
        if (c.kept) {
            EXPECT_TRUE(button->isHidden());
            EXPECT_TRUE(section->isHidden());
            // While hidden, the section is bound to the tool's placeholder, so it does not hold on
            // to the removed output.
            EXPECT_EQ(section->mOutput, tool.GetPlaceholderOutput());
        }

        // Changed between removal and revival, so the title tells whether it was computed again:
        // "New Output" if it was, "Output" if the old one was kept.
        tool.mTitlePrefix = QStringLiteral("New ");
        tool.AddOutput(output);
        // Fetched again because a deleted section comes back with a different button.
        button = tool.GetToolButtonController(id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.revivedTitle));
        EXPECT_FALSE(button->isHidden());
        EXPECT_EQ(!tool.Section(id)->isHidden(), c.widgetShown);
        EXPECT_EQ(tool.Section(id)->mOutput, output);
    }
}

TEST_F(SectionPageToolsHubTest, AToolThatGoesWhileASectionIsKeptHiddenFreesItOnce)
{
    AccessoryInterface* iface = AddHardware(QStringLiteral("Gen"));
    OrvikOutput* output = iface->AddOwnOutput(GeneratorOutput, QStringLiteral("Kept"));
    auto tool = std::make_unique<TestOutputTool>(GeneratorOutput);
    // A QPointer turns null when its object is destroyed, so both can be examined after the tool
    // has gone.
    QPointer<TestOutputSection> section = tool->Section(output->GetEUID());
    QPointer<ZToolButtonController> button = tool->GetToolButtonController(output->GetEUID());
    ASSERT_FALSE(section.isNull());
    section->mUserChanges = true;
    tool->RemoveOutput(output, true);
    // The removal only hid the section. Without this check the test could pass on a section that
    // was deleted too early.
    ASSERT_FALSE(section.isNull());
    tool.reset();
    EXPECT_TRUE(section.isNull());
    EXPECT_TRUE(button.isNull());
}

TEST_F(SectionPageToolsHubTest, TheToolFollowsOutputNamesAndIgnoresOutputsItDoesNotServe)
{
    AccessoryInterface* iface = AddHardware(QStringLiteral("Gen"));
    OrvikOutput* served = iface->AddOwnOutput(GeneratorOutput, QStringLiteral("Output"));
    TestOutputTool tool(GeneratorOutput);
    // Added after the tool was built, so the test hands it over itself. An output of another type,
    // a null pointer and the removal of an output without a section must all pass without effect.
    OrvikOutput* other = iface->AddOwnOutput(GeneratorOutput + 1, QStringLiteral("Other"));
    tool.AddOutput(other);
    tool.AddOutput(nullptr);
    tool.RemoveOutput(other, false);
    EXPECT_EQ(tool.GetToolButtonController(other->GetEUID()), nullptr);

    // No event is raised by hand here; the rename alone has to reach the tool.
    served->SetName(QStringLiteral("Renamed"));
    other->SetName(QStringLiteral("Other renamed"));
    EXPECT_EQ(tool.GetToolButtonController(served->GetEUID())->text(), QStringLiteral("Renamed"));

    tool.OnPageDeactivated();
    tool.SetCodeControlled(true, false);
    // Hidden by hand so that the check below proves that activating the page shows the label
    // again.
    tool.GetDisabledLabel()->hide();
    tool.OnPageActivated();
    TestOutputSection* section = tool.Section(served->GetEUID());
    // One activation and one deactivation match the two page calls, so building the section
    // counted as neither.
    EXPECT_EQ(section->mActivations, 1);
    EXPECT_EQ(section->mDeactivations, 1);
    EXPECT_FALSE(tool.GetDisabledLabel()->isHidden());

    // After the tool is gone the hub's rename reaches nobody.
    const QUuid id = served->GetEUID();
    {
        // Built and destroyed at once. If it stayed subscribed, the rename below would call into a
        // destroyed object.
        TestOutputTool gone(GeneratorOutput);
    }
    served->SetName(QStringLiteral("Once more"));
    EXPECT_EQ(tool.GetToolButtonController(id)->text(), QStringLiteral("Once more"));
}

TEST_F(SectionPageToolsHubTest, TheAccessoryEventsFlagKeepAndRetitleTheSections)
{
    AccessoryInterface* launcher = AddHardware(QStringLiteral("Cart A"), LauncherAccessory);
    AccessoryInterface* vector = AddHardware(QStringLiteral("Cart B"), VectorAccessory);
    TestAccessoryTool tool(LauncherAccessory);
    const QUuid id = launcher->GetEUID();
    // The cast is needed to reach the state icon, which carries the flag for a lost accessory.
    auto* button = qobject_cast<ZToolButtonControllerWithIcon*>(tool.GetToolButtonController(id));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(tool.GetToolButtonController(vector->GetEUID()), nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("2: Cart A"));
    TestAccessorySection* section = tool.Section(id);

    struct QueryCase
    {
        const char* name;
        int type;
        bool userChanges;
        bool allowed;
    };
    const QueryCase queries[] = {
        { "another type, user changes", VectorAccessory, true, true },
        { "own type, no user changes", LauncherAccessory, false, true },
        { "own type, user changes", LauncherAccessory, true, false },
    };
    // Removal is refused only when the query names the tool's own type and the section has user
    // changes. The arguments are made afresh each round, because mAllowed carries the answer.
    for (const QueryCase& q : queries) {
        SCOPED_TRACE(q.name);
        section->mUserChanges = q.userChanges;
        Korvel::AccessoryQueryEventArgs query(launcher, q.type);
        mHub->OnAccessoryRemoveQuery.Raise(*mHub, query);
        EXPECT_EQ(query.mAllowed, q.allowed);
    }

    // Lost and connected again; another type's events leave the flag alone.
    RaiseAccessory(mHub->OnAccessoryDeactivated, launcher, LauncherAccessory);
    EXPECT_FALSE(button->GetStateIcon().isNull());
    EXPECT_EQ(button->GetStateIconSize(), QSize(16, 16));
    // Taken while the flag is shown, to be compared with the same 16 by 16 corner once the flag is
    // cleared.
    const QImage flagged = button->grab().toImage().copy(0, 0, 16, 16);
    // The interface is the right one but the type is not, so the flag has to stay until the next
    // event.
    RaiseAccessory(mHub->OnAccessoryActivated, launcher, VectorAccessory);
    EXPECT_FALSE(button->GetStateIcon().isNull());
    RaiseAccessory(mHub->OnAccessoryActivated, launcher, LauncherAccessory);
    EXPECT_TRUE(button->GetStateIcon().isNull());
    // The sign is painted over the button's top-left corner.
    EXPECT_NE(button->grab().toImage().copy(0, 0, 16, 16), flagged);

    launcher->SetDeviceName(QStringLiteral("Cart C"));
    // The stored name changed one line earlier, but the title follows only through this event.
    RaiseAccessory(mHub->OnAccessoryDisplayNameChanged, launcher, LauncherAccessory);
    EXPECT_EQ(button->text(), QStringLiteral("2: Cart C"));

    // Removed with user changes: the hub's removal keeps nothing hidden, a kept-hidden removal does.
    section->mUserChanges = true;
    tool.RemoveAccessory(launcher, true);
    // The same button pointer shows that the section was kept and not rebuilt.
    ASSERT_EQ(tool.GetToolButtonController(id), button);
    EXPECT_TRUE(button->isHidden());
    EXPECT_TRUE(section->isHidden());
    // Collapsed while hidden, so that the revival below shows the section's visibility does not
    // depend on its expansion, unlike that of an output section.
    button->SetExpanded(false);
    // Lets the revived section take the new device name; the title check after the add relies on
    // it.
    tool.mRetitles = true;
    launcher->SetDeviceName(QStringLiteral("Cart D"));
    RaiseAccessory(mHub->OnAccessoryAdded, launcher, LauncherAccessory);
    EXPECT_FALSE(button->isHidden());
    EXPECT_FALSE(section->isHidden()) << "an accessory section is shown whether or not it is expanded";
    EXPECT_EQ(button->text(), QStringLiteral("2: Cart D"));
    EXPECT_EQ(section->mInterface, launcher);

    RaiseAccessory(mHub->OnAccessoryRemoved, launcher, VectorAccessory);
    EXPECT_EQ(tool.GetToolButtonController(id), button);
    // The section still has user changes, yet it is deleted, whereas RemoveAccessory with true
    // kept it.
    RaiseAccessory(mHub->OnAccessoryRemoved, launcher, LauncherAccessory);
    EXPECT_EQ(tool.GetToolButtonController(id), nullptr);
}

TEST_F(SectionPageToolsHubTest, AfterItsPageIsShownAnAccessoryToolLeavesRecordingsAlone)
{
    AccessoryInterface* launcher = AddHardware(QStringLiteral("Cart A"), LauncherAccessory);
    TestAccessoryTool tool(LauncherAccessory);
    ZToolButtonController* button = tool.GetToolButtonController(launcher->GetEUID());
    ASSERT_NE(button, nullptr);
    tool.SetCodeControlled(true, true);
    // Before the page is shown, the accessory section collapses and returns as an output section
    // does. This is the baseline for the second recording.
    Announce(0, 1);
    EXPECT_FALSE(button->IsExpanded());
    Announce(1, 0);
    EXPECT_TRUE(button->IsExpanded());

    PageToolManager::Instance()->GetSenseAndControlTool()->SetHasBlocks(true);
    tool.OnPageActivated();
    // Activating the page with blocks present makes the state undetermined, although the tool
    // still counts as code controlled. The next recording start therefore neither collapses nor
    // disables the section.
    EXPECT_EQ(tool.GetControlState(), BlocklyInteractivePageTool::Undetermined);
    EXPECT_TRUE(tool.IsCodeControlled());
    EXPECT_EQ(tool.Section(launcher->GetEUID())->mActivations, 1);
    Announce(0, 1);
    EXPECT_TRUE(button->IsExpanded());
    EXPECT_TRUE(button->isEnabled());
    Announce(1, 0);
    tool.SetCodeControlled(false, true);
    EXPECT_EQ(tool.GetControlState(), BlocklyInteractivePageTool::Free);
    tool.EnableAllSections();
    EXPECT_TRUE(button->IsExpanded());
    // Two recordings, the change of control and enabling the sections left no undo step.
    EXPECT_EQ(UndoCount(), 0);
}

} // namespace
