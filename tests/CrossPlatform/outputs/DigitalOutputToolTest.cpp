/*
 * The tests follow the digital output tool from hub events to the panels it builds, finds, flags,
 * hides and drops. The tool is created after the hub and the interfaces, and the events that
 * follow make it add a panel or change one. Panels are seen only as plain widgets, with button,
 * labels and rows looked up by object name, so those names and the order of the children matter
 * here. The page depends on whether some digital output is on, separately from whether panels
 * exist.
 */
#include "tests/support/hardware/StarterCatalogFixture.h"

#include "CrossPlatform/outputs/DigitalOutputTool.h"
#include "CrossPlatform/outputs/DigitalOutputWidgetContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonControllerWithIcon.h"
#include "hardware/interfaces/universal/RQ940Interface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/ExpansionPortActivatedEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/measurements/OrvikOutput.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/ListedOutputsInterface.h"

#include <QLabel>
#include <QPushButton>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

class DigitalOutputToolTest : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        // A fatal failure in the base SetUp ends only that function, so it must be asked for here
        // before hardware is built on a half-prepared fixture.
        if (HasFatalFailure())
            return;
        mHub = &CreateHardware();
    }

    // The interface is only listed in the hub. Its port is inactive and has no unit, so no panel
    // appears until a test activates it.
    RQ940Interface* AddRQ940()
    {
        auto* iface = new RQ940Interface(RQ940Interface::RQ940Type);
        mHub->AppendInterface(iface);
        return iface;
    }
    // Keeps the order of the interface's list, so that index i is the same output as label i of
    // the panel.
    static QVector<Korvel::IOutput*> DigitalOutputs(Korvel::IInterface* iface)
    {
        QVector<Korvel::IOutput*> digital;
        for (Korvel::IOutput* output : iface->GetOutputs()) {
            if (output->GetOutputID() == OrvikOutput::DigitalOutputId)
                digital.append(output);
        }
        return digital;
    }
    // Gives null for a null panel, but the other helpers use the panel unchecked, so tests assert
    // it first.
    static ZToolButtonControllerWithIcon* ButtonOf(QWidget* panel)
    {
        return panel
            ? panel->findChild<ZToolButtonControllerWithIcon*>(QStringLiteral("ExpansionPortToolButton"))
            : nullptr;
    }
    static QList<QLabel*> LabelsOf(QWidget* panel)
    {
        return panel->findChildren<QLabel*>(QStringLiteral("digitalOutputLabel"));
    }
    static QList<QFrame*> RowsOf(QWidget* panel)
    {
        return panel->findChildren<QFrame*>(QStringLiteral("ConfiguredOutputWidget"));
    }
    // Whether the panel carries the warning and its rows are locked; false when it is neither.
    static bool IsMarkedNotReady(QWidget* panel)
    {
        ZToolButtonControllerWithIcon* button = ButtonOf(panel);
        const bool warned = !button->GetStateIcon().isNull();
        // The icon size is fixed whether or not a warning is shown.
        EXPECT_EQ(button->GetStateIconSize(), QSize(16, 16));
        // The rows' on and off buttons are locked, the rest of each row is not.
        for (QFrame* row : RowsOf(panel)) {
            EXPECT_TRUE(row->isEnabled());
            const QList<QPushButton*> buttons = row->findChildren<QPushButton*>();
            EXPECT_EQ(buttons.size(), 2);
            for (QPushButton* button : buttons)
                EXPECT_EQ(button->isEnabled(), !warned);
        }
        return warned;
    }
    // Tells the hub's listeners about a port without touching the interface itself. The tests use
    // accessory 1 with active true for a unit in the port, and 0 with false for none.
    void Raise(Korvel::IInterface* iface, uint8_t accessory, bool active)
    {
        Korvel::ExpansionPortActivatedEventArgs arguments(iface, accessory, active);
        mHub->OnExpansionPortActivated.Raise(*mHub, arguments);
    }

    OrvikHardware* mHub = nullptr;
};

