/*
 * Runs the fan and motor tools against test outputs and checks which panels they create, keep,
 * save and drop. The fixture adds an output, each living tool reacts by building a panel and a
 * button under the output's EUID, and the tests then raise the hub's deactivated, remove-query and
 * removed events in that order, or pass the tool through Save and Load. All but one of the tool
 * tests swap in a recording panel whose state they can set and read directly. Undo commands live
 * on a shared stack outside the panels, so they can outlast them. The last test covers the
 * placeholder that stands in for an absent fan.
 */
#include "tests/CrossPlatform/outputs/SignalGeneratorToolFixture.h"
#include "tests/support/workbook/QuietOutputToolWidget.h"

#include "CrossPlatform/outputs/BogusKobriFanOutput.h"
#include "CrossPlatform/outputs/IConditionWidgetOwner.h"
#include "CrossPlatform/outputs/KobriFanTool.h"
#include "CrossPlatform/outputs/KobriFanWidget.h"
#include "CrossPlatform/outputs/KobriMotorTool.h"
#include "CrossPlatform/outputs/StartStopConditionWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonControllerWithIcon.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/ISavable.h"
#include "hardware/manager/events/OutputQueryEventArgs.h"
#include "tests/support/PrintQString.h"

#include <QDomDocument>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A cart panel that records what its tool tells it and saves one setting; it holds a start condition
// widget like the real panels.
class RecordingCartPanel : public QFrame,
                           public QuietOutputToolWidget,
                           public ISavable,
                           public IConditionWidgetOwner
{
public:
    // The layout makes the condition widget a child of this panel, so both are destroyed together
    // while undo commands made through the widget stay on the stack.
    explicit RecordingCartPanel(Korvel::IOutput* output)
        : mOutput(output)
    {
        auto* layout = new QVBoxLayout(this);
        mCondition = new StartStopConditionWidget(true, false, this, this);
        layout->addWidget(mCondition);
    }

    // Without an output the id is null, not left as the caller had it. The kind 8 is the same
    // number the real fan panel reports.
    void GetOwnerId(QUuid& id, int& kind) const override
    {
        id = mOutput ? mOutput->GetEUID() : QUuid();
        kind = 8;
    }
    // The answer comes from a plain counter, so a test picks it by writing mChanges: 1 makes the
    // tool refuse to delete the output, 0 lets it go.
    bool HasUserChanges() const override { return mChanges > 0; }
    void AddUserChange() override { ++mChanges; }
    void ShowWidget(bool show) override { setVisible(show); }
    // The pointer is borrowed and replaced as it comes. This is how a waiting panel moves from the
    // placeholder to the returning output, and tests compare mOutput to see which one it holds.
    void SetOutput(Korvel::IOutput* output, bool) override { mOutput = output; }
    void ReapplySettings() override { }
    void OnActivateToolWidget() override { }
    void OnDeActivateToolWidget() override { }
    void OnControlStateChanged(int, int) override { }
    void SetOutputAvailable(bool available) override { mAvailable = available; }
    void StopOutput() override { ++mStops; }

    // One attribute is enough to tell whether the tool asked the panel to save itself: "Setting"
    // is missing from an instance whose panel was not asked.
    void Save(QDomElement& element) override { element.setAttribute(QStringLiteral("Setting"), mSetting); }
    void Load(QDomElement& element) override
    {
        // The present value is the fallback, so an element without the attribute leaves the
        // setting as it was.
        mSetting = element.attribute(QStringLiteral("Setting"), mSetting);
    }

    QString GetOwnerName() override { return QStringLiteral("Fan"); }
    bool AllowsConditions() override { return true; }
    bool UsesAuto() override { return mUsesAuto; }
    void SetUsesAuto(bool use) override { mUsesAuto = use; }
    Korvel::IOutput* GetOutput() override { return mOutput; }

    Korvel::IOutput* mOutput;
    StartStopConditionWidget* mCondition = nullptr;
    int mChanges = 0;
    int mStops = 0;
    bool mAvailable = true;
    bool mUsesAuto = false;
    QString mSetting = QStringLiteral("default");
};

