/*
 * Lays out and paints interface drawings for scripted hardware and checks the resulting geometry,
 * entries, log messages and a few painted colours. A typical test puts sensors on an interface,
 * makes a drawing with a plain picture of a given size, calls Relayout() and then reads the
 * results. Port entries are in the drawing's record, while adapter sockets and analog sensors
 * behind an adapter come from the widget itself. Relayout() takes effect at once unless the
 * drawing is walking its entries; that case and ScheduleRelayout() need a turn of the event loop.
 * Pointers to entries outlast a layout that finds nothing changed, but must be fetched again after
 * one that does.
 */
#include "tests/CrossPlatform/hardwaresetup/InterfaceDrawingFixture.h"

#include "CrossPlatform/sensortools/SensorIconLabel.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "tests/support/LogCapture.h"

#include <QEvent>
#include <QPointer>

#include <functional>
#include <sstream>
#include <string>

namespace {

// An empty icon rectangle: top 0, no icon.
const QRect NoIcon(0, 0, 1, 1);

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class InterfaceDrawingLayoutTest : public InterfaceDrawingFixture
{
};

// Gives position and size in one short form: QRect(41, 36, 25, 25) becomes "41,36 25x25".
std::string Describe(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
        + std::to_string(r.height());
}

std::string Describe(const char* what, const SetupChannelInfo& e)
{
    // Two drawings of the same hardware have to give equal lines, so no entry's own address is
    // printed. Channel and sensor pointers belong to the hardware and are the same in both, and a
    // parent is named by its channel. The image's cacheKey matches only when both entries share
    // the same image data.
    std::ostringstream line;
    line << what << " channel " << e.mChannel << " sensor " << e.mSensor << " id " << e.mSensorId << " probe "
         << e.mProbeId << " kind " << e.mKind << " type " << e.mPortType << " number " << e.mPortNumber
         << " port " << Describe(e.mPortRect) << " icon " << Describe(e.mIconRect) << " label "
         << Describe(e.mNumberRect) << " centre " << e.mCenter.x() << "," << e.mCenter.y() << " radius "
         << e.mRadius << (e.mConnected ? " present" : " absent") << (e.mNoWarning ? " quiet" : "")
         << (e.mSideIcon ? " side" : "") << " stacked " << e.mStackedChannels.size() << " image "
         << e.mIcon.cacheKey() << " parent " << (e.mParent ? e.mParent->mChannel : nullptr);
    return line.str();
}

// The whole layout as lines: the block's size and offset, then every entry the drawing made.
std::vector<std::string> Describe(const InterfaceDrawingWidget& drawing)
{
    // The record is dereferenced unchecked, so the drawing must have been made with one.
    const SetupInterfaceInfo& record = *drawing.GetRecord();
    std::vector<std::string> lines { "height " + std::to_string(drawing.sizeHint().height()) + " offset "
        + std::to_string(record.mImageOffset.x()) + "," + std::to_string(record.mImageOffset.y()) };
    // Lines are compared as a vector, so the order of the entries counts as well as their content.
    for (const SetupChannelInfo* entry : record.mChannels)
        lines.push_back(Describe("port", *entry));
    for (const SetupChannelInfo* socket : drawing.GetSubPorts())
        lines.push_back(Describe("socket", *socket));
    for (const auto& pair : drawing.GetAdapterInterfaces())
        lines.push_back(Describe("analog", *pair.second));
    return lines;
}

TEST_F(InterfaceDrawingLayoutTest, EachInterfaceTypePlacesItsPictureItsPortsAndItsIcons)
{
    // The expected state of one port entry. A case lists just the ports worth checking; the total
    // number of entries is compared separately.
    struct Entry
    {
        // Zero-based position in the record's channels, so the handheld's ports 5 and 6 are
        // indices 4 and 5.
        int mIndex;
        qint32 mKind;
        QRect mPort;
        QRect mIcon;
        bool mSideIcon;
    };
    const struct
    {
        int mType;
        QSize mPicture;
        // Zero-based ports that get a sensor before the layout; the others must come out as
        // NothingKind.
        std::vector<int> mSensorPorts;
        QPoint mOffset;
        // Written as a sum so that its parts can be seen: the picture, 50 for the row of icons,
        // then any extra rows or downward shift. The handheld gives 120 + 50 + 20 = 190.
        int mHeight;
        std::vector<Entry> mEntries;
    } cases[] = {
        // The two-port hub: the picture 30 pixels in, icons a row below it.
        { 3, QSize(80, 68), { 0 }, QPoint(30, 0), 68 + 50,
            { { 0, SetupChannelInfo::SensorKind, QRect(41, 36, 25, 25), QRect(37, 77, 32, 32), false },
                { 1, SetupChannelInfo::NothingKind, QRect(73, 36, 25, 25), NoIcon, false } } },
        // The four-port hub likewise.
        { 4, QSize(144, 68), { 0 }, QPoint(30, 0), 68 + 50,
            { { 0, SetupChannelInfo::SensorKind, QRect(41, 36, 25, 25), QRect(37, 77, 32, 32), false },
                { 3, SetupChannelInfo::NothingKind, QRect(137, 36, 25, 25), NoIcon, false } } },
        // A wireless device with a port drawing keeps its picture at the corner.
        { 1048, QSize(80, 64), { 0 }, QPoint(0, 0), 64 + 50,
            { { 0, SetupChannelInfo::SensorKind, QRect(13, 35, 17, 17), QRect(5, 73, 32, 32), false } } },
        // The handheld: 20 pixels lower and taller; ports 5 and 6 take the side column, spread apart.
        { 6, QSize(100, 120), { 0, 4, 5 }, QPoint(30, 20), 120 + 50 + 20,
            { { 0, SetupChannelInfo::SensorKind, QRect(39, 114, 19, 19), QRect(32, 149, 32, 32), false },
                { 4, SetupChannelInfo::SensorKind, QRect(109, 40, 17, 17), QRect(110, 24, 32, 32), true },
                { 5, SetupChannelInfo::SensorKind, QRect(109, 66, 17, 17), QRect(110, 66, 32, 32), true },
                { 6, SetupChannelInfo::NothingKind, QRect(30, 20, 1, 1), NoIcon, false } } },
        // The older analog interface: icons at a tenth of the picture's height below it.
        { 9, QSize(230, 92), { 0 }, QPoint(0, 0), 92 + 50,
            { { 0, SetupChannelInfo::SensorKind, QRect(7, 59, 21, 21), QRect(1, 101, 32, 32), false },
                { 9, SetupChannelInfo::NothingKind, QRect(131, 57, 25, 25), NoIcon, false } } },
        // The RQ940 with a sensor on an upper port: its icon above the picture and one extra row.
        { 13, QSize(190, 104), { 0 }, QPoint(0, 45), 104 + 50 + 50 + 50,
            { { 0, SetupChannelInfo::SensorKind, QRect(19, 71, 25, 25), QRect(15, 5, 32, 32), false },
                { 4, SetupChannelInfo::NothingKind, QRect(19, 114, 21, 21), NoIcon, false },
                { 7, SetupChannelInfo::NothingKind, QRect(0, 45, 1, 1), NoIcon, false } } },
        // The RQ940 with a sensor on a lower port: no extra row.
        { 13, QSize(190, 104), { 4 }, QPoint(0, 45), 104 + 50 + 50,
            { { 4, SetupChannelInfo::SensorKind, QRect(19, 114, 21, 21), QRect(13, 158, 32, 32), false } } },
        // An analog pseudo-interface has no hardware of its own and keeps the picture where it is.
        { 1000, QSize(40, 40), {}, QPoint(0, 0), 40 + 50, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            testing::Message() << "type " << c.mType << " with " << c.mSensorPorts.size() << " sensors");
        // Type 1000 is drawn with a null interface, which must still give a picture and a height,
        // with no entries.
        ScriptedInterface* iface = c.mType == 1000 ? nullptr : AddScripted(c.mType);
        // Sensors go on before the layout, as they decide the icons and, for the RQ940, the number
        // of rows. Type 9 takes analog ports and so gets an analog sensor.
        for (int port : c.mSensorPorts)
            Put(iface, port, c.mType == 9 ? 3001 : 1001);
        InterfaceDrawingWidget& drawing = Draw(iface, c.mType, c.mPicture);
        drawing.Relayout();
        const SetupInterfaceInfo& record = RecordOf(drawing);
        EXPECT_EQ(record.mImageOffset, c.mOffset);
        // The width stays 370 whatever the picture's width; only the height follows the content.
        EXPECT_EQ(drawing.sizeHint(), QSize(370, c.mHeight));
        EXPECT_EQ(drawing.minimumSizeHint(), drawing.sizeHint());
        EXPECT_EQ(record.mChannels.size(), iface ? static_cast<size_t>(iface->GetChannels().size()) : 0u);
        for (const Entry& expected : c.mEntries) {
            SCOPED_TRACE(testing::Message() << "entry " << expected.mIndex);
            // An assertion and not an expectation, because the next line indexes the vector and
            // would read past its end.
            ASSERT_LT(static_cast<size_t>(expected.mIndex), record.mChannels.size());
            const SetupChannelInfo& entry = *record.mChannels[expected.mIndex];
            EXPECT_EQ(entry.mKind, expected.mKind);
            // Port rectangles already include the picture's offset. A port with no place in the
            // picture becomes one pixel at that offset, such as QRect(30, 20, 1, 1) on the
            // handheld.
            EXPECT_EQ(entry.mPortRect, expected.mPort);
            // An icon below the picture is centred on its port. The hub's first port starts at x
            // 41 and is 25 wide, so its centre is 53 and a 32-pixel icon starts at 53 - 16 = 37.
            // Its top is 9 pixels under the picture: 68 + 9 = 77.
            EXPECT_EQ(entry.mIconRect, expected.mIcon);
            // Side icons are centred on their ports vertically and then spread. The handheld's
            // ports have centres at y 48 and 74, which gives tops 32 and 58; those overlap, so
            // they move to 24 and 66.
            EXPECT_EQ(entry.mSideIcon, expected.mSideIcon);
            // Ports are numbered in pairs, 1 and 2 over and over: index 4 is number 1 and index 9
            // is number 2.
            EXPECT_EQ(entry.mPortNumber, expected.mIndex % 2 + 1);
            EXPECT_EQ(entry.mInterfaceInfo, &record);
        }
        Save(Paint(drawing), QStringLiteral("drawing_%1.png").arg(c.mType));
        // A new layout starts again from the picture's own place: the RQ940 grows its extra row once.
        const int height = drawing.sizeHint().height();
        drawing.Relayout();
        // If the second layout started from the already shifted offset or the grown height, both
        // would increase with each call.
        EXPECT_EQ(drawing.sizeHint().height(), height);
        EXPECT_EQ(record.mImageOffset, c.mOffset);
    }
}

// Calls the static spreading step directly with plain rectangles, so no hardware or widget is
// needed.
TEST_F(InterfaceDrawingLayoutTest, IconsInOneRowOrColumnSpreadToNinePixelsAndOthersStay)
{
    const struct
    {
        const char* mName;
        bool mColumn;
        // The input order is kept in the result: the step moves the rectangles through pointers
        // and sorts only those pointers. The expected rectangles are therefore listed in input
        // order, even where that is not left to right.
        std::vector<QRect> mRects;
        // Left empty where only the gaps matter and not the exact places. Rectangles that are too
        // close may end with more than 9 pixels between them: a gap of 3 becomes 11 after moving 4
        // each way, and an overlap of 6 becomes a gap of 10 after moving 8 each way.
        std::vector<QRect> mSpread;
    } cases[] = {
        { "3 px apart: 4 each way", false, { QRect(0, 0, 32, 32), QRect(35, 0, 32, 32) },
            { QRect(-4, 0, 32, 32), QRect(39, 0, 32, 32) } },
        { "9 px apart stay", false, { QRect(0, 0, 32, 32), QRect(41, 0, 32, 32) },
            { QRect(0, 0, 32, 32), QRect(41, 0, 32, 32) } },
        { "other tops stay", false, { QRect(0, 0, 32, 32), QRect(10, 40, 32, 32) },
            { QRect(0, 0, 32, 32), QRect(10, 40, 32, 32) } },
        { "sorted by left first", false, { QRect(35, 0, 32, 32), QRect(0, 0, 32, 32) },
            { QRect(39, 0, 32, 32), QRect(-4, 0, 32, 32) } },
        { "three on one place part in passes", false,
            { QRect(0, 0, 32, 32), QRect(0, 0, 32, 32), QRect(0, 0, 32, 32) }, {} },
        { "a column spreads downwards", true, { QRect(110, 32, 32, 32), QRect(110, 58, 32, 32) },
            { QRect(110, 24, 32, 32), QRect(110, 66, 32, 32) } },
        { "one alone stays", false, { QRect(5, 5, 32, 32) }, { QRect(5, 5, 32, 32) } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        std::vector<QRect> rects = c.mRects;
        std::vector<QRect*> pointers;
        // The pointers lead into this vector, so it must not grow or shrink until the spread is
        // done.
        for (QRect& rect : rects)
            pointers.push_back(&rect);
        InterfaceDrawingWidget::SortAndSpread(pointers, c.mColumn);
        if (!c.mSpread.empty()) {
            EXPECT_EQ(rects, c.mSpread);
            continue;
        }
        // Every neighbour pair ends at least 9 pixels apart.
        std::vector<int> lefts;
        // Three rectangles on one place cannot be told apart by their order, so the left edges are
        // sorted and just the gaps between neighbours are checked.
        for (const QRect& rect : rects)
            lefts.push_back(rect.left());
        std::sort(lefts.begin(), lefts.end());
        // The 32 is the width of the rectangles in this case; left edges must therefore differ by
        // at least 41.
        for (size_t i = 1; i < lefts.size(); ++i)
            EXPECT_GE(lefts[i] - (lefts[i - 1] + 32), 9);
    }
}

// Sockets are entries of their own whose parent is the adapter's entry, and their places are fixed
// distances from the top left corner of the adapter's icon.
TEST_F(InterfaceDrawingLayoutTest, AFourPortAdapterPutsItsSocketsAroundItsIconAndHangsItsSensorsBelow)
{
    ScriptedInterface* hub = AddScripted(3);
    Put(hub, 0, 266);
    // The adapter interface is looked up after sensor 266 is on the hub, and must exist before
    // sensors can be put on its sockets.
    ASSERT_NE(Adapters(), nullptr);
    Put(Adapters(), 0, 22128);
    Put(Adapters(), 3, 22133);
    InterfaceDrawingWidget& drawing = Draw(hub, 3, QSize(80, 68));
    drawing.Relayout();
    const SetupChannelInfo& adapter = *RecordOf(drawing).mChannels[0];
    EXPECT_EQ(adapter.mSensorId, 266);
    const QPoint corner = adapter.mIconRect.topLeft();
    // A top of 0 stands for "no icon", and sockets around such an icon would not be placed at all.
    ASSERT_NE(corner.y(), 0);

    const std::vector<SetupChannelInfo*>& sockets = drawing.GetSubPorts();
    ASSERT_EQ(sockets.size(), 4u);
    const QRect places[]
        = { QRect(20, 22, 10, 10), QRect(-5004, 22, 10, 10), QRect(20, 5, 10, 10), QRect(2, 3, 10, 10) };
    // The number of the second socket stays beside the icon at 14,23, although its port rectangle
    // is moved far to the left.
    const QRect numbers[]
        = { QRect(28, 22, 8, 8), QRect(14, 23, 8, 8), QRect(27, -2, 8, 8), QRect(-2, -2, 8, 8) };
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(testing::Message() << "socket " << k + 1);
        const SetupChannelInfo& socket = *sockets[k];
        EXPECT_EQ(socket.mParent, &adapter);
        // Sockets count from 0 in mPortNumber, unlike the interface's own ports, which use 1 and
        // 2.
        EXPECT_EQ(socket.mPortNumber + 1, k + 1);
        EXPECT_EQ(socket.mRadius, 4);
        EXPECT_EQ(socket.mPortRect, places[k].translated(corner));
        EXPECT_EQ(socket.mNumberRect, numbers[k].translated(corner));
    }
    // Socket 2 lies outside the widget on purpose.
    EXPECT_EQ(sockets[1]->mPortRect.left(), corner.x() - 5004);
    // The first two sockets show no icon of their own; a sensor on the fourth hangs 41 pixels below the
    // adapter, over its socket.
    EXPECT_EQ(sockets[0]->mIconRect, NoIcon);
    EXPECT_EQ(sockets[1]->mIconRect, NoIcon);
    EXPECT_EQ(sockets[2]->mIconRect, NoIcon);
    // The fourth socket's centre is 6 pixels right of the adapter icon's corner, so its sensor's
    // icon starts 6 - 16 = -10, that is 10 pixels left of that corner. The drop of 41 is a
    // 32-pixel icon plus a gap of 9.
    EXPECT_EQ(sockets[3]->mIconRect,
        QRect(sockets[3]->mPortRect.center().x() - 16, adapter.mIconRect.top() + 41, 32, 32));
    // The sub-ports' row.
    EXPECT_EQ(drawing.sizeHint().height(), 68 + 50 + 50);

    const QImage image = Paint(drawing);
    Save(image, QStringLiteral("adapter266.png"));
}

// One sensor gives two entries here: the port's own entry turns into the adapter, and a second
// one, found through the port's entry, carries the real sensor.
TEST_F(InterfaceDrawingLayoutTest, AnAnalogSensorOnADigitalPortShowsTheAdapterAndHangsBelowIt)
{
    ScriptedInterface* hub = AddScripted(3);
    Put(hub, 1, 3005);
    InterfaceDrawingWidget& drawing = Draw(hub, 3, QSize(80, 68));
    drawing.Relayout();
    SetupChannelInfo& port = *RecordOf(drawing).mChannels[1];
    EXPECT_EQ(port.mSensorId, SetupChannelInfo::AnalogAdapterSensorId);
    EXPECT_EQ(port.mKind, SetupChannelInfo::AnalogAdapterKind);
    ASSERT_EQ(drawing.GetAdapterInterfaces().size(), 1u);
    const SetupChannelInfo& analog = *drawing.GetAdapterInterfaces().at(&port);
    EXPECT_EQ(analog.mParent, &port);
    EXPECT_EQ(analog.mPortType, SetupChannelInfo::AnalogPortType);
    EXPECT_EQ(analog.mSensorId, 3005);
    // The analog entry points to a separate interface record and not to the hub's, so code that
    // follows mInterfaceInfo from it does not arrive at the hub.
    EXPECT_EQ(analog.mInterfaceInfo->mInterfaceType, SetupInterfaceInfo::AnalogAdapterInterfaceType);
    EXPECT_EQ(analog.mIconRect, port.mIconRect.translated(0, 41));
    EXPECT_EQ(drawing.sizeHint().height(), 68 + 50 + 50);
    EXPECT_EQ(InterfaceDrawingWidget::GetMarkRect(port),
        QRect(port.mIconRect.topLeft() + QPoint(8, 8), QSize(18, 18)));

    // The adapter's yellow ring on its mark, and the green link down to the analog sensor's icon.
    const QImage image = Paint(drawing);
    const QRect mark = InterfaceDrawingWidget::GetMarkRect(port);
    EXPECT_TRUE(HasColourNear(image, QPoint(mark.left(), mark.center().y()), IsYellow)) << "ring";
    // Samples the link below the mark. With a 32-pixel icon at top t, the icon's centre is t + 15
    // and the analog icon's top t + 41, so the sample is at t + 28, while the mark's last row is t
    // + 25.
    const int linkY = (port.mIconRect.center().y() + analog.mIconRect.top()) / 2;
    EXPECT_TRUE(HasColourNear(image, QPoint(port.mPortRect.center().x(), linkY), IsGreen)) << "link";
}

// Three ports carry sensors and two are selected, so a frame around the third would show up in the
// count.
TEST_F(InterfaceDrawingLayoutTest, SelectingASensorFramesTheIconsOfExactlyItsChannels)
{
    ScriptedInterface* hub = AddScripted(13);
    for (int port : { 0, 1, 2 })
        Put(hub, port, 1001);
    InterfaceDrawingWidget& drawing = Draw(hub, 13, QSize(190, 104));
    drawing.Relayout();
    const SetupChannelVector& entries = RecordOf(drawing).mChannels;
    drawing.SlotSensorSelected({ ChannelOf(hub, 1), ChannelOf(hub, 2) });
    // The frames are child widgets made during the slot call itself, so they can be found without
    // running the event loop.
    const QList<SensorIconLabel*> frames = drawing.findChildren<SensorIconLabel*>();
    ASSERT_EQ(frames.size(), 2);
    QVector<QRect> framed;
    for (SensorIconLabel* frame : frames)
        framed.append(frame->geometry());
    // A frame reaches 3 pixels beyond the icon on each side, making 38x38 around a 32x32 icon. The
    // order in which frames were made is not relied on.
    EXPECT_TRUE(framed.contains(entries[1]->mIconRect.adjusted(-3, -3, 3, 3)));
    EXPECT_TRUE(framed.contains(entries[2]->mIconRect.adjusted(-3, -3, 3, 3)));
    // A new selection replaces nothing that it does not name; the flashes go by themselves.
    drawing.SlotSensorSelected({});
    // No events have been processed since the first selection, so its two frames are still there.
    EXPECT_EQ(drawing.findChildren<SensorIconLabel*>().size(), 2);
}

// Removes the fourth adapter socket's sensor and asks for a layout as soon as the drawing makes a child
// widget: a relayout caused by hardware while the drawing walks its entries.
class RemoveWhileWalking : public QObject
{
public:
    RemoveWhileWalking(InterfaceDrawingWidget& drawing, TolvaneDigitalInterface& adapters)
        : mDrawing(drawing)
        , mAdapters(adapters)
    {
    }
    // Qt delivers ChildAdded synchronously while the child is being given its parent, so this code
    // runs in the middle of the drawing's walk.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded && !mDone) {
            // Set before the removal and the layout, so that a child added by either of them
            // cannot start the whole thing again.
            mDone = true;
            mAdapters.RemoveSensor(mAdapters.GetOrvikChannels().value(3), false, false, nullptr);
            mDrawing.Relayout();
        }
        // The event is passed on; the filter just uses it as a signal.
        return false;
    }
    bool mDone = false;

