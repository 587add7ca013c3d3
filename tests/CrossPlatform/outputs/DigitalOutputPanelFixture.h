/*
 * Brings up a simulated interface, its hub, the undo stack and the digital output tool, so that
 * tests can work the real panel widgets. SetUp goes from hardware to panel in a fixed order and
 * stops at the first failed assertion; TearDown undoes it from the tool downwards. The helpers
 * lead from an interface to its panel, rows, mode buttons and voltage combo.
 */
#pragma once
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/support/hardware/StarterCatalogFixture.h"

#include "CrossPlatform/outputs/ConfiguredOutputWidget.h"
#include "CrossPlatform/outputs/DigitalOutputTool.h"
#include "CrossPlatform/outputs/DigitalOutputVoltageWidget.h"
#include "CrossPlatform/outputs/DigitalOutputWidget.h"
#include "CrossPlatform/outputs/DigitalOutputWidgetContainer.h"
#include "CrossPlatform/outputs/ExpandableWidget.h"
#include "CrossPlatform/outputs/ToolPaletteExpressionModeWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "hardware/interfaces/universal/RQ940Interface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/OrvikOutput.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include <QAbstractButton>
#include <QComboBox>

#include <memory>

// A simulated RQ940 found by the hub's poll with the expansion unit (rear-port id 100) reported in its
// port, so its port is active and ready, and the digital output tool over the hub and the application
// undo stack.
class DigitalOutputPanelFixture : public StarterCatalogFixture
{
protected:
    static constexpr quint32 UnitBit = 1u << 12;

    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // checked for here.
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(LoadEnglishTexts());
        mHub = &CreateHardware();
        // The stack exists before the tool is made and is destroyed after the tool in TearDown.
        ZUndoStack::Initialize(true);
        mTool = std::make_unique<DigitalOutputTool>();
        mSimulated = std::make_shared<SimulatedUniversalInterface>(Maker(), 12);
        // Calibration and rear-panel id are in place before the device is plugged in, so the first
        // poll already finds them.
        mSimulated->SetAdcCalibration(SimulatedUniversalInterface::AdcCalibrationBlock(8192000, 8192000));
        mSimulated->SetRearPanelId(100);
        mBus.Plug(mSimulated);
        mHub->PollForConnections();
        ASSERT_EQ(mHub->GetInterfaces().size(), 1);
        mUniversal = dynamic_cast<RQ940Interface*>(mHub->GetInterfaces().first());
        ASSERT_NE(mUniversal, nullptr);
        // The first poll finds the interface; the port's status is set only then, and a second
        // poll is needed to pick it up.
        mSimulated->SetPortStatus(UnitBit);
        mHub->PollForConnections();
        ASSERT_TRUE(mUniversal->IsExpansionPortActive());
        // The port's eight, channels 27 to 34, lead the interface's digital outputs.
        for (Korvel::IOutput* output : mUniversal->GetOutputs()) {
            // Stops at eight because the interface may list more digital outputs after the port's
            // own.
            if (output->GetOutputID() == OrvikOutput::DigitalOutputId && mDigital.size() < 8)
                mDigital.append(output);
        }
        ASSERT_EQ(mDigital.size(), 8);
        // From here on tests may use Panel() without a null check.
        ASSERT_NE(Panel(), nullptr);
    }
    void TearDown() override
    {
        // The tool goes first, while the undo stack and the hardware it was built over still
        // exist.
        mTool.reset();
        ZUndoStack::DestroyInstance();
        StarterCatalogFixture::TearDown();
    }

    // Looks the panel up by the interface's id, so it is found afresh on each call and not cached.
    ExpandableWidget* PanelOf(Korvel::IInterface* iface) const
    {
        return mTool->GetContainer()->FindExactExpansionPort(iface->GetEUID());
    }
    DigitalOutputWidget* ContentOf(Korvel::IInterface* iface) const
    {
        return DigitalOutputWidgetContainer::ContentOf(PanelOf(iface));
    }
    DigitalOutputWidget* Panel() const { return ContentOf(mUniversal); }
    ConfiguredOutputWidget* Row(int index) const { return Panel()->GetRows().at(size_t(index)); }
    static QAbstractButton* ModeButton(ConfiguredOutputWidget* row, int id)
    {
        return row->GetModeWidget()->GetModeButtons()->button(id);
    }
    static QComboBox* Combo(DigitalOutputWidget* panel) { return panel->GetVoltageWidget()->GetComboBox(); }
    // What a user's choice of the combo's item does.
    static void Choose(DigitalOutputWidget* panel, int index)
    {
        // setCurrentIndex does not emit activated, which Qt reserves for user choices, so the
        // signal is emitted by hand. It is sent even when the index was already current.
        Combo(panel)->setCurrentIndex(index);
        emit Combo(panel)->activated(index);
    }
    // Valid only between Initialize in SetUp and DestroyInstance in TearDown.
    static ZUndoStack& Stack() { return *ZUndoStack::Instance(); }

    OrvikHardware* mHub = nullptr;
    std::unique_ptr<DigitalOutputTool> mTool;
    std::shared_ptr<SimulatedUniversalInterface> mSimulated;
    // Like mDigital's elements, a plain pointer obtained through the hub; the fixture does not
    // delete it.
    RQ940Interface* mUniversal = nullptr;
    QVector<Korvel::IOutput*> mDigital;
};
