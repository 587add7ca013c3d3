/*
 * Runs the undo commands for an input's adapter and for its data source against a real bundle,
 * directly and through a QUndoStack. After each step the tests read the input back from the
 * bundle. They also follow the sources' use counts, since a command holds its sources in use from
 * its construction to its destruction, whether it is done, undone or has outlived its bundle.
 */
#include "tests/_OrvikGUILib/CrossPlatform/widgets/ProductSelectorFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikGUILib/CrossPlatform/renderers/DataBundleUndoAdapterTokenChange.h"
#include "_OrvikGUILib/CrossPlatform/renderers/DataBundleUndoDataTokenChange.h"

#include "tests/support/Waiting.h"

#include <QUndoStack>

namespace {
using AdapterChangeTest = ProductSelectorTest;

// The quick calculation the input has, 0 for none.
int QuickCalcOf(ZData::IDataBundle* bundle)
{
    ZAdapterSetting setting;
    // mParameter1 gives back the number passed to MakeQuickCalc. A calculation numbered 0 could
    // not be told from none.
    return bundle->GetInputAdapter(0, ZAdapterToken::CategoryQuickCalc, setting) ? setting.mParameter1.toInt()
                                                                                 : 0;
}
} // namespace

TEST_F(AdapterChangeTest, UndoPutsBackTheAdapterTheInputHadAndTheSourceStaysInUse)
{
    struct Case
    {
        const char* mWhat;
        int mBefore;
        ZAdapterToken mRequest;
        int mAfter;
    };
    // A token with a category and no calculation, as in "removed", takes the input's adapter of
    // that category away.
    const Case cases[] = {
        { "added", 0, ZAdapterToken::MakeQuickCalc(3), 3 },
        { "removed", 2, ZAdapterToken(ZAdapterToken::CategoryQuickCalc), 0 },
        { "replaced", 2, ZAdapterToken::MakeQuickCalc(5), 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        ZSensorMeasurement* position = AddPosition();
        ZData::IDataBundle* bundle = BundleOf(position);
        if (c.mBefore)
            bundle->ApplyAdapterToken(0, ZAdapterToken::MakeQuickCalc(c.mBefore));
        // Counted once the input is set up, so the bundle's own use is already in it and only the
        // command's shows as a change.
        const int32_t uses = position->GetUseCount();
        {
            DataBundleUndoAdapterTokenChange command(bundle, 0, c.mRequest);
            // The use is taken by the constructor, before the first redo.
            EXPECT_EQ(position->GetUseCount(), uses + 1);
            command.redo();
            EXPECT_EQ(QuickCalcOf(bundle), c.mAfter);
            command.undo();
            EXPECT_EQ(QuickCalcOf(bundle), c.mBefore);
            command.redo();
            EXPECT_EQ(QuickCalcOf(bundle), c.mAfter);
            // QUndoStack never merges commands whose id is -1, so each adapter change stays an
            // undo step of its own.
            EXPECT_EQ(command.id(), -1);
        }
        EXPECT_EQ(position->GetUseCount(), uses);
    }
    // Without a bundle both steps must do nothing; the test passes by not crashing.
    DataBundleUndoAdapterTokenChange orphan(nullptr, 0, ZAdapterToken::MakeQuickCalc(1));
    orphan.redo();
    orphan.undo();
}

namespace {
using DataTokenChangeTest = ProductSelectorTest;
} // namespace

TEST_F(DataTokenChangeTest, UndoLoadsTheStateBeforeAndALaterRedoTheStateOfTheFirstRedo)
{
    ZSensorMeasurement* position = AddPosition();
    ZSensorMeasurement* pressure = AddPosition(SelectorMetres, QStringLiteral("Pressure"));
    ZData::IDataBundle* bundle = BundleOf(position);
    bundle->ApplyAdapterToken(0, ZAdapterToken::MakeQuickCalc(2));
    DataBundleUndoDataTokenChange command(bundle, 0, pressure->GetDataToken());
    // The old token is known before redo has run, so it comes from the input as the constructor
    // found it.
    EXPECT_EQ(command.GetOldToken().GetEUID(), position->GetEUID());
    command.redo();
    EXPECT_EQ(bundle->GetInputRepositoryDataSource(0), pressure);
    // Read back instead of written as a number: what matters is that the later redo gives the same
    // value again.
    const int afterFirstRedo = QuickCalcOf(bundle);
    // A change made after the first redo is not part of the state the command saved.
    bundle->ApplyAdapterToken(0, ZAdapterToken::MakeQuickCalc(7));
    command.undo();
    EXPECT_EQ(bundle->GetInputRepositoryDataSource(0), position);
    // Undo loads the saved state whole, so the 7 applied in between gives way to the 2 from before
    // the command.
    EXPECT_EQ(QuickCalcOf(bundle), 2);
    command.redo();
    EXPECT_EQ(bundle->GetInputRepositoryDataSource(0), pressure);
    EXPECT_EQ(QuickCalcOf(bundle), afterFirstRedo);
}

TEST_F(DataTokenChangeTest, DestroyingTheStackReleasesEveryUseTheCommandsHeld)
{
    ZSensorMeasurement* position = AddPosition();
    ZSensorMeasurement* pressure = AddPosition(SelectorMetres, QStringLiteral("Pressure"));
    ZData::IDataBundle* bundle = BundleOf(position);
    const int32_t positionUses = position->GetUseCount();
    const int32_t pressureUses = pressure->GetUseCount();
    {
        QUndoStack stack;
        // push runs redo at once, so the three pushes leave calculation 3, then the pressure
        // source, then calculation 4. The two undos below take back the last two, and the stack is
        // destroyed with one command done and two undone.
        stack.push(new DataBundleUndoAdapterTokenChange(bundle, 0, ZAdapterToken::MakeQuickCalc(3)));
        stack.push(new DataBundleUndoDataTokenChange(bundle, 0, pressure->GetDataToken()));
        stack.push(new DataBundleUndoAdapterTokenChange(bundle, 0, ZAdapterToken::MakeQuickCalc(4)));
        EXPECT_GT(pressure->GetUseCount(), pressureUses);
        stack.undo();
        stack.undo();
        EXPECT_EQ(bundle->GetInputRepositoryDataSource(0), position);
    }
    // The bundle reads position again, as it did when the counts were taken, so any difference
    // would be a use that a command kept.
    EXPECT_EQ(position->GetUseCount(), positionUses);
    EXPECT_EQ(pressure->GetUseCount(), pressureUses);
}

TEST_F(DataTokenChangeTest, OnceTheBundleIsGoneTheCommandsDoNothingAndStillReleaseTheirUses)
{
    ZSensorMeasurement* position = AddPosition();
    ZSensorMeasurement* pressure = AddPosition(SelectorMetres, QStringLiteral("Pressure"));
    ZData::IDataBundle* bundle = BundleOf(position);
    int32_t positionBefore = 0;
    int32_t pressureBefore = 0;
    {
        DataBundleUndoDataTokenChange token(bundle, 0, pressure->GetDataToken());
        // Made before token.redo(), while the input still reads position, so its use is on
        // position. Made after it, the use would be on pressure and the drops expected at the end
        // would change places.
        DataBundleUndoAdapterTokenChange adapter(bundle, 0, ZAdapterToken::MakeQuickCalc(3));
        token.redo();
        // Includes one use by the bundle and one by the token change; the wait below ends when the
        // bundle's is gone.
        const int32_t heldByBundle = pressure->GetUseCount();
        mRepository->DeleteBundle(bundle);
        mBundle = nullptr;
        // The repository deletes the bundle on a later turn of the event loop, which lets its use go.
        ASSERT_TRUE(WaitHandingOutEvents([&] { return pressure->GetUseCount() == heldByBundle - 1; }));
        // Under AddressSanitizer a step through the deleted bundle fails here.
        token.undo();
        token.redo();
        adapter.redo();
        adapter.undo();
        // Taken after the last steps, with both commands alive, so the drop seen after the block
        // comes from their destructors alone.
        positionBefore = position->GetUseCount();
        pressureBefore = pressure->GetUseCount();
    }
    // The token change held both sources once, the adapter change the source it was made over.
    EXPECT_EQ(position->GetUseCount(), positionBefore - 2);
    EXPECT_EQ(pressure->GetUseCount(), pressureBefore - 1);
}