// Replaces just the panel factory, so the rest of the tool's behaviour under test is the real one.
// It works for both tools because each calls CreatePanelWidget for an output it accepts.
template <typename Tool> class PanelTool : public Tool
{
public:
    QWidget* CreatePanelWidget(Korvel::IOutput* output) override { return new RecordingCartPanel(output); }
    RecordingCartPanel* Panel(const QUuid& id)
    {
        // Null means either that the tool has no section for this id or that the section is not a
        // recording panel. The "this->" is needed because FindSection comes from a base that
        // depends on the template parameter.
        return dynamic_cast<RecordingCartPanel*>(this->FindSection(id));
    }
};
using FanTool = PanelTool<KobriFanTool>;
using MotorTool = PanelTool<KobriMotorTool>;

class KobriCartToolTest : public SignalGeneratorToolFixture
{
protected:
    // A fatal assertion in the base SetUp returns from that function alone, so the failure is
    // checked here before AddInterface uses what the base was meant to prepare.
    void SetUp() override
    {
        SignalGeneratorToolFixture::SetUp();
        if (HasFatalFailure())
            return;
        mInterface = AddInterface();
    }
    OrvikOutput* AddFan() { return AddOutput(mInterface, OrvikOutput::FanAccessoryOutputId); }
    // Raises the event without taking the output out of mInterface, so the output object stays
    // valid and Attach can bring it back. The flag in the arguments is false here and true in
    // Attach.
    void Detach(Korvel::IOutput& output)
    {
        Korvel::OutputChangedEventArgs arguments(mInterface, false);
        mHub->OnOutputDeactivated.Raise(output, arguments);
    }
    void Attach(Korvel::IOutput& output)
    {
        Korvel::OutputChangedEventArgs arguments(mInterface, true);
        mHub->OnOutputActivated.Raise(output, arguments);
    }
    void Remove(Korvel::IOutput& output)
    {
        Korvel::OutputChangedEventArgs arguments(mInterface, false);
        mHub->OnOutputRemoved.Raise(output, arguments);
    }
    // The verdict comes back inside the arguments: the tools' handlers run during Raise and may
    // change mAllowed, which is read once they are done. Nothing is removed by asking; Remove has
    // to follow for that.
    bool QueryAllowsDelete(Korvel::IOutput& output)
    {
        Korvel::OutputQueryEventArgs query(&output);
        mHub->OnOutputRemoveQuery.Raise(*mHub, query);
        return query.mAllowed;
    }
    static ZToolButtonControllerWithIcon* IconButton(KobriCartOutputTool& tool, Korvel::IOutput* output)
    {
        return qobject_cast<ZToolButtonControllerWithIcon*>(tool.GetToolButtonController(output->GetEUID()));
    }
    // True needs both a button of the icon kind for this output and an icon set on it. A missing
    // button therefore reads as no warning.
    static bool HasWarning(KobriCartOutputTool& tool, Korvel::IOutput* output)
    {
        ZToolButtonControllerWithIcon* button = IconButton(tool, output);
        return button && !button->GetStateIcon().isNull();
    }
    // The element is attached to the caller's document before it is returned, so what a tool later
    // appends to it becomes part of that document.
    static QDomElement Root(QDomDocument& document)
    {
        QDomElement element = document.createElement(QStringLiteral("ObjNameKobriFan"));
        document.appendChild(element);
        return element;
    }

    ListedOutputsInterface* mInterface = nullptr;
};

