/*
 * Sets up tests of the Geiger counter tool with counters whose commands are recorded by simulated
 * devices. SetUp adds device 1064 to the catalog, creates the undo stack and installs the scripted
 * asker. A test connects counters with AddCounter, builds the tool with MakeTool, works the widget
 * and reads the resulting commands through Sent, which also empties the record for the next step.
 */
#pragma once
#include "tests/hardware/interfaces/wireless/WirelessInterfaceFixture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/sensortools/GeigerCounterTool.h"
#include "CrossPlatform/sensortools/GeigerCounterWidget.h"
#include "CrossPlatform/sensortools/ScrollBabel.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/ui/ZUserAskerScope.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include <QBuffer>
#include <QFile>
#include <QMenu>
#include <QUndoStack>

#include <memory>

// Wireless Geiger counters (device 1064, whose one channel holds the counter sensor 2079) on the hub's
// simulated radio, the application's undo stack and a scripted asker; the test makes the tool.
class GeigerCounterFixture : public WirelessInterface
{
protected:
    void SetUp() override
    {
        WirelessInterface::SetUp();
        if (HasFatalFailure())
            return;
        QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/datasheets.xml"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray catalog = file.readAll();
        // The entry goes in front of the closing tag, so the existing interfaces stay in the
        // catalog.
        catalog.replace("</Interfaces>",
            "<Interface ID=\"1064\" NameTag=\"NimboGM\" ListNameTag=\"NimboGM\">"
            "<Channel ID=\"0\" NameTag=\"WirelessChannel\" SensorID=\"2079\"/></Interface></Interfaces>");
        QBuffer buffer(&catalog);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
        SetBLEModelNames({ { QStringLiteral("NimboGM"), 1064 } });
        ZUndoStack::Initialize(true);
        mAskerScope = std::make_unique<ZUserAskerScope>(mAsker);
    }
    void TearDown() override
    {
        // The tool goes first, while the asker, the undo stack and the hub still exist; left to
        // the member's destructor, it would outlive them.
        mTool.reset();
        mAskerScope.reset();
        ZUndoStack::DestroyInstance();
        WirelessInterface::TearDown();
        ZDatasheetCatalog::Instance().Load();
    }

    struct Counter
    {
        SimulatedWirelessSensor* mDevice = nullptr;
        BLEInterface* mInterface = nullptr;
        OrvikSensor* mSensor = nullptr;
    };
    Counter AddCounter(const QString& name)
    {
        Counter counter;
        counter.mDevice = &AddSensor(name, 1);
        counter.mInterface = Connect(1064, name);
        // mSensor stays null without an interface, so the one expectation below covers both
        // failures.
        if (counter.mInterface)
            counter.mSensor = SensorOn(counter.mInterface, 0);
        EXPECT_NE(counter.mSensor, nullptr);
        return counter;
    }
    GeigerCounterWidget& MakeTool()
    {
        // The returned widget belongs to mTool, so the reference ends with the tool or with
        // another call.
        mTool = std::make_unique<GeigerCounterTool>();
        return *mTool->GetWidget();
    }
    // The custom commands the counter received since the last call, as texts.
    QStringList Sent(const Counter& counter)
    {
        // Voltages may still be on their way after a control has changed; reading earlier could
        // miss the last pair.
        EXPECT_TRUE(
            QTest::qWaitFor([&counter] { return !counter.mInterface->IsSendingGeigerVoltages(); }, WaitMs));
        SettleDevices();
        const QStringList texts = CommandsOf(*counter.mDevice, { QStringLiteral("CUSTOM_CMD") });
        counter.mDevice->ClearCommands();
        return texts;
    }
    static void ChooseProfile(GeigerCounterWidget& widget, int profile)
    {
        // The slot is called directly with the menu's action, so no menu has to open. The profile
        // is an index into the actions and must exist.
        widget.SlotProfileSelected(widget.GetProfileMenu()->actions().at(profile));
    }
    static QUndoStack* UndoStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }

    // Declared before the scope that refers to it, so it is destroyed after it.
    ScriptedAsker mAsker;
    std::unique_ptr<ZUserAskerScope> mAskerScope;
    std::unique_ptr<GeigerCounterTool> mTool;
};
