/*
 * Drives the graphics-scene selector through the fixture's real repository, bundles and
 * measurements plus fake sensor hardware, and checks label, hot parts, geometry, painting and
 * subscriptions. A typical test adds a source, wraps it in a bundle, binds it with SetData, then
 * changes the source, run, hub or repository and reads the selector again. Handler counts on the
 * events show whether binding and unbinding balance. Drawing is judged by the pixels of an image
 * that the selector paints into. The bundle from BundleOf is also reached as mBundle, so tests
 * that loop delete it and reset the pointer before the next round.
 */
#include "tests/_OrvikGUILib/CrossPlatform/widgets/DataSelectorFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/measurements/FakeHardwareHubEvents.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "framework/core/format/LabelTexts.h"

#include <QFontMetricsF>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>

// Checks that the label is built from the long name and the unit until another naming is chosen,
// and that the display switches act on the text at once.
TEST_F(DataSelectorTest, NamesAPositionInMetresAndFollowsItsLongName)
{
    ZSensorMeasurement* position = AddPosition();
    ZDataSelectorGraphicsItem* selector = MakeSelector();
    EXPECT_TRUE(selector->IsHighlighted()) << "an unbound measurement selector invites a choice";
    selector->SetData(0, BundleOf(position));
    EXPECT_EQ(selector->GetText(), "Position (m)");
    EXPECT_TRUE(selector->GetShowUnits());
    EXPECT_FALSE(selector->IsHighlighted());
    EXPECT_EQ(selector->GetSelectedUnitName(), "m");

    // The short name changes first and the text must stay, so the later change to "Distance" can
    // be credited to the long name alone.
    position->SetShortName(QStringLiteral("P"));
    EXPECT_EQ(selector->GetText(), "Position (m)");
    position->SetLongName(QStringLiteral("Distance"));
    EXPECT_EQ(selector->GetText(), "Distance (m)");

    // SetShowName is called twice with the same value, and the spy must count 1: a repeated
    // setting announces nothing.
    QSignalSpy naming(selector, &ZDataSelectorGraphicsItem::NamingConventionChanged);
    selector->SetShowName(ZData::NamingConventionID::ShortName);
    selector->SetShowName(ZData::NamingConventionID::ShortName);
    EXPECT_EQ(naming.count(), 1);
    EXPECT_EQ(selector->GetText(), "P (m)");
    EXPECT_EQ(selector->GetInputSourceName(0), "P");
    selector->SetShowUnits(false);
    EXPECT_EQ(selector->GetText(), "P");

    selector->SetLocked(true);
    EXPECT_FALSE(selector->IsHighlighted());
}

// Checks that SetData releases what it subscribed to before it subscribes again. A release that
// was left out would show as a count of two or more.
TEST_F(DataSelectorTest, RebindingToTheSameBundleKeepsOneSubscriptionPerEvent)
{
    ZSensorMeasurement* position = AddPosition();
    ZData::IDataBundle* bundle = BundleOf(position);
    // The bundle's own statistics listen too.
    const int deletedBefore = bundle->BundleDeleted.HandlerCount();
    // These counts are taken before the selector exists, so the checks below measure what the
    // selector adds and not what the bundle had already.
    const int sourceBefore = bundle->InputDataSourceChanged.HandlerCount();
    const int unitBefore = bundle->InputUnitChanged.HandlerCount();
    ZDataSelectorGraphicsItem* selector = MakeSelector();
    selector->SetData(0, bundle);
    // The bundle has one input, so index 1 names none: the selector stays usable, shows "No data"
    // and can be bound to index 0 again.
    selector->SetData(1, bundle);
    EXPECT_EQ(selector->GetText(), "No data");
    selector->SetData(0, bundle);
    selector->SetData(0, bundle);

    EXPECT_EQ(bundle->BundleDeleted.HandlerCount(), deletedBefore + 1);
    EXPECT_EQ(bundle->InputDataSourceChanged.HandlerCount(), sourceBefore + 1);
    EXPECT_EQ(bundle->InputUnitChanged.HandlerCount(), unitBefore + 1);
    EXPECT_EQ(position->NameChanged.HandlerCount(), 1);
    EXPECT_EQ(position->SensorDisconnected.HandlerCount(), 1);
    EXPECT_EQ(mRepository->DataSourceReplaced.HandlerCount(), 1);
    // The selector does not own the bundle.
    EXPECT_EQ(bundle->GetNumberOfInputs(), 1);
    // A count of one could also be a stale handler, so a rename proves that the remaining
    // subscription still reaches the label.
    position->SetLongName(QStringLiteral("Track"));
    EXPECT_EQ(selector->GetText(), "Track (m)");
}

