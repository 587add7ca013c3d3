/*
 * Pins how setup entries and the blocks that hold them start out, copy, die and get their kinds,
 * flags and pseudo blocks. A block owns the entries in its list, while its interface and an
 * entry's parent, sensors and channel are only pointed at, which is why stack objects can stand in
 * for some of them. Destruction order is observed through icons that write a name into a shared
 * string list as they go. The later tests run the factory functions on fixtures and take over the
 * blocks they return.
 */
#include "CrossPlatform/sensorsetup/SetupInterfaceInfo.h"
#include "CrossPlatform/sensorsetup/SetupChannelInfo.h"
#include "hardware/manager/IInterface.h"
#include "hardware/measurements/VideoSensor.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/CallJournal.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/hardware/StarterCatalogFixture.h"
#include "tests/support/hardware/VideoHardwareFixture.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An icon that notes its name when the last entry showing it goes: the order in which entries die.
class DeathNotingIconEngine : public QIconEngine
{
public:
    // Keeps a reference, so the list must be declared before whatever holds the icon and outlive
    // it.
    DeathNotingIconEngine(QStringList& deaths, const QString& name)
        : mDeaths(deaths)
        , mName(name)
    {
    }
    ~DeathNotingIconEngine() override { mDeaths << mName; }
    void paint(QPainter*, const QRect&, QIcon::Mode, QIcon::State) override { }
    // A clone writes to the same list under the same name, so a name is noted once per engine; an
    // icon that detached from a shared one would add a second note.
    QIconEngine* clone() const override { return new DeathNotingIconEngine(mDeaths, mName); }

private:
    QStringList& mDeaths;
    const QString mName;
};

// The icon takes over the engine, and the entry is left as its only holder, so deleting the entry
// notes the name at once. The caller owns the entry until it goes into a block's list.
SetupChannelInfo* NamedEntry(QStringList& deaths, const QString& name)
{
    auto* entry = new SetupChannelInfo;
    entry->mIcon = QIcon(new DeathNotingIconEngine(deaths, name));
    return entry;
}

// Entries are numbered from 1 in list order: name "A" with 2 entries gives "A.1" and "A.2". The
// caller has to delete the block.
SetupInterfaceInfo* NamedBlock(QStringList& deaths, const QString& name, int entries)
{
    auto* block = new SetupInterfaceInfo;
    for (int i = 1; i <= entries; ++i)
        block->mChannels.push_back(NamedEntry(deaths, QStringLiteral("%1.%2").arg(name).arg(i)));
    return block;
}

} // namespace

TEST(SetupChannelInfoTest, AFreshEntryIsEmptyAndNotPlaced)
{
    const SetupChannelInfo entry;
    EXPECT_EQ(entry.mKind, SetupChannelInfo::NothingKind);
    EXPECT_EQ(entry.mInterfaceInfo, nullptr);
    EXPECT_EQ(entry.mSensor, nullptr);
    EXPECT_EQ(entry.mVideoSensor, nullptr);
    EXPECT_EQ(entry.mParent, nullptr);
    EXPECT_EQ(entry.mChannel, nullptr);
    EXPECT_EQ(entry.mPortType + entry.mSensorId + entry.mProbeId + entry.mPortNumber + entry.mRadius, 0);
    EXPECT_FALSE(entry.mNoWarning || entry.mSideIcon || entry.mConnected);
    EXPECT_EQ(entry.mCenter, QPoint(0, 0));
    // One pixel at the origin: a top of 0 marks an entry the drawing has not placed.
    EXPECT_EQ(entry.mPortRect, QRect(0, 0, 1, 1));
    EXPECT_EQ(entry.mIconRect, QRect(0, 0, 1, 1));
    // Null means no size at all, unlike the two rectangles above, which start one pixel wide and
    // high.
    EXPECT_TRUE(entry.mNumberRect.isNull());
    EXPECT_TRUE(entry.mIcon.isNull());
    EXPECT_TRUE(entry.mStackedChannels.isEmpty());
}