// Both tools exist before the outputs are added, so each of them hears of both outputs and has to
// pick its own kind.
TEST_F(KobriCartToolTest, EachToolTakesOnlyItsKindAndTheFirstPanelOpens)
{
    FanTool fan;
    MotorTool motor;
    EXPECT_EQ(fan.GetTitleLabel()->text(), ZResourceManager::GetString(13124));
    EXPECT_EQ(motor.GetTitleLabel()->text(), ZResourceManager::GetString(13565));
    // isHidden reports an explicit hide, unlike isVisible, which would be false for any child of a
    // tool that is not on screen.
    EXPECT_FALSE(fan.GetNoOutputLabel()->isHidden());
    EXPECT_EQ(fan.GetNoOutputLabel()->text(), ZResourceManager::GetString(13126));
    EXPECT_EQ(motor.GetNoOutputLabel()->text(), ZResourceManager::GetString(13566));

    OrvikOutput* fanOutput = AddFan();
    OrvikOutput* motorOutput = AddOutput(mInterface, OrvikOutput::MotorAccessoryOutputId);
    ASSERT_NE(fanOutput, nullptr);
    ASSERT_NE(motorOutput, nullptr);
    EXPECT_NE(fan.Panel(fanOutput->GetEUID()), nullptr);
    EXPECT_EQ(fan.Panel(motorOutput->GetEUID()), nullptr);
    EXPECT_NE(motor.Panel(motorOutput->GetEUID()), nullptr);
    EXPECT_EQ(motor.Panel(fanOutput->GetEUID()), nullptr);
    EXPECT_TRUE(fan.GetNoOutputLabel()->isHidden());
    ZToolButtonController* button = fan.GetToolButtonController(fanOutput->GetEUID());
    EXPECT_TRUE(button->IsExpanded());
    EXPECT_EQ(button->objectName(), QStringLiteral("SGToolButtonController"));
    EXPECT_EQ(button->text(), fanOutput->GetDisplayName());
    // This zero is also the baseline for the counts below, which would be off by one if the
    // automatic opening pushed a command.
    EXPECT_EQ(UndoCount(), 0) << "the tool's own expand is no user step";

    // A second fan opens collapsed; a toggle by hand is one undo step, and OpenPanel quietly opens.
    OrvikOutput* second = AddFan();
    ZToolButtonController* secondButton = fan.GetToolButtonController(second->GetEUID());
    EXPECT_FALSE(secondButton->IsExpanded());
    // The two clicks open the panel and close it again, giving counts of 1 and 2. It must end up
    // collapsed, or the first OpenPanel below would have nothing to open and return false.
    secondButton->click();
    EXPECT_EQ(UndoCount(), 1);
    secondButton->click();
    EXPECT_EQ(UndoCount(), 2);
    EXPECT_TRUE(fan.OpenPanel(second->GetEUID(), false));
    EXPECT_EQ(UndoCount(), 2);
    EXPECT_FALSE(fan.OpenPanel(second->GetEUID(), false)) << "already open";
    // An id without a panel gives false whatever the second argument is.
    EXPECT_FALSE(fan.OpenPanel(QUuid::createUuid(), true));
}

TEST_F(KobriCartToolTest, DetachMarksThePanelAndUserChangesKeepTheOutput)
{
    FanTool tool;
    OrvikOutput* output = AddFan();
    const QUuid id = output->GetEUID();
    RecordingCartPanel* panel = tool.Panel(id);
    ASSERT_NE(panel, nullptr);
    // The starting state is compared with the output's own availability instead of a fixed value,
    // because the warning icon has to agree with it from the moment the panel is made.
    EXPECT_EQ(HasWarning(tool, output), !output->IsAvailable()) << "a present output of a detached accessory";

    Detach(*output);
    EXPECT_TRUE(HasWarning(tool, output));
    EXPECT_FALSE(panel->mAvailable);
    Attach(*output);
    EXPECT_FALSE(HasWarning(tool, output));
    EXPECT_TRUE(panel->mAvailable);

    struct Case
    {
        int changes;
        bool deleteAllowed;
    };
    // The refused case comes first and the allowed one second on the same panel, which works
    // because the query leaves it in place. The loop ends with no changes, so the removal that
    // follows is one the tool has agreed to.
    for (const Case& c : { Case { 1, false }, Case { 0, true } }) {
        tool.Panel(id)->mChanges = c.changes;
        Detach(*output);
        EXPECT_EQ(QueryAllowsDelete(*output), c.deleteAllowed) << c.changes;
        EXPECT_NE(tool.Panel(id), nullptr) << "the query removes nothing";
    }
    // This was the last panel, so the count falls to zero and the label for having no output shows
    // again.
    Remove(*output);
    EXPECT_EQ(tool.Panel(id), nullptr);
    EXPECT_EQ(tool.GetPanelCount(), 0);
    EXPECT_FALSE(tool.GetNoOutputLabel()->isHidden());
}

