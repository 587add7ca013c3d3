#include "tests/CrossPlatform/datapanel/SensorsPageFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/ui/TrackingWorkspace.h"
#include "tests/support/usb/SimulatedSensorBusInterface.h"
#include "tests/support/usb/SimulatedUsbBus.h"
#include "tests/support/usb/SimulatedUsbDriver.h"

#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/ReplaceMeasurementUndoCommand.h"
#include "CrossPlatform/propertyadapters/PropertyDataMeasurementAdapter.h"
#include "CrossPlatform/propertyadapters/sensors/PropertySensorAdapter.h"
#include "CrossPlatform/propertyadapters/sensors/SensorPropertyAdapterManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMenu.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/interfaces/sensorbus/TolvaneInterface.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/transports/usb/UsbVendorSettings.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QToolButton>
#include <QUndoStack>
#include <QWidgetAction>

namespace {

class BundleUser : public ZData::IDataBundleOwner
{
public:
    QString GetOwnerName() const override { return QStringLiteral("BundleUser"); }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return true; }
};

class SensorsActionsTest : public SensorsPageFixture
{
protected:
    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    static int StackCount() { return MainStack() ? MainStack()->count() : -1; }
    // The texts of a menu's entries; a sensor header as "[name]".
    static QStringList EntryTexts(QMenu& menu)
    {
        QStringList texts;
        for (QAction* action : menu.actions()) {
            if (auto* header = qobject_cast<QWidgetAction*>(action)) {
                QStringList labels;
                for (QLabel* label : header->defaultWidget()->findChildren<QLabel*>())
                    if (!label->text().isEmpty())
                        labels << label->text();
                texts << QStringLiteral("[%1]").arg(labels.join(QLatin1Char(' ')));
            } else {
                texts << action->text();
            }
        }
        return texts;
    }
    QTreeWidgetItem* VoltsRow(OrvikSensor* sensor) const
    {
        return mPage->GetSensorMeasurementItem(VoltsOf(sensor));
    }
    static void SendContextMenu(ExperimentDataSensors& page, QTreeWidgetItem* row)
    {
        page.show();
        const QPoint at = page.visualItemRect(row).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, page.viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(page.viewport(), &event);
    }
};

// Switching A's volts to B's pushes one macro with text 12745 whose command points every bundle that
// read A's volts at B's; undo points them back. A's own measurements are never offered.
TEST_F(SensorsActionsTest, SwitchingAMeasurementReplacesItInEveryBundleAsOneStep)
{
    LoadShippedTexts();
    MakePage();
    OrvikSensor* a = Plug(1, QStringLiteral("A"));
    OrvikSensor* b = Plug(2, QStringLiteral("B"));
    ZSensorMeasurement* aVolts = VoltsOf(a);
    ZSensorMeasurement* bVolts = VoltsOf(b);
    ASSERT_NE(aVolts, nullptr);
    ASSERT_NE(bVolts, nullptr);
    BundleUser user;
    ZData::IDataBundle* bundle = ZDataRepository::Instance()->CreateBundle1D(&user);
    bundle->SetInput(0, aVolts->GetDataToken());
    const int before = StackCount();

    ScriptedAsker asker;
    QStringList offered;
    asker.AnswerMenu(QStringLiteral("SwitchMeasurementMenu"), [&](QMenu& menu) -> QAction* {
        offered = EntryTexts(menu);
        for (QAction* action : menu.actions()) {
            if (action->data().toString() == bVolts->GetEUID().toString())
                return action;
        }
        return nullptr;
    });
    mPage->SlotSwitchMeasurement(aVolts);
    ASSERT_FALSE(offered.isEmpty());
    // Two sensors of one kind: the header names the port too.
    EXPECT_EQ(offered.first(), QStringLiteral("[%1]").arg(b->GetNameWithPort()));
    EXPECT_EQ(offered.size(), 2);
    EXPECT_FALSE(offered.join(QString()).contains(a->GetNameWithPort()));
    // The scripted asker hands back the action; the menu would trigger it.
    for (QAction* action : mPage->GetSwitchMenu()->actions()) {
        if (action->data().toString() == bVolts->GetEUID().toString())
            action->trigger();
    }
    ASSERT_EQ(StackCount(), before + 1);
    const QUndoCommand* macro = MainStack()->command(before);
    EXPECT_EQ(macro->text(), ReplaceMeasurementUndoCommand::SwitchText(aVolts, bVolts));
    EXPECT_EQ(macro->text().left(6), ZResourceManager::GetString(12745).left(6));
    EXPECT_EQ(macro->childCount(), 1);
    EXPECT_EQ(bundle->GetInputToken(0).GetEUID(), bVolts->GetEUID());
    Undo();
    EXPECT_EQ(bundle->GetInputToken(0).GetEUID(), aVolts->GetEUID());
    Redo();
    EXPECT_EQ(bundle->GetInputToken(0).GetEUID(), bVolts->GetEUID());
    Undo();
    ZDataRepository::Instance()->DeleteBundle(bundle);

    // A command missing a source has no text and does nothing either way.
    ReplaceMeasurementUndoCommand empty(aVolts, nullptr);
    EXPECT_TRUE(empty.text().isEmpty());
    empty.redo();
    empty.undo();
    // A chosen measurement that went while the menu was open pushes nothing.
    mPage->SlotMeasurementSelected(QUuid::createUuid().toString());
    EXPECT_EQ(StackCount(), before + 1);
}

