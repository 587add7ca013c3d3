/*
 * Runs SignalGeneratorTool against the fixture's hub and checks its panels, buttons, undo steps
 * and saved XML. Outputs come and go mostly through events raised on the hub; the tool answers by
 * adding, hiding or dropping panels, which are looked up by the output's EUID. A panel with user
 * changes outlives its output by moving to BogusOutput, and its settings return to the real output
 * later. Several tests make a second tool over the same hub to stand for another page or a
 * reopened file.
 */
#include "tests/CrossPlatform/outputs/SignalGeneratorToolFixture.h"

#include "CrossPlatform/outputs/BogusOutput.h"
#include "CrossPlatform/outputs/SignalGeneratorExpressionNumPlaceWidget.h"
#include "CrossPlatform/outputs/SignalGeneratorSettings.h"
#include "CrossPlatform/outputs/ToolPaletteExpressionModeWidget.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceUnitEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonControllerWithIcon.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"
#include "hardware/manager/events/OutputQueryEventArgs.h"
#include "tests/support/PrintQString.h"

#include "framework/core/language/ZResourceManager.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDomDocument>
#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using SignalGeneratorToolTest = SignalGeneratorToolFixture;

// The element becomes the document's root. A QDomDocument takes a single root element, so each
// call needs a fresh document.
QDomElement NewElement(QDomDocument& document)
{
    QDomElement element = document.createElement(QStringLiteral("SignalGenerator"));
    document.appendChild(element);
    return element;
}

QDomElement ParseElement(QDomDocument& document, const QString& text)
{
    EXPECT_TRUE(document.setContent(text));
    return document.documentElement();
}

TEST_F(SignalGeneratorToolTest, OnlyGroupOneOutputsGetPanelsAndTheFirstOneOpens)
{
    ListedOutputsInterface* iface = AddInterface();
    SignalGeneratorTool tool;
    // No test here shows the tool, so isVisible() would be false throughout; isHidden() tells
    // whether the widget itself was hidden.
    EXPECT_FALSE(tool.GetNoOutputLabel()->isHidden());
    EXPECT_EQ(tool.GetNoOutputLabel()->text(), ZResourceManager::GetString(13171));
    EXPECT_EQ(tool.GetTitleLabel()->text(), ZResourceManager::GetString(16000));

    // The digital output and the cart's fan are not signal generators.
    for (int type : { OrvikOutput::DigitalOutputId, OrvikOutput::FanAccessoryOutputId }) {
        OrvikOutput* other = AddOutput(iface, type);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(Panel(tool, other), nullptr) << type;
    }
    // The notice depends on the panels, not on the outputs: two outputs are present by now and it
    // still shows.
    EXPECT_FALSE(tool.GetNoOutputLabel()->isHidden());

    OrvikOutput* first = AddOutput(iface, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(Panel(tool, first), nullptr);
    EXPECT_TRUE(tool.GetNoOutputLabel()->isHidden());
    EXPECT_TRUE(Button(tool, first)->IsExpanded());
    EXPECT_EQ(Button(tool, first)->objectName(), QStringLiteral("SGToolButtonController"));
    EXPECT_EQ(Button(tool, first)->text(), first->GetName());
    EXPECT_EQ(UndoCount(), 0) << "the tool's own expand is no user step";

    OrvikOutput* second = AddOutput(iface, 2);
    ASSERT_NE(Panel(tool, second), nullptr);
    // Just the first panel opens by itself; later ones arrive collapsed.
    EXPECT_FALSE(Button(tool, second)->IsExpanded());
    EXPECT_TRUE(tool.ContainsPanel(Panel(tool, second)));
    EXPECT_TRUE(tool.HasPanelButton(Button(tool, second)));

    // A toggle by hand is one undo step; undo closes the panel again.
    Button(tool, second)->click();
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_TRUE(Button(tool, second)->IsExpanded());
    EXPECT_FALSE(Panel(tool, second)->isHidden());
    // Undo moves the stack's position and keeps the command, so UndoCount() would still be 1 after
    // this. Later tests count on that.
    ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"))->undo();
    EXPECT_FALSE(Button(tool, second)->IsExpanded());

    // The panels follow a tool made after the outputs came.
    SignalGeneratorTool later;
    // No event is raised for this tool, so it has to pick up the outputs the hub already holds
    // when it is made.
    EXPECT_NE(Panel(later, first), nullptr);
    EXPECT_NE(Panel(later, second), nullptr);
    EXPECT_TRUE(later.GetNoOutputLabel()->isHidden());
}

// A button shows the plain name while its output is the sole one of that name, and the display
// name as soon as there are two. The titles of panels already there must therefore be renewed
// whenever an output comes or goes.
TEST_F(SignalGeneratorToolTest, TwoFunctionGeneratorsCarryTheInterfaceNameUntilOneGoes)
{
    ListedOutputsInterface* iface = AddInterface();
    ASSERT_FALSE(iface->GetName().isEmpty());
    SignalGeneratorTool tool;
    OrvikOutput* first = AddOutput(iface, 9);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Button(tool, first)->text(), first->GetName());
    OrvikOutput* second = AddOutput(iface, 9);
    ASSERT_NE(second, nullptr);
    // Guards the title checks: if both names were the same text, they could not tell which one the
    // button shows.
    EXPECT_NE(first->GetDisplayName(), first->GetName());
    EXPECT_EQ(Button(tool, first)->text(), first->GetDisplayName());
    EXPECT_EQ(Button(tool, second)->text(), second->GetDisplayName());

    // Unplug raises no event, so the tool is told by hand. The output leaves its channel first, so
    // that the hub no longer finds a second generator when the remaining title is worked out.
    OrvikInterfaceChannel* channel = Unplug(iface, second);
    tool.RemoveOutput(second, false);
    EXPECT_EQ(Panel(tool, second), nullptr);
    EXPECT_EQ(Button(tool, first)->text(), first->GetName());
    Replug(iface, channel, second);
    EXPECT_EQ(Button(tool, first)->text(), first->GetDisplayName());
}

