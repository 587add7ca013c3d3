/*
 * Drives the undo commands for cart outputs, cart accessories, interface outputs and the expansion
 * port through the shared undo stack. A push runs the command at once; the tests then undo and
 * redo it and compare the hub, the cart or the interface with the state before. The event log,
 * emptied by each Take, shows what the hub announced in between. The cart output tests also follow
 * who keeps an output alive: the command does while it is on the stack, and clearing the stack
 * either leaves the output on the cart or deletes it if it was undone.
 */
#include "tests/CrossPlatform/hardwaresetup/HardwareRowsFixture.h"
#include "tests/CrossPlatform/hardwaresetup/HubEventLog.h"

#include "CrossPlatform/hardwaresetup/AddKobriCartAccessoryUndoCommand.h"
#include "CrossPlatform/hardwaresetup/AddKobriCartOutputUndoCommand.h"
#include "CrossPlatform/hardwaresetup/AddOutputUndoCommand.h"
#include "CrossPlatform/hardwaresetup/RemoveExpansionPortUndoCmd.h"
#include "CrossPlatform/hardwaresetup/RemoveOutputUndoCommand.h"
#include "CrossPlatform/hardwaresetup/ToggleExpansionPortVisibleUndoCmd.h"
#include "hardware/manager/IHardwareAsset.h"
#include "hardware/manager/events/OutputQueryEventArgs.h"
#include "hardware/measurements/IHardwareAccessory.h"
#include "hardware/measurements/IOutput.h"

namespace {

constexpr int FanKind = 7;

class OutputCommandsTest : public HardwareRowsFixture
{
protected:
    void SetUp() override
    {
        HardwareRowsFixture::SetUp();
        // A fatal failure in the base set-up returns from that function alone, so without this
        // check the log would be built on a hub that may not be there.
        if (HasFatalFailure())
            return;
        mLog = std::make_unique<HubEventLog>(*mHub);
    }
    void TearDown() override
    {
        // The log listens to the hub, so it goes before the base class takes the hub's world down.
        mLog.reset();
        HardwareRowsFixture::TearDown();
    }
    // The stack owns the command from here on, which is why the tests pass a bare new and never
    // delete it.
    static void Push(QUndoCommand* command) { ZUndoStack::Instance()->Push(command); }
    static void Undo() { ZUndoStack::Instance()->Undo(); }
    static void Redo() { ZUndoStack::Instance()->Redo(); }
    // Whether the hub would discard the output now.
    bool MayDiscard(Korvel::IOutput* output)
    {
        // The query goes to the hub's listeners, and one that still needs the output can refuse by
        // changing mAllowed, which is read back afterwards.
        Korvel::OutputQueryEventArgs query(output);
        mHub->OnOutputRemoveQuery.Raise(*mHub, query);
        return query.mAllowed;
    }

    std::unique_ptr<HubEventLog> mLog;
};

} // namespace

TEST_F(OutputCommandsTest, ACartFanAddedUndoneAndRedoneIsTheSameOutputAttachedOnce)
{
    BLEInterface* cart = AddCart();
    ASSERT_NE(cart, nullptr);
    Push(new AddKobriCartOutputUndoCommand(cart, FanKind));
    EXPECT_EQ(TopText(), ZResourceManager::GetString(13118));
    ASSERT_EQ(cart->GetOutputs().size(), 1);
    Korvel::IOutput* fan = cart->GetOutputs().first();
    // Kept so that the hub can be asked for the output while it is off the cart.
    const QUuid euid = fan->GetEUID();
    EXPECT_EQ(mLog->Take(), QStringList { "output-added 7" });
    EXPECT_FALSE(MayDiscard(fan)) << "the command holds its output";

    // A second fan for the same cart makes nothing, and its undo leaves the first one alone.
    Push(new AddKobriCartOutputUndoCommand(cart, FanKind));
    EXPECT_EQ(cart->GetOutputs(), QVector<Korvel::IOutput*> { fan });
    // Takes back just the second command, which is on the stack although it added nothing. The
    // undo after it reaches the first command and removes the fan.
    Undo();
    EXPECT_EQ(cart->GetOutputs(), QVector<Korvel::IOutput*> { fan });

    Undo();
    EXPECT_TRUE(cart->GetOutputs().isEmpty());
    EXPECT_EQ(mHub->FindOutputByEuid(euid), nullptr);
    Redo();
    EXPECT_EQ(cart->GetOutputs(), QVector<Korvel::IOutput*> { fan }) << "the kept output is put back";
    EXPECT_EQ(mHub->FindOutputByEuid(euid), fan);
    // Another round trip shows that a redo puts the output back once and does not add a second
    // entry.
    Undo();
    Redo();
    EXPECT_EQ(cart->GetOutputs(), QVector<Korvel::IOutput*> { fan });

    // Destroyed while its output is on the cart, the command leaves it there.
    Stack()->clear();
    EXPECT_EQ(mHub->FindOutputByEuid(euid), fan);
    EXPECT_TRUE(MayDiscard(fan));
}

TEST_F(OutputCommandsTest, AnUndoneCartOutputIsDeletedWithItsCommand)
{
    BLEInterface* cart = AddCart();
    ASSERT_NE(cart, nullptr);
    Push(new AddKobriCartOutputUndoCommand(cart, 12));
    EXPECT_EQ(TopText(), ZResourceManager::GetString(13560));
    ASSERT_EQ(cart->GetOutputs().size(), 1);
    // The id is copied rather than the pointer, because the output no longer exists once the stack
    // is cleared.
    const QUuid euid = cart->GetOutputs().first()->GetEUID();
    Undo();
    Stack()->clear();
    // Nothing is left to delete: the command's destruction took the kept output.
    EXPECT_FALSE(mHub->DeleteRemovedAccessory(euid));
    EXPECT_EQ(mHub->FindOutputByEuid(euid), nullptr);
}