TEST_F(DigitalOutputToolTest, APanelComesWithTheActivePortAndHoldsARowPerDigitalOutput)
{
    RQ940Interface* universal = AddRQ940();
    DigitalOutputTool tool;
    EXPECT_EQ(tool.GetCurrentPage(), 0);
    EXPECT_EQ(tool.FindExpansionPort(QUuid()), nullptr);
    EXPECT_EQ(tool.GetOutputRowCount(), 0);

    // The tool must already exist at this point, since it builds the panel in answer to the
    // activation.
    universal->SetExpansionPortActive(true);
    QWidget* panel = tool.FindExpansionPort(universal->GetEUID());
    ASSERT_NE(panel, nullptr);
    const QVector<Korvel::IOutput*> digital = DigitalOutputs(universal);
    // The eight of the expansion port lead; the interface's own digital output has no row.
    ASSERT_GT(digital.size(), 8);
    const int rows = 8;
    EXPECT_EQ(tool.GetOutputRowCount(), rows);
    const QList<QLabel*> labels = LabelsOf(panel);
    ASSERT_EQ(labels.size(), rows);
    // Text and order both come from the outputs: label 0 has the name of the first digital output,
    // and so on up to 7.
    for (int i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i]->text(), digital[i]->GetName());
        // Shown only while the output is on.
        EXPECT_TRUE(labels[i]->isHidden());
    }
    EXPECT_EQ(RowsOf(panel).size(), rows);
    // The unit is not in the port: the panel is flagged and its rows are locked.
    EXPECT_TRUE(IsMarkedNotReady(panel));

    // The unit reported in the port: the flag goes, the rows unlock; still one panel.
    Raise(universal, 1, true);
    // A null id gives the first panel. Getting the same pointer back shows that the second event
    // reused it.
    EXPECT_EQ(tool.FindExpansionPort(QUuid()), panel);
    EXPECT_FALSE(IsMarkedNotReady(panel));
    EXPECT_EQ(tool.GetOutputRowCount(), rows);

    // Switched off the panel hides and keeps its rows; a restored port shows it again.
    universal->SetExpansionPortActive(false);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(tool.GetOutputRowCount(), rows);
    // The arguments say "no unit, not active", yet the panel shows: being restored is enough.
    Korvel::ExpansionPortActivatedEventArgs restored(universal, 0, false);
    mHub->OnExpansionPortLoaded.Raise(*mHub, restored);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(tool.FindExpansionPort(universal->GetEUID()), panel);

    // A disconnect flags it; a connect without the unit in the port leaves the flag.
    Raise(universal, 1, true);
    Korvel::InterfaceEventArgs link(universal);
    mHub->OnInterfaceDisconnected.Raise(*mHub, link);
    EXPECT_TRUE(IsMarkedNotReady(panel));
    // The event raised above did not put a unit into the port, so on connecting the panel still
    // has reason to be flagged.
    mHub->OnInterfaceConnected.Raise(*mHub, link);
    EXPECT_TRUE(IsMarkedNotReady(panel));
}

TEST_F(DigitalOutputToolTest, PanelsAreFoundByTheirInterfaceElseTheFirstAndResetsDropThemAll)
{
    RQ940Interface* first = AddRQ940();
    RQ940Interface* second = AddRQ940();
    DigitalOutputTool tool;
    first->SetExpansionPortActive(true);
    second->SetExpansionPortActive(true);
    QWidget* firstPanel = tool.FindExpansionPort(first->GetEUID());
    QWidget* secondPanel = tool.FindExpansionPort(second->GetEUID());
    ASSERT_NE(firstPanel, nullptr);
    ASSERT_NE(secondPanel, nullptr);
    EXPECT_NE(firstPanel, secondPanel);
    EXPECT_EQ(tool.FindExpansionPort(QUuid()), firstPanel);
    // An id that no panel has also leads to the first panel, so a result that is not null does not
    // prove a match.
    EXPECT_EQ(tool.FindExpansionPort(QUuid::createUuid()), firstPanel);
    const int rows = 8;
    EXPECT_EQ(tool.GetOutputRowCount(), 2 * rows);

    // Events of an interface without a panel mark none.
    Raise(first, 1, true);
    Raise(second, 1, true);
    ScriptedInterface* other = new ScriptedInterface(3);
    mHub->AppendInterface(other);
    Korvel::InterfaceEventArgs link(other);
    mHub->OnInterfaceDisconnected.Raise(*mHub, link);
    // An event for an inactive port must not create a panel, so the count stays at 2 * 8 = 16.
    Raise(other, 0, false);
    EXPECT_FALSE(IsMarkedNotReady(firstPanel));
    EXPECT_FALSE(IsMarkedNotReady(secondPanel));
    EXPECT_EQ(tool.GetOutputRowCount(), 2 * rows);
    Korvel::InterfaceEventArgs secondLink(second);
    mHub->OnInterfaceDisconnected.Raise(*mHub, secondLink);
    EXPECT_FALSE(IsMarkedNotReady(firstPanel));
    EXPECT_TRUE(IsMarkedNotReady(secondPanel));

    tool.ClearOutputRows();
    EXPECT_EQ(tool.GetOutputRowCount(), 0);
    // With no panels left the fallback to the first has nothing to give and returns null.
    EXPECT_EQ(tool.FindExpansionPort(QUuid()), nullptr);
    // Events without any panel do nothing; a new activation makes a fresh panel.
    mHub->OnInterfaceDisconnected.Raise(*mHub, link);
    // The port was never switched off, and setting it active again still brings a panel. It is the
    // only one, hence 8 rows and not 16.
    second->SetExpansionPortActive(true);
    EXPECT_EQ(tool.GetOutputRowCount(), rows);
    tool.ResetTool();
    EXPECT_EQ(tool.GetOutputRowCount(), 0);
}