// The only sensor measuring the quantity gets an empty menu.
TEST_F(SensorsActionsTest, TheOnlySensorOfAQuantityOffersNothing)
{
    MakePage();
    OrvikSensor* a = Plug(1, QStringLiteral("A"));
    ScriptedAsker asker;
    QStringList offered { QStringLiteral("unset") };
    asker.AnswerMenu(QStringLiteral("SwitchMeasurementMenu"), [&](QMenu& menu) -> QAction* {
        offered = EntryTexts(menu);
        return nullptr;
    });
    mPage->SlotSwitchMeasurement(VoltsOf(a));
    EXPECT_TRUE(offered.isEmpty()) << qPrintable(offered.join(QLatin1Char('|')));
}

// A sensor's visibility menu lists that sensor's measurements, checked while visible; unchecking one
// hides its row as one undoable step.
TEST_F(SensorsActionsTest, ASensorsVisibilityMenuHidesARowAsOneStep)
{
    MakePage();
    OrvikSensor* s1 = Plug(1, QStringLiteral("S1"));
    Plug(2, QStringLiteral("S2"));
    QTreeWidgetItem* header = mPage->GetSensorItem(s1);
    QToolButton* button = mPage->GetVisibilityButton(header);
    ASSERT_NE(button, nullptr);
    const int rows = header->childCount();
    const int before = StackCount();
    ScriptedAsker asker;
    QStringList shown;
    asker.AnswerMenu(QStringLiteral("SensorVisibilityMenu"), [&](QMenu&) -> QAction* {
        ZMenu* popup = mPage->GetVisibilityPopup();
        EXPECT_NE(popup, nullptr);
        if (!popup)
            return nullptr;
        EXPECT_TRUE(popup->GetKeepOpen());
        for (QAction* entry : popup->actions())
            shown << (entry->isChecked() ? QString() : QStringLiteral("-")) + entry->text();
        popup->actions().first()->trigger();
        return nullptr;
    });
    emit button->pressed();
    EXPECT_EQ(shown.size(), rows);
    EXPECT_FALSE(shown.join(QString()).contains(QLatin1Char('-')));
    EXPECT_EQ(mPage->GetVisibilityPopup(), nullptr);
    ASSERT_EQ(StackCount(), before + 1);
    EXPECT_TRUE(VoltsRow(s1)->isHidden() || header->child(0)->isHidden());
    Undo();
    for (int i = 0; i < header->childCount(); ++i)
        EXPECT_FALSE(header->child(i)->isHidden());
}

// The first click on the options column only selects; the second hands the workspace the row's
// adapters that have properties for the dialog, once.
TEST_F(SensorsActionsTest, TheSecondClickOnTheOptionsColumnOpensTheDialog)
{
    MakePage();
    OrvikSensor* s1 = Plug(1, QStringLiteral("S1"));
    QTreeWidgetItem* row = VoltsRow(s1);
    ASSERT_NE(row, nullptr);
    auto* item = static_cast<DataTreeWidgetItem*>(row);
    // An object without properties of its own is never handed over.
    item->SetPropertyObjects(
        { { new PropertyDataMeasurementAdapter(VoltsOf(s1), true), true }, { new QObject, true } });
    TrackingWorkspace workspace;
    mPage->SlotItemClicked(row, 2);
    EXPECT_TRUE(workspace.mPropertyDialogs.isEmpty());
    mPage->SlotItemClicked(row, 2);
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 1);
    EXPECT_EQ(workspace.mPropertyDialogs[0].mClasses, QStringList { "PropertyDataMeasurementAdapter" });
    EXPECT_EQ(workspace.mPropertyDialogs[0].mWidget, mPage.get());
}

