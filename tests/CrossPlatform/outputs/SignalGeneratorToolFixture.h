#pragma once
#include "tests/support/hardware/ListedOutputsInterface.h"
#include "tests/support/hardware/StarterCatalogFixture.h"

#include "CrossPlatform/outputs/SignalGeneratorTool.h"
#include "CrossPlatform/outputs/SignalGeneratorWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonController.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QUndoStack>

// The hub over the starter catalog with scripted interfaces that list their output channels, and the
// application's undo stack; outputs 1, 2 and 9 are the catalog's signal generators.
class SignalGeneratorToolFixture : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        if (HasFatalFailure())
            return;
        mHub = &CreateHardware();
        ZUndoStack::Initialize(true);
    }
    void TearDown() override
    {
        ZUndoStack::DestroyInstance();
        StarterCatalogFixture::TearDown();
    }

    // Of a catalog type, so that it has a name for the qualified titles.
    ListedOutputsInterface* AddInterface()
    {
        auto* iface = new ListedOutputsInterface(1);
        mHub->AppendInterface(iface);
        return iface;
    }
    // The new output is announced as the hub announces an added one.
    OrvikOutput* AddOutput(ListedOutputsInterface* iface, int type)
    {
        if (!iface->AddOutputChannel(type, false))
            return nullptr;
        auto* output = static_cast<OrvikOutput*>(iface->GetOutputs().last());
        Korvel::OutputChangedEventArgs arguments(iface, true);
        mHub->OnOutputAdded.Raise(*output, arguments);
        return output;
    }
    // Takes the output off its channel without a word, as an interface that leaves takes its outputs
    // along: the hub no longer finds it.
    static OrvikInterfaceChannel* Unplug(ListedOutputsInterface* iface, OrvikOutput* output)
    {
        for (OrvikInterfaceChannel* channel : iface->GetOrvikChannels()) {
            if (channel->GetOutput() == output) {
                channel->SetOutput(nullptr);
                return channel;
            }
        }
        return nullptr;
    }
    void Replug(ListedOutputsInterface* iface, OrvikInterfaceChannel* channel, OrvikOutput* output)
    {
        channel->SetOutput(output);
        Korvel::OutputChangedEventArgs arguments(iface, true);
        mHub->OnOutputAdded.Raise(*output, arguments);
    }
    static ZToolButtonController* Button(SignalGeneratorTool& tool, Korvel::IOutput* output)
    {
        return tool.GetToolButtonController(output->GetEUID());
    }
    static SignalGeneratorWidget* Panel(SignalGeneratorTool& tool, Korvel::IOutput* output)
    {
        return tool.FindGeneratorPanel(output->GetEUID());
    }
    static int UndoCount()
    {
        auto* stack = ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
        return stack ? stack->count() : -1;
    }

    OrvikHardware* mHub = nullptr;
};
