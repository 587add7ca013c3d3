/*
 * Runs the undoable steps that add and remove interfaces against a real hub and the application's
 * undo stack. A test pushes a step, which carries it out, then compares the hub's interface list,
 * the stack and the carried-over settings, often again after undo and redo. Some adds release the
 * old hardware and clear the history, which can delete the pushed step as well. Such steps are
 * therefore watched through the stack and the hub, while the pointer to a step is used only where
 * the history stays.
 */
#include "tests/CrossPlatform/hardwaresetup/HardwareRowsFixture.h"

#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/hardwaresetup/HardwareUndoAddCommands.h"
#include "CrossPlatform/hardwaresetup/HardwareUndoRemoveCommands.h"
#include "CrossPlatform/outputs/SignalGeneratorSettingsList.h"
#include "CrossPlatform/outputs/SignalGeneratorTool.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/interfaces/stressstrain/StressStrainInterface.h"
#include "hardware/measurements/IOutput.h"

#include <QPointer>
#include <QUndoStack>

namespace {

constexpr int HL450 = 9;
constexpr int FunctionGenerator = 11;
constexpr int Balance = 18;
constexpr int TwoGateTimer = 21030;
constexpr int GateProbe = 22128;

// Null entries in the hub's list are skipped. The conditional covers the whole test, so an entry
// adds 1 only when it exists and its type matches.
int CountOfType(OrvikHardware& hub, int type)
{
    int count = 0;
    for (Korvel::IInterface* iface : hub.GetInterfaces())
        count += iface && iface->GetType() == type ? 1 : 0;
    return count;
}

// Returns null when the page, its palette or the tool is not there, or when tool 4 is of another
// class, so callers assert on the result first.
SignalGeneratorTool* GeneratorOfPage(Workbook& book, int index)
{
    WorkbookPage* page = book.GetPage(index);
    PageToolPalette* palette = page ? page->GetToolPalette() : nullptr;
    return palette ? qobject_cast<SignalGeneratorTool*>(palette->GetToolWidget(4)) : nullptr;
}

} // namespace

// The interface steps on the starter catalog's hub with the application's undo stack.
class InterfaceCommandsTest : public HardwareRowsFixture
{
protected:
    // Pushes the step and hands back what it connected, read before anything can clear the history.
    Korvel::IInterface* PushAdd(int type, bool* clears = nullptr)
    {
        // The raw pointer is handed to the stack and not touched afterwards, because clearing the
        // history may delete the step during its own push.
        auto* command = new HardwareUndoAddCommands(type);
        QPointer<QUndoStack> stack(Stack());
        const int before = stack->count();
        // The step may be deleted by its own history clear: it is watched through the stack alone.
        ZUndoStack::Instance()->Push(command);
        Korvel::IInterface* found = nullptr;
        // The loop does not stop at a match, so the last interface of the type in the hub's list
        // is returned. If one was already connected before the push, it could be the one found
        // when the add fails.
        for (Korvel::IInterface* iface : mHub->GetInterfaces()) {
            if (iface && iface->GetType() == type)
                found = iface;
        }
        // A normal push raises the count, say from 1 to 2, and gives false. A step that clears the
        // history leaves 0, which is not above the earlier 1, and gives true.
        if (clears)
            *clears = stack->count() <= before;
        return found;
    }
};

TEST_F(InterfaceCommandsTest, GeneratorAndBalanceOnlyAddTheirInterface)
{
    OrvikInterface* rq940 = PlugRQ940({ 1 });
    ASSERT_NE(rq940, nullptr);
    for (int type : { FunctionGenerator, Balance }) {
        SCOPED_TRACE(type);
        auto* command = new HardwareUndoAddCommands(type);
        ZUndoStack::Instance()->Push(command);
        // Reading the step after the push is allowed here because these types keep the history, so
        // the stack still owns it.
        EXPECT_FALSE(command->ClearsUndoHistory());
        ASSERT_NE(command->GetInterface(), nullptr);
        EXPECT_EQ(command->GetInterface()->GetType(), type);
        EXPECT_TRUE(mHub->GetInterfaces().contains(rq940)) << "the old interface stays";
        EXPECT_EQ(
            TopText(), QStringLiteral("Add %1").arg(ZHWResourceInfo::Instance().GetInterfaceName(type)));
    }
    // One entry for each of the two types; plugging in the first interface left no entry.
    EXPECT_EQ(Stack()->count(), 2);
}