TEST_F(SignalGeneratorToolTest, AChangedPanelOutlivesItsOutputHiddenOnThePlaceholder)
{
    ListedOutputsInterface* iface = AddInterface();
    SignalGeneratorTool tool;
    OrvikOutput* changed = AddOutput(iface, 1);
    OrvikOutput* plain = AddOutput(iface, 2);
    SignalGeneratorWidget* panel = Panel(tool, changed);
    ASSERT_NE(panel, nullptr);
    // This mark alone separates the two panels: it is what makes the tool refuse the removal and
    // keep the panel below.
    panel->AddUserChange();

    Korvel::OutputQueryEventArgs asked(changed);
    mHub->OnOutputRemoveQuery.Raise(*mHub, asked);
    EXPECT_FALSE(asked.mAllowed) << "a panel with changes keeps the output object";
    // A separate argument object, because the answer is stored in it and the refusal just given
    // would still be there.
    Korvel::OutputQueryEventArgs plainAsked(plain);
    mHub->OnOutputRemoveQuery.Raise(*mHub, plainAsked);
    EXPECT_TRUE(plainAsked.mAllowed);

    // The interface leaves: the changed panel stays hidden on the placeholder, the other goes.
    Korvel::InterfaceRemovedEventArgs removed(iface, true);
    // Only the event is raised; the test does not take the interface out of the hub, so both
    // output objects can still be used afterwards.
    mHub->OnInterfaceRemoved.Raise(*mHub, removed);
    // The panel is still found under the real output's EUID although it now sits on the
    // placeholder. It must be the same object, not a new one with copied settings, and the test
    // stops here if it is not, since the pointer is used next.
    ASSERT_EQ(Panel(tool, changed), panel);
    EXPECT_EQ(panel->GetOutput(), &BogusOutput::Instance());
    EXPECT_TRUE(Button(tool, changed)->isHidden());
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(Panel(tool, plain), nullptr);
    // A hidden panel does not count as an output to show, so the notice returns.
    EXPECT_FALSE(tool.GetNoOutputLabel()->isHidden());

    // Back again: the same panel on the real output, shown, the notice hidden.
    tool.AddOutput(changed);
    EXPECT_EQ(Panel(tool, changed), panel);
    EXPECT_EQ(panel->GetOutput(), changed);
    EXPECT_FALSE(Button(tool, changed)->isHidden());
    EXPECT_TRUE(tool.GetNoOutputLabel()->isHidden());
}