TEST_F(DigitalOutputToolTest, ThePanelPageShowsWhileSomeDigitalOutputIsOnAndRowsFollowTheirOutputs)
{
    auto* iface = new ListedOutputsInterface(3);
    mHub->AppendInterface(iface);
    // The generator is added first so that it can be fetched as the first output below. It has
    // kind 1, which is not digital.
    ASSERT_TRUE(iface->AddOutputChannel(1, false));
    ASSERT_TRUE(iface->AddOutputChannel(OrvikOutput::DigitalOutputId, false));
    ASSERT_TRUE(iface->AddOutputChannel(OrvikOutput::DigitalOutputId, false));
    const QVector<Korvel::IOutput*> digital = DigitalOutputs(iface);
    ASSERT_EQ(digital.size(), 2);
    Korvel::IOutput* generator = iface->GetOutputs().first();
    ASSERT_EQ(generator->GetOutputID(), 1);

    DigitalOutputTool tool;
    // The panel is requested from the container directly, without an activation. The outputs have
    // to be added before this, as the two labels are expected right away.
    tool.GetContainer()->ShowExpansionPort(iface);
    QWidget* panel = tool.FindExpansionPort(QUuid());
    ASSERT_NE(panel, nullptr);
    const QList<QLabel*> labels = LabelsOf(panel);
    ASSERT_EQ(labels.size(), 2);

    // Another kind of output never turns the page.
    ASSERT_TRUE(generator->SetEnabled(true));
    EXPECT_EQ(tool.GetCurrentPage(), 0);
    ASSERT_TRUE(digital[0]->SetEnabled(true));
    EXPECT_EQ(tool.GetCurrentPage(), 1);
    EXPECT_FALSE(labels[0]->isHidden());
    EXPECT_TRUE(labels[1]->isHidden());
    // The second output goes on before the first goes off. One is on at each moment, so the page
    // must stay at 1.
    ASSERT_TRUE(digital[1]->SetEnabled(true));
    ASSERT_TRUE(digital[0]->SetEnabled(false));
    EXPECT_EQ(tool.GetCurrentPage(), 1);
    EXPECT_TRUE(labels[0]->isHidden());
    // The label takes a new name as plain text.
    digital[1]->SetName(QStringLiteral("<b>Lamp</b>"));
    EXPECT_EQ(labels[1]->text(), QStringLiteral("<b>Lamp</b>"));
    EXPECT_EQ(labels[1]->textFormat(), Qt::PlainText);
    ASSERT_TRUE(digital[1]->SetEnabled(false));
    EXPECT_EQ(tool.GetCurrentPage(), 0);
    EXPECT_TRUE(labels[1]->isHidden());
    ASSERT_TRUE(generator->SetEnabled(false));
    EXPECT_EQ(tool.GetCurrentPage(), 0);
}

} // namespace
