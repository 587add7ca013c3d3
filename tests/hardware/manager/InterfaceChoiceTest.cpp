/*
 * Tests how the hub picks and manages its interfaces: which types it creates beside the current
 * one, how device names map to types, what it chooses from plugged devices and the last used kind,
 * and how interfaces get their identifiers. Most tests share the UsbArrival fixture under three
 * alias names, which only give separate suite names. CreateInterfaceObject returns an object the
 * hub does not list, while AddInterface lists it, announces it and may make its type current. That
 * current type then decides what an unforced creation refuses.
 */
#include "framework/constants/HardwareNames.h"
#include "hardware/interfaces/halvex/HL300Interface.h"
#include "hardware/interfaces/handheld/HVXInterface.h"
#include "hardware/interfaces/sensorbus/TolvaneInterface.h"
#include "hardware/interfaces/universal/RQ940Interface.h"
#include "tests/hardware/manager/UsbArrivalFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using InterfaceFactory = UsbArrival;
using InterfaceChoice = UsbArrival;
using InterfaceIdentifiers = UsbArrival;

// Runs a table of current type against requested type. The logged family follows the requested
// type: 10 gives 1, 9 gives 2, 3 gives 0, and both 13 and 22 give 3. Current types 0 and 12 refuse
// nothing in this table.
TEST_F(InterfaceFactory, RefusesWhatConflictsWithTheCurrentTypeAndLogsTheFamily)
{
    struct Case
    {
        int mCurrent;
        int mType;
        int mRefusedFamily; // -1: accepted
    };
    const Case cases[] = {
        { 13, 10, 1 },
        { 13, 9, 2 },
        { 13, 3, -1 },
        { 13, 18, -1 },
        { 13, 14, -1 },
        { 9, 3, 0 },
        { 9, 22, 3 },
        { 9, 9, -1 },
        { 9, 14, -1 },
        { 9, 10, 1 },
        { 10, 9, 2 },
        { 10, 13, 3 },
        { 0, 9, -1 },
        { 0, 10, -1 },
        { 0, 13, -1 },
        { 12, 10, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("current %1, type %2").arg(c.mCurrent).arg(c.mType).toStdString());
        mHub->SetCurrentInterfaceType(c.mCurrent);
        // A fresh capture for each case, so the count of one cannot include a refusal logged by an
        // earlier case.
        LogCapture log;
        std::unique_ptr<OrvikInterface> made(mHub->CreateInterfaceObject(c.mType, 0, false));
        EXPECT_EQ(made == nullptr, c.mRefusedFamily >= 0);
        if (c.mRefusedFamily >= 0) {
            // For the first case, current 13 and type 10, the text ends in "type: 13 interface
            // being deleted: 1".
            EXPECT_EQ(log.Count(QStringLiteral(
                          "Reject interface - current hardware type: %1 interface being deleted: %2")
                                    .arg(c.mCurrent)
                                    .arg(c.mRefusedFamily)),
                1);
        }
        // The third argument skips the conflict check, so even a pair such as current 9 and type
        // 3, refused just above, gives an object.
        std::unique_ptr<OrvikInterface> forced(mHub->CreateInterfaceObject(c.mType, 0, true));
        EXPECT_TRUE(forced) << "a forced creation is never refused";
    }
}