// Checks that the selector lets go of the bundle, the source and the repository by itself when the
// bundle is deleted under it.
TEST_F(DataSelectorTest, DeletingTheBundleUnbindsTheSelector)
{
    ZSensorMeasurement* position = AddPosition();
    // Reads all six counts afresh at each call, so two calls can be compared as whole lists before
    // binding and after the bundle has gone.
    auto listeners = [position, this] {
        return QList<int> { position->NameChanged.HandlerCount(), position->DefaultUnitChanged.HandlerCount(),
            position->DisplayTextChanged.HandlerCount(), position->SensorConnected.HandlerCount(),
            position->SensorDisconnected.HandlerCount(), mRepository->DataSourceReplaced.HandlerCount() };
    };
    const QList<int> before = listeners();
    ZDataSelectorGraphicsItem* selector = MakeSelector();
    selector->SetData(0, BundleOf(position));
    // Without this check the final comparison would also pass if binding had never subscribed to
    // anything.
    EXPECT_NE(listeners(), before);
    mRepository->DeleteBundle(mBundle);
    mBundle = nullptr;
    // The repository lets bundles go on a later turn of the event loop.
    ASSERT_TRUE(QTest::qWaitFor([selector] { return selector->GetDataBundle() == nullptr; }, 2000));

    EXPECT_EQ(selector->GetInputIndex(), -1);
    EXPECT_EQ(listeners(), before);
    // The rename must not get through: the text keeps the last label from before the deletion, as
    // unbinding in this way does not clear it.
    position->SetLongName(QStringLiteral("Elsewhere"));
    EXPECT_EQ(selector->GetText(), "Position (m)");
    // Clearing a selector that is already unbound has no result to compare; the call just has to
    // return without touching the deleted bundle.
    selector->SetData(0, nullptr);
}

// Checks that binding itself switches the units off for such sources, with no call to
// SetShowUnits.
TEST_F(DataSelectorTest, SourcesWithoutRealUnitsTurnUnitsOff)
{
    const int32_t units[] = { 0, -1, 0x0577 };
    for (int32_t unit : units) {
        ZSensorMeasurement* source = AddPosition(unit);
        ZDataSelectorGraphicsItem* selector = MakeSelector();
        selector->SetData(0, BundleOf(source));
        EXPECT_FALSE(selector->GetShowUnits()) << unit;
        EXPECT_FALSE(selector->AreUnitsVisible()) << unit;
        // The selector goes before its bundle, so each round ends with an ordinary unsubscription
        // and the next value starts with a new source, bundle and selector.
        delete selector;
        mRepository->DeleteBundle(mBundle);
        mBundle = nullptr;
    }
}

// Checks that a name reaches the label unchanged, whether it holds markup characters, nothing at
// all, text outside ASCII or 300 wide letters.
TEST_F(DataSelectorTest, NamesFromFilesAndDevicesShowAsTyped)
{
    const QString names[]
        = { "<b>&x", "", QString::fromUtf8("\xd8\xa7\xd9\x84\xd9\x85\xd9\x88\xd9\x82\xd8\xb9"),
              QString(300, QLatin1Char('W')) };
    for (const QString& name : names) {
        // The empty case is registered as "x" and blanked before binding, so the selector meets a
        // source that has lost its long name.
        ZSensorMeasurement* source = AddPosition(SelectorMetres, name.isEmpty() ? QStringLiteral("x") : name);
        if (name.isEmpty())
            source->SetLongName(QString());
        ZDataSelectorGraphicsItem* selector = MakeSelector();
        selector->SetData(0, BundleOf(source));
        // The expected text comes from the shared label builder, so this compares what the
        // selector passes on, not how a label is laid out.
        EXPECT_EQ(selector->GetText(), BuildMeasurementLabel(name, QStringLiteral("m"), false, false));
        delete selector;
        mRepository->DeleteBundle(mBundle);
        mBundle = nullptr;
    }
}