TEST_F(InterfaceCommandsTest, UndoOfAnAddRemovesTheInterfaceAndRedoConnectsTheSameOneAgain)
{
    OrvikInterface* rq940 = PlugRQ940({ 1 });
    ASSERT_NE(rq940, nullptr);
    // Sensor bus to sensor bus: the new interface beside the old one, nothing released or carried.
    auto* command = new HardwareUndoAddCommands(RQ940Type);
    ZUndoStack::Instance()->Push(command);
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_FALSE(command->ClearsUndoHistory());
    Korvel::IInterface* added = command->GetInterface();
    ASSERT_NE(added, nullptr);
    // The pointers must differ: the step made a second object of the same type and did not return
    // the one already plugged in.
    EXPECT_NE(added, static_cast<Korvel::IInterface*>(rq940));
    EXPECT_EQ(CountOfType(*mHub, RQ940Type), 2);

    // The count of this type goes from 2 to 1 on undo and back to 2 on redo, and the redo must
    // bring back the very same pointer.
    Stack()->undo();
    EXPECT_FALSE(mHub->GetInterfaces().contains(added));
    EXPECT_EQ(CountOfType(*mHub, RQ940Type), 1);
    Stack()->redo();
    EXPECT_TRUE(mHub->GetInterfaces().contains(added));
    EXPECT_EQ(CountOfType(*mHub, RQ940Type), 2);
    // The manager keeps the removed object until the reset: nothing leaks and nothing is made twice.
    Stack()->undo();
    // The stack is already at index 0 after the undo before it, and QUndoStack ignores an undo
    // there, so the index stays 0.
    Stack()->undo();
    EXPECT_EQ(Stack()->index(), 0);
}

TEST_F(InterfaceCommandsTest, AnUnknownTypeLeavesTheSetUpAlone)
{
    OrvikInterface* rq940 = PlugRQ940({ 1 });
    ASSERT_NE(rq940, nullptr);
    const QVector<Korvel::IInterface*> before = mHub->GetInterfaces();
    auto* command = new HardwareUndoAddCommands(1500);
    ZUndoStack::Instance()->Push(command);
    EXPECT_EQ(command->GetInterface(), nullptr);
    // Comparing the whole vectors also catches a changed order or a replaced object, not just a
    // different number of interfaces.
    EXPECT_EQ(mHub->GetInterfaces(), before);
    Stack()->undo();
    EXPECT_EQ(mHub->GetInterfaces(), before);
}

TEST_F(InterfaceCommandsTest, ChoosingTheFirstSensorBusInterfaceReleasesAndClearsTheHistoryWhoeverPushed)
{
    // Current type 0 is no sensor-bus type: the releasing path, whose step leaves no history behind.
    ZUndoStack::Instance()->Push(new HardwareUndoAddCommands(FunctionGenerator));
    ASSERT_EQ(Stack()->count(), 1);
    bool cleared = false;
    Korvel::IInterface* rq940 = PushAdd(RQ940Type, &cleared);
    ASSERT_NE(rq940, nullptr);
    EXPECT_TRUE(cleared);
    // Both the earlier generator step and the step that did the switch are gone from the stack.
    EXPECT_EQ(Stack()->count(), 0);
    EXPECT_EQ(mHub->GetCurrentInterfaceType(), RQ940Type);
}