TEST_F(SignalGeneratorToolTest, AnUnavailableOutputFlagsItsButtonAndLocksItsSwitch)
{
    ListedOutputsInterface* iface = AddInterface();
    SignalGeneratorTool tool;
    OrvikOutput* output = AddOutput(iface, 1);
    auto* button = qobject_cast<ZToolButtonControllerWithIcon*>(Button(tool, output));
    ASSERT_NE(button, nullptr);
    // value(0) gives a null pointer for an empty list instead of failing, and the assertion below
    // catches that.
    QAbstractButton* on = Panel(tool, output)->GetSwitch()->GetModeButtons()->buttons().value(0);
    ASSERT_NE(on, nullptr);
    EXPECT_TRUE(button->GetStateIcon().isNull());

    Korvel::OutputChangedEventArgs gone(iface, false);
    // The event names one output, and the flag in its arguments says whether it is available. The
    // icon and the switch have to change together in both directions.
    mHub->OnOutputDeactivated.Raise(*output, gone);
    EXPECT_FALSE(button->GetStateIcon().isNull());
    EXPECT_FALSE(on->isEnabled());
    Korvel::OutputChangedEventArgs back(iface, true);
    mHub->OnOutputActivated.Raise(*output, back);
    EXPECT_TRUE(button->GetStateIcon().isNull());
    EXPECT_TRUE(on->isEnabled());

    // The interface's own events do the same for each of its outputs.
    Korvel::InterfaceEventArgs disconnected(iface);
    mHub->OnInterfaceDisconnected.Raise(*mHub, disconnected);
    EXPECT_FALSE(button->GetStateIcon().isNull());
    mHub->OnInterfaceConnected.Raise(*mHub, disconnected);
    // Connecting the interface does not by itself clear the icon: it goes exactly when the output
    // reports itself available, so the test compares the two instead of expecting a fixed state.
    EXPECT_EQ(button->GetStateIcon().isNull(), output->IsAvailable());
}

// With the page tool manager keeping the claims: a stop of the page and the end of its tool switch off
// what a panel drives.
TEST_F(SignalGeneratorToolTest, StopsAndTheToolsEndSwitchOffTheOutputsItsPanelsDrive)
{
    // Created before the tool and destroyed after it. The inner block ends the tool first, while
    // the manager that keeps the claims is still there.
    PageToolManager::Create();
    ListedOutputsInterface* iface = AddInterface();
    OrvikOutput* output = AddOutput(iface, 1);
    {
        SignalGeneratorTool tool;
        SignalGeneratorWidget* panel = Panel(tool, output);
        ASSERT_NE(panel, nullptr);
        // Only the panel of the current page drives its output.
        panel->OnActivateToolWidget();
        panel->SetOutputMode(OutputResourceToolWidget::OnMode, 0, true);
        EXPECT_TRUE(output->IsEnabled());
        // Called without naming an output, this switches off what the panel drives and sets the
        // panel's own mode back to off, so that the two agree.
        tool.StopOutputs(nullptr);
        EXPECT_FALSE(output->IsEnabled());
        EXPECT_EQ(panel->GetOutputMode(), OutputResourceToolWidget::OffMode);

        panel->SetOutputMode(OutputResourceToolWidget::OnMode, 0, true);
        // Unlike a stop, the end of a generation leaves the output on and the panel active.
        tool.NotifyGenerationEnded(output);
        EXPECT_TRUE(panel->IsActive()) << "the panel refreshed its claim";
        EXPECT_TRUE(output->IsEnabled());
    }
    // The output was still on when the block closed, so the switching off can only come from the
    // tool's end.
    EXPECT_FALSE(output->IsEnabled()) << "the tool that went switched its output off";
    PageToolManager::Destroy();
}