// The sensor's options button opens its dialog; once accepted, the choice the dialog left pending (an
// electrode chosen, then its alternate button) is applied: the calibration tool is opened, once.
TEST_F(SensorsActionsTest, AnAcceptedSensorDialogAppliesItsPendingChoice)
{
    LoadShippedTexts();
    ASSERT_TRUE(ZDatasheetCatalog::Instance().Load());
    MakePage();
    OrvikSensor* electrode = Plug(1, QStringLiteral("E1"), 2104);
    ASSERT_NE(electrode, nullptr);
    auto* adapter = dynamic_cast<PropertySensorAdapter*>(
        SensorPropertyAdapterManager::Instance()->GetSensorAdapter(electrode));
    ASSERT_NE(adapter, nullptr);
    ZListType choice = adapter->GetISEConfiguration();
    ASSERT_GE(choice.GetNames().size(), 2);
    choice.SetIndex(1);
    adapter->SetISEConfiguration(choice);
    adapter->SlotAlternateButtonPressed();
    QToolButton* options = nullptr;
    for (QToolButton* button : mPage->findChildren<QToolButton*>())
        if (button->property("SensorID").toString() == electrode->GetEUID().toString())
            options = button;
    ASSERT_NE(options, nullptr);
    constexpr int OpenToolTextId = 13169;
    TrackingWorkspace workspace;
    const int before = StackCount();
    options->click();
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 1);
    ASSERT_EQ(workspace.mPropertyDialogs[0].mObjects.size(), 1);
    EXPECT_EQ(workspace.mPropertyDialogs[0].mObjects[0], adapter);
    // Opening the tool is one undoable step.
    ASSERT_EQ(StackCount(), before + 1);
    EXPECT_EQ(MainStack()->command(before)->text(), ZResourceManager::GetString(OpenToolTextId));
    options->click();
    EXPECT_EQ(workspace.mPropertyDialogs.size(), 2);
    EXPECT_EQ(StackCount(), before + 1) << "the pending choice is spent";
}

// A current run row shows the options and delete icons, a measurement row the options icon only; a
// row that stops being current loses them.
TEST_F(SensorsActionsTest, TheCurrentRowShowsItsOptionsAndDeleteIcons)
{
    MakePage();
    OrvikSensor* s1 = Plug(1, QStringLiteral("S1"));
    Record(200);
    QTreeWidgetItem* run = VoltsRow(s1)->child(0);
    ASSERT_NE(run, nullptr);
    mPage->SlotCurrentItemChanged(run, nullptr);
    EXPECT_TRUE(mPage->CanDeleteCurrentRun());
    EXPECT_FALSE(run->icon(3).isNull());
    EXPECT_FALSE(run->icon(2).isNull());
    mPage->SlotCurrentItemChanged(VoltsRow(s1), run);
    EXPECT_TRUE(run->icon(3).isNull());
    EXPECT_FALSE(VoltsRow(s1)->icon(2).isNull());
}

// A sensor on an interface that cannot switch its ports gets the rename entry only.
TEST_F(SensorsActionsTest, TheRestartEntryNeedsSwitchablePortPower)
{
    LoadShippedTexts();
    MakePage();
    OrvikSensor* s1 = Plug(1, QStringLiteral("S1"));
    EXPECT_FALSE(ExperimentDataSensors::CanRestartSensor(s1));
    EXPECT_FALSE(mPage->RestartSensor(s1));
    ScriptedAsker asker;
    QStringList entries;
    asker.AnswerMenu(QStringLiteral("SensorContextMenu"), [&](QMenu& menu) -> QAction* {
        entries = EntryTexts(menu);
        return nullptr;
    });
    SendContextMenu(*mPage, mPage->GetSensorItem(s1));
    EXPECT_EQ(entries, QStringList { ZResourceManager::GetString(10531) });
}