TEST_F(InterfaceFactory, SetsTheConstructionFlagOfTheTypeAndGivesNoneForATypeWithoutAnObject)
{
    std::unique_ptr<OrvikInterface> handheld(mHub->CreateInterfaceObject(6, 0, true));
    std::unique_ptr<OrvikInterface> link(mHub->CreateInterfaceObject(3, 0, true));
    std::unique_ptr<OrvikInterface> analog(mHub->CreateInterfaceObject(9, 0, true));
    std::unique_ptr<OrvikInterface> balance(mHub->CreateInterfaceObject(18, 0, true));
    EXPECT_TRUE(handheld->HasFileStorage());
    EXPECT_FALSE(handheld->IsSpecialModel());
    EXPECT_TRUE(link->CanRestartSensorPorts());
    EXPECT_TRUE(analog->IsSpecialModel());
    EXPECT_FALSE(balance->HasFileStorage() || balance->CanRestartSensorPorts() || balance->IsSpecialModel());

    // Drops the registered makers so that the hub builds its own classes, which the casts below
    // check. The objects above were made before this call.
    InterfaceMakers::Clear();
    // Forcing lifts only the conflict check; a type with no class behind it still gives null.
    for (int type : { 0, 2, 15, 19, 31 })
        EXPECT_EQ(mHub->CreateInterfaceObject(type, 0, true), nullptr) << type;
    std::unique_ptr<OrvikInterface> smallAnalog(mHub->CreateInterfaceObject(10, 0, true));
    EXPECT_TRUE(dynamic_cast<HL300Interface*>(smallAnalog.get()));
    std::unique_ptr<OrvikInterface> builtInHandheld(mHub->CreateInterfaceObject(6, 0, true));
    EXPECT_TRUE(dynamic_cast<HVXInterface*>(builtInHandheld.get()));
    std::unique_ptr<OrvikInterface> sensorBus(mHub->CreateInterfaceObject(3, 0, true));
    EXPECT_TRUE(dynamic_cast<TolvaneInterface*>(sensorBus.get()));
    EXPECT_TRUE(sensorBus && sensorBus->CanRestartSensorPorts());
    EXPECT_EQ(mHub->AddInterface(19, 0), nullptr);
    // The objects created above never entered the list, and the failed AddInterface left no entry
    // behind.
    EXPECT_TRUE(mHub->GetInterfaces().isEmpty());
    for (int type : { 13, 22 }) {
        std::unique_ptr<OrvikInterface> universal(mHub->CreateInterfaceObject(type, 0, true));
        EXPECT_TRUE(dynamic_cast<RQ940Interface*>(universal.get())) << type;
        EXPECT_TRUE(universal && universal->IsSpecialModel());
    }
}

TEST_F(InterfaceFactory, AnAddedInterfaceBecomesCurrentUnlessItsTypeNeverIs)
{
    mHub->SetCurrentInterfaceType(9);
    // Type 3 is added although 9 is current, a pair that an unforced CreateInterfaceObject
    // refuses.
    ASSERT_TRUE(mHub->AddInterface(3, 0));
    EXPECT_EQ(mHub->GetCurrentInterfaceType(), 3);
    EXPECT_TRUE(mHub->IsTolvaneHardwareMode());
    EXPECT_TRUE(mHub->ConflictsWithTolvaneMode(10));
    EXPECT_FALSE(mHub->ConflictsWithHalvexMode(3));
    ASSERT_TRUE(mHub->AddInterface(14, 0));
    EXPECT_EQ(mHub->GetCurrentInterfaceType(), 3) << "the computer interface never becomes current";
    EXPECT_EQ(mEvents->Take(), QStringList({ "Added 3", "Added 14" }));
    EXPECT_EQ(mHub->GetAddSensorMode(), 3);
    // The current type can be set without any interface of that type being listed; the sensor mode
    // follows it from 3 to 2.
    mHub->SetCurrentInterfaceType(10);
    EXPECT_EQ(mHub->GetAddSensorMode(), 2);
    EXPECT_TRUE(mHub->ConflictsWithHalvexMode(22));
}

TEST_F(InterfaceFactory, RemovingAnInterfaceTakesItOutAndKeepsItForTheResetWhenAsked)
{
    Korvel::IInterface* kept = mHub->AddInterface(3, 0);
    Korvel::IInterface* dropped = mHub->AddInterface(18, 0);
    mEvents->Take();
    mHub->RemoveInterface(kept, true, true);
    // Repeats the removal on purpose: the interface is no longer listed, so no second event may
    // come.
    mHub->RemoveInterface(kept, true, true);
    EXPECT_EQ(mHub->GetInterfaces(), QVector<Korvel::IInterface*>({ dropped }));
    EXPECT_EQ(mEvents->Take(), QStringList({ "Removed 3" })) << "an unlisted interface is left alone";
    EXPECT_TRUE(mHub->TakeBackRemovedInterface(static_cast<OrvikInterface*>(kept)));
    // A kept interface can be taken back only once. After that the test holds it and deletes it
    // itself.
    EXPECT_FALSE(mHub->TakeBackRemovedInterface(static_cast<OrvikInterface*>(kept)));
    delete kept;
}