// Three panels stand for the three saved forms. Expanded but unchanged gives an instance with
// SGInfo only, collapsed and unchanged gives nothing, and changed gives the four settings elements
// without SGInfo. The first output needs no call to expand, as the first panel opens by itself.
TEST_F(SignalGeneratorToolTest, SavedFormFollowsExpansionAndChanges)
{
    ListedOutputsInterface* iface = AddInterface();
    SignalGeneratorTool tool;
    OrvikOutput* expanded = AddOutput(iface, 1);
    OrvikOutput* collapsed = AddOutput(iface, 2);
    OrvikOutput* changed = AddOutput(iface, 9);
    Panel(tool, changed)->AddUserChange();

    QDomDocument document;
    QDomElement element = NewElement(document);
    tool.Save(element);
    // Keyed by EUID so that the checks do not depend on the order of writing. A missing key yields
    // a null element, hence the isNull() assertions before the children are read.
    QMap<QString, QDomElement> written;
    for (QDomElement e = element.firstChildElement(QStringLiteral("SGInstance")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("SGInstance")))
        written.insert(e.attribute(QStringLiteral("EUID")), e);
    EXPECT_FALSE(written.contains(collapsed->GetEUID().toString())) << "collapsed and unchanged";
    const QDomElement open = written.value(expanded->GetEUID().toString());
    ASSERT_FALSE(open.isNull());
    EXPECT_FALSE(open.firstChildElement(QStringLiteral("SGInfo")).isNull());
    EXPECT_TRUE(open.firstChildElement(QStringLiteral("Main")).isNull());
    EXPECT_EQ(open.attribute(QStringLiteral("DeviceType")), QStringLiteral("1"));
    const QDomElement full = written.value(changed->GetEUID().toString());
    ASSERT_FALSE(full.isNull());
    for (const char* name : { "Main", "Limits", "Sweep", "Control" })
        EXPECT_FALSE(full.firstChildElement(QString::fromLatin1(name)).isNull()) << name;
    EXPECT_TRUE(full.firstChildElement(QStringLiteral("SGInfo")).isNull());

    // Loading into another page: the mentioned panels take their state, an unmentioned one collapses,
    // full settings count as a user change.
    SignalGeneratorTool other;
    // Opened on purpose: this output is absent from the saved element, and the check below means
    // something only if Load has a panel to close.
    Button(other, collapsed)->SetExpanded(true);
    other.Load(element);
    EXPECT_TRUE(Button(other, expanded)->IsExpanded());
    EXPECT_FALSE(Button(other, collapsed)->IsExpanded());
    EXPECT_TRUE(Panel(other, changed)->HasUserChanges());
    EXPECT_FALSE(Panel(other, expanded)->HasUserChanges());
}

TEST_F(SignalGeneratorToolTest, AnInstanceWithoutOpenExpandsItsPanel)
{
    ListedOutputsInterface* iface = AddInterface();
    SignalGeneratorTool tool;
    AddOutput(iface, 1);
    OrvikOutput* second = AddOutput(iface, 2);
    ASSERT_FALSE(Button(tool, second)->IsExpanded());
    QDomDocument document;
    // The instance has no Open attribute of its own, and that counts as expanded. The Open inside
    // SGInfo is a different one: it belongs to the limits section and ends up in mLimitsOpen.
    QDomElement element = ParseElement(document,
        QStringLiteral("<SignalGenerator><SGInstance EUID=\"%1\"><SGInfo Open=\"TRUE\"/></SGInstance>"
                       "</SignalGenerator>")
            .arg(second->GetEUID().toString()));
    tool.Load(element);
    EXPECT_TRUE(Button(tool, second)->IsExpanded());
    EXPECT_TRUE(Panel(tool, second)->GetSettings().mLimitsOpen);
}