// A panel whose only edits are its conditions goes with its accessory; the undo history still holds
// the condition commands.
TEST_F(KobriCartToolTest, ConditionCommandsOutliveTheirPanel)
{
    FanTool tool;
    OrvikOutput* output = AddFan();
    RecordingCartPanel* panel = tool.Panel(output->GetEUID());
    ASSERT_NE(panel, nullptr);
    // The button is found by its object name, so renaming it in the condition widget makes this
    // lookup null.
    QMenu* menu = panel->mCondition->findChild<QToolButton*>(QStringLiteral("ConditionTypeButton"))->menu();
    // Triggering the entry acts like a user's choice and pushes a command, which the next line
    // confirms. Without a command on the stack the undo at the end would test nothing.
    menu->actions().at(2)->trigger();
    ASSERT_GE(UndoCount(), 1);
    Detach(*output);
    ASSERT_TRUE(QueryAllowsDelete(*output));
    Remove(*output);
    ASSERT_EQ(tool.Panel(output->GetEUID()), nullptr);
    // No expectation follows because the check is that these calls finish with the panel gone.
    // Undo and Redo run the command both ways, and Clear then destroys it.
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Redo();
    ZUndoStack::Instance()->Clear();
}

// Three fans cover the rule for what is written: the first is opened by the tool, the second is
// collapsed and unchanged, and the third is collapsed but has a change. A panel is written when it
// is open or changed, so the second one is left out.
TEST_F(KobriCartToolTest, SavedFormFollowsExpansionAndChanges)
{
    FanTool tool;
    OrvikOutput* open = AddFan();
    OrvikOutput* closed = AddFan();
    OrvikOutput* changed = AddFan();
    tool.Panel(changed->GetEUID())->mChanges = 1;
    tool.Panel(changed->GetEUID())->mSetting = QStringLiteral("forty");

    QDomDocument document;
    QDomElement root = Root(document);
    tool.Save(root);
    const QDomElement element = root.firstChildElement(QStringLiteral("KobriFanTool"));
    ASSERT_FALSE(element.isNull());
    QStringList written;
    // Walks over child elements of any name, so an unexpected element would fail the tag check
    // instead of being passed over.
    for (QDomElement instance = element.firstChildElement(); !instance.isNull();
         instance = instance.nextSiblingElement()) {
        EXPECT_EQ(instance.tagName(), QStringLiteral("KobriFanInstance"));
        QStringList attributes;
        for (int i = 0; i < instance.attributes().count(); ++i)
            attributes << instance.attributes().item(i).nodeName();
        // The attribute map has no defined order, so the names are sorted before they are joined
        // and compared.
        attributes.sort();
        written << instance.attribute(QStringLiteral("EUID")) + QLatin1Char(' ')
                + attributes.join(QLatin1Char(','));
    }
    const QString plain = QStringLiteral("EUID,Name,Open");
    // The open, unchanged fan has no "Setting", so its place is saved but not its contents. The
    // changed fan has all four attributes. The comparison also fixes the order, which is the order
    // the outputs were added in.
    EXPECT_EQ(written,
        (QStringList { open->GetEUID().toString() + QLatin1Char(' ') + plain,
            changed->GetEUID().toString() + QStringLiteral(" EUID,Name,Open,Setting") }));
    Q_UNUSED(closed)

    // Without panels the element is written empty.
    MotorTool motor;
    QDomDocument motorDocument;
    QDomElement motorRoot = Root(motorDocument);
    motor.Save(motorRoot);
    EXPECT_FALSE(motorRoot.firstChildElement(QStringLiteral("KobriMotorTool")).isNull());
    EXPECT_FALSE(motorRoot.firstChildElement(QStringLiteral("KobriMotorTool")).hasChildNodes());
}