TEST(InterfaceTypeNames, ADeviceNameTellsItsTypeByTheFirstKnownPartAndTheModesAreTheirSets)
{
    // The name also contains BrenxLink, which alone gives 16, so the Skerrit part has to win over
    // it.
    EXPECT_EQ(OrvikHardware::InterfaceTypeFromName(QStringLiteral("BrenxLink Skerrit 12")), 17);
    EXPECT_EQ(OrvikHardware::InterfaceTypeFromName(QStringLiteral("My BrenxLink")), 16);
    EXPECT_EQ(OrvikHardware::InterfaceTypeFromName(QStringLiteral("UV Spectrometer")), 20);
    EXPECT_EQ(OrvikHardware::InterfaceTypeFromName(QStringLiteral("RQ620 Polarimeter")), 21);
    EXPECT_EQ(OrvikHardware::InterfaceTypeFromName(QStringLiteral("RQ620-7")), 22);
    EXPECT_EQ(OrvikHardware::InterfaceTypeFromName(QStringLiteral("ZqjTemp 4")), 1025);
    EXPECT_EQ(OrvikHardware::InterfaceTypeFromName(QStringLiteral("skerrit")), 0) << "case counts";
    EXPECT_EQ(InterfaceTypeName(17), QStringLiteral("Skerrit2"));
    EXPECT_EQ(InterfaceTypeName(18), QString());
    EXPECT_TRUE(OrvikHardware::IsHalvexInterfaceType(9) && OrvikHardware::IsHalvexInterfaceType(10));
    EXPECT_FALSE(OrvikHardware::IsHalvexInterfaceType(13));
    // The block from 1024 is tested at its edges: 1024 and 1279 belong to it, while 1280 in the
    // next loop does not.
    for (int type : { 3, 8, 13, 18, 22, 29, 30, 1024, 1279 })
        EXPECT_TRUE(OrvikHardware::IsTolvaneInterfaceType(type)) << type;
    for (int type : { 0, 1, 2, 9, 10, 11, 12, 14, 15, 19, 20, 23, 24, 27, 1280 })
        EXPECT_FALSE(OrvikHardware::IsTolvaneInterfaceType(type)) << type;
    EXPECT_TRUE(
        OrvikHardware::IsStressStrainSensorId(2023) && OrvikHardware::IsStressStrainRotarySensorId(1131));
    EXPECT_FALSE(OrvikHardware::IsStressStrainForceSensorId(1131));
}

// Each row gives the last used kind, the current type it leads to and the types then listed. Kind
// 1 sets type 4 without adding an interface, and the unknown kind 7 ends as 0 does.
TEST_F(InterfaceChoice, WithoutHardwareTheLastUsedKindGivesTheCurrentType)
{
    struct Case
    {
        int mKind;
        int mCurrent;
        QVector<int> mTypes;
    };
    const Case cases[] = { { 0, 0, {} }, { 1, 4, {} }, { 2, 10, { 10 } }, { 3, 9, { 9 } }, { 7, 0, {} } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mKind);
        for (Korvel::IInterface* iface : mHub->GetInterfaces()) {
            // The false at the end means the hub does not keep the interface for a later reset, so
            // the loop deletes it.
            mHub->RemoveInterface(iface, true, false);
            delete iface;
        }
        // Starts from a type that no row expects, so a choice that failed to set the current type
        // would be noticed.
        mHub->SetCurrentInterfaceType(13);
        mHub->ChooseInterfaces(c.mKind);
        EXPECT_EQ(mHub->GetCurrentInterfaceType(), c.mCurrent);
        QVector<int> types;
        for (Korvel::IInterface* iface : mHub->GetInterfaces())
            types.append(iface->GetType());
        EXPECT_EQ(types, c.mTypes);
    }
}

TEST_F(InterfaceChoice, OneUniversalInterfaceBecomesCurrentAndTwoMakeTheSensorBusModeUndetached)
{
    PlugMaker(12);
    // Kind 3 alone would give type 9, as the table above shows; the plugged device takes
    // precedence and gives 13.
    mHub->ChooseInterfaces(3);
    EXPECT_EQ(mHub->GetCurrentInterfaceType(), 13);
    ASSERT_EQ(mHub->GetInterfaces().size(), 1);
    EXPECT_TRUE(Listed(0)->IsConnected());

    PlugMaker(12);
    mHub->ChooseInterfaces(0);
    EXPECT_EQ(mHub->GetCurrentInterfaceType(), 4);
    // Two and not three: the interface from the first choice is not listed a second time.
    ASSERT_EQ(mHub->GetInterfaces().size(), 2);
    EXPECT_TRUE(Listed(0)->IsConnected() && Listed(1)->IsConnected()) << "nothing is detached";
}