// Checks which part lies under the pointer: 2 over the name, 1 over the unit and 0 where neither
// is hit.
TEST_F(DataSelectorTest, HotPartsFollowThePointerInBothOrientations)
{
    ZSensorMeasurement* position = AddPosition();
    for (Qt::Orientation orientation : { Qt::Horizontal, Qt::Vertical }) {
        ZDataSelectorGraphicsItem* selector = MakeSelector();
        selector->SetData(0, BundleOf(position));
        selector->ApplyOrientation(orientation, false);
        // The 40 of extra width leaves bare room to the right of the label, so the point 2 short
        // of the right edge lies past the text and must give part 0.
        FitToText(selector, 40);
        const QFontMetricsF metrics(selector->font());
        // The points below count from the left edge of the text, so this has to agree with the
        // inset at which the selector places its label.
        const qreal margin = 4;
        const qreal middle = selector->size().height() / 2;
        struct Point
        {
            qreal mX;
            int mPart;
        };
        // The positions are measured with the selector's own font and so hold for any font: the
        // width of "Pos" ends inside the name, and one past "Position (" lies on the "m". The last
        // point returns to the name after the bare area, which shows that a part can become hot
        // again and leaves the highlight on for the next check.
        const Point points[] = {
            { margin + metrics.horizontalAdvance(QStringLiteral("Pos")), 2 },
            { margin + metrics.horizontalAdvance(QStringLiteral("Position (")) + 1, 1 },
            { selector->size().width() - 2, 0 },
            { margin + 1, 2 },
        };
        for (const Point& point : points) {
            // The point is given in the selector's own coordinates, so the same table serves the
            // rotated selector as well.
            HoverAt(selector, QPointF(point.mX, middle));
            EXPECT_EQ(selector->GetActivePart(), point.mPart) << orientation << " at " << point.mX;
        }
        EXPECT_TRUE(selector->IsHighlighted());
        HoverAt(selector, QPointF(-50, -50));
        EXPECT_EQ(selector->GetActivePart(), 0);
        EXPECT_FALSE(selector->IsHighlighted());

        // The lock is tested at a point that has just been hot, so the part 0 here comes from the
        // lock and not from the place.
        selector->SetLocked(true);
        HoverAt(selector, QPointF(margin + 1, middle));
        EXPECT_EQ(selector->GetActivePart(), 0);
        EXPECT_FALSE(selector->IsHighlighted());
        delete selector;
        mRepository->DeleteBundle(mBundle);
        mBundle = nullptr;
    }
}

// Checks a selector that edits the run: its text and its hot part come from the run, although the
// bundle is still bound to a measurement.
TEST_F(DataSelectorTest, RunSelectorsAreHotOverTheirRunName)
{
    ZSensorMeasurement* position = AddPosition();
    AddRunDataSet(*position, 1);
    ZDataSelectorGraphicsItem* selector = MakeSelector(0);
    selector->SetNameEditMode(false);
    selector->SetUnitEditMode(false);
    selector->SetRunEditMode(true);
    selector->SetData(0, BundleOf(position));
    // With name and unit editing off and run editing on, the run's name is the text even before
    // SetShowRunName is called.
    EXPECT_EQ(selector->GetText(), "Run 1");
    selector->SetShowRunName(true);
    FitToText(selector);
    // An x of 6 falls just inside the first letters, 2 past the inset of 4 that the hot part test
    // uses.
    HoverAt(selector, QPointF(6, selector->size().height() / 2));
    EXPECT_EQ(selector->GetActivePart(), 4);
    EXPECT_EQ(position->NameChanged.HandlerCount(), 0) << "run selectors follow the run, not the source";
}

