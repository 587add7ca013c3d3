/*
 * Tests the undo commands that rename a measurement, data set or unit, change a measurement's type
 * and unit, or change its colouring. The fixture registers one measurement with two data sets, and
 * the tests drive redo and undo by hand and compare the state before and after as strings. A
 * command has to restore what it recorded, not what it finds at the moment of the call.
 * Measurement commands look their target up by EUID on each step, so they have no effect while it
 * is deleted.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZDataGenericTypeUnitChange.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoApplyPreferredColor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameIDataInfo.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameIDataMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameUnit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoSetPreferredColor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoSetUsePreferredColor.h"

#include <functional>
#include <memory>

namespace {
// The measurement's colour is a signed 32-bit value while a data symbol's is unsigned. An opaque
// colour has its top bit set and so needs the cast, which keeps the bits.
constexpr int32_t Red = int32_t(0xffff0000u);
constexpr int32_t Green = int32_t(0xff00ff00u);
constexpr uint32_t Blue = 0xff0000ffu;
constexpr uint32_t Grey = 0xff808080u;

class DataUndoCommandsTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mMeasurement = Register(1001, QStringLiteral("Force"));
        mMeasurement->SetShortName(QStringLiteral("F"));
        mMeasurement->SetSymbolName(QStringLiteral("f"));
        mMeasurement->SetPreferredColor(Green);
        mFirst = mMeasurement->Add(1, 3);
        mSecond = mMeasurement->Add(2, 3);
        // The two data sets get colours that differ from each other and from the preferred Green,
        // so an undo that mixed them up or painted both alike would show.
        Recolor(mFirst, 0xff111111u);
        Recolor(mSecond, 0xff222222u);
    }

    // The symbol is a copy, so the new colour counts only once the symbol is set back on the data
    // set.
    static void Recolor(ZDataSet* dataSet, uint32_t color)
    {
        ZDataSymbol symbol = dataSet->GetSymbol();
        symbol.SetColor(color);
        dataSet->SetSymbol(symbol);
    }
    // The measurement's colouring in one line: the flag, the stored colour, each data set's colour.
    QString Coloring() const
    {
        // After SetUp this reads "0 ff00ff00 ff111111 ff222222": flag off, Green stored, and the
        // data sets in their own colours.
        return QStringLiteral("%1 %2 %3 %4")
            .arg(mMeasurement->GetUsePreferredColor())
            .arg(uint32_t(mMeasurement->GetPreferredColor()), 0, 16)
            .arg(mFirst->GetSymbol().GetColor(), 0, 16)
            .arg(mSecond->GetSymbol().GetColor(), 0, 16);
    }

    WatchedMeasurement* mMeasurement = nullptr;
    ZDataSet* mFirst = nullptr;
    ZDataSet* mSecond = nullptr;
};
} // namespace

TEST_F(DataUndoCommandsTest, RedoUndoAndRedoAgainGiveTheNewTheOldAndTheRecordedState)
{
    struct Case
    {
        const char* mName;
        std::function<QUndoCommand*()> mMake;
        std::function<QString()> mState;
        // Done between the undo and the second redo, which must not let it through.
        std::function<void()> mMeddle;
    };
    ZData::IDataMeasurement* measurement = mMeasurement;
    // The three names are compared together, so an undo that left a wrong one changed would fail
    // too.
    auto names = [this] {
        return mMeasurement->GetShortName() + '|' + mMeasurement->GetLongName() + '|'
            + mMeasurement->GetSymbolName();
    };
    auto units = [this] {
        return QStringLiteral("%1 %2 %3")
            .arg(mMeasurement->GetGenericType())
            .arg(mMeasurement->GetBaseUnit())
            .arg(mMeasurement->GetUnitName());
    };
    auto coloring = [this] { return Coloring(); };
    // Apply keeps the new colour value on undo: only the flag and the symbols go back.
    auto symbols = [this] { return Coloring().section(' ', 0, 0) + Coloring().section(' ', 2); };
    // Changes the data set colours behind the command's back. The second redo must not take Blue
    // and Grey as the colours to restore: the undo after it still has to give ff111111 and
    // ff222222.
    auto recolorByHand = [this] {
        Recolor(mFirst, Blue);
        Recolor(mSecond, Grey);
    };
    // The last argument of the measurement rename picks the name: 1 short, 2 long, 3 symbol. The
    // cases share one measurement, and each ends with an undo.
    const Case cases[] = {
        { "short name", [=] { return new ZDataUndoRenameIDataMeasurement("r", "Fn", measurement, 1); }, names,
            {} },
        { "long name", [=] { return new ZDataUndoRenameIDataMeasurement("r", "Pull", measurement, 2); },
            names, {} },
        { "symbol name", [=] { return new ZDataUndoRenameIDataMeasurement("r", "g", measurement, 3); }, names,
            {} },
        { "data set name", [this] { return new ZDataUndoRenameIDataInfo("r", "Trial A", mFirst); },
            [this] { return mFirst->GetName(); }, {} },
        { "unit text",
            [=] {
                // Preparation belongs in the maker, which runs before the starting state is read.
                // "widgets" is thus the text that undo must bring back.
                measurement->SetCustomUnitString("widgets", 0);
                return new ZDataUndoRenameUnit("u", "blips", measurement);
            },
            units, {} },
        { "type and unit",
            [=] {
                // Gives the measurement a known type 3 and unit 1281 first, so that going to type
                // 7 and unit 1280 changes both.
                measurement->SetGenericTypeAndUnit(3, 1281, true, 0);
                return new ZDataGenericTypeUnitChange(measurement, 7, 1280, {});
            },
            units, {} },
        { "use preferred colour", [=] { return new ZDataUndoSetUsePreferredColor("c", measurement, true); },
            coloring, recolorByHand },
        { "set preferred colour", [=] { return new ZDataUndoSetPreferredColor("c", measurement, true, Red); },
            coloring, recolorByHand },
        { "apply preferred colour",
            [=] { return new ZDataUndoApplyPreferredColor("c", measurement, true, Red); }, symbols,
            recolorByHand },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        std::unique_ptr<QUndoCommand> command(c.mMake());
        const QString before = c.mState();
        command->redo();
        const QString after = c.mState();
        // Without this check a command that did nothing would pass, since its undo would also
        // match the starting state.
        EXPECT_NE(after, before);
        command->undo();
        EXPECT_EQ(c.mState(), before);
        if (c.mMeddle)
            c.mMeddle();
        command->redo();
        EXPECT_EQ(c.mState(), after);
        command->undo();
        EXPECT_EQ(c.mState(), before);
        // QUndoStack tries to merge two commands only if they share an id other than -1, so each
        // of these stays a step of its own.
        EXPECT_EQ(command->id(), -1) << "no command of the family merges";
    }
}

TEST_F(DataUndoCommandsTest, TheColourCommandsDifferInWhatUndoDoesWithTheColourValue)
{
    // Set gives the earlier colour value back; Apply keeps the new one stored.
    ZDataUndoSetPreferredColor set("c", mMeasurement, true, Red);
    set.redo();
    EXPECT_EQ(Coloring(), "1 ffff0000 ffff0000 ffff0000");
    set.undo();
    EXPECT_EQ(Coloring(), "0 ff00ff00 ff111111 ff222222");

    // Starts from the same state as the Set command above. After redo and undo the flag and both
    // data set colours are back, but the stored value stays at ffff0000.
    ZDataUndoApplyPreferredColor apply("c", mMeasurement, true, Red);
    apply.redo();
    apply.undo();
    EXPECT_EQ(Coloring(), "0 ffff0000 ff111111 ff222222");

    // A measurement already in its preferred colour snapshots no symbols and comes back to its colour.
    mMeasurement->UsePreferredColorWith(Green);
    ZDataUndoSetPreferredColor again("c", mMeasurement, true, Red);
    again.redo();
    // The flag is on and the data sets are already Green, so there are no colours of their own to
    // record. Undo has to paint them from the earlier preferred colour instead.
    EXPECT_TRUE(again.GetBefore().mSymbols.isEmpty());
    again.undo();
    EXPECT_EQ(Coloring(), "1 ff00ff00 ff00ff00 ff00ff00");
}

TEST_F(DataUndoCommandsTest, ACustomUnitComesBackAsTheCustomTypeWithItsText)
{
    // Type 3 is passed, but a custom unit overrides it: the measurement ends with type 1000, unit
    // 0x8000 and the given text as its unit name.
    ZDataGenericTypeUnitChange toCustom(mMeasurement, 3, ZDataGenericTypeUnitChange::CustomUnit, "blips");
    toCustom.redo();
    EXPECT_EQ(mMeasurement->GetGenericType(), 1000);
    EXPECT_EQ(mMeasurement->GetBaseUnit(), 0x8000);
    EXPECT_EQ(mMeasurement->GetUnitName(), "blips");

    ZDataGenericTypeUnitChange fromCustom(mMeasurement, 7, 1280, {});
    // The old unit is recorded when the command is built, before any redo.
    EXPECT_EQ(fromCustom.GetOldUnit(), 0x8000);
    fromCustom.redo();
    EXPECT_EQ(mMeasurement->GetBaseUnit(), 1280);
    // Moves the measurement to a third type and unit between redo and undo. Undo must still
    // restore type, unit and text from its own record.
    mMeasurement->SetGenericTypeAndUnit(5, 1281, true, 0);
    fromCustom.undo();
    EXPECT_EQ(mMeasurement->GetGenericType(), 1000);
    EXPECT_EQ(mMeasurement->GetBaseUnit(), 0x8000);
    EXPECT_EQ(mMeasurement->GetUnitName(), "blips");
}

TEST_F(DataUndoCommandsTest, NullObjectsAndOtherNameKindsChangeNothing)
{
    const QString names
        = mMeasurement->GetShortName() + mMeasurement->GetLongName() + mMeasurement->GetSymbolName();
    // Kinds 1 to 3 name the three texts and 4 matches none. The command then has no old name and
    // changes nothing, but keeps its own text for the undo list.
    ZDataUndoRenameIDataMeasurement kind4("r", "X", mMeasurement, 4);
    EXPECT_TRUE(kind4.GetOldName().isEmpty());
    kind4.redo();
    kind4.undo();
    EXPECT_EQ(
        mMeasurement->GetShortName() + mMeasurement->GetLongName() + mMeasurement->GetSymbolName(), names);
    EXPECT_EQ(kind4.text(), "r");

    // There is no state to compare for a null object. The test passes if building the commands and
    // running them both ways does not crash.
    std::unique_ptr<QUndoCommand> nulls[] = {
        std::make_unique<ZDataUndoRenameIDataMeasurement>("r", "X", nullptr, 1),
        std::make_unique<ZDataUndoRenameIDataInfo>("r", "X", nullptr),
        std::make_unique<ZDataUndoRenameUnit>("r", "X", nullptr),
        std::make_unique<ZDataGenericTypeUnitChange>(nullptr, 1, 2, "X"),
        std::make_unique<ZDataUndoSetUsePreferredColor>("c", nullptr, true),
        std::make_unique<ZDataUndoSetPreferredColor>("c", nullptr, true, Red),
        std::make_unique<ZDataUndoApplyPreferredColor>("c", nullptr, true, Red),
    };
    for (auto& command : nulls) {
        command->redo();
        command->undo();
        command->redo();
    }
}

TEST_F(DataUndoCommandsTest, CommandsFindTheirMeasurementByItsEUIDAndLeaveADeletedOneAlone)
{
    // The commands are built and done while the measurement is present, so each has a real change
    // that its undo could take back.
    ZDataUndoRenameIDataMeasurement rename("r", "Pull", mMeasurement, 2);
    ZDataUndoSetPreferredColor color("c", mMeasurement, true, Red);
    ZDataGenericTypeUnitChange unit(mMeasurement, 7, 1280, {});
    rename.redo();
    color.redo();
    unit.redo();
    // The true keeps the object alive for an undo of the deletion, so mMeasurement may still be
    // read although the repository no longer finds it. The checks at the end expect the redone
    // values: "Pull", flag on and unit 1280.
    ASSERT_TRUE(mRepository->DeleteDataSource(mMeasurement->GetEUID(), true));
    ASSERT_EQ(mRepository->GetDataSource(mMeasurement->GetEUID()), nullptr);
    // The measurement is kept for an undo of its deletion; the commands must not touch it meanwhile.
    rename.undo();
    color.undo();
    unit.undo();
    EXPECT_EQ(mMeasurement->GetLongName(), "Pull");
    EXPECT_EQ(mMeasurement->GetUsePreferredColor(), true);
    EXPECT_EQ(mMeasurement->GetBaseUnit(), 1280);
}