TEST_F(InterfaceCommandsTest, SwitchingFromTheHL450CarriesEveryPagesGeneratorSettingsFittedToTheRQ940)
{
    MainWindow window;
    window.CreateWorkbook(1);
    Workbook* book = window.GetWorkbook();
    ASSERT_NE(book, nullptr);
    // The slot is called by name through the meta-object system. invokeMethod returns false when
    // it cannot be called, and the assertion then ends the test instead of looping on.
    while (book->count() < 3)
        ASSERT_TRUE(QMetaObject::invokeMethod(book, "SlotAddNewPage"));
    ASSERT_EQ(book->count(), 3);

    Korvel::IInterface* hl450 = PushAdd(HL450);
    ASSERT_NE(hl450, nullptr);
    EXPECT_EQ(mHub->GetCurrentInterfaceType(), HL450);
    Korvel::IOutput* oldOutput = HardwareUndoAddCommands::FindGeneratorOutput(*mHub, HL450);
    ASSERT_NE(oldOutput, nullptr);
    // Page 1 keeps what its panel read; page 2 asks for more than either output gives; page 3 a wave
    // that is none.
    for (int page : { 0, 1, 2 })
        ASSERT_NE(GeneratorOfPage(*book, page), nullptr) << page;
    SignalGeneratorSettings high;
    // The settings are first filled from the panel, so the test changes only the fields it sets
    // afterwards and the rest stay valid for this output.
    ASSERT_TRUE(GeneratorOfPage(*book, 1)->GetOutputSettings(oldOutput, high));
    high.mWaveType = 2;
    high.mFrequency = 5.0e6;
    high.mVLimit = 40.0;
    SignalGeneratorSettings odd;
    ASSERT_TRUE(GeneratorOfPage(*book, 2)->GetOutputSettings(oldOutput, odd));
    odd.mWaveType = 77;
    odd.mVLimit = -30.0;
    ASSERT_TRUE(GeneratorOfPage(*book, 1)->ApplyOutputSettings(oldOutput, high));
    ASSERT_TRUE(GeneratorOfPage(*book, 2)->ApplyOutputSettings(oldOutput, odd));
    // Read back after the settings were applied, so the list holds what the old output really
    // accepted. Page 2 asked for a limit of 40.0 and reads back 5.0.
    SignalGeneratorSettingsList expected;
    for (int page : { 0, 1, 2 }) {
        SignalGeneratorSettings before;
        ASSERT_TRUE(GeneratorOfPage(*book, page)->GetOutputSettings(oldOutput, before));
        expected.append(before);
    }
    EXPECT_EQ(expected[1].mVLimit, 5.0) << "the old output's limit already";
    // Puts one more step on the stack, so that the clearing checked below has something to clear.
    ZUndoStack::Instance()->Push(new HardwareUndoAddCommands(FunctionGenerator));
    ASSERT_GT(Stack()->count(), 0);

    bool cleared = false;
    Korvel::IInterface* rq940 = PushAdd(RQ940Type, &cleared);
    ASSERT_NE(rq940, nullptr);
    EXPECT_TRUE(cleared) << "the switch deleted hardware that older steps name";
    EXPECT_EQ(Stack()->count(), 0);
    EXPECT_EQ(CountOfType(*mHub, HL450), 0) << "the old hardware was released";
    Korvel::IOutput* newOutput = HardwareUndoAddCommands::FindGeneratorOutput(*mHub, RQ940Type);
    ASSERT_NE(newOutput, nullptr);

    // Runs the fitting on the test's own list to get the expected values for the new output. The
    // frequency of 5.0e6 on page 2 comes down to 100000, and wave type 77 on page 3 becomes the
    // sine wave.
    ASSERT_TRUE(FitListToOutput(expected, newOutput));
    EXPECT_EQ(expected[1].mFrequency, 100000.0);
    EXPECT_EQ(expected[1].mWaveType, 2);
    EXPECT_EQ(expected[2].mWaveType, SignalGeneratorSettings::SineWave);
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        SignalGeneratorSettings carried;
        // A value no page should hold: if the read left the structure untouched, the frequency
        // check would fail.
        carried.mFrequency = -1.0;
        ASSERT_TRUE(GeneratorOfPage(*book, page)->GetOutputSettings(newOutput, carried));
        // The carried settings name the new output, while the expected ones were read from the old
        // one, so this field is set before the two are compared.
        expected[page].mDeviceType = newOutput->GetOutputID();
        EXPECT_TRUE(carried == expected[page]);
        // Repeats two fields of the comparison above so that a failure prints their values.
        EXPECT_EQ(carried.mFrequency, expected[page].mFrequency);
        EXPECT_EQ(carried.mWaveType, expected[page].mWaveType);
    }
    // Empties the stack while the window and its workbook still exist; the local window is
    // destroyed when the test returns.
    ZUndoStack::Instance()->Clear();
}