// Checks that turning changes the placement but not the size, and that turning back leaves no
// remainder.
TEST_F(DataSelectorTest, AVerticalSelectorIsTheHorizontalOneTurnedBack)
{
    ZSensorMeasurement* position = AddPosition();
    ZDataSelectorGraphicsItem* selector = MakeSelector();
    selector->SetData(0, BundleOf(position));
    FitToText(selector);
    const QRectF horizontal = selector->mapRectToScene(selector->rect());
    selector->ApplyOrientation(Qt::Vertical, false);
    EXPECT_EQ(selector->rotation(), -90);
    // The expected box is the horizontal one turned about the scene's origin. A box 100 wide and
    // 20 high with its corner at the origin would become 20 wide and 100 high, reaching up to y =
    // -100.
    EXPECT_EQ(selector->mapRectToScene(selector->rect()), QTransform().rotate(-90).mapRect(horizontal));
    selector->ApplyOrientation(Qt::Horizontal, false);
    EXPECT_EQ(selector->mapRectToScene(selector->rect()), horizontal);
}

// Compares the kinds of the summary entries for flags 0 and 5, so the test depends on the order of
// the groups but not on their full list.
TEST_F(DataSelectorTest, TheSummaryDefinitionGainsTheGroupsOfTheFlags)
{
    auto kinds = [](const ZDataSummaryDefinition& definition) {
        QList<int> list;
        for (int i = 0; i < definition.GetCount(); ++i)
            list << definition.EntryAt(i)->GetKind();
        return list;
    };
    const QList<int> plain = kinds(MakeSelector(0)->GetSummaryDefinition());
    EXPECT_FALSE(plain.contains(25));
    EXPECT_FALSE(plain.contains(27));
    const QList<int> graph = kinds(MakeSelector(5)->GetSummaryDefinition());
    ASSERT_EQ(graph.size(), plain.size() + 3);
    const int time = graph.lastIndexOf(15);
    // lastIndexOf gives -1 when the kind is absent, so this covers both a missing 15 and one with
    // too few entries before it. If it stood at index 6, mid(4, 3) would take entries 4, 5 and 6.
    ASSERT_GE(time, 2);
    EXPECT_EQ(graph.mid(time - 2, 3), (QList<int> { 25, 27, 15 }));
    EXPECT_EQ(graph.last(), 14);
}

// Checks that losing the sensor widens the selector by the width of the indicator, and that this
// is announced once.
TEST_F(DataSelectorTest, ADisconnectedSensorMakesRoomForTheWarning)
{
    FakeSensorHardware::FakeSensor& sensor = mHardware.AddSensor(1);
    FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&sensor);
    ZSensorMeasurement* probe = RegisterSensorOf(hardware);
    ZDataSelectorGraphicsItem* selector = MakeSelector();
    QPixmap warning(8, 8);
    warning.fill(Qt::red);
    selector->SetWarningIcon(QIcon(warning));
    selector->SetData(0, BundleOf(probe));
    EXPECT_EQ(selector->GetIndicatorWidth(), 0);
    const qreal connectedWidth = selector->size().width();

    // The spy starts after the binding, so the size changes made by SetData are not counted.
    QSignalSpy resized(selector, &ZDataSelectorGraphicsItem::SizeChanged);
    // The fact is a plain field of the fake; the notification on the next line is what lets the
    // measurement and the selector learn of it.
    sensor.mFacts.mConnected = false;
    probe->NotifyConnectionState();
    EXPECT_EQ(resized.count(), 1);
    // The indicator is the icon plus a gap of 6: an icon 16 wide gives 22, and the whole selector
    // has to grow by the same 22.
    EXPECT_EQ(selector->GetIndicatorWidth(), selector->GetIconSize().width() + 6);
    EXPECT_EQ(selector->size().width(), connectedWidth + selector->GetIconSize().width() + 6);

    // Painting draws the highlight and the warning without touching a missing appearance.
    QImage image(200, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    selector->paint(&painter, &option, nullptr);
}