private:
    // Held by reference, so both objects must outlive the filter's use.
    InterfaceDrawingWidget& mDrawing;
    TolvaneDigitalInterface& mAdapters;
};

// Replacing the entries during the walk would leave the loop with pointers to entries that are
// gone. A nested Relayout() must therefore be put off until the walk has ended.
TEST_F(InterfaceDrawingLayoutTest, ALayoutAskedForWhileTheEntriesAreWalkedWaitsForTheNextTurn)
{
    ScriptedInterface* hub = AddScripted(3);
    Put(hub, 0, 266);
    ASSERT_NE(Adapters(), nullptr);
    Put(Adapters(), 3, 22133);
    InterfaceDrawingWidget& drawing = Draw(hub, 3, QSize(80, 68));
    drawing.Relayout();
    ASSERT_EQ(drawing.GetSubPorts().size(), 4u);
    ASSERT_NE(drawing.GetSubPorts()[3]->mSensor, nullptr);

    RemoveWhileWalking remover(drawing, *Adapters());
    drawing.installEventFilter(&remover);
    // The selected channel has a sensor with an icon, so the walk makes a frame for it, and that
    // new child triggers the filter.
    drawing.SlotSensorSelected({ Adapters()->GetOrvikChannels().value(3) });
    drawing.removeEventFilter(&remover);
    // Without this check the test could pass on a walk that was never interrupted.
    ASSERT_TRUE(remover.mDone);
    // The walk ended on the entries it started with; the layout came on the next turn.
    ASSERT_NE(drawing.GetSubPorts()[3]->mSensor, nullptr);
    // Runs the postponed layout, which then finds the fourth socket empty.
    QCoreApplication::processEvents();
    ASSERT_EQ(drawing.GetSubPorts().size(), 4u);
    EXPECT_EQ(drawing.GetSubPorts()[3]->mSensor, nullptr);
}

