#pragma once
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/ui/ProgramPictures.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include "CrossPlatform/sensorsetup/ExperimentSetupConfirmDialog.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/LabelTemplates.h"
#include "hardware/interfaces/wireless/BLEInterface.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QMenu>
#include <QUndoStack>

#include <memory>

// The rows' world: the hub over the starter catalog with a simulated RQ940 on the simulated USB bus,
// the real controller and repository, the application's undo stack, the English texts and the
// program's pictures, and a scripted asker for every question and menu.
class HardwareRowsFixture : public RecordingControllerFixture
{
protected:
    // The probe the simulated interface reports on each port asked for.
    static constexpr int Probe = 3006;
    static constexpr int CartType = 1029;
    static constexpr int RQ940Type = 13;

    void SetUp() override
    {
        RecordingControllerFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(LoadEnglishTexts());
        // The join of a name and its ports as the program fills it from its texts.
        ValueUnitTemplate = ZResourceManager::GetString(10155);
        UseProgramPictures();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mAsker = std::make_unique<ScriptedAsker>();
    }
    void TearDown() override
    {
        mAsker.reset();
        ZUndoStack::DestroyInstance();
        RecordingControllerFixture::TearDown();
        ValueUnitTemplate.clear();
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
    }

    // An RQ940 found by the hub with the probe on each of the analog ports (1 to 4) asked for, each
    // sensor named "P<port>".
    OrvikInterface* PlugRQ940(const QVector<int>& ports)
    {
        mSimulated = std::make_shared<SimulatedUniversalInterface>(Maker(), 12);
        mSimulated->SetAdcCalibration(SimulatedUniversalInterface::AdcCalibrationBlock(8192000, 8192000));
        quint32 status = 0;
        for (int port : ports) {
            mSimulated->SetSensor(AnalogChannel(port), SimulatedSensor { Probe, QByteArray(), QByteArray() });
            status |= 1u << AnalogChannel(port);
        }
        mBus.Plug(mSimulated);
        mHub->PollForConnections();
        OrvikInterface* iface = nullptr;
        for (Korvel::IInterface* found : mHub->GetInterfaces()) {
            if (found->GetType() == RQ940Type)
                iface = dynamic_cast<OrvikInterface*>(found);
        }
        EXPECT_NE(iface, nullptr) << "the hub found no RQ940";
        if (!iface)
            return nullptr;
        mSimulated->SetPortStatus(status);
        mHub->PollForConnections();
        for (int port : ports) {
            OrvikSensor* sensor = SensorOn(iface, port);
            EXPECT_NE(sensor, nullptr) << "no sensor on port " << port;
            if (sensor)
                sensor->SetName(QStringLiteral("P%1").arg(port));
        }
        return iface;
    }
    static int AnalogChannel(int port) { return port + 3; }
    static OrvikInterfaceChannel* ChannelOf(OrvikInterface* iface, int channelNumber)
    {
        for (OrvikInterfaceChannel* channel : iface->GetOrvikChannels()) {
            if (channel->GetChannelNumber() == channelNumber)
                return channel;
        }
        return nullptr;
    }
    static OrvikInterfaceChannel* PortOf(OrvikInterface* iface, int port)
    {
        return ChannelOf(iface, AnalogChannel(port));
    }
    static OrvikSensor* SensorOn(OrvikInterface* iface, int port)
    {
        OrvikInterfaceChannel* channel = iface ? PortOf(iface, port) : nullptr;
        return channel ? channel->GetOrvikSensor() : nullptr;
    }
    BLEInterface* AddCart() { return dynamic_cast<BLEInterface*>(mHub->AddInterface(CartType, 1)); }

    static QUndoStack* Stack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    static QString TopText()
    {
        return Stack()->index() > 0 ? Stack()->command(Stack()->index() - 1)->text() : QString();
    }
    static void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The confirmation the rows ask before removing absent hardware, answered with the result.
    void AnswerConfirmation(int result)
    {
        mAsker->AnswerDialog(
            QStringLiteral("ExperimentSetupConfirmDialog"), [result](QDialog&) { return result; });
    }
    // Chooses the first entry of the named menu (null: dismisses it), remembering the entries.
    void AnswerMenu(const QString& name, bool choose)
    {
        mAsker->AnswerMenu(name, [this, choose](QMenu& menu) -> QAction* {
            mMenuEntries.clear();
            for (QAction* action : menu.actions())
                mMenuEntries << action->text();
            return choose && !menu.actions().isEmpty() ? menu.actions().first() : nullptr;
        });
    }
    // Saved beside the test program for people to look at; never compared.
    static void SaveShot(QWidget& widget, const QString& name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/drawings");
        QDir().mkpath(folder);
        EXPECT_TRUE(widget.grab().save(folder + QLatin1Char('/') + name)) << name.toStdString();
    }

    std::shared_ptr<SimulatedUniversalInterface> mSimulated;
    std::unique_ptr<ScriptedAsker> mAsker;
    QStringList mMenuEntries;
};