namespace {
// Paints by calling paint directly, so the picture is in the selector's own coordinates with no
// scene or rotation involved. The extra row and column keep what is drawn on the right and bottom
// edges, and the white ground makes other colours the selector's work.
QImage Painted(ZDataSelectorGraphicsItem* selector)
{
    QImage image(selector->size().toSize() + QSize(1, 1), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    selector->paint(&painter, &option, nullptr);
    return image;
}

// The box of the pixels of exactly that colour in a painted selector; empty when there are none.
QRect PaintedBoxOf(ZDataSelectorGraphicsItem* selector, QRgb colour)
{
    const QImage image = Painted(selector);
    // Uniting a null rectangle with another gives the other, so the first match starts the box.
    // Matches at (3, 2) and (9, 7) give a box 7 wide and 6 high.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The box of the text's dark grey pixels.
QRect TextBoxOf(ZDataSelectorGraphicsItem* selector)
{
    const QImage image = Painted(selector);
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Equal channels mean grey, and the limit of 100 leaves out the pale edges of smoothed
            // letters. A pixel of (40, 40, 40) counts; a pure red or green one does not, so a
            // symbol cannot be taken for text.
            if (qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) && qRed(pixel) < 100)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}
} // namespace

// Checks the symbol's place, size and colour by painting, first alone, then hidden, then together
// with the run's name.
TEST_F(DataSelectorTest, RunSelectorsDrawTheRunsSymbolInTheIconBox)
{
    ZSensorMeasurement* position = AddPosition();
    ZDataSet* run = AddRunDataSet(*position, 1);
    ZDataSymbol square;
    // The colour is opaque ARGB with a green of C8, which is 200, so it equals the qRgb(0, 200, 0)
    // that is searched for below, alpha included.
    square.Set(1, ZDataSymbol::DefaultSize, 0xFF00C800u);
    run->SetSymbol(square);
    ZDataSelectorGraphicsItem* selector = MakeSelector(0);
    selector->SetNameEditMode(false);
    selector->SetUnitEditMode(false);
    selector->SetRunEditMode(true);
    selector->SetData(0, BundleOf(position));
    const QRgb green = qRgb(0, 200, 0);
    const QRgb red = qRgb(255, 0, 0);

    selector->SetShowRunSymbol(true);
    FitToText(selector, 40);
    const QRect box = PaintedBoxOf(selector, green);
    const int icon = selector->GetIconSize().width();
    // Two pixels are allowed for smoothed edges, which blend with the ground and miss the exact
    // colour: for an icon of 16 the box may be 14 to 16 wide.
    EXPECT_GE(box.width(), icon - 2) << "the square fills the icon box";
    EXPECT_LE(box.width(), icon);
    EXPECT_GE(box.height(), icon - 2);
    EXPECT_LE(box.height(), icon);
    EXPECT_TRUE(QRectF(QPointF(0, 0), selector->size()).contains(QRectF(box)));

    // A new symbol of the run is drawn at the next paint, not the drawing of the old one.
    square.SetColor(0xFFFF0000u);
    run->SetSymbol(square);
    EXPECT_TRUE(PaintedBoxOf(selector, green).isEmpty());
    // The new box is compared with the green one, so a change of colour alone must leave the drawn
    // size as it was.
    EXPECT_EQ(PaintedBoxOf(selector, red).size(), box.size());

    selector->SetShowRunSymbol(false);
    selector->SetShowRunName(true);
    FitToText(selector, 40);
    EXPECT_TRUE(PaintedBoxOf(selector, red).isEmpty()) << "the run name alone draws no symbol";

    // With its name, the symbol stands before the text, never over it.
    selector->SetShowRunSymbol(true);
    // Spare width may move the text or the symbol, so the order is checked in a tight fit and with
    // 40 and 120 to spare.
    for (const qreal extra : { 0.0, 40.0, 120.0 }) {
        FitToText(selector, extra);
        const QRect symbol = PaintedBoxOf(selector, red);
        const QRect text = TextBoxOf(selector);
        ASSERT_FALSE(symbol.isEmpty());
        ASSERT_FALSE(text.isEmpty());
        EXPECT_LT(symbol.right(), text.left()) << "room " << extra;
        EXPECT_GE(symbol.left(), 0);
    }
}

// Checks that changes made on the source after binding reach the label: first its default unit,
// then its channel name.
TEST_F(DataSelectorTest, FollowsTheSourcesUnitAndChannelNameDisplay)
{
    ZSensorMeasurement* position = AddPosition();
    ZDataSelectorGraphicsItem* selector = MakeSelector();
    selector->SetData(0, BundleOf(position));
    position->SetDefaultUnit(1281);
    EXPECT_EQ(selector->GetText(), "Position (cm)");

    position->SetShowChannelIDName(true);
    EXPECT_TRUE(selector->GetShowChannelIDName());
    EXPECT_TRUE(selector->GetText().contains(QStringLiteral("CH1"))) << selector->GetText().toStdString();
    selector->SetChannelNameAllowed(false);
    // The source asks for the channel name again after the selector has been forbidden to show it,
    // and the ban has to win over the source's event.
    position->SetShowChannelIDName(true);
    EXPECT_FALSE(selector->GetShowChannelIDName());
    EXPECT_EQ(selector->GetText(), "Position (cm)");
}

// Checks that a replacement is reported when replace mode is on and the units of the two sources
// are compatible, and not otherwise.
TEST_F(DataSelectorTest, InReplaceModeARepositoryReplacementWithCompatibleUnitsIsReported)
{
    ZSensorMeasurement* position = AddPosition();
    ZSensorMeasurement* distance = AddPosition(1281, QStringLiteral("Distance"));
    ZSensorMeasurement* angle = AddPosition(2560, QStringLiteral("Angle"));
    ZDataSelectorGraphicsItem* selector = MakeSelector();
    selector->SetData(0, BundleOf(position));
    QStringList added;
    // Each report is noted as the new source, the old source and the reversal flag, so one
    // comparison covers the order of the tokens and the number of signals. The flag prints as 0 or
    // 1.
    QObject::connect(selector, &ZDataSelectorGraphicsItem::ReplaceAddedMeasurement,
        [&added](IDataSelector*, ZDataToken& to, ZDataToken& from, bool isReversal) {
            added << QStringLiteral("%1 %2 %3")
                         .arg(to.GetEUID().toString(), from.GetEUID().toString())
                         .arg(isReversal);
        });
    // Raises the repository's event by hand. No source is really exchanged or deleted, so position
    // can be named as the replaced one several times.
    auto replace = [this](ZData::IDataSource* from, ZData::IDataSource* to) {
        ZData::ZDataSourceReplacedEventArgs args(from->GetEUID(), to->GetEUID(), 0, to->GetLongName());
        mRepository->DataSourceReplaced.Raise(*mRepository, args);
    };
    replace(position, distance);
    EXPECT_EQ(added.count(), 0) << "followed, not reported, outside replace mode";

    selector->SetReplaceMode(true);
    // The angle is tried before the distance, while nothing has been reported yet, so an empty
    // list is enough to show that it was refused.
    replace(position, angle);
    EXPECT_EQ(added.count(), 0) << "an angle cannot stand for a length";
    replace(position, distance);
    EXPECT_EQ(added,
        QStringList {
            QStringLiteral("%1 %2 0").arg(distance->GetEUID().toString(), position->GetEUID().toString()) });
}

// Checks that deleting a source in use clears the bundle's input and leaves the selector with
// nothing to read from it.
TEST_F(DataSelectorTest, ASourceDeletedForGoodIsLetGoBeforeItGoes)
{
    bool destroyed = false;
    // The measurement sets the flag when it is destroyed, which shows below that it has really
    // gone by the time DeleteDataSource returns.
    WatchedMeasurement* position = Register(1007, QStringLiteral("Position"), &destroyed);
    ZDataSelectorGraphicsItem* selector = MakeSelector();
    selector->SetData(0, BundleOf(position));
    ASSERT_TRUE(mRepository->DeleteDataSource(position->GetEUID(), false));
    EXPECT_EQ(mBundle->GetInputDataSource(0), nullptr);
    EXPECT_TRUE(destroyed);
    // Nothing of the selector points at the source any more (AddressSanitizer watches the rest).
    selector->SetShowUnits(true);
    selector->SetShowName(ZData::NamingConventionID::ShortName);
    EXPECT_EQ(selector->GetInputSourceName(0), QString());
    // The bundle outlives its source, and binding to it again finds an empty input, which counts
    // as no data.
    selector->SetData(0, mBundle);
    EXPECT_EQ(selector->GetText(), "No data");
}

// No landed bundle takes a snapshot source as its input, so the source is handed to the selector's
// subscription and its connection test directly.
TEST_F(DataSelectorTest, ASnapshotSourceIsDisconnectedWithItsCamera)
{
    // The second camera is there so that an event about a different device can be told from one
    // about the source's own.
    FakeSensorHardware::FakeVideoSensor& camera = mHardware.AddVideoSensor();
    FakeSensorHardware::FakeVideoSensor& otherCamera = mHardware.AddVideoSensor();
    FakeSensorHardware::FakeVideoMeasurement& video = mHardware.AddVideoMeasurement(camera, true);
    mRepository->OnVideoMeasurementAdded(video.Handle());
    ZData::IDataSource* snapshots = mRepository->GetDataSource(video.mFacts.mId);
    ASSERT_NE(snapshots, nullptr);
    EXPECT_FALSE(SelectorProbe::IsDisconnectedSource(snapshots)) << "without the hub nothing is known";

    // The hub is created after the first check, because its mere existence changes what the
    // connection test can know.
    FakeHardwareHubEvents hub;
    EXPECT_FALSE(SelectorProbe::IsDisconnectedSource(snapshots));
    hub.SetConnected(otherCamera.Handle(), false);
    EXPECT_FALSE(SelectorProbe::IsDisconnectedSource(snapshots)) << "another camera";
    hub.SetConnected(camera.Handle(), false);
    EXPECT_TRUE(SelectorProbe::IsDisconnectedSource(snapshots));
    hub.SetConnected(camera.Handle(), true);
    EXPECT_FALSE(SelectorProbe::IsDisconnectedSource(snapshots));

    // The probe lives on the heap so that it can be destroyed while subscribed, with the hub still
    // alive to be counted.
    auto* probe = new SelectorProbe;
    probe->SubscribeSource(snapshots);
    EXPECT_EQ(hub.mListeners, 1);
    EXPECT_EQ(hub.VideoSensorConnected.HandlerCount(), 1);
    EXPECT_EQ(hub.VideoSensorDisconnected.HandlerCount(), 1);
    EXPECT_EQ(hub.InterfaceChanged.HandlerCount(), 0) << "interfaces matter to sensor sources only";
    probe->UnsubscribeSource(snapshots);
    EXPECT_EQ(hub.mListeners, 0);
    EXPECT_EQ(hub.VideoSensorDisconnected.HandlerCount(), 0);
    // A selector destroyed while subscribed stops listening too, so the hub can stop hearing itself.
    probe->SubscribeSource(snapshots);
    delete probe;
    EXPECT_EQ(hub.mListeners, 0);
    EXPECT_EQ(hub.VideoSensorConnected.HandlerCount(), 0);
}

// Checks that an interface event rebuilds the label for sensors on that interface and leaves the
// other selectors alone.
TEST_F(DataSelectorTest, AChangedInterfaceRelabelsTheSelectorsOfItsSensors)
{
    FakeHardwareHubEvents hub;
    FakeSensorHardware::FakeSensor& sensor = mHardware.AddSensor(1);
    FakeSensorHardware::FakeSensor& otherSensor = mHardware.AddSensor(2);
    // The pointer serves as an identity to compare: it is the address of a fake sensor under
    // another type, so nothing may read an interface through it.
    auto* iface = reinterpret_cast<Korvel::IInterface*>(&sensor);
    sensor.mFacts.mInterface = iface;
    sensor.mFacts.mHasInterface = true;
    sensor.mFacts.mHasDeviceId = true;
    sensor.mFacts.mDeviceId = QStringLiteral("GDX-A");
    FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&sensor);
    hardware.mFacts.mName = QStringLiteral("Position");
    hardware.mFacts.mBaseUnit = SelectorMetres;
    hardware.mFacts.mDefaultUnit = SelectorMetres;
    ZSensorMeasurement* position = RegisterSensorOf(hardware);
    position->SetShowChannelIDName(true);
    ZDataSelectorGraphicsItem* selector = MakeSelector();
    selector->SetData(0, BundleOf(position));
    ASSERT_TRUE(selector->GetText().contains(QStringLiteral("GDX-A"))) << selector->GetText().toStdString();
    EXPECT_EQ(hub.InterfaceChanged.HandlerCount(), 1);
    EXPECT_EQ(hub.VideoSensorConnected.HandlerCount(), 0);