// On a sensor-bus interface the restart switches the port off and, from a timer half a second later,
// on again; the data polls go on meanwhile.
TEST_F(SensorsActionsTest, RestartingASensorKeepsThePollsGoing)
{
    LoadShippedTexts();
    // The wired interface and its force sensor are the starter catalog's.
    ASSERT_TRUE(ZDatasheetCatalog::Instance().Load());
    SimulatedUsbBus usb;
    auto simulated = std::make_shared<SimulatedSensorBusInterface>(UsbVendorSettings::MakerVendorId(), 2, 2);
    simulated->SetSensor(1, SimulatedSensor { 130, QByteArray(), QByteArray() });
    usb.Plug(simulated);
    SimulatedUsbDriver driver(simulated, usb.Present().last());
    auto* bus = new TolvaneInterface(3);
    mHub->AppendInterface(bus);
    ASSERT_TRUE(bus->SetUsbDriver(&driver));
    bus->PollForConnections();
    ASSERT_EQ(bus->GetOrvikChannels().size(), 2);
    OrvikSensor* sensor = bus->GetOrvikChannels()[1]->GetOrvikSensor();
    ASSERT_NE(sensor, nullptr);
    MakePage();
    ASSERT_TRUE(ExperimentDataSensors::CanRestartSensor(sensor));
    ScriptedAsker asker;
    QStringList entries;
    asker.AnswerMenu(QStringLiteral("SensorContextMenu"), [&](QMenu& menu) -> QAction* {
        entries = EntryTexts(menu);
        return menu.actions().value(1);
    });
    QTreeWidgetItem* header = mPage->GetSensorItem(sensor);
    ASSERT_NE(header, nullptr);
    simulated->ClearRequests();
    const qint64 pressedAt = mClock->NowMs();
    SendContextMenu(*mPage, header);
    EXPECT_EQ(
        entries, (QStringList { ZResourceManager::GetString(10531), ZResourceManager::GetString(10532) }));
    EXPECT_EQ(mClock->NowMs(), pressedAt);
    ASSERT_EQ(simulated->RequestTexts().size(), 1);
    qint64 lastPoll = mClock->NowMs();
    qint64 longestGap = 0;
    for (int step = 0; step < 9; ++step) {
        mClock->AdvanceMs(PollMs);
        bus->PollForData();
        longestGap = std::max(longestGap, mClock->NowMs() - lastPoll);
        lastPoll = mClock->NowMs();
    }
    EXPECT_EQ(simulated->RequestTexts().size(), 1) << "still off after 450 ms";
    mClock->AdvanceMs(PollMs);
    EXPECT_EQ(simulated->RequestTexts().size(), 2);
    EXPECT_LE(longestGap, 100);
    mPage.reset();
    bus->SetUsbDriver(nullptr);
}

// Show units switches every listed measurement's own setting, time measurements too; show channel
// name off clears each sensor measurement's channel flag.
TEST_F(SensorsActionsTest, DisplayOptionsReachEveryMeasurement)
{
    MakePage();
    OrvikSensor* s1 = Plug(1, QStringLiteral("S1"));
    ZSensorMeasurement* volts = VoltsOf(s1);
    mPage->SetShowMeasurementUnits(false);
    EXPECT_FALSE(volts->GetShowUnits());
    mPage->SetShowMeasurementUnits(true);
    EXPECT_TRUE(volts->GetShowUnits());
    volts->SetShowChannelIDName(true);
    mPage->SetShowChannelName(false);
    EXPECT_FALSE(volts->GetShowChannelIDName());
}

// A measurement row's selector is made when first asked for: it then has the settings the page and the
// measurement gave the row until then, and follows them afterwards as before.
TEST_F(SensorsActionsTest, ARowSelectorMadeLateHasTheRowsSettings)
{
    MakePage();
    ZSensorMeasurement* volts = VoltsOf(Plug(1, QStringLiteral("S1")));
    QTreeWidgetItem* row = mPage->GetSensorMeasurementItem(volts);
    ASSERT_NE(row, nullptr);
    mPage->SetShowMeasurementUnits(false);
    volts->SetShowUnits(true);
    volts->SetNamingConvention(ZData::NamingConventionID::ShortName);
    volts->SetShowMeasurementSymbol(true);
    volts->SetShowChannelIDName(false);

    ZDataSelector* selector = mPage->FindTreeItemEntry(row);
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(mPage->FindTreeItemEntry(row), selector);
    EXPECT_TRUE(selector->GetShowUnits());
    EXPECT_EQ(selector->GetShowName(), int(ZData::NamingConventionID::ShortName));
    EXPECT_TRUE(selector->GetShowMeasurementSymbol());
    EXPECT_FALSE(selector->GetShowChannelIDName());
    ZData::IDataSource* named
        = selector->GetDataBundle() ? selector->GetDataBundle()->GetInputDataSource(0) : nullptr;
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->GetEUID(), volts->GetEUID());

    mPage->SetShowMeasurementUnits(false);
    EXPECT_FALSE(selector->GetShowUnits());
    volts->SetNamingConvention(ZData::NamingConventionID::LongName);
    EXPECT_EQ(selector->GetShowName(), int(ZData::NamingConventionID::LongName));
}

} // namespace