// Settings saved while the output was unplugged come back with the file and reach the output once it
// returns, inside its ranges.
TEST_F(SignalGeneratorToolTest, SettingsOfAnUnpluggedOutputAreSavedAndReloadedOntoAPlaceholder)
{
    ListedOutputsInterface* iface = AddInterface();
    OrvikOutput* output = AddOutput(iface, 1);
    QDomDocument document;
    QDomElement element = NewElement(document);
    // Declared outside the block because the channel is needed again at the end, to plug the
    // output back in.
    OrvikInterfaceChannel* channel = nullptr;
    {
        SignalGeneratorTool tool;
        SignalGeneratorSettings settings = Panel(tool, output)->GetSettings();
        settings.mWaveType = 3;
        settings.mFrequency = 250.0;
        ASSERT_TRUE(tool.ApplyOutputSettings(output, settings));
        // Without a user change the panel would go with its output, and there would be nothing
        // left to save.
        Panel(tool, output)->AddUserChange();
        channel = Unplug(iface, output);
        tool.RemoveOutput(output, true);
        // Makes sure that Save has to work from the panel's own record, as the hub can no longer
        // supply the output.
        ASSERT_EQ(mHub->FindOutputByEuid(output->GetEUID()), nullptr);
        tool.Save(element);
    }
    const QDomElement instance = element.firstChildElement(QStringLiteral("SGInstance"));
    ASSERT_FALSE(instance.isNull()) << "the unplugged panel's changes are written";
    EXPECT_EQ(instance.attribute(QStringLiteral("EUID")), output->GetEUID().toString());
    EXPECT_EQ(instance.attribute(QStringLiteral("DeviceType")), QStringLiteral("1"));

    // A frequency beyond the output's range in the file is brought into it.
    instance.firstChildElement(QStringLiteral("Main")).setAttribute(QStringLiteral("Frequency"), 1.0e9);
    SignalGeneratorTool reopened;
    reopened.Load(element);
    SignalGeneratorWidget* panel = Panel(reopened, output);
    ASSERT_NE(panel, nullptr) << "a hidden panel keeps the file's settings";
    // DeviceType in the file lets the tool make this panel without the output: type 1 is a signal
    // generator. The panel waits hidden on the placeholder under the saved EUID.
    EXPECT_EQ(panel->GetOutput(), &BogusOutput::Instance());
    EXPECT_TRUE(Button(reopened, output)->isHidden());
    EXPECT_TRUE(panel->isHidden());
    // Loaded full settings count as one user change, which also keeps the panel from being dropped
    // while its output is away.
    EXPECT_EQ(panel->GetChangeCount(), 1);
    EXPECT_FALSE(reopened.GetNoOutputLabel()->isHidden());

    Replug(iface, channel, output);
    // The returning output takes over the waiting panel. Had a new one been made, the settings
    // from the file would be lost.
    ASSERT_EQ(Panel(reopened, output), panel);
    EXPECT_EQ(panel->GetOutput(), output);
    EXPECT_FALSE(Button(reopened, output)->isHidden());
    EXPECT_EQ(panel->GetSettings().mWaveType, 3);
    // The 1e9 from the file is cut to the output's maximum, while wave 3 is in its table and
    // stays.
    EXPECT_EQ(panel->GetSettings().mFrequency, 100000.0);
    // The checks after this read the output itself, not the panel's record, and so show that the
    // clamped values arrived.
    panel->ApplySettingsToOutput();
    EXPECT_EQ(output->GetFrequency(), 100000.0);
    EXPECT_EQ(output->GetWaveType(), 3);
}