    sensor.mFacts.mDeviceId = QStringLiteral("GDX-B");
    // The device ID has already changed, so a label rebuilt for the wrong interface would show
    // "GDX-B"; staying at "GDX-A" proves that the event was ignored.
    hub.RaiseInterfaceChanged(reinterpret_cast<Korvel::IInterface*>(&otherSensor));
    EXPECT_TRUE(selector->GetText().contains(QStringLiteral("GDX-A"))) << "another interface";
    hub.RaiseInterfaceChanged(iface);
    EXPECT_TRUE(selector->GetText().contains(QStringLiteral("GDX-B"))) << selector->GetText().toStdString();

    // Unbinding has to release the hub as well as the source, so both counts return to zero.
    selector->SetData(-1, nullptr);
    EXPECT_EQ(hub.InterfaceChanged.HandlerCount(), 0);
    EXPECT_EQ(hub.mListeners, 0);
}

// Checks that the selector moves its subscriptions along with the input's data set and takes the
// new name from the event.
TEST_F(DataSelectorTest, ARunSelectorFollowsItsTrialsNameWhileShowingIt)
{
    ZSensorMeasurement* position = AddPosition();
    ZDataSelectorGraphicsItem* selector = MakeSelector(0);
    selector->SetNameEditMode(false);
    selector->SetUnitEditMode(false);
    selector->SetRunEditMode(true);
    selector->SetData(0, BundleOf(position));
    selector->SetShowRunName(true);

    // The trial is a local that the bundle never owns, so the selector has to be moved away from
    // it before the test ends; the last event does that.
    SelectorTrialRecord trial;
    // The data set being entered comes before the one being left: here the trial and none, and in
    // the event at the end none and the trial.
    ZData::ZInputDataSetChangedEventArgs toTrial(0, QUuid::createUuid(), &trial, nullptr);
    mBundle->InputDataSetChanged.Raise(*mBundle, toTrial);
    EXPECT_EQ(trial.TrialNameChanged.HandlerCount(), 1);
    // The name is carried by the event alone and never set on the trial, so the text can become
    // "Trial 7" only through the handler.
    ZData::ZTrialNameChangedEventArgs renamed(QStringLiteral("Trial 7"));
    trial.TrialNameChanged.Raise(trial, renamed);
    EXPECT_EQ(selector->GetText(), "Trial 7");

    selector->SetShowRunName(false);
    ZData::ZTrialNameChangedEventArgs hidden(QStringLiteral("Trial 8"));
    trial.TrialNameChanged.Raise(trial, hidden);
    EXPECT_NE(selector->GetText(), "Trial 8") << "a hidden run name is not shown";

    ZData::ZInputDataSetChangedEventArgs away(0, QUuid(), nullptr, &trial);
    mBundle->InputDataSetChanged.Raise(*mBundle, away);
    EXPECT_EQ(trial.TrialNameChanged.HandlerCount(), 0);
    EXPECT_EQ(trial.NameChanged.HandlerCount(), 0);
}

