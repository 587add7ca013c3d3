// The timer set-up model: its inputs, the catalog timers valid for them, the timers of the hardware
// set-up, the UK definitions and the edits of an existing timer sensor.
#include "tests/CrossPlatform/timers/TimerSetupFixture.h"

#include "CrossPlatform/timers/TimerConstantChangeCommand.h"
#include "tests/support/LogCapture.h"

namespace {

using TimerSetupHelperTest = TimerSetupFixture;

// Each row accepts the choice first and then compares the whole valid list, order included. A
// combination without a timer is therefore still a valid choice of inputs, just with an empty
// list.
TEST_F(TimerSetupHelperTest, FindsTheTimersValidForTheChosenInputs)
{
    Model().SetState(TimerSetupState::NewPreconfigured);
    QList<int> twoGates;
    // The expected list is asked of the catalog, so the rows for two unpaired gates follow the
    // catalog while the paired row has a fixed list.
    ZDatasheetCatalog::Instance().GetTimersForDevices({ Photogate, Photogate }, twoGates);
    const QVector<int32_t> catalogPair(twoGates.begin(), twoGates.end());
    ASSERT_TRUE(catalogPair.contains(23052)) << "the fixture's two-photogate group";
    const struct
    {
        const char* mName;
        QVector<int> mPorts;
        QVector<int32_t> mValid;
    } cases[] = {
        { "a gate pair on ports 0 and 1 of the 2055", { 1, 0 }, { 21034, 21035, 21005, 21008, 21006 } },
        { "ports 0 and 2 are no pair", { 0, 2 }, catalogPair },
        { "gates on two adapters", { 0, 4 }, catalogPair },
        { "a photogate and a pad", { 0, 3 }, { 21018 } },
        // 21022 is in the photogate group but never counted as a photogate (else 21019 would be valid).
        { "a third input that is no photogate", { 0, 3, 5 }, {} },
        { "the plain timing device alone", { 5 }, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        ASSERT_TRUE(ChoosePorts(c.mPorts));
        QVector<int32_t> valid;
        for (int index = 0; index < Model().GetValidTimerCount(); ++index)
            valid.append(Model().GetValidTimerId(index));
        EXPECT_EQ(valid, c.mValid);
    }
    // The fixture's catalog has no timer 21008: a pair's list does not depend on the catalog.
    EXPECT_EQ(TimerSetupHelper::NormalisedDeviceId(PlainTiming), PlainTiming);
    // Different gate ids are brought to the one id 22128 before timers are looked up, so they
    // count as the same kind of input. The plain timing device keeps its own id although it is
    // listed in the same group.
    EXPECT_EQ(TimerSetupHelper::NormalisedDeviceId(22016), Photogate);
    EXPECT_EQ(TimerSetupHelper::NormalisedDeviceId(StateAdapter), Photogate) << "group 16";

    ASSERT_TRUE(ChoosePorts({ 0, 3 }));
    EXPECT_EQ(Model().GetSelectedTimerId(), 21018) << "a single valid timer is chosen at once";
    EXPECT_TRUE(Model().IsSelectedTimerValid());
    // Having no selection is reported as id 21000, which does not count as valid, while a position
    // past the list, such as 7 here, gives 0. Callers must not take one for the other.
    Model().ClearSelectedTimer();
    EXPECT_EQ(Model().GetSelectedTimerId(), 21000);
    EXPECT_FALSE(Model().IsSelectedTimerValid());
    EXPECT_EQ(Model().GetValidTimerId(7), 0);
    QString name;
    EXPECT_FALSE(Model().GetValidTimerName(-1, name));
}

// The timer is 21019 in all three rows and only the name shown differs. Ports 1 and 2 are
// neighbours on one adapter and still no pair, so the third row keeps the catalog name.
TEST_F(TimerSetupHelperTest, TheLaunchTimerIsNamedForAGatePairOnAnAdapter)
{
    Model().SetState(TimerSetupState::NewPreconfigured);
    const struct
    {
        const char* mName;
        QVector<int> mPorts;
        bool mPairName;
    } cases[] = {
        { "a pair on the 2055 and a pad", { 0, 1, 3 }, true },
        { "gates on two adapters and a pad", { 0, 3, 4 }, false },
        { "gates on ports 1 and 2 and a pad", { 1, 2, 3 }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        ASSERT_TRUE(ChoosePorts(c.mPorts));
        ASSERT_EQ(Model().GetValidTimerCount(), 1);
        ASSERT_EQ(Model().GetValidTimerId(0), 21019);
        QString name;
        ASSERT_TRUE(Model().GetValidTimerName(0, name));
        EXPECT_EQ(name,
            c.mPairName ? ZResourceManager::GetString(17056)
                        : ZHWResourceInfo::Instance().GetSensorName(21019));
    }
}

TEST_F(TimerSetupHelperTest, CountsValidTimersByTheCatalogRuleAndGuardsItsMask)
{
    const int devices = Model().GetDeviceCount();
    ASSERT_EQ(devices, 6);
    // Positions 0 and 1 are the photogates on ports 0 and 1. Choosing them would give the fixed
    // list for a pair, but this count works from the mask alone and changes no choice.
    QVector<bool> pair(devices, false);
    pair[0] = pair[1] = true;
    // Without the adapter rule: the catalog's two-photogate timers.
    QList<int> twoGates;
    ZDatasheetCatalog::Instance().GetTimersForDevices({ Photogate, Photogate }, twoGates);
    EXPECT_EQ(Model().CountValidTimersFor(pair), twoGates.size());
    // Five flags for six inputs count as no match at all; they are not applied to the first five.
    EXPECT_EQ(Model().CountValidTimersFor(QVector<bool>(devices - 1, true)), 0) << "a mask of another length";
    EXPECT_EQ(Model().CountValidTimersFor(QVector<bool>(devices, false)), 0);
}

TEST_F(TimerSetupHelperTest, ChoosingEveryInputByCountAndRefusingAMaskOfTheWrongLength)
{
    Model().SetState(TimerSetupState::NewPreconfigured);
    bool same = false;
    // An empty list of flags is enough when the count equals the number of inputs.
    EXPECT_TRUE(Model().ChooseDevices(false, Model().GetDeviceCount(), {}, same));
    EXPECT_EQ(Model().GetChosenDevices().size(), Model().GetDeviceCount()) << "the count wins over the flags";
    // Two flags cannot describe six inputs. The refusal also empties the earlier choice of six
    // instead of keeping it.
    EXPECT_FALSE(Model().ChooseDevices(false, 2, { true, true }, same));
    EXPECT_TRUE(Model().GetChosenDevices().isEmpty());
    QString name;
    int id = 0;
    EXPECT_TRUE(Model().GetDeviceName(3, name));
    EXPECT_FALSE(name.isEmpty());
    EXPECT_TRUE(Model().GetDeviceId(3, id));
    EXPECT_EQ(id, Pad);
    // The six inputs have positions 0 to 5, so 6 is the first one past the end.
    EXPECT_FALSE(Model().GetDeviceId(6, id));
}

TEST_F(TimerSetupHelperTest, UKDefinitionsFollowTheGateCodeAndTheKinds)
{
    Model().SetState(TimerSetupState::NewPreconfigured);
    // Ports 0 and 2 are taken because a pair on 0 and 1 gets the fixed list, in which 23052 does
    // not appear.
    ASSERT_TRUE(ChoosePorts({ 0, 2 }));
    ASSERT_TRUE(SelectValidTimer(23052));
    // The rows agree with one mask bit per code. The speed of 23052 has the mask 262400, which is
    // 262144 + 256 or bits 18 and 8, and its acceleration has 262144, bit 18 alone. Code 18 thus
    // brings in both and code 8 the speed; 99 modulo 32 is 3, a bit neither has. Joining and being
    // visible are separate: with kinds 1 | 4 the speed is listed but hidden.
    const struct
    {
        int mCode;
        int mKinds;
        int mMeasurements;
        QVector<bool> mVisible;
    } cases[] = {
        // Code 18: the speed and the acceleration join; speed is not among the kinds.
        { 18, 1 | 4, 3, { true, false, true } },
        // Code 8: only the speed joins.
        { 8, 1 | 2, 2, { true, true } },
        // Code 3 (also 99, taken modulo 32): nothing joins the time.
        { 3, 7, 1, { true } },
        { 99, 7, 1, { true } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mCode);
        // The same timer goes through all the codes in turn, so measurements added by one row must
        // be gone again in the next: three, then two, then one.
        Model().SetUKGateOrder(c.mCode, c.mKinds);
        QStringList names;
        QList<QUuid> sources;
        QVector<bool> visible;
        Model().GetMeasurementNames(names, sources, visible);
        EXPECT_EQ(names.size(), c.mMeasurements);
        EXPECT_EQ(visible, c.mVisible);
        EXPECT_EQ(Model().GetConstants().size(), 1);
    }
}

// Sensors come first in the list and the custom timer after them, whichever was made last.
// Positions past the end give an empty reference and the id -1.
TEST_F(TimerSetupHelperTest, ListsTimerSensorsThenCustomTimersAndKeepsTheStateWhenTheCurrentOneGoes)
{
    OrvikSensor* pair = PlaceTimer(21034, { 0, 1 }, QStringLiteral("Pair"));
    OrvikSensor* plain = PlaceTimer(21006, { 5 }, QStringLiteral("Plain"));
    ASSERT_TRUE(pair && plain);
    Korvel::ICustomTimer* custom = Digital()->CreateCustomTimer(QStringLiteral("Lap"));
    Model().RefreshTimers(false);
    ASSERT_EQ(Model().GetTimerCount(), 3);
    EXPECT_EQ(Model().GetTimer(0).sensor, pair);
    EXPECT_EQ(Model().GetTimer(2).customTimer, custom);
    EXPECT_EQ(Model().GetTimer(3), TimerRef());
    EXPECT_EQ(Model().GetTimerId(0), 21034);
    EXPECT_EQ(Model().GetTimerId(9), -1);
    EXPECT_EQ(Model().FindTimerByName(QStringLiteral("Lap")).customTimer, custom);
    QString shown;
    ASSERT_TRUE(Model().GetTimerDisplayName(0, shown));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Pair"))) << qPrintable(shown);
    EXPECT_NE(shown, QStringLiteral("Pair")) << "a sensor's channels are part of its display name";

    Model().SetCurrentTimer(TimerRef::Of(pair));
    EXPECT_EQ(Model().GetState(), TimerSetupState::ExistingPreconfigured);
    // Opening an existing timer narrows the valid list to its own id, although its two gates would
    // offer five timers for a new one.
    EXPECT_EQ(Model().GetValidTimerCount(), 1);
    EXPECT_EQ(Model().GetSelectedTimerId(), 21034);
    EXPECT_EQ(Model().GetChosenDevices().size(), 2) << "the inputs the timer reads";
    EXPECT_EQ(Model().IndexOfCurrentListedTimer(), 0);

    // The state stays that of an existing timer after the sensor has gone, so the state alone does
    // not say that there is something to edit; IsCurrentTimerMissing and IsEditingExistingTimer
    // do.
    mHub->RemoveSensor(pair, true, nullptr);
    Model().RefreshTimers(true);
    EXPECT_EQ(Model().GetState(), TimerSetupState::ExistingPreconfigured);
    EXPECT_TRUE(Model().IsCurrentTimerMissing());
    EXPECT_FALSE(Model().IsEditingExistingTimer());
    EXPECT_EQ(Model().GetTimerCount(), 2);
}

TEST_F(TimerSetupHelperTest, ConflictingTimersAreTheOtherSensorsOnTheChosenInputs)
{
    OrvikSensor* pair = PlaceTimer(21034, { 0, 1 }, QStringLiteral("Pair"));
    ASSERT_NE(pair, nullptr);
    Model().RefreshTimers(false);
    Model().SetState(TimerSetupState::NewPreconfigured);
    // Port 1 is shared with the placed timer and port 2 is not; one shared input is enough for a
    // conflict.
    ASSERT_TRUE(ChoosePorts({ 1, 2 }));
    QStringList names;
    EXPECT_TRUE(Model().FindConflictingTimers(names));
    EXPECT_EQ(names, QStringList { "Pair" });
    EXPECT_EQ(Model().GetConflictingTimer(0).sensor, pair);
    EXPECT_TRUE(Model().IsChosenInputUsedElsewhere());
    QVector<bool> chosen;
    QVector<bool> free;
    Model().GetDeviceStates(chosen, free);
    EXPECT_EQ(chosen, (QVector<bool> { false, true, true, false, false, false }));
    // Free means not read by a placed timer, whatever is chosen: input 1 is chosen and not free,
    // input 2 is chosen and free.
    EXPECT_EQ(free, (QVector<bool> { false, false, true, true, true, true }));
    ASSERT_TRUE(ChoosePorts({ 2, 4 }));
    // The list still holds "Pair" from the call above, so this also checks that it is emptied when
    // there is no conflict.
    EXPECT_FALSE(Model().FindConflictingTimers(names));
    EXPECT_TRUE(names.isEmpty());
}

// An existing timer 21010 with two constants on port 4, being edited.
class EditedTimerTest : public TimerSetupFixture
{
protected:
    void SetUp() override
    {
        TimerSetupFixture::SetUp();
        if (HasFatalFailure())
            return;
        mTimer = PlaceTimer(TwoConstantTimer, { 4 }, QStringLiteral("Gate"));
        ASSERT_NE(mTimer, nullptr);
        ASSERT_EQ(mTimer->GetConstants().size(), 2);
        // Smaller than the six decimals the constants page shows, so writing the shown text back
        // would turn it into 0. It is set before the timer is opened, so the model loads it as the
        // starting value.
        mTimer->GetConstants()[0]->SetConstantValue(0.0000004);
        Model().RefreshTimers(false);
        mWizard->EditTimer(TimerRef::Of(mTimer), false);
        ASSERT_EQ(Model().GetConstants().size(), 2);
    }
    // Reads the sensor and not the model, so a test sees a new value only once it has been
    // applied.
    double Constant(int index) const { return mTimer->GetConstants()[index]->GetConstantValue(); }

    OrvikSensor* mTimer = nullptr;
};

TEST_F(EditedTimerTest, PendingChangesAreANewNameAVisibilityOrAConstant)
{
    EXPECT_FALSE(Model().HasPendingChanges(QStringLiteral("Gate")));
    // An empty name is not taken as a wish to rename.
    EXPECT_FALSE(Model().HasPendingChanges(QString()));
    EXPECT_TRUE(Model().HasPendingChanges(QStringLiteral("Other")));
    Model().SetConstantValue(1, { 0.2, QString() });
    EXPECT_TRUE(Model().HasPendingChanges(QStringLiteral("Gate")));
    // Writing the sensor's own value back withdraws the change, since pending changes are found by
    // comparing and not by noting that something was written.
    Model().SetConstantValue(1, { Constant(1), QString() });
    QVector<bool> visibility = Model().GetMeasurementVisibility();
    ASSERT_EQ(visibility.size(), 2);
    visibility[1] = !visibility[1];
    Model().SetMeasurementVisibility(visibility);
    EXPECT_TRUE(Model().HasPendingChanges(QStringLiteral("Gate")));
    // Lists shorter or longer than the sensor's are paired as far as both go.
    Model().SetMeasurementVisibility({});
    // The third constant has no partner on the sensor and is passed over, as are the missing
    // visibilities above.
    Model().SetConstants({ { Constant(0), QString() }, { Constant(1), QString() }, { 5.0, QString() } });
    EXPECT_FALSE(Model().HasPendingChanges(QStringLiteral("Gate")));
    // Position 7 is past the two constants, and the call has to return without harm.
    Model().SetConstantValue(7, { 1.0, QString() });
}

TEST_F(EditedTimerTest, AConstantAndANameAreOneMacroAndAnUntouchedConstantKeepsItsValue)
{
    // The page writes what the user typed; the first constant was not touched.
    Model().SetConstantValue(1, { 0.0, TimerConstant::FormatValue(0.07) });
    // The typed text counts before the number beside it: { 0.0, "0.07" } is stored as 0.07. With
    // an empty text the number itself is used.
    Model().ApplyToCurrentTimer(QStringLiteral("Fast gate"), false);
    ASSERT_EQ(Stack()->count(), 1);
    const QUndoCommand* macro = Stack()->command(0);
    EXPECT_EQ(macro->text(), ZResourceManager::GetString(17051));
    // The constant comes first and the name second, and one undo takes both back. The untouched
    // first constant adds no command.
    ASSERT_EQ(macro->childCount(), 2);
    EXPECT_NE(dynamic_cast<const TimerConstantChangeCommand*>(macro->child(0)), nullptr);
    EXPECT_EQ(macro->child(1)->text(), ZResourceManager::GetString(10086));
    // Compared exactly and not within a tolerance, because an untouched constant must not pass
    // through a rounded text.
    EXPECT_EQ(Constant(0), 0.0000004);
    EXPECT_EQ(Constant(1), 0.07);
    EXPECT_EQ(mTimer->GetName(), QStringLiteral("Fast gate"));
    Stack()->undo();
    EXPECT_EQ(Constant(1), 0.1);
    EXPECT_EQ(mTimer->GetName(), QStringLiteral("Gate"));
    EXPECT_EQ(Constant(0), 0.0000004);
}

TEST_F(EditedTimerTest, OneConstantIsOneCommandAndTextsThatAreNoNumberChangeNothing)
{
    // A constant written back in its own round-trip text is no change.
    Model().SetConstantValue(0, { 0.0000004, TimerConstant::FormatValue(0.0000004) });
    Model().SetConstantValue(1, { 0.3, QString() });
    Model().ApplyToCurrentTimer(QStringLiteral("Gate"), false);
    ASSERT_EQ(Stack()->count(), 1);
    // A single change is pushed as it is, without a macro around it, so its own text with the
    // constant's name is what the undo stack shows.
    EXPECT_EQ(Stack()->command(0)->childCount(), 0);
    EXPECT_EQ(Stack()->command(0)->text(),
        ZResourceManager::GetString(17050).arg(mTimer->GetConstants()[1]->GetName()));
    EXPECT_EQ(Constant(0), 0.0000004);
    EXPECT_EQ(Constant(1), 0.3);

    LogCapture log;
    // Takes the sensor's values into the model again, so the unreadable text below is the only
    // difference left to apply.
    Model().RefreshConstants();
    // The 0.0 beside the unreadable text must not be used in its place: the constant stays at 0.3
    // and the log says why.
    Model().SetConstantValue(1, { 0.0, QStringLiteral("1,2,3") });
    Model().ApplyToCurrentTimer(QStringLiteral("Gate"), false);
    EXPECT_EQ(Stack()->count(), 1) << "nothing pushed";
    EXPECT_EQ(Constant(1), 0.3);
    EXPECT_TRUE(log.Contains(QStringLiteral("no number")))
        << log.Lines().join(QLatin1Char('\n')).toStdString();
}

TEST_F(EditedTimerTest, AConstantCommandForAConstantTheSensorLacksDoesNothing)
{
    TimerConstantChangeCommand missing(mTimer->GetEUID(), 99, 5.0);
    // An old value is reported even for the constant 99 that the sensor lacks, so it is no proof
    // that the constant exists.
    EXPECT_EQ(missing.GetOldValue(), 0.1);
    missing.redo();
    missing.undo();
    EXPECT_EQ(Constant(0), 0.0000004);
    EXPECT_EQ(Constant(1), 0.1);
    // Here the constant id 10 is one the timer has, but the sensor id is new and belongs to no
    // sensor, so redo must leave the real timer alone.
    TimerConstantChangeCommand gone(QUuid::createUuid(), 10, 5.0);
    gone.redo();
    EXPECT_EQ(Constant(0), 0.0000004);
}

} // namespace