// Whatever a file holds, what reaches the output is inside its tables and ranges.
TEST_F(SignalGeneratorToolTest, BadInstancesBecomeDefaultsOrClampedValues)
{
    // One tool and one output serve all the rows, so each Load starts from what the row before
    // left behind. The first two rows do not name this output; the other two carry its EUID and
    // reach its panel.
    ListedOutputsInterface* iface = AddInterface();
    OrvikOutput* output = AddOutput(iface, 1);
    SignalGeneratorTool tool;
    const QString euid = output->GetEUID().toString();
    const struct
    {
        const char* mName;
        QString mInstance;
    } cases[] = {
        { "malformed EUID",
            QStringLiteral("<SGInstance EUID=\"{nonsense\" DeviceType=\"1\"><Main WaveType=\"3\"/>"
                           "</SGInstance>") },
        { "unknown type",
            QStringLiteral("<SGInstance EUID=\"{4a2e0000-0000-0000-0000-000000000001}\" "
                           "DeviceType=\"77\"><Main WaveType=\"3\"/></SGInstance>") },
        { "text and huge numbers",
            QStringLiteral(
                "<SGInstance EUID=\"%1\" DeviceType=\"x\"><Main WaveType=\"many\" Frequency=\"fast\" "
                "Amplitude=\"1e999\" DutyCycle=\"-5\"/><Limits VOffset=\"nan\" VLimit=\"-1e300\" "
                "ALimit=\"9\"/><Sweep SweepType=\"12\" InitFreq=\"inf\"/></SGInstance>")
                .arg(euid) },
        { "wave outside the table",
            QStringLiteral("<SGInstance EUID=\"%1\"><Main WaveType=\"15\" Frequency=\"5\"/></SGInstance>")
                .arg(euid) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        QDomDocument document;
        QDomElement element = ParseElement(
            document, QStringLiteral("<SignalGenerator>%1</SignalGenerator>").arg(c.mInstance));
        tool.Load(element);
        const SignalGeneratorSettings& s = Panel(tool, output)->GetSettings();
        // Ranges are checked instead of exact values, as the rows end differently. Wave 15, for
        // example, must land within 1 to 9, a duty cycle of -5 within 1 to 99, and a limit of
        // -1e300 within -10 to 10.
        EXPECT_GE(s.mWaveType, 1);
        EXPECT_LE(s.mWaveType, 9);
        EXPECT_GE(s.mFrequency, 0.001);
        EXPECT_LE(s.mFrequency, 100000.0);
        EXPECT_GE(s.mAmplitude, 0.0);
        EXPECT_LE(s.mAmplitude, 10.0);
        EXPECT_GE(s.mDutyCycle, 1.0);
        EXPECT_LE(s.mDutyCycle, 99.0);
        EXPECT_GE(s.mVOffset, -10.0);
        EXPECT_LE(s.mVOffset, 10.0);
        EXPECT_GE(s.mVLimit, -10.0);
        EXPECT_LE(s.mVLimit, 10.0);
        EXPECT_GE(s.mALimit, 0);
        EXPECT_LE(s.mALimit, 2);
        EXPECT_GE(s.mSweepType, 0);
        EXPECT_LE(s.mSweepType, 3);
        EXPECT_TRUE(std::isfinite(s.mInitFreq));
        // The type comes from the real output: the row with DeviceType "x" must not change it.
        EXPECT_EQ(s.mDeviceType, 1);
    }
    // The counterpart of the unplugged output above: an unknown EUID gets a hidden panel only if
    // its type is a signal generator, and 77 is not.
    EXPECT_EQ(
        tool.FindGeneratorPanel(QUuid(QStringLiteral("{4a2e0000-0000-0000-0000-000000000001}"))), nullptr)
        << "no placeholder for a type that is no signal generator";
}

TEST_F(SignalGeneratorToolTest, SettingsMoveBetweenPagesAndCarryOver)
{
    ListedOutputsInterface* iface = AddInterface();
    OrvikOutput* output = AddOutput(iface, 1);
    SignalGeneratorTool source;
    // Both tools have a panel for the same output, each with its own record, so the target knows
    // nothing of the source's settings until they are copied.
    SignalGeneratorTool target;
    SignalGeneratorSettings settings;
    EXPECT_FALSE(source.GetOutputSettings(nullptr, settings));
    ASSERT_TRUE(source.GetOutputSettings(output, settings));
    settings.mWaveType = 2;
    settings.mDutyCycle = 30.0;
    settings.mVLimit = std::numeric_limits<double>::quiet_NaN();
    ASSERT_TRUE(source.ApplyOutputSettings(output, settings));
    // NaN takes the default limit, 1000 V, which the output's 10 V bring down.
    EXPECT_EQ(source.FindGeneratorPanel(output->GetEUID())->GetSettings().mVLimit, 10.0);

    target.CopySettingsFrom(&source);
    // Copying from no tool comes second on purpose: it must leave the settings just copied as they
    // are.
    target.CopySettingsFrom(nullptr);
    SignalGeneratorSettings copied;
    ASSERT_TRUE(target.GetOutputSettings(output, copied));
    EXPECT_EQ(copied.mWaveType, 2);
    EXPECT_EQ(copied.mDutyCycle, 30.0);
    // The copy has to refresh the panel as well as its record, since the visible rows depend on
    // the wave type.
    EXPECT_FALSE(Panel(target, output)->GetDutyCycleRow()->isHidden()) << "square shows its duty cycle";
}

// The limits section and the display unit of a row are undo steps of the tool's panels; the commands of
// a panel that went with its output do nothing.
TEST_F(SignalGeneratorToolTest, PanelCommandsAreUndoStepsAndOutliveTheirPanel)
{
    ListedOutputsInterface* iface = AddInterface();
    SignalGeneratorTool tool;
    OrvikOutput* output = AddOutput(iface, 1);
    SignalGeneratorWidget* panel = Panel(tool, output);
    ASSERT_NE(panel, nullptr);
    ZToolButtonController* limits = panel->GetLimitsButton();
    ASSERT_NE(limits, nullptr);
    // Read rather than assumed, so the test holds whichever way the section starts.
    const bool open = limits->IsExpanded();
    const int before = UndoCount();
    limits->toggle();
    EXPECT_EQ(UndoCount(), before + 1);
    EXPECT_EQ(limits->IsExpanded(), !open);
    EXPECT_EQ(panel->GetSettings().mLimitsOpen, !open);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(limits->IsExpanded(), open);
    EXPECT_EQ(panel->GetSettings().mLimitsOpen, open);

    ZNumberPlaceUnitEditor* editor = panel->GetFrequencyRow()->GetValueEditor();
    ASSERT_NE(editor, nullptr);
    // The editor is switched first because the slot reports a change already made, from unit 0 to
    // unit 1. The slot is called directly and puts the command on the stack.
    editor->SetUnitIndex(1);
    panel->SlotEditorUnitChanged(editor, 0, 1);
    const int afterUnit = UndoCount();
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(editor->GetUnitIndex(), 0);
    EXPECT_EQ(UndoCount(), afterUnit) << "the switch back makes no command of its own";
    // Pushing a command makes a QUndoStack drop the undone ones, so unit 1 can return only if the
    // undo pushed nothing.
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(editor->GetUnitIndex(), 1);

    // Undone, the edit leaves the panel unchanged, so the panel goes with its output; its command stays.
    panel->OnFrequencyChanged(panel->GetSettings().mFrequency + 5.0, ZNumberPlaceEditor::TextInput);
    ZUndoStack::Instance()->Undo();
    ASSERT_FALSE(panel->HasUserChanges());
    Korvel::InterfaceRemovedEventArgs removed(iface, true);
    mHub->OnInterfaceRemoved.Raise(*mHub, removed);
    // From here on panel, limits and editor point to widgets that are gone and must not be used.
    ASSERT_EQ(Panel(tool, output), nullptr);
    // Steps forward over the frequency edit, back over it, then back over the unit change, so
    // commands of both kinds run without their panel.
    ZUndoStack::Instance()->Redo();
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Undo();
    // The extra one is the frequency edit. Undo and redo move the position in the stack and leave
    // the count alone.
    EXPECT_EQ(UndoCount(), afterUnit + 1) << "the commands stay, without effect";
}

} // namespace