// Checks by painting that the warning icon and the label do not overlap, with and without
// wrapping.
TEST_F(DataSelectorTest, TheWarningStandsBeforeTheTextNotOverIt)
{
    FakeSensorHardware::FakeSensor& sensor = mHardware.AddSensor(1);
    FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&sensor);
    hardware.mFacts.mName = QStringLiteral("Probe");
    ZSensorMeasurement* probe = RegisterSensorOf(hardware);
    // The sensor is lost before any selector exists, so the warning has to appear from binding
    // alone, with no later event.
    sensor.mFacts.mConnected = false;
    probe->NotifyConnectionState();
    for (const bool wrap : { false, true }) {
        SCOPED_TRACE(wrap);
        ZDataSelectorGraphicsItem* selector = MakeSelector();
        QPixmap warning(8, 8);
        // A plain red icon can be found by its exact colour in the painted image.
        warning.fill(Qt::red);
        selector->SetWarningIcon(QIcon(warning));
        selector->ApplyOrientation(Qt::Horizontal, wrap);
        selector->SetData(0, BundleOf(probe));
        FitToText(selector);
        const QRect box = PaintedBoxOf(selector, qRgb(255, 0, 0));
        ASSERT_FALSE(box.isEmpty());
        EXPECT_GE(box.left(), 0);
        // Left of where the label's letters begin: the text item sits after the indicator.
        EXPECT_LE(box.right(), selector->GetIndicatorWidth()) << box.right();
    }
}