// The saved EUID is the one the panel waits for, so a second save without the hardware still finds
// the returning output.
TEST_F(KobriCartToolTest, AnAbsentOutputsPanelWaitsOnThePlaceholderAcrossSaves)
{
    OrvikOutput* output = AddFan();
    // The channel is kept because Replug needs it at the end to bring back the same output under
    // the same EUID.
    OrvikInterfaceChannel* channel = Unplug(mInterface, output);
    const QUuid id = output->GetEUID();
    QDomDocument document;
    ASSERT_TRUE(
        document.setContent(QStringLiteral("<ObjNameKobriFan><KobriFanTool>"
                                           "<KobriFanInstance EUID=\"%1\" Name=\"Old fan\" Open=\"TRUE\" "
                                           "Setting=\"loaded\"/></KobriFanTool></ObjNameKobriFan>")
                                .arg(id.toString())));
    QDomElement root = document.documentElement();
    // Round 0 loads the text written above and round 1 loads what round 0 saved, each with a new
    // tool, so nothing can be carried over except through the document.
    for (int round = 0; round < 2; ++round) {
        FanTool tool;
        tool.Load(root);
        RecordingCartPanel* panel = tool.Panel(id);
        ASSERT_NE(panel, nullptr) << round;
        // The placeholder's own EUID is null, so a save that asked the output for its id would
        // lose the real one. The id has to come from the panel's entry in the tool.
        EXPECT_EQ(panel->mOutput, &BogusKobriFanOutput::Instance());
        // A loaded panel counts as changed. This is why the next save still writes its setting
        // although the panel is collapsed.
        EXPECT_EQ(panel->mChanges, 1);
        EXPECT_EQ(panel->mSetting, QStringLiteral("loaded"));
        ZToolButtonController* button = tool.GetToolButtonController(id);
        EXPECT_EQ(button->text(), QStringLiteral("Old fan"));
        // The saved Open="TRUE" is overruled while the output is absent.
        EXPECT_FALSE(button->IsExpanded()) << "the hub does not know the output";
        EXPECT_FALSE(HasWarning(tool, &BogusKobriFanOutput::Instance()))
            << "the placeholder counts as connected";
        QDomDocument saved;
        QDomElement savedRoot = Root(saved);
        tool.Save(savedRoot);
        // Copies of a QDomDocument share one tree, so this keeps the saved tree in use for the
        // next round after the local variable is gone.
        document = saved;
        root = savedRoot;
        EXPECT_EQ(
            root.firstChildElement().firstChildElement().attribute(QStringLiteral("EUID")), id.toString());
    }

    FanTool tool;
    tool.Load(root);
    // The waiting panel has to take over the returning output. A count of 1 shows that no second
    // panel was made beside it, and the button changes from the saved "Old fan" to the output's
    // display name.
    Replug(mInterface, channel, output);
    RecordingCartPanel* panel = tool.Panel(id);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(tool.GetPanelCount(), 1);
    EXPECT_EQ(panel->mOutput, output);
    EXPECT_EQ(tool.GetToolButtonController(id)->text(), output->GetDisplayName());
}

// The first instance has an EUID that cannot be parsed and is dropped, so one panel remains of
// two. The second has no name, and its button falls back to the string that is also the fan tool's
// title.
TEST_F(KobriCartToolTest, BadInstancesAreSkippedOrNamedByTheTool)
{
    const QUuid id = QUuid::createUuid();
    QDomDocument document;
    ASSERT_TRUE(
        document.setContent(QStringLiteral("<ObjNameKobriFan><KobriFanTool>"
                                           "<KobriFanInstance EUID=\"not-a-uuid\" Name=\"Bad\"/>"
                                           "<KobriFanInstance EUID=\"%1\"/></KobriFanTool></ObjNameKobriFan>")
                                .arg(id.toString())));
    QDomElement root = document.documentElement();
    FanTool tool;
    tool.Load(root);
    EXPECT_EQ(tool.GetPanelCount(), 1);
    ASSERT_NE(tool.GetToolButtonController(id), nullptr);
    EXPECT_EQ(tool.GetToolButtonController(id)->text(), ZResourceManager::GetString(13124));
}