// Scheduling must leave the current entries alone until control returns to the event loop, however
// often it is asked for.
TEST_F(InterfaceDrawingLayoutTest, LayoutsAskedForByHardwareEventsRunOncePerTurn)
{
    ScriptedInterface* hub = AddScripted(3);
    InterfaceDrawingWidget& drawing = Draw(hub, 3, QSize(80, 68));
    drawing.Relayout();
    const SetupChannelInfo* before = RecordOf(drawing).mChannels[0];
    Put(hub, 0, 1001);
    drawing.ScheduleRelayout();
    drawing.ScheduleRelayout();
    // The old entry still in place shows that neither call laid out at once.
    EXPECT_EQ(RecordOf(drawing).mChannels[0], before);
    QCoreApplication::processEvents();
    ASSERT_EQ(RecordOf(drawing).mChannels.size(), 2u);
    // The entry is fetched anew, since the layout may have replaced the one held in the earlier
    // pointer.
    EXPECT_NE(RecordOf(drawing).mChannels[0]->mSensor, nullptr);
}

// Tests the reuse of entries from both sides: nothing changed must keep the same objects, and any
// change must give the same result as a drawing with no past.
TEST_F(InterfaceDrawingLayoutTest, AnUnchangedRelayoutKeepsItsEntriesAndAChangedOneLaysOutAsANewDrawingDoes)
{
    RQ940Interface* universal = AddRQ940();
    Put(universal, 0, 266);
    Put(universal, 1, 3005);
    Put(universal, 2, 1001);
    Put(universal, 3, 1001);
    ASSERT_NE(Adapters(), nullptr);
    Put(Adapters(), 0, 22128);
    Put(Adapters(), 3, 22133);
    universal->SetExpansionPortActive(true);
    InterfaceDrawingWidget& drawing = Draw(universal, 13, QSize(190, 104));
    SetupInterfaceInfo& record = RecordOf(drawing);
    drawing.Relayout();
    ASSERT_EQ(drawing.GetSubPorts().size(), 4u);
    ASSERT_EQ(drawing.GetAdapterInterfaces().size(), 1u);
    // The same hardware laid out by a drawing of its own, made for the comparison and dropped.
    const auto laidOutAnew = [&] {
        // Declared before the widget that points to it, so it is destroyed after that widget.
        SetupInterfaceInfo fresh;
        fresh.mInterface = universal;
        fresh.mInterfaceType = 13;
        // Read from the record at the moment of the call, so the comparison also follows the later
        // change of picture.
        fresh.mImage = record.mImage;
        InterfaceDrawingWidget other(&fresh);
        other.Relayout();
        return Describe(other);
    };

    const std::vector<std::string> first = Describe(drawing);
    EXPECT_EQ(first, laidOutAnew());
    // Copies of the pointers, taken to show that the very same objects survive and not merely
    // equal ones.
    const SetupChannelVector entries = record.mChannels;
    const std::vector<SetupChannelInfo*> sockets = drawing.GetSubPorts();
    const SetupChannelInfo* analog = drawing.GetAdapterInterfaces().begin()->second;
    drawing.Relayout();
    EXPECT_EQ(record.mChannels, entries);
    EXPECT_EQ(drawing.GetSubPorts(), sockets);
    EXPECT_EQ(drawing.GetAdapterInterfaces().begin()->second, analog);
    EXPECT_EQ(Describe(drawing), first);
    // Cleared entries are made again by the next layout, though the hardware stayed.
    drawing.ClearDrawing();
    EXPECT_TRUE(drawing.GetSubPorts().empty());
    drawing.Relayout();
    EXPECT_EQ(Describe(drawing), first);

    const struct
    {
        // The changes build on one another and their order matters: the socket's sensor has to be
        // removed while the adapter is still there.
        const char* mWhat;
        std::function<void()> mChange;
    } changes[] = {
        { "a socket's sensor removed",
            [&] {
                Adapters()->RemoveSensor(Adapters()->GetOrvikChannels().value(3), false, false, nullptr);
            } },
        { "a sensor added below", [&] { Put(universal, 5, 3001); } },
        { "the expansion port switched off", [&] { universal->SetExpansionPortActive(false); } },
        { "the analog sensor removed",
            [&] { universal->RemoveSensor(ChannelOf(universal, 1), false, false, nullptr); } },
        { "the adapter removed",
            [&] { universal->RemoveSensor(ChannelOf(universal, 0), false, false, nullptr); } },
        { "a larger picture",
            [&] {
                // 16 pixels taller than the first picture, with no change to the hardware, so the
                // picture has to count as a reason for a new layout.
                record.mImage = QImage(QSize(200, 120), QImage::Format_ARGB32);
                record.mImage.fill(PictureGrey());
            } },
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.mWhat);
        const std::vector<std::string> before = Describe(drawing);
        change.mChange();
        drawing.Relayout();
        const std::vector<std::string> after = Describe(drawing);
        // Proves that the change can be seen in the description; otherwise the comparison with a
        // fresh drawing would say little.
        EXPECT_NE(after, before);
        EXPECT_EQ(after, laidOutAnew());
    }

    // Presence alone: a hub that goes away turns its connectors red.
    ScriptedInterface* hub = AddScripted(3);
    Put(hub, 0, 1001);
    // The entry counts as connected only with the sensor plugged in, so this gives the later loss
    // of the hub something to change.
    ChannelOf(hub, 0)->SetPlugged(true);
    InterfaceDrawingWidget& small = Draw(hub, 3, QSize(80, 68));
    small.Relayout();
    ASSERT_TRUE(RecordOf(small).mChannels[0]->mConnected);
    // No sensor is added or removed here, so a layout that compared just the sensors would wrongly
    // keep the old entry.
    hub->SetConnected(false);
    small.Relayout();
    EXPECT_FALSE(RecordOf(small).mChannels[0]->mConnected);
}