// The cases set several conditions at once to fix which one wins: 5, then 4, 3, 2, 1, 6 and 0. A
// sensor on two ports that also needs the adapter gives 3, not 2, and a sensor with its output
// enabled gives 1, not 6.
TEST(SetupChannelInfoTest, TheKindIsTheFirstThatAppliesInTheTablesOrder)
{
    using Port = SetupChannelInfo::PortContents;
    const struct
    {
        const char* name;
        Port port;
        // Plain numbers rather than the enumerators, so renumbering the kinds fails here.
        qint32 kind;
    } cases[] = {
        // mHasSensor, mSensorId, mSensorPortCount, mNeedsAnalogAdapter, mHasUserTimers, mOutputEnabled
        { "the timing sensor, even with timers on two ports", { true, 21022, 2, false, true, true }, 5 },
        { "timers on a sensor's port", { true, 1001, 2, true, true, false }, 4 },
        { "timers on a probe's port without a sensor", { false, 0, 0, false, true, true }, 4 },
        { "a sensor on two ports", { true, 1001, 2, true, false, false }, 3 },
        { "an analog sensor behind an adapter", { true, 5, 1, true, false, false }, 2 },
        { "the adapter itself", { true, 221, 1, true, false, false }, 2 },
        { "any other sensor, whatever the output", { true, 1001, 1, false, false, true }, 1 },
        { "an enabled output on a free port", { false, 0, 0, false, false, true }, 6 },
        { "nothing", { false, 0, 0, false, false, false }, 0 },
        { "the timing sensor's id without a sensor", { false, 21022, 0, false, false, false }, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetupChannelInfo::KindOf(c.port), c.kind) << c.name;
}

TEST(SetupChannelInfoTest, ACopySharesThePointersAndKeepsItsOwnLists)
{
    CallJournal journal;
    RecordingInterface iface(journal, QStringLiteral("Bus"), 3);
    SetupInterfaceInfo block;
    SetupChannelInfo parent;
    SetupChannelInfo stacked;
    SetupChannelInfo source;
    source.mKind = SetupChannelInfo::SensorKind;
    source.mInterfaceInfo = &block;
    source.mParent = &parent;
    source.mSensorId = 1001;
    source.mPortRect = QRect(3, 4, 10, 10);
    source.mIcon = QIcon(QPixmap(8, 8));
    // The stacked entry is a local variable, so an entry must not delete what this list points at.
    source.mStackedChannels << &stacked;
    block.mInterface = &iface;

    SetupChannelInfo copy;
    // Assigning to an existing entry exercises the assignment operator, not the copy constructor.
    copy = source;
    EXPECT_EQ(copy.mInterfaceInfo, &block);
    EXPECT_EQ(copy.mParent, &parent);
    EXPECT_EQ(copy.mSensorId, 1001);
    EXPECT_EQ(copy.mPortRect, source.mPortRect);
    // Equal cache keys mean both entries show the same shared icon data, not a redrawn one.
    EXPECT_EQ(copy.mIcon.cacheKey(), source.mIcon.cacheKey());
    // Appending detaches the copy's list: it grows to 2 while the source keeps its 1.
    copy.mStackedChannels << &parent;
    EXPECT_EQ(source.mStackedChannels, QVector<SetupChannelInfo*>({ &stacked }));
    EXPECT_EQ(copy.mStackedChannels.size(), 2);
}

TEST(SetupInterfaceInfoTest, ABlockDeletesItsEntriesInListOrderAndLeavesTheInterface)
{
    CallJournal journal;
    RecordingInterface iface(journal, QStringLiteral("Bus"), 3);
    QStringList deaths;
    {
        // The inner scope ends the block before the checks below, while the interface and the list
        // of names still live.
        SetupInterfaceInfo block;
        EXPECT_EQ(block.mInterface, nullptr);
        EXPECT_EQ(block.mInterfaceType, 0);
        EXPECT_TRUE(block.mImage.isNull());
        EXPECT_EQ(block.mImageOffset, QPoint(0, 0));
        EXPECT_TRUE(block.mName.isEmpty() && block.mDeviceId.isEmpty());
        EXPECT_EQ(block.mFlags, 0u);
        block.mInterface = &iface;
        // The null in second place must be skipped without ending the walk: "2" and "3" are still
        // expected after it.
        block.mChannels
            = { NamedEntry(deaths, "1"), nullptr, NamedEntry(deaths, "2"), NamedEntry(deaths, "3") };
        block.mChannels[0]->mInterfaceInfo = &block;
    }
    EXPECT_EQ(deaths, QStringList({ "1", "2", "3" }));
    EXPECT_EQ(iface.GetType(), 3);
}

TEST(SetupInterfaceInfoTest, ClearingEmptiesTheListFromTheBack)
{
    QStringList deaths;
    std::vector<SetupInterfaceInfo*> blocks { NamedBlock(deaths, "A", 2), NamedBlock(deaths, "B", 2) };
    ClearSetupInfo(blocks);
    EXPECT_TRUE(blocks.empty());
    // Deleting block B alone would note B.1 before B.2, as the test above shows. B.2 first means
    // the clearing also takes each block's entries from the back.
    EXPECT_EQ(deaths, QStringList({ "B.2", "B.1", "A.2", "A.1" }));
    ClearSetupInfo(blocks);
    EXPECT_TRUE(blocks.empty());
}

TEST(SetupInterfaceInfoTest, TheFlagsOfANewBlockFollowItsType)
{
    using Info = SetupInterfaceInfo;
    const struct
    {
        qint32 type;
        // Type 1064 gets the single sensor flag with 1 channel and not with 3. One channel is not
        // enough by itself: 1073 has one and gets the drawing flag instead.
        int channels;
        // Adds its own flag and alters no other, as the two cases of type 14 show.
        bool remoteLogging;
        quint32 flags;
    } cases[] = {
        { 1065, 1, true,
            Info::PropertiesFlag | Info::DeviceIdFlag | Info::SingleSensorFlag | Info::RemoteLoggingFlag },
        { 1064, 1, false,
            Info::PropertiesFlag | Info::BatteryFlag | Info::DeviceIdFlag | Info::SingleSensorFlag },
        { 1064, 3, false, Info::PropertiesFlag | Info::BatteryFlag | Info::DeviceIdFlag },
        { 1024, 4, false, Info::PropertiesFlag | Info::BatteryFlag | Info::DeviceIdFlag | Info::DrawingFlag },
        { 1073, 1, true,
            Info::PropertiesFlag | Info::BatteryFlag | Info::DeviceIdFlag | Info::DrawingFlag
                | Info::RemoteLoggingFlag },
        { 24, 1, false,
            Info::PropertiesFlag | Info::BatteryFlag | Info::DeviceIdFlag | Info::SingleSensorFlag },
        { 14, 2, false, Info::PropertiesFlag },
        { 14, 2, true, Info::PropertiesFlag | Info::RemoteLoggingFlag },
        { 9, 4, false, Info::DrawingFlag },
        { 10, 2, true, Info::DrawingFlag | Info::RemoteLoggingFlag },
        { 3, 4, false, Info::PropertiesFlag | Info::DrawingFlag },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Info::CreationFlags(c.type, c.channels, c.remoteLogging), c.flags)
            << c.type << " " << c.channels;
}

namespace {

// Empty because TEST_F takes the suite's name from the fixture class.
class AnalogAdapterInterfaceTest : public StarterCatalogFixture
{
};

} // namespace

TEST_F(AnalogAdapterInterfaceTest, TheAnalogSensorHangsFromThePortThatNowShowsTheAdapter)
{
    SetupInterfaceInfo block;
    block.mInterfaceType = 3;
    auto* port = new SetupChannelInfo;
    port->mInterfaceInfo = &block;
    port->mSensorId = 5;
    port->mKind = SetupChannelInfo::AnalogAdapterKind;
    port->mCenter = QPoint(40, 12);
    // From here the block owns the port and deletes it.
    block.mChannels.push_back(port);

    // The call also changes the port it is given. The result is declared after the block, so it
    // goes first, while the port its entry names as parent is still alive.
    const std::unique_ptr<SetupInterfaceInfo> pseudo(SetupInterfaceInfo::MakeAnalogAdapterInterface(*port));
    EXPECT_EQ(pseudo->mInterfaceType, SetupInterfaceInfo::AnalogAdapterInterfaceType);
    EXPECT_EQ(pseudo->mInterface, nullptr);
    EXPECT_TRUE(pseudo->mName.isEmpty());
    // Stops the test here if the list is empty, since front() on an empty vector is undefined.
    ASSERT_EQ(pseudo->mChannels.size(), 1u);
    const SetupChannelInfo& analog = *pseudo->mChannels.front();
    EXPECT_EQ(analog.mSensorId, 5);
    EXPECT_EQ(analog.mPortType, SetupChannelInfo::AnalogPortType);
    EXPECT_EQ(analog.mParent, port);
    EXPECT_EQ(analog.mInterfaceInfo, pseudo.get());
    EXPECT_EQ(analog.mKind, SetupChannelInfo::AnalogAdapterKind);
    EXPECT_EQ(analog.mCenter, QPoint(40, 12));
    // The port's old id, 5, has to be read for the new entry before it is overwritten here; in the
    // other order both entries would carry the adapter's id.
    EXPECT_EQ(port->mSensorId, SetupChannelInfo::AnalogAdapterSensorId);
    EXPECT_EQ(port->mInterfaceInfo, &block);
    // The port had no icon before the call, so this one was set by it.
    EXPECT_FALSE(port->mIcon.pixmap(16).isNull());
}

namespace {

class VideoSensorEntryTest : public VideoHardwareFixture
{
};

} // namespace

TEST_F(VideoSensorEntryTest, ACameraGetsTheComputersBlockAndAConnectedEntryWithItsIcon)
{
    VideoSensor* camera = mHub->AddVideoFileSensor(CameraId(), true, true);
    ASSERT_NE(camera, nullptr);
    Korvel::IInterface* computer = camera->GetInterface();
    ASSERT_NE(computer, nullptr);
    // value(0) yields null for an empty list instead of failing, and the next check catches that.
    Korvel::IInterfaceChannel* channel = computer->GetChannels().value(0);
    ASSERT_NE(channel, nullptr);

    const std::unique_ptr<SetupInterfaceInfo> block(SetupInterfaceInfo::MakeComputerBlock(computer));
    EXPECT_EQ(block->mInterface, computer);
    EXPECT_EQ(block->mInterfaceType, SetupInterfaceInfo::ComputerInterfaceType);
    EXPECT_EQ(block->mFlags, quint32(SetupInterfaceInfo::PropertiesFlag));
    EXPECT_TRUE(block->mName.isEmpty());
    block->mChannels.push_back(SetupChannelInfo::MakeVideoSensorEntry(*camera, channel));
    const SetupChannelInfo& entry = *block->mChannels.front();
    EXPECT_EQ(entry.mVideoSensor, camera);
    EXPECT_EQ(entry.mChannel, channel);
    EXPECT_TRUE(entry.mConnected);
    // Neither the factory nor the push into the list sets the link back to the block; code that
    // needs it must set it itself.
    EXPECT_EQ(entry.mInterfaceInfo, nullptr);
    EXPECT_EQ(entry.mSensor, nullptr);
    // A camera does not change the kind, so an entry of this kind can still be in use: look at
    // mVideoSensor as well.
    EXPECT_EQ(entry.mKind, SetupChannelInfo::NothingKind);
    EXPECT_FALSE(entry.mIcon.pixmap(16).isNull());
}