// With several devices that do not go together, the last used kind decides: kind 3 keeps type 9.
// The interface stays listed but unconnected until a poll offers the devices again.
TEST_F(InterfaceChoice, AnAmbiguousSetKeepsTheLastUsedHardwareAndBindsItAgainAtTheNextPoll)
{
    PlugMaker(2);
    PlugMaker(257);
    LogCapture log;
    mHub->ChooseInterfaces(3);
    EXPECT_EQ(log.Count("plugged in interfaces are ambiguous: 3"), 1);
    EXPECT_EQ(log.Count("current interface is HL450. Remove the following: 3"), 1);
    EXPECT_EQ(mHub->GetCurrentInterfaceType(), 9);
    ASSERT_EQ(mHub->GetInterfaces().size(), 1);
    UsbScriptedInterface* kept = Listed(0);
    EXPECT_EQ(kept->GetType(), 9);
    EXPECT_FALSE(kept->IsConnected()) << "detached until the devices are offered again";

    mHub->PollForConnections();
    // The poll has to bind the very object that was kept, not put a new one in its place.
    EXPECT_EQ(mHub->GetInterfaces(), QVector<Korvel::IInterface*>({ kept }));
    EXPECT_TRUE(kept->IsConnected());
    EXPECT_EQ(log.Count("Reject interface - current hardware type: 9 interface being deleted: 0"), 1)
        << "the link's device offered again is refused";
}

TEST_F(InterfaceIdentifiers, LettersRunToTwoLettersAndWirelessSensorsGoByTheirDeviceNames)
{
    // 27 interfaces give the indexes 0 to 26: index 25 is the last single letter, Z, and index 26
    // starts again with AA.
    for (int n = 0; n < 27; ++n)
        mHub->AddInterface(3, 0);
    const QStringList letters = Identifiers();
    EXPECT_EQ(letters.mid(0, 3), QStringList({ "A", "B", "C" }));
    EXPECT_EQ(letters.value(25), QStringLiteral("Z"));
    EXPECT_EQ(letters.value(26), QStringLiteral("AA"));

    for (Korvel::IInterface* iface : mHub->GetInterfaces()) {
        mHub->RemoveInterface(iface, false, false);
        delete iface;
    }
    mHub->AddNewInterface(1024, 0, true, true);
    mHub->AddInterface(1024, 0);
    EXPECT_EQ(Identifiers(), QStringList({ "xxx-001", "" })) << "one alone needs no letter";
    mHub->AddInterface(3, 0);
    // Adding a third interface also changes the second: its empty identifier becomes A, and the
    // new one gets B. The one with a device name uses up no letter.
    EXPECT_EQ(Identifiers(), QStringList({ "xxx-001", "A", "B" }));
}

TEST_F(InterfaceIdentifiers, VirtualDeviceNamesRunFromOneTo999AndStartAgain)
{
    QStringList names;
    // One call more than there are numbers: index 998 holds 999, and index 999 is back at 001. The
    // number is padded to three digits.
    for (int n = 0; n < 1000; ++n)
        names.append(mHub->NextVirtualDeviceName());
    EXPECT_EQ(names.value(0), QStringLiteral("xxx-001"));
    EXPECT_EQ(names.value(6), QStringLiteral("xxx-007"));
    EXPECT_EQ(names.value(122), QStringLiteral("xxx-123"));
    EXPECT_EQ(names.value(998), QStringLiteral("xxx-999"));
    EXPECT_EQ(names.value(999), QStringLiteral("xxx-001"));
}

TEST_F(InterfaceIdentifiers, PurgingDropsAdjacentInterfacesThatAreNeitherConnectedNorInUse)
{
    auto* connected = static_cast<UsbScriptedInterface*>(mHub->AddInterface(3, 0));
    mHub->AddInterface(3, 0);
    // Two removable neighbours matter here: once the first is taken out, the second moves into its
    // place, and a loop that simply stepped on would pass over it.
    mHub->AddInterface(3, 0);
    auto* inUse = static_cast<UsbScriptedInterface*>(mHub->AddInterface(3, 0));
    connected->SetConnected(true);
    // Either flag alone is enough to stay: this interface is in use but was not set connected.
    inUse->SetInUse(true);
    mEvents->Take();
    mHub->PurgeDisconnectedInterfaces();
    EXPECT_EQ(mHub->GetInterfaces(), QVector<Korvel::IInterface*>({ connected, inUse }));
    EXPECT_EQ(mEvents->Take(), QStringList({ "Removed 3", "Removed 3" }));
    // The letters close up after the purge, so the last of the four interfaces now goes by B.
    EXPECT_EQ(Identifiers(), QStringList({ "A", "B" }));
}

} // namespace