TEST_F(OutputCommandsTest, CartAccessoriesHaveTheirTextsAndOnlyKnownKindsAttach)
{
    BLEInterface* cart = AddCart();
    ASSERT_NE(cart, nullptr);
    const struct
    {
        // A text of 0 stands for a kind the command does not know, such as 9, and then its text
        // must be empty.
        int mKind;
        int mText;
    } texts[] = { { 2, 13526 }, { 3, 13507 }, { 5, 13625 }, { 9, 0 } };
    for (const auto& entry : texts) {
        // Never pushed, so the text has to be there straight after construction and the cart stays
        // untouched.
        AddKobriCartAccessoryUndoCommand command(cart, entry.mKind);
        EXPECT_EQ(command.text(), entry.mText ? ZResourceManager::GetString(entry.mText) : QString())
            << entry.mKind;
    }
    Push(new AddKobriCartAccessoryUndoCommand(cart, 9));
    EXPECT_EQ(cart->GetAccessoryType(), 0);
    EXPECT_TRUE(cart->GetAccessories(9).isEmpty());

    Push(new AddKobriCartAccessoryUndoCommand(cart, 3));
    EXPECT_EQ(cart->GetAccessoryType(), 3);
    // index() counts the steps done, so index() - 1 is the one just pushed. It is fetched before
    // the undo, which would lower the index.
    auto* command
        = static_cast<const AddKobriCartAccessoryUndoCommand*>(Stack()->command(Stack()->index() - 1));
    // The cart now reports the kind as its own: the undo turns the step inactive for good.
    Undo();
    EXPECT_FALSE(command->IsActive());
    EXPECT_EQ(cart->GetAccessoryType(), 3);
    // An inactive step does nothing on redo either, so the cart keeps kind 3.
    Redo();
    EXPECT_EQ(cart->GetAccessoryType(), 3);
}

TEST_F(OutputCommandsTest, OutputStepsLeaveTheOutputAtZeroVoltsDcEitherWay)
{
    OrvikInterface* rq940 = PlugRQ940({});
    ASSERT_NE(rq940, nullptr);
    ASSERT_FALSE(rq940->GetOutputs().isEmpty());
    Korvel::IOutput* output = rq940->GetOutputs().first();
    output->SetWaveType(1);
    // Set to 2.5 V so that the 0 V read after the push is the command's work and not a value that
    // was there already.
    output->SetDCVoltage(2.5);
    QWidget view;
    // Drops what plugging in and setting the output logged, so the next Take holds the command's
    // events alone.
    mLog->Take();

    Push(new AddOutputUndoCommand(rq940, output, &view));
    EXPECT_EQ(TopText(), ZResourceManager::GetString(16516));
    EXPECT_EQ(mLog->Take(), QStringList { QStringLiteral("output-added %1").arg(output->GetOutputID()) });
    EXPECT_EQ(output->GetDCVoltage(), 0.0);
    Undo();
    EXPECT_FALSE(output->IsEnabled());
    EXPECT_EQ(mLog->Take(), QStringList { QStringLiteral("output-removed %1").arg(output->GetOutputID()) });
    Redo();
    mLog->Take();

    // Raised again because the add step left the output at 0 V, which would hide whether the
    // removal resets it.
    output->SetDCVoltage(2.5);
    Push(new RemoveOutputUndoCommand(output, &view));
    EXPECT_EQ(TopText(), ZResourceManager::GetString(16517));
    EXPECT_FALSE(output->IsEnabled());
    EXPECT_EQ(output->GetDCVoltage(), 0.0) << "a removed output reads DC 0 V";
    Undo();
    // The undo does not bring the 2.5 V back: the voltage from before the removal is lost.
    EXPECT_EQ(output->GetDCVoltage(), 0.0);
    EXPECT_TRUE(mLog->Take().isEmpty()) << "removing and restoring announce nothing";
}

TEST_F(OutputCommandsTest, TheExpansionPortTogglesAndEveryUndoRestoresTheStateBefore)
{
    OrvikInterface* rq940 = PlugRQ940({});
    ASSERT_NE(rq940, nullptr);
    // The starting state is read, not assumed, and the steps are written relative to it.
    const bool first = rq940->IsExpansionPortActive();
    Push(new ToggleExpansionPortVisibleUndoCmd(rq940, !first));
    EXPECT_EQ(rq940->IsExpansionPortActive(), !first);
    // The text follows the direction: a port that starts active is switched off and gives 16537,
    // one that starts inactive gives 16536.
    EXPECT_EQ(TopText(), ZResourceManager::GetString(first ? 16537 : 16536));
    Push(new ToggleExpansionPortVisibleUndoCmd(rq940, first));
    EXPECT_EQ(rq940->IsExpansionPortActive(), first);
    // If the port starts inactive, the pushes make it active and then inactive; the first undo
    // makes it active again and the second inactive, as at the start.
    Undo();
    Undo();
    EXPECT_EQ(rq940->IsExpansionPortActive(), first);

    // Makes the port active whatever the state was, so the removal has something to take away and
    // its undo something to restore.
    Push(new ToggleExpansionPortVisibleUndoCmd(rq940, true));
    Push(new RemoveExpansionPortUndoCmd(rq940));
    EXPECT_FALSE(rq940->IsExpansionPortActive());
    Undo();
    EXPECT_TRUE(rq940->IsExpansionPortActive());
    // Another interface has no expansion port: nothing happens.
    Push(new RemoveExpansionPortUndoCmd(AddCart()));
    EXPECT_TRUE(rq940->IsExpansionPortActive());
}