TEST_F(InterfaceCommandsTest, RemovingAnInterfaceWithAPhotogateOnTwoChannelsGivesBothProbesBackOnUndo)
{
    OrvikInterface* rq940 = PlugRQ940({ 1 });
    ASSERT_NE(rq940, nullptr);
    QVector<OrvikInterfaceChannel*> digital;
    for (OrvikInterfaceChannel* channel : rq940->GetOrvikChannels()) {
        if (channel->GetKind() == OrvikInterfaceChannel::DigitalInput)
            digital.append(channel);
    }
    ASSERT_GE(digital.size(), 2);
    // One sensor is placed across two digital channels, so both must point back to it after the
    // undo.
    OrvikSensor* gate = rq940->AddSensor({ digital[0], digital[1] }, TwoGateTimer, 0, false);
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->IsPhotogateTimer());
    ASSERT_EQ(gate->GetChannels().size(), 2);
    // The two channels get different probe types, 22128 and 22129, so that probes restored in the
    // wrong order would be noticed.
    digital[0]->StoreProbe(GateProbe, QStringLiteral("Gate"));
    digital[1]->StoreProbe(GateProbe + 1, QStringLiteral("Gate 2"));
    OrvikSensor* probe = SensorOn(rq940, 1);
    ASSERT_NE(probe, nullptr);
    // The map is filled before the push, while the sensors still know their channels.
    HardwareUndoRemoveCommands::SensorChannelMap map;
    map.insert(gate, gate->GetChannels());
    map.insert(probe, probe->GetChannels());

    auto* command = new HardwareUndoRemoveCommands(rq940, map);
    ZUndoStack::Instance()->Push(command);
    EXPECT_EQ(TopText(), QStringLiteral("Remove %1").arg(rq940->GetName()));
    EXPECT_FALSE(mHub->GetInterfaces().contains(rq940));
    EXPECT_EQ(command->GetSavedProbes(), (QVector<int> { GateProbe, GateProbe + 1 }));

    Stack()->undo();
    EXPECT_TRUE(mHub->GetInterfaces().contains(rq940));
    EXPECT_EQ(gate->GetOrvikInterface(), rq940);
    EXPECT_EQ(digital[0]->GetOrvikSensor(), gate);
    EXPECT_EQ(digital[1]->GetOrvikSensor(), gate);
    EXPECT_EQ(digital[0]->GetProbeType(), GateProbe);
    EXPECT_EQ(digital[1]->GetProbeType(), GateProbe + 1);
    EXPECT_EQ(SensorOn(rq940, 1), probe);
    // The saved probes are used up by the undo; the redo below has to collect them again.
    EXPECT_TRUE(command->GetSavedProbes().isEmpty());

    // Redo saves them again; an empty sensor map (the panel's request) only moves the interface.
    Stack()->redo();
    EXPECT_EQ(command->GetSavedProbes().size(), 2);
    Stack()->undo();
    ZUndoStack::Instance()->Push(new HardwareUndoRemoveCommands(rq940, {}));
    EXPECT_FALSE(mHub->GetInterfaces().contains(rq940));
    Stack()->undo();
    EXPECT_TRUE(mHub->GetInterfaces().contains(rq940));
}

TEST_F(InterfaceCommandsTest, AStepWhoseInterfaceIsGoneDoesNothing)
{
    OrvikInterface* rq940 = PlugRQ940({ 1 });
    ASSERT_NE(rq940, nullptr);
    // This step never goes on the stack, so the test owns it and calls redo and undo itself.
    auto command = std::make_unique<HardwareUndoRemoveCommands>(
        nullptr, HardwareUndoRemoveCommands::SensorChannelMap());
    const QVector<Korvel::IInterface*> before = mHub->GetInterfaces();
    command->redo();
    command->undo();
    EXPECT_EQ(mHub->GetInterfaces(), before);
}

TEST_F(InterfaceCommandsTest, TheStressStrainApparatusComesAndGoesWithItsSensor)
{
    OrvikInterface* rq940 = PlugRQ940({ 1 });
    ASSERT_NE(rq940, nullptr);
    auto* command = new HardwareUndoAddCommands(StressStrainInterface::StressStrainType);
    ZUndoStack::Instance()->Push(command);
    EXPECT_FALSE(command->ClearsUndoHistory());
    Korvel::IInterface* apparatus = command->GetInterface();
    ASSERT_NE(apparatus, nullptr);
    EXPECT_TRUE(mHub->GetInterfaces().contains(rq940));
    Korvel::ISensor* sensor = command->GetAddedSensor();
    ASSERT_NE(sensor, nullptr);
    ASSERT_FALSE(apparatus->GetSensors().isEmpty());
    EXPECT_EQ(sensor, apparatus->GetSensors().first());

    Stack()->undo();
    EXPECT_FALSE(mHub->GetInterfaces().contains(apparatus));
    // The sensor's EUID is still read through the old pointer after the undo: the hub no longer
    // finds the sensor, but the object lives on for the redo.
    EXPECT_EQ(mHub->FindSensorByEuid(sensor->GetEUID()), nullptr);
    Stack()->redo();
    EXPECT_TRUE(mHub->GetInterfaces().contains(apparatus));
    EXPECT_EQ(mHub->FindSensorByEuid(sensor->GetEUID()), sensor) << "the same sensor is back";
    EXPECT_EQ(CountOfType(*mHub, StressStrainInterface::StressStrainType), 1);
}