// Both tools are alive when the fan is added, so each has its own panel for the same output, and
// the copy can find a partner for it.
TEST_F(KobriCartToolTest, CopyStopAndTheConnectedOutputsAtStart)
{
    FanTool first;
    FanTool second;
    OrvikOutput* output = AddFan();
    RecordingCartPanel* source = first.Panel(output->GetEUID());
    RecordingCartPanel* target = second.Panel(output->GetEUID());
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    source->mSetting = QStringLiteral("copied");
    // Inside the panel just Save gives out the setting and just Load takes it in, so the copied
    // value shows that both were used.
    second.CopySettingsFrom(&first);
    EXPECT_EQ(target->mSetting, QStringLiteral("copied"));
    EXPECT_EQ(target->mChanges, 0) << "a copy is no user change";

    // A null output stops the panels without naming one, and the second call names this panel's
    // output. One stop from each makes 2.
    first.StopOutputs(nullptr);
    first.StopOutputs(output);
    EXPECT_EQ(source->mStops, 2);
}

// The tool as each page makes it, with its own panel: a panel whose only edits are conditions goes
// with its accessory, and the condition commands left on the stack do nothing.
TEST_F(KobriCartToolTest, TheFanToolsOwnPanelGoesWithItsAccessoryAndItsCommandsStay)
{
    KobriFanTool tool;
    OrvikOutput* output = AddFan();
    auto* panel = dynamic_cast<KobriFanWidget*>(tool.FindSection(output->GetEUID()));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(tool.GetToolButtonController(output->GetEUID())->IsExpanded());
    QMenu* menu = panel->GetStartConditionWidget()
                      ->findChild<QToolButton*>(QStringLiteral("ConditionTypeButton"))
                      ->menu();
    menu->actions().at(2)->trigger();
    EXPECT_TRUE(panel->UsesAuto()) << "a condition switches the panel to automatic use";
    // The condition edit is not counted as a user change, and so the delete query below is
    // allowed.
    EXPECT_FALSE(panel->HasUserChanges());
    Detach(*output);
    ASSERT_TRUE(QueryAllowsDelete(*output));
    Remove(*output);
    EXPECT_EQ(tool.FindSection(output->GetEUID()), nullptr);
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Redo();
    ZUndoStack::Instance()->Clear();
}

// The setters report success and yet the getters keep their fixed answers, so a panel can drive
// the placeholder like a real output without an error and without any state building up in the
// shared instance.
TEST(BogusKobriFanOutputTest, AnswersFixedValuesWhateverItIsTold)
{
    BogusKobriFanOutput& output = BogusKobriFanOutput::Instance();
    EXPECT_TRUE(output.SetDCVoltage(55.0));
    EXPECT_TRUE(output.SetEnabled(true));
    EXPECT_TRUE(output.SetMode(2));
    EXPECT_EQ(output.GetDCVoltage(), 0.0);
    EXPECT_FALSE(output.IsEnabled());
    EXPECT_EQ(output.GetMode(), 0);
    EXPECT_TRUE(output.IsAvailable());
    EXPECT_TRUE(output.GetEUID().isNull());
    // The ids include a large and a negative one to show that the answer does not depend on the
    // id. The value starts at 5.0 so that the 0.0 afterwards must have been written by the call.
    for (int id : { 0, 1, 4, 99, -7 }) {
        double minimum = 0.0;
        double maximum = 0.0;
        int low = 0;
        int high = 0;
        ASSERT_TRUE(output.GetParameterRange(id, minimum, maximum, low, high));
        EXPECT_EQ(minimum, -100.0) << id;
        EXPECT_EQ(maximum, 100.0) << id;
        EXPECT_EQ(low, -3) << id;
        EXPECT_EQ(high, 3) << id;
        double value = 5.0;
        ASSERT_TRUE(output.GetParameter(id, value));
        EXPECT_EQ(value, 0.0) << id;
    }
    // The list starts with a 9 to show that the call appends to it: {9} becomes {9, 1}. The index
    // is overwritten, from 4 to 0.
    QVector<int> waves { 9 };
    int index = 4;
    ASSERT_TRUE(output.GetWaveTypes(waves, index));
    EXPECT_EQ(waves, (QVector<int> { 9, 1 }));
    EXPECT_EQ(index, 0);
}

} // namespace