TEST_F(InterfaceDrawingLayoutTest, BadCatalogDataDrawsWhatItCanAndIsLoggedOnce)
{
    ScriptedInterface* hub = AddScripted(3);
    Put(hub, 0, 1001);
    Put(hub, 1, 266);
    // The hub's type now has a port off the picture, one without a rectangle and a third port its
    // two channels do not reach.
    QBuffer catalog;
    catalog.setData(R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <Interfaces>
    <Interface ID="3" NameTag="Fennet" Image="Fennet.png">
      <Channel ID="0" Type="Tolvane" HitRect="-12,40,24,18"/>
      <Channel ID="1" Type="Tolvane"/>
      <Channel ID="2" Type="Tolvane" HitRect="76,40,24,18"/>
    </Interface>
  </Interfaces>
</Datasheets>
)");
    // The catalogue is a shared instance, so the new port data has to be loaded before the layouts
    // that read it.
    ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(catalog));
    InterfaceDrawingWidget& drawing = Draw(hub, 3, QSize(80, 68));
    SetupInterfaceInfo& record = RecordOf(drawing);
    LogCapture log;
    drawing.Relayout();
    // A second layout of the same bad data must not log again; the counts of 1 below cover both
    // calls.
    drawing.Relayout();
    ASSERT_EQ(record.mChannels.size(), 2u);
    for (const SetupChannelInfo* entry : record.mChannels) {
        // No usable rectangle: the port is the single pixel at the offset, at top 0: no port, no icon.
        EXPECT_EQ(entry->mRadius, 0);
        EXPECT_EQ(entry->mPortRect, QRect(30, 0, 1, 1));
        EXPECT_EQ(entry->mIconRect, NoIcon);
    }
    // The adapter's sockets, placed around an icon it does not have, stay unplaced and undrawn.
    ASSERT_EQ(drawing.GetSubPorts().size(), 4u);
    // The adapter still gets its four socket entries, so code may count on them even when they
    // have no place.
    for (const SetupChannelInfo* socket : drawing.GetSubPorts()) {
        EXPECT_EQ(socket->mPortRect.top(), 0);
        EXPECT_EQ(socket->mIconRect, NoIcon);
    }
    EXPECT_EQ(log.Count(QStringLiteral("adapter 266 sits on a port without a place in the picture")), 1);
    EXPECT_EQ(log.Count(QStringLiteral("unusable hit rectangle -12,40,24,18")), 1);
    EXPECT_EQ(log.Count(QStringLiteral("has 2 channels; 1 of its picture's ports have none")), 1);

    // A missing picture and a type without a port layout.
    record.mImage = QImage();
    // An unknown type also loses the 30-pixel shift of the hub, which is why the ports below are
    // at 0,0 and no longer at 30,0.
    record.mInterfaceType = 4321;
    drawing.Relayout();
    drawing.Relayout();
    // No picture: the row below it, and the row of the adapter's sockets.
    EXPECT_EQ(drawing.sizeHint().height(), 50 + 50);
    EXPECT_EQ(log.Count(QStringLiteral("interface type 4321 has no picture")), 1);
    EXPECT_EQ(log.Count(QStringLiteral("no port layout of interface type 4321")), 1);
    // The entries are still there without a picture or port layout, reduced to the one-pixel
    // rectangle that means no port.
    EXPECT_EQ(record.mChannels[0]->mPortRect, QRect(0, 0, 1, 1));
    EXPECT_EQ(record.mChannels[0]->mIconRect, NoIcon);
    // Painting must work without a picture and cover the full widget, 370 by the two rows of 50.
    EXPECT_EQ(Paint(drawing).size(), QSize(370, 100));
}

} // namespace
