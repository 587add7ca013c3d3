#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/_OrvikGUILib/CrossPlatform/widgets/LabelTemplateScope.h"
#include "tests/support/PrintQString.h"
#include "tests/support/measurements/FakeHardwareHubEvents.h"
#include "tests/support/repository/FakeConnectedSensors.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle1D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ITrialInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorMenuPlacement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/format/LabelTexts.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QTest>
#include <QTextCursor>

#include <memory>

namespace {
constexpr int32_t SelectorMetres = 1280;

// A trial's record as the data model hands it to run selectors.
class SelectorTrialRecord : public ZDataSet, public ZData::ITrialInfo
{
public:
    SelectorTrialRecord()
        : ZDataSet(nullptr)
    {
    }
    int GetInfoType() const override { return ZData::ITrialInfo::InfoType; }
    ZData::ITrialMeasurement* GetTrialMeasurement() override { return nullptr; }
    bool ContainsRun(uint32_t) override { return false; }
    bool HasValue() override { return false; }
};

// Reaches the selector's subscription to a source and its connection test.
class SelectorProbe : public ZDataSelectorGraphicsItem
{
public:
    SelectorProbe()
        : ZDataSelectorGraphicsItem(nullptr, 0)
    {
    }
    using ZDataSelectorGraphicsItem::IsDisconnectedSource;
    using ZDataSelectorGraphicsItem::SubscribeSource;
    using ZDataSelectorGraphicsItem::UnsubscribeSource;
};

class DataSelectorTest : public SensorRepositoryTest
{
protected:
    void SetUp() override
    {
        SensorRepositoryTest::SetUp();
        ZDataSelectorGraphicsItem::UnitBracketTemplate = QStringLiteral("(%1)");
        ZDataSelectorGraphicsItem::NoDataText = QStringLiteral("No data");
        ZDataSelectorGraphicsItem::NoRunText = QStringLiteral("No run");
    }
    void TearDown() override
    {
        mView.reset();
        delete mScene;
        if (mBundle)
            mRepository->DeleteBundle(mBundle);
        ZDataSelectorGraphicsItem::UnitBracketTemplate.clear();
        ZDataSelectorGraphicsItem::NoDataText.clear();
        ZDataSelectorGraphicsItem::NoRunText.clear();
        SensorRepositoryTest::TearDown();
    }

    // A sensor measurement named Position, in the given units.
    ZSensorMeasurement* AddPosition(
        int32_t unit = SelectorMetres, const QString& name = QStringLiteral("Position"))
    {
        FakeSensorHardware::FakeSensor& sensor = mHardware.AddSensor(1);
        // Listed as connected, so that the data summaries of the menus show it.
        mConnectedSensors.Add(name, 0.1).mSensor = sensor.Handle();
        FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&sensor);
        hardware.mFacts.mName = name;
        hardware.mFacts.mShortName = QStringLiteral("Pos");
        hardware.mFacts.mSymbol = QStringLiteral("x");
        hardware.mFacts.mGenericType = 3;
        hardware.mFacts.mBaseUnit = unit;
        hardware.mFacts.mDefaultUnit = unit;
        hardware.mFacts.mVisible = true;
        return RegisterSensorOf(hardware);
    }

    ZData::IDataBundle* BundleOf(ZData::IDataSource* source)
    {
        mBundle = mRepository->CreateBundle1D(nullptr);
        mBundle->SetInput(0, source->GetDataToken());
        return mBundle;
    }

    // A selector in a scene, sized as a layout would size it.
    ZDataSelectorGraphicsItem* MakeSelector(int flags = 5)
    {
        if (!mScene)
            mScene = new QGraphicsScene;
        auto* selector = new ZDataSelectorGraphicsItem(nullptr, flags);
        mScene->addItem(selector);
        return selector;
    }

    static void FitToText(ZDataSelectorGraphicsItem* selector, qreal extraWidth = 0)
    {
        const QSizeF hint = selector->effectiveSizeHint(Qt::PreferredSize);
        selector->setGeometry(QRectF(QPointF(0, 0), QSizeF(hint.width() + extraWidth, hint.height())));
    }

    // Moves the pointer to a point of the selector as the scene would, through its transform.
    void HoverAt(ZDataSelectorGraphicsItem* selector, const QPointF& itemPoint)
    {
        QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
        move.setScenePos(selector->mapToScene(itemPoint));
        move.setButtons(Qt::NoButton);
        QCoreApplication::sendEvent(mScene, &move);
    }

    // A bound, fitted selector with the pointer over its name.
    ZDataSelectorGraphicsItem* MenuSelectorOver(ZData::IDataSource* source, int flags = 5)
    {
        ZDataSelectorGraphicsItem* selector = MakeSelector(flags);
        selector->SetData(0, BundleOf(source));
        FitToText(selector, 40);
        HoverAt(selector, QPointF(6, selector->size().height() / 2));
        return selector;
    }

    // Each entry of the menu as "text" with " [x]" when checked, " (off)" when disabled.
    static QStringList Entries(const QMenu* menu)
    {
        QStringList entries;
        for (const QAction* action : menu->actions())
            entries << action->text() + (action->isChecked() ? " [x]" : "")
                    + (action->isEnabled() ? "" : " (off)");
        return entries;
    }

    // Sends a drag event of the kind with the payload to the selector; whether it was accepted.
    bool Drag(ZDataSelectorGraphicsItem* selector, QEvent::Type type, const QMimeData& mime)
    {
        QGraphicsSceneDragDropEvent event(type);
        event.setMimeData(&mime);
        event.setScenePos(selector->mapToScene(QPointF(6, 6)));
        event.ignore();
        mScene->sendEvent(selector, &event);
        return event.isAccepted();
    }

    // A selector over the source in a shown, active view, so that typed keys reach its text.
    ZDataSelectorGraphicsItem* EditableSelectorOver(ZData::IDataSource* source)
    {
        ZDataSelectorGraphicsItem* selector = MakeSelector();
        selector->SetData(0, BundleOf(source));
        FitToText(selector, 40);
        mView = std::make_unique<QGraphicsView>(mScene);
        mView->show();
        mView->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(mView.get()));
        return selector;
    }

    static void StartEditing(ZDataSelectorGraphicsItem* selector)
    {
        QMetaObject::invokeMethod(selector, "EditTriggered");
    }

    // The selected text of the editor, and the cursor's position.
    static QString Selected(ZDataSelectorGraphicsItem* selector)
    {
        return selector->GetTextItem()->GetTextCursor().selectedText();
    }

    void Type(const QString& text) { QTest::keyClicks(mView.get(), text); }
    void Press(Qt::Key key) { QTest::keyClick(mView.get(), key); }

    std::unique_ptr<QGraphicsView> mView;
    FakeConnectedSensors mConnectedSensors;
    ZData::IDataBundle* mBundle = nullptr;
    QGraphicsScene* mScene = nullptr;
    LabelTemplateScope mTemplates;
};
} // namespace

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

    position->SetShortName(QStringLiteral("P"));
    EXPECT_EQ(selector->GetText(), "Position (m)");
    position->SetLongName(QStringLiteral("Distance"));
    EXPECT_EQ(selector->GetText(), "Distance (m)");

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

TEST_F(DataSelectorTest, RebindingToTheSameBundleKeepsOneSubscriptionPerEvent)
{
    ZSensorMeasurement* position = AddPosition();
    ZData::IDataBundle* bundle = BundleOf(position);
    // The bundle's own statistics listen too.
    const int deletedBefore = bundle->BundleDeleted.HandlerCount();
    const int sourceBefore = bundle->InputDataSourceChanged.HandlerCount();
    const int unitBefore = bundle->InputUnitChanged.HandlerCount();
    ZDataSelectorGraphicsItem* selector = MakeSelector();
    selector->SetData(0, bundle);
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
    position->SetLongName(QStringLiteral("Track"));
    EXPECT_EQ(selector->GetText(), "Track (m)");
}

TEST_F(DataSelectorTest, DeletingTheBundleUnbindsTheSelector)
{
    ZSensorMeasurement* position = AddPosition();
    auto listeners = [position, this] {
        return QList<int> { position->NameChanged.HandlerCount(), position->DefaultUnitChanged.HandlerCount(),
            position->DisplayTextChanged.HandlerCount(), position->SensorConnected.HandlerCount(),
            position->SensorDisconnected.HandlerCount(), mRepository->DataSourceReplaced.HandlerCount() };
    };
    const QList<int> before = listeners();
    ZDataSelectorGraphicsItem* selector = MakeSelector();
    selector->SetData(0, BundleOf(position));
    EXPECT_NE(listeners(), before);
    mRepository->DeleteBundle(mBundle);
    mBundle = nullptr;
    // The repository lets bundles go on a later turn of the event loop.
    ASSERT_TRUE(QTest::qWaitFor([selector] { return selector->GetDataBundle() == nullptr; }, 2000));

    EXPECT_EQ(selector->GetInputIndex(), -1);
    EXPECT_EQ(listeners(), before);
    position->SetLongName(QStringLiteral("Elsewhere"));
    EXPECT_EQ(selector->GetText(), "Position (m)");
    selector->SetData(0, nullptr);
}

TEST_F(DataSelectorTest, SourcesWithoutRealUnitsTurnUnitsOff)
{
    const int32_t units[] = { 0, -1, 0x0577 };
    for (int32_t unit : units) {
        ZSensorMeasurement* source = AddPosition(unit);
        ZDataSelectorGraphicsItem* selector = MakeSelector();
        selector->SetData(0, BundleOf(source));
        EXPECT_FALSE(selector->GetShowUnits()) << unit;
        EXPECT_FALSE(selector->AreUnitsVisible()) << unit;
        delete selector;
        mRepository->DeleteBundle(mBundle);
        mBundle = nullptr;
    }
}

TEST_F(DataSelectorTest, NamesFromFilesAndDevicesShowAsTyped)
{
    const QString names[]
        = { "<b>&x", "", QString::fromUtf8("\xd8\xa7\xd9\x84\xd9\x85\xd9\x88\xd9\x82\xd8\xb9"),
              QString(300, QLatin1Char('W')) };
    for (const QString& name : names) {
        ZSensorMeasurement* source = AddPosition(SelectorMetres, name.isEmpty() ? QStringLiteral("x") : name);
        if (name.isEmpty())
            source->SetLongName(QString());
        ZDataSelectorGraphicsItem* selector = MakeSelector();
        selector->SetData(0, BundleOf(source));
        EXPECT_EQ(selector->GetText(), BuildMeasurementLabel(name, QStringLiteral("m"), false, false));
        delete selector;
        mRepository->DeleteBundle(mBundle);
        mBundle = nullptr;
    }
}

TEST_F(DataSelectorTest, HotPartsFollowThePointerInBothOrientations)
{
    ZSensorMeasurement* position = AddPosition();
    for (Qt::Orientation orientation : { Qt::Horizontal, Qt::Vertical }) {
        ZDataSelectorGraphicsItem* selector = MakeSelector();
        selector->SetData(0, BundleOf(position));
        selector->ApplyOrientation(orientation, false);
        FitToText(selector, 40);
        const QFontMetricsF metrics(selector->font());
        const qreal margin = 4;
        const qreal middle = selector->size().height() / 2;
        struct Point
        {
            qreal mX;
            int mPart;
        };
        const Point points[] = {
            { margin + metrics.horizontalAdvance(QStringLiteral("Pos")), 2 },
            { margin + metrics.horizontalAdvance(QStringLiteral("Position (")) + 1, 1 },
            { selector->size().width() - 2, 0 },
            { margin + 1, 2 },
        };
        for (const Point& point : points) {
            HoverAt(selector, QPointF(point.mX, middle));
            EXPECT_EQ(selector->GetActivePart(), point.mPart) << orientation << " at " << point.mX;
        }
        EXPECT_TRUE(selector->IsHighlighted());
        HoverAt(selector, QPointF(-50, -50));
        EXPECT_EQ(selector->GetActivePart(), 0);
        EXPECT_FALSE(selector->IsHighlighted());

        selector->SetLocked(true);
        HoverAt(selector, QPointF(margin + 1, middle));
        EXPECT_EQ(selector->GetActivePart(), 0);
        EXPECT_FALSE(selector->IsHighlighted());
        delete selector;
        mRepository->DeleteBundle(mBundle);
        mBundle = nullptr;
    }
}

TEST_F(DataSelectorTest, RunSelectorsAreHotOverTheirRunName)
{
    ZSensorMeasurement* position = AddPosition();
    AddRunDataSet(*position, 1);
    ZDataSelectorGraphicsItem* selector = MakeSelector(0);
    selector->SetNameEditMode(false);
    selector->SetUnitEditMode(false);
    selector->SetRunEditMode(true);
    selector->SetData(0, BundleOf(position));
    EXPECT_EQ(selector->GetText(), "Run 1");
    selector->SetShowRunName(true);
    FitToText(selector);
    HoverAt(selector, QPointF(6, selector->size().height() / 2));
    EXPECT_EQ(selector->GetActivePart(), 4);
    EXPECT_EQ(position->NameChanged.HandlerCount(), 0) << "run selectors follow the run, not the source";
}

TEST_F(DataSelectorTest, AVerticalSelectorIsTheHorizontalOneTurnedBack)
{
    ZSensorMeasurement* position = AddPosition();
    ZDataSelectorGraphicsItem* selector = MakeSelector();
    selector->SetData(0, BundleOf(position));
    FitToText(selector);
    const QRectF horizontal = selector->mapRectToScene(selector->rect());
    selector->ApplyOrientation(Qt::Vertical, false);
    EXPECT_EQ(selector->rotation(), -90);
    EXPECT_EQ(selector->mapRectToScene(selector->rect()), QTransform().rotate(-90).mapRect(horizontal));
    selector->ApplyOrientation(Qt::Horizontal, false);
    EXPECT_EQ(selector->mapRectToScene(selector->rect()), horizontal);
}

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
    ASSERT_GE(time, 2);
    EXPECT_EQ(graph.mid(time - 2, 3), (QList<int> { 25, 27, 15 }));
    EXPECT_EQ(graph.last(), 14);
}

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

    QSignalSpy resized(selector, &ZDataSelectorGraphicsItem::SizeChanged);
    sensor.mFacts.mConnected = false;
    probe->NotifyConnectionState();
    EXPECT_EQ(resized.count(), 1);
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
// The box of the pixels of exactly that colour in a painted selector; empty when there are none.
QRect PaintedBoxOf(ZDataSelectorGraphicsItem* selector, QRgb colour)
{
    QImage image(selector->size().toSize() + QSize(1, 1), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    selector->paint(&painter, &option, nullptr);
    painter.end();
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}
} // namespace

TEST_F(DataSelectorTest, RunSelectorsDrawTheRunsSymbolInTheIconBox)
{
    ZSensorMeasurement* position = AddPosition();
    ZDataSet* run = AddRunDataSet(*position, 1);
    ZDataSymbol square;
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
    EXPECT_GE(box.width(), icon - 2) << "the square fills the icon box";
    EXPECT_LE(box.width(), icon);
    EXPECT_GE(box.height(), icon - 2);
    EXPECT_LE(box.height(), icon);
    EXPECT_TRUE(QRectF(QPointF(0, 0), selector->size()).contains(QRectF(box)));

    // A new symbol of the run is drawn at the next paint, not the drawing of the old one.
    square.SetColor(0xFFFF0000u);
    run->SetSymbol(square);
    EXPECT_TRUE(PaintedBoxOf(selector, green).isEmpty());
    EXPECT_EQ(PaintedBoxOf(selector, red).size(), box.size());

    selector->SetShowRunSymbol(false);
    selector->SetShowRunName(true);
    FitToText(selector, 40);
    EXPECT_TRUE(PaintedBoxOf(selector, red).isEmpty()) << "the run name alone draws no symbol";
}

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
    position->SetShowChannelIDName(true);
    EXPECT_FALSE(selector->GetShowChannelIDName());
    EXPECT_EQ(selector->GetText(), "Position (cm)");
}

TEST_F(DataSelectorTest, InReplaceModeARepositoryReplacementWithCompatibleUnitsIsReported)
{
    ZSensorMeasurement* position = AddPosition();
    ZSensorMeasurement* distance = AddPosition(1281, QStringLiteral("Distance"));
    ZSensorMeasurement* angle = AddPosition(2560, QStringLiteral("Angle"));
    ZDataSelectorGraphicsItem* selector = MakeSelector();
    selector->SetData(0, BundleOf(position));
    QStringList added;
    QObject::connect(selector, &ZDataSelectorGraphicsItem::ReplaceAddedMeasurement,
        [&added](IDataSelector*, ZDataToken& to, ZDataToken& from, bool isReversal) {
            added << QStringLiteral("%1 %2 %3")
                         .arg(to.GetEUID().toString(), from.GetEUID().toString())
                         .arg(isReversal);
        });
    auto replace = [this](ZData::IDataSource* from, ZData::IDataSource* to) {
        ZData::ZDataSourceReplacedEventArgs args(from->GetEUID(), to->GetEUID(), 0, to->GetLongName());
        mRepository->DataSourceReplaced.Raise(*mRepository, args);
    };
    replace(position, distance);
    EXPECT_EQ(added.count(), 0) << "followed, not reported, outside replace mode";

    selector->SetReplaceMode(true);
    replace(position, angle);
    EXPECT_EQ(added.count(), 0) << "an angle cannot stand for a length";
    replace(position, distance);
    EXPECT_EQ(added,
        QStringList {
            QStringLiteral("%1 %2 0").arg(distance->GetEUID().toString(), position->GetEUID().toString()) });
}

TEST_F(DataSelectorTest, ASourceDeletedForGoodIsLetGoBeforeItGoes)
{
    bool destroyed = false;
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
    selector->SetData(0, mBundle);
    EXPECT_EQ(selector->GetText(), "No data");
}

// No landed bundle takes a snapshot source as its input, so the source is handed to the selector's
// subscription and its connection test directly.
TEST_F(DataSelectorTest, ASnapshotSourceIsDisconnectedWithItsCamera)
{
    FakeSensorHardware::FakeVideoSensor& camera = mHardware.AddVideoSensor();
    FakeSensorHardware::FakeVideoSensor& otherCamera = mHardware.AddVideoSensor();
    FakeSensorHardware::FakeVideoMeasurement& video = mHardware.AddVideoMeasurement(camera, true);
    mRepository->OnVideoMeasurementAdded(video.Handle());
    ZData::IDataSource* snapshots = mRepository->GetDataSource(video.mFacts.mId);
    ASSERT_NE(snapshots, nullptr);
    EXPECT_FALSE(SelectorProbe::IsDisconnectedSource(snapshots)) << "without the hub nothing is known";

    FakeHardwareHubEvents hub;
    EXPECT_FALSE(SelectorProbe::IsDisconnectedSource(snapshots));
    hub.SetConnected(otherCamera.Handle(), false);
    EXPECT_FALSE(SelectorProbe::IsDisconnectedSource(snapshots)) << "another camera";
    hub.SetConnected(camera.Handle(), false);
    EXPECT_TRUE(SelectorProbe::IsDisconnectedSource(snapshots));
    hub.SetConnected(camera.Handle(), true);
    EXPECT_FALSE(SelectorProbe::IsDisconnectedSource(snapshots));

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

TEST_F(DataSelectorTest, AChangedInterfaceRelabelsTheSelectorsOfItsSensors)
{
    FakeHardwareHubEvents hub;
    FakeSensorHardware::FakeSensor& sensor = mHardware.AddSensor(1);
    FakeSensorHardware::FakeSensor& otherSensor = mHardware.AddSensor(2);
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
    hub.RaiseInterfaceChanged(reinterpret_cast<Korvel::IInterface*>(&otherSensor));
    EXPECT_TRUE(selector->GetText().contains(QStringLiteral("GDX-A"))) << "another interface";
    hub.RaiseInterfaceChanged(iface);
    EXPECT_TRUE(selector->GetText().contains(QStringLiteral("GDX-B"))) << selector->GetText().toStdString();

    selector->SetData(-1, nullptr);
    EXPECT_EQ(hub.InterfaceChanged.HandlerCount(), 0);
    EXPECT_EQ(hub.mListeners, 0);
}

TEST_F(DataSelectorTest, ARunSelectorFollowsItsTrialsNameWhileShowingIt)
{
    ZSensorMeasurement* position = AddPosition();
    ZDataSelectorGraphicsItem* selector = MakeSelector(0);
    selector->SetNameEditMode(false);
    selector->SetUnitEditMode(false);
    selector->SetRunEditMode(true);
    selector->SetData(0, BundleOf(position));
    selector->SetShowRunName(true);

    SelectorTrialRecord trial;
    ZData::ZInputDataSetChangedEventArgs toTrial(0, QUuid::createUuid(), &trial, nullptr);
    mBundle->InputDataSetChanged.Raise(*mBundle, toTrial);
    EXPECT_EQ(trial.TrialNameChanged.HandlerCount(), 1);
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

TEST_F(DataSelectorTest, TheMeasurementMenuListsTheSourcesWithTheCurrentOneChecked)
{
    ZSensorMeasurement* position = AddPosition();
    AddPosition(SelectorMetres, QStringLiteral("Pressure & flow"));
    ZDataSelectorGraphicsItem* selector = MenuSelectorOver(position);
    ASSERT_EQ(selector->GetActivePart(), 2);
    selector->PopulateMenu();
    const QStringList entries = Entries(selector->GetMainMenu());
    EXPECT_TRUE(entries.contains("Position (m) [x]")) << entries.join('|').toStdString();
    EXPECT_TRUE(entries.contains("Pressure && flow (m)")) << "a single & would be a shortcut";
    for (const QAction* action : selector->GetMainMenu()->actions())
        EXPECT_FALSE(action->data().toString().isEmpty())
            << "no group titles: " << action->text().toStdString();

    // Built afresh on each opening.
    selector->PopulateMenu();
    EXPECT_EQ(Entries(selector->GetMainMenu()), entries);
}

TEST_F(DataSelectorTest, ChoosingAMeasurementInThePressedMenuRequestsIt)
{
    ZSensorMeasurement* position = AddPosition();
    ZSensorMeasurement* pressure = AddPosition(SelectorMetres, QStringLiteral("Pressure"));
    ZDataSelectorGraphicsItem* selector = MenuSelectorOver(position);
    QList<QUuid> requested;
    QObject::connect(selector, &ZDataSelectorGraphicsItem::UserRequestMeasurementChange,
        [&requested](IDataSelector*, ZDataToken& token) { requested << token.GetEUID(); });
    ScriptedAsker asker;
    asker.AnswerMenu(QStringLiteral("ZDataSelectorMenu"), [](QMenu& menu) -> QAction* {
        for (QAction* action : menu.actions()) {
            if (action->text().startsWith(QStringLiteral("Pressure"))) {
                action->trigger();
                return action;
            }
        }
        return nullptr;
    });
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);
    press.setScenePos(selector->mapToScene(QPointF(6, 6)));
    mScene->sendEvent(selector, &press);
    EXPECT_EQ(requested, QList<QUuid> { pressure->GetEUID() });
    EXPECT_EQ(selector->GetActivePart(), 0);
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("ZDataSelectorMenu")).size(), 1);

    // A locked selector opens nothing.
    selector->SetLocked(true);
    mScene->sendEvent(selector, &press);
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("ZDataSelectorMenu")).size(), 1);
}

TEST_F(DataSelectorTest, TheAddMeasurementMenuOffersCompatibleSourcesAndTogglesThem)
{
    ZSensorMeasurement* position = AddPosition();
    ZDataSelectorGraphicsItem* selector = MenuSelectorOver(position);
    selector->SetAddMeasurementSubmenuEnabled(true);
    QObject::connect(selector, &ZDataSelectorGraphicsItem::AboutToShowMenu, selector,
        &ZDataSelectorGraphicsItem::AddExtraMenuOptions);
    auto open = [selector] {
        selector->PopulateMenu();
        emit selector->AboutToShowMenu(selector, selector->GetMainMenu());
    };
    open();
    EXPECT_TRUE(Entries(selector->GetAddMeasurementMenu()).isEmpty()) << "the input alone is no choice";
    EXPECT_FALSE(selector->GetAddMeasurementHostMenu()->isEnabled());
    EXPECT_EQ(
        selector->GetMainMenu()->actions().first(), selector->GetAddMeasurementHostMenu()->menuAction());

    ZSensorMeasurement* distance = AddPosition(1281, QStringLiteral("Distance"));
    AddPosition(2560, QStringLiteral("Angle"));
    QObject::connect(selector, &ZDataSelectorGraphicsItem::RequestConnectedDataSources,
        [distance](
            ZDataSelectorGraphicsItem* asking) { asking->ConnectedSources().insert(distance->GetEUID()); });
    open();
    const QStringList offered = Entries(selector->GetAddMeasurementMenu());
    EXPECT_EQ(offered, (QStringList { "Position (m)", "Distance (cm) [x]" }))
        << offered.join('|').toStdString();
    EXPECT_TRUE(selector->GetAddMeasurementHostMenu()->isEnabled());

    QStringList requests;
    QObject::connect(selector, &ZDataSelectorGraphicsItem::UserRequestRemoveMeasurement,
        [&requests](
            IDataSelector*, ZDataToken& token) { requests << "remove " + token.GetEUID().toString(); });
    QObject::connect(selector, &ZDataSelectorGraphicsItem::UserRequestAddMeasurement,
        [&requests](IDataSelector*, ZDataToken& token) { requests << "add " + token.GetEUID().toString(); });
    QAction* distanceEntry = selector->GetAddMeasurementMenu()->actions().last();
    QAction* mainEntry = nullptr;
    for (QAction* action : selector->GetMainMenu()->actions())
        if (action->data().toString() == distance->GetEUID().toString())
            mainEntry = action;
    ASSERT_NE(mainEntry, nullptr);
    mainEntry->setChecked(true);
    distanceEntry->trigger();
    EXPECT_EQ(requests, QStringList { "remove " + distance->GetEUID().toString() });
    EXPECT_FALSE(mainEntry->isChecked()) << "the main menu's entry follows";
    distanceEntry->trigger();
    EXPECT_EQ(requests.last(), "add " + distance->GetEUID().toString());
}

TEST_F(DataSelectorTest, TheUnitMenuOffersTheGroupOrTheOwnersListAndNothingForNoUnits)
{
    ZSensorMeasurement* position = AddPosition();
    ZDataSelectorGraphicsItem* selector = MenuSelectorOver(position);
    HoverAt(selector, selector->GetUnitRect().center());
    ASSERT_EQ(selector->GetActivePart(), 1);
    selector->PopulateMenu();
    const QStringList units = Entries(selector->GetMainMenu());
    EXPECT_TRUE(units.contains("m [x]")) << units.join('|').toStdString();
    EXPECT_TRUE(units.contains("cm")) << units.join('|').toStdString();
    EXPECT_EQ(units.filter(" [x]").size(), 1);

    QList<int> chosen;
    QObject::connect(selector, &ZDataSelectorGraphicsItem::UserRequestUnitChange,
        [&chosen](IDataSelector*, ZData::UnitType::Enum unit) { chosen << int(unit); });
    for (QAction* action : selector->GetMainMenu()->actions())
        if (action->text() == "cm")
            action->trigger();
    EXPECT_EQ(chosen, QList<int> { 1281 });

    selector->SetUnitChoices({ { 1280, QStringLiteral("metres") }, { 7, QStringLiteral("a&b") } });
    selector->PopulateMenu();
    EXPECT_EQ(Entries(selector->GetMainMenu()), (QStringList { "metres [x]", "a&&b" }));

    ZSensorMeasurement* unitless = AddPosition(0, QStringLiteral("Count"));
    ZDataSelectorGraphicsItem* plain = MakeSelector();
    mBundle = nullptr;
    plain->SetData(0, BundleOf(unitless));
    plain->SetUnitChoices({ { 1280, QStringLiteral("metres") } });
    plain->SetShowUnits(true);
    FitToText(plain, 40);
    HoverAt(plain, plain->GetUnitRect().center());
    ASSERT_EQ(plain->GetActivePart(), 1);
    plain->PopulateMenu();
    EXPECT_TRUE(plain->GetMainMenu()->actions().isEmpty()) << "unit code 0 has no unit menu";
}

TEST_F(DataSelectorTest, TheRunMenuListsRunsButCalibrationsWithTheCurrentOneChecked)
{
    ZSensorMeasurement* position = AddPosition();
    ZDataSet* first = AddRunDataSet(*position, 1);
    ZDataSymbol square;
    square.Set(1, ZDataSymbol::DefaultSize, 0xFF00C800u);
    first->SetSymbol(square);
    // A calibration run between them.
    QUuid calibrationId;
    IDataStorage* independent = nullptr;
    IDataStorage* dependent = nullptr;
    position->CreateStorages(ZDataSet::IndVarTime, 1, independent, dependent, 0.0, false);
    position->CreateDataSet(calibrationId, ZDataSet::DataGroupCalibrationRun, 1, QUuid::createUuid(),
        QStringLiteral("Calibration"), ZDataSet::IndVarTime, false, independent, dependent, 0.0);
    ASSERT_NE(position->LookupDataSet(calibrationId), nullptr);
    ZDataSet* second = AddRunDataSet(*position, 2);
    QList<ZDataSet*> all;
    position->GetDataSets(all, 5);
    ASSERT_EQ(all.size(), 3) << "the calibration run is among the runs the menu is given";
    ZDataSelectorGraphicsItem* selector = MakeSelector(0);
    selector->SetNameEditMode(false);
    selector->SetUnitEditMode(false);
    selector->SetRunEditMode(true);
    selector->SetData(0, BundleOf(position));
    selector->SetShowRunName(true);
    FitToText(selector);
    HoverAt(selector, QPointF(6, selector->size().height() / 2));
    ASSERT_EQ(selector->GetActivePart(), 4);
    selector->PopulateMenu();
    EXPECT_EQ(Entries(selector->GetMainMenu()), (QStringList { "Run 1", "Run 2 [x]" }));
    // Each entry wears its run's symbol.
    const QIcon symbol = selector->GetMainMenu()->actions().first()->icon();
    ASSERT_FALSE(symbol.isNull());
    const QImage drawn = symbol.pixmap(QSize(32, 32)).toImage();
    EXPECT_EQ(drawn.pixel(16, 16), qRgb(0, 200, 0));

    QList<QUuid> runs;
    QObject::connect(selector, &ZDataSelectorGraphicsItem::UserRequestRunChange,
        [&runs](IDataSelector*, ZDataToken& token) { runs << token.GetDataSetID(); });
    selector->GetMainMenu()->actions().last()->trigger();
    EXPECT_EQ(runs, QList<QUuid> { second->GetID() });
}

TEST(DataSelectorMenuPlacement, MenusHangBelowOrBesideTheirAnchorAndStayOnScreen)
{
    using namespace DataSelectorMenuPlacement;
    EXPECT_EQ(PressPoint(QRectF(10, 20, 30, 40), true), QPointF(10, 20)) << "vertical: top-left";
    EXPECT_EQ(PressPoint(QRectF(10, 20, 30, 40), false), QPointF(10, 60)) << "horizontal: bottom-left";
    EXPECT_EQ(PressAnchor(1, QRectF(50, 0, 10, 10), QRectF(-5, 0, 80, 10)), QRectF(50, 0, 10, 10));
    EXPECT_EQ(PressAnchor(2, QRectF(50, 0, 10, 10), QRectF(-5, 0, 80, 10)), QRectF(0, 0, 75, 10));

    struct Case
    {
        QRect mAnchor;
        bool mRightToLeft;
        QPoint mExpected;
    };
    const QRect screen(0, 0, 800, 600);
    const QSize menu(100, 150);
    const Case cases[] = {
        { QRect(40, 100, 60, 20), false, QPoint(40, 120) },
        { QRect(40, 500, 60, 20), false, QPoint(40, 350) },
        { QRect(40, 430, 60, 20), false, QPoint(40, 450) },
        { QRect(40, 431, 60, 20), false, QPoint(40, 281) },
        { QRect(40, 100, 60, 20), true, QPoint(0, 120) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultPosition(c.mAnchor, screen, menu, c.mRightToLeft), c.mExpected) << c.mAnchor.y();
}

TEST_F(DataSelectorTest, DropsRequestKnownMeasurementsAndRefuseEverythingElse)
{
    ZSensorMeasurement* position = AddPosition();
    ZSensorMeasurement* temperature = AddPosition(SelectorMetres, QStringLiteral("Temperature"));
    ZDataSelectorGraphicsItem* selector = MenuSelectorOver(position);
    QList<QUuid> requested;
    QObject::connect(selector, &ZDataSelectorGraphicsItem::UserRequestMeasurementChange,
        [&requested](IDataSelector*, ZDataToken& token) { requested << token.GetEUID(); });

    auto payload = [](const ZDataToken& token) {
        auto mime = std::make_unique<QMimeData>();
        token.WriteToMimeData(*mime);
        return mime;
    };
    ZDataToken media = temperature->GetDataToken();
    media.SetDataSourceType(202);
    ZDataToken stranger = temperature->GetDataToken();
    stranger.SetEUID(QUuid::createUuid());
    std::unique_ptr<QMimeData> truncated = payload(temperature->GetDataToken());
    truncated->setData(ZDataToken::MimeFormat, truncated->data(ZDataToken::MimeFormat).left(7));
    auto garbage = std::make_unique<QMimeData>();
    garbage->setData(ZDataToken::MimeFormat, QByteArray("\xff\x00not a token"));
    auto text = std::make_unique<QMimeData>();
    text->setText(temperature->GetEUID().toString());

    struct Refused
    {
        const char* mWhat;
        const QMimeData* mMime;
    };
    std::unique_ptr<QMimeData> mediaPayload = payload(media);
    std::unique_ptr<QMimeData> strangerPayload = payload(stranger);
    const Refused refused[] = { { "media", mediaPayload.get() }, { "unknown source", strangerPayload.get() },
        { "truncated", truncated.get() }, { "garbage", garbage.get() }, { "plain text", text.get() } };
    for (const Refused& r : refused) {
        EXPECT_FALSE(Drag(selector, QEvent::GraphicsSceneDragEnter, *r.mMime)) << r.mWhat;
        EXPECT_FALSE(Drag(selector, QEvent::GraphicsSceneDrop, *r.mMime)) << r.mWhat;
    }
    EXPECT_TRUE(requested.isEmpty());

    std::unique_ptr<QMimeData> good = payload(temperature->GetDataToken());
    EXPECT_TRUE(Drag(selector, QEvent::GraphicsSceneDragEnter, *good));
    EXPECT_TRUE(Drag(selector, QEvent::GraphicsSceneDragMove, *good));
    EXPECT_EQ(selector->GetActivePart(), 2);
    EXPECT_TRUE(Drag(selector, QEvent::GraphicsSceneDrop, *good));
    EXPECT_EQ(requested, QList<QUuid> { temperature->GetEUID() });

    // A generic-type filter takes only sources of that type.
    selector->SetGenericTypeFilter(99);
    EXPECT_FALSE(Drag(selector, QEvent::GraphicsSceneDragEnter, *good));
}

TEST_F(DataSelectorTest, EditingTheNameAndPressingEnterRenamesTheSource)
{
    ZSensorMeasurement* temperature = AddPosition(SelectorMetres, QStringLiteral("Temperature"));
    ZDataSelectorGraphicsItem* selector = EditableSelectorOver(temperature);
    HoverAt(selector, QPointF(6, selector->size().height() / 2));
    ASSERT_EQ(selector->GetActivePart(), 2);
    QStringList emitted;
    QObject::connect(selector, &ZDataSelectorGraphicsItem::DataMeasurementNameChanged,
        [&emitted](
            ZDataSelectorGraphicsItem*, QString& name, ZData::NamingConventionID::Enum) { emitted << name; });
    StartEditing(selector);
    ASSERT_TRUE(selector->IsEditing());
    EXPECT_EQ(Selected(selector), "Temperature") << "only the name is selected";

    Type(QStringLiteral("Temp"));
    Press(Qt::Key_Return);
    EXPECT_FALSE(selector->IsEditing());
    EXPECT_EQ(emitted, QStringList { "Temp" });
    EXPECT_EQ(temperature->GetLongName(), "Temp");
    EXPECT_EQ(selector->GetText(), "Temp (m)");
}

TEST_F(DataSelectorTest, EscapeAndEmptyNamesLeaveTheSourceAsItWas)
{
    ZSensorMeasurement* temperature = AddPosition(SelectorMetres, QStringLiteral("Temperature"));
    ZDataSelectorGraphicsItem* selector = EditableSelectorOver(temperature);
    QSignalSpy names(selector, &ZDataSelectorGraphicsItem::DataMeasurementNameChanged);
    QSignalSpy units(selector, &ZDataSelectorGraphicsItem::DataMeasurementUnitNameChanged);

    // Escape after typing, in a single-part edit and in the name-and-units flow alike.
    HoverAt(selector, QPointF(6, selector->size().height() / 2));
    StartEditing(selector);
    Type(QStringLiteral("Oops"));
    Press(Qt::Key_Escape);
    EXPECT_FALSE(selector->IsEditing());
    EXPECT_EQ(selector->GetText(), "Temperature (m)");
    selector->EditMeasurementAndUnits();
    ASSERT_TRUE(selector->IsEditing());
    Type(QStringLiteral("Oops"));
    Press(Qt::Key_Tab);
    Type(QStringLiteral("km"));
    Press(Qt::Key_Escape);
    EXPECT_FALSE(selector->IsEditing());
    EXPECT_EQ(selector->GetText(), "Temperature (m)");
    EXPECT_EQ(names.count(), 0);
    EXPECT_EQ(units.count(), 0);

    // An empty name puts the label back instead of renaming.
    HoverAt(selector, QPointF(6, selector->size().height() / 2));
    StartEditing(selector);
    Press(Qt::Key_Delete);
    Press(Qt::Key_Return);
    EXPECT_EQ(names.count(), 1);
    EXPECT_EQ(temperature->GetLongName(), "Temperature");
    EXPECT_EQ(selector->GetText(), "Temperature (m)");
}

TEST_F(DataSelectorTest, TheNameAndUnitsFlowCommitsTheNameThenTheUnits)
{
    ZSensorMeasurement* temperature = AddPosition(SelectorMetres, QStringLiteral("Temperature"));
    ZDataSelectorGraphicsItem* selector = EditableSelectorOver(temperature);
    QStringList emitted;
    QObject::connect(selector, &ZDataSelectorGraphicsItem::DataMeasurementNameChanged,
        [&emitted](ZDataSelectorGraphicsItem*, QString& name, ZData::NamingConventionID::Enum) {
            emitted << "name " + name;
        });
    QObject::connect(selector, &ZDataSelectorGraphicsItem::DataMeasurementUnitNameChanged,
        [&emitted](ZDataSelectorGraphicsItem*, QString& unit) { emitted << "units " + unit; });
    for (Qt::Key next : { Qt::Key_Return, Qt::Key_Tab, Qt::Key_Down }) {
        SCOPED_TRACE(next);
        emitted.clear();
        selector->EditMeasurementAndUnits();
        ASSERT_TRUE(selector->IsEditing());
        Type(QStringLiteral("Heat"));
        Press(next);
        EXPECT_TRUE(selector->IsEditing()) << "the first key moves on to the units";
        EXPECT_EQ(Selected(selector), "m");
        Type(QStringLiteral("dm"));
        Press(next);
        EXPECT_FALSE(selector->IsEditing());
        EXPECT_EQ(emitted, (QStringList { "name Heat", "units dm" }));
        temperature->SetLongName(QStringLiteral("Temperature"));
    }
}

TEST_F(DataSelectorTest, TheEditorKeepsToTheEditablePart)
{
    ZSensorMeasurement* temperature = AddPosition(SelectorMetres, QStringLiteral("Temperature"));
    ZDataSelectorGraphicsItem* selector = EditableSelectorOver(temperature);
    HoverAt(selector, QPointF(6, selector->size().height() / 2));
    StartEditing(selector);
    // Brackets are refused; the cursor stops at the end of the name; Delete there and Backspace at
    // the start of the name do nothing.
    Press(Qt::Key_End);
    Type(QStringLiteral("[x]"));
    EXPECT_EQ(selector->GetTextItem()->GetText(), "Temperaturex (m)");
    Press(Qt::Key_End);
    EXPECT_EQ(selector->GetTextItem()->GetTextCursor().position(), QStringLiteral("Temperaturex").size());
    Press(Qt::Key_Delete);
    EXPECT_EQ(selector->GetTextItem()->GetText(), "Temperaturex (m)");
    Press(Qt::Key_Home);
    EXPECT_EQ(selector->GetTextItem()->GetTextCursor().position(), 0);
    Press(Qt::Key_Backspace);
    EXPECT_EQ(selector->GetTextItem()->GetText(), "Temperaturex (m)");
    Press(Qt::Key_Return);
    EXPECT_EQ(temperature->GetLongName(), "Temperaturex");
}

TEST_F(DataSelectorTest, CustomNamesAndRunNamesAreEditedInPlace)
{
    ZSensorMeasurement* temperature = AddPosition(SelectorMetres, QStringLiteral("Temperature"));
    ZDataSelectorGraphicsItem* selector = EditableSelectorOver(temperature);
    selector->SetCustomName(QStringLiteral("Bath"));
    selector->SetShowName(ZData::NamingConventionID::CustomName);
    HoverAt(selector, QPointF(6, selector->size().height() / 2));
    StartEditing(selector);
    ASSERT_TRUE(selector->IsEditing());
    Type(QStringLiteral("Tank"));
    Press(Qt::Key_Return);
    EXPECT_EQ(selector->GetCustomName(), "Tank");
    EXPECT_EQ(temperature->GetLongName(), "Temperature") << "the source keeps its names";

    // A run selector takes no parentheses or commas, and needs a run to edit.
    ZDataSelectorGraphicsItem* runs = MakeSelector(0);
    runs->SetRunEditMode(true);
    runs->SetData(0, mBundle);
    FitToText(runs, 40);
    HoverAt(runs, QPointF(6, runs->size().height() / 2));
    StartEditing(runs);
    EXPECT_FALSE(runs->IsEditing()) << "no run yet";
    ZDataSet* run = AddRunDataSet(*temperature, 1);
    mBundle->SetInput(0, temperature->GetDataToken());
    runs->SetData(0, mBundle);
    HoverAt(runs, QPointF(6, runs->size().height() / 2));
    ASSERT_EQ(runs->GetActivePart(), 4);
    StartEditing(runs);
    ASSERT_TRUE(runs->IsEditing());
    Type(QStringLiteral("Cold (1), [a]"));
    QStringList renamed;
    QObject::connect(runs, &ZDataSelectorGraphicsItem::DataSetNameChanged,
        [&renamed](ZDataSelectorGraphicsItem*, QString& name) { renamed << name; });
    Press(Qt::Key_Return);
    // Runs are renamed through their parameters, which this experiment has none of.
    EXPECT_EQ(renamed, QStringList { "Cold 1 a" });
    EXPECT_EQ(run->GetName(), "Run 1");
}

TEST_F(DataSelectorTest, CustomUnitsAreMatchedByTheirNameAndHaveNoUnitMenu)
{
    auto userData = [this](const char* name, const char* unit, int32_t genericType, int32_t type = 1007) {
        WatchedMeasurement* source = Register(type, QString::fromLatin1(name));
        source->SetVisible(true);
        source->SetGenericTypeAndCustomUnit(genericType, QString::fromLatin1(unit), false, 0);
        return source;
    };
    WatchedMeasurement* drops = userData("Drops", "drops", 5);
    userData("Count", "drops", 6);
    userData("Volume", "ml", 7);
    // Constants are listed in a group that does not match by unit name.
    userData("Rate", "drops", 6, 100);
    ZDataSelectorGraphicsItem* selector = MenuSelectorOver(drops);
    selector->SetAddMeasurementSubmenuEnabled(true);
    selector->PopulateMenu();
    selector->AddExtraMenuOptions(selector, selector->GetMainMenu());
    const QStringList offered = Entries(selector->GetAddMeasurementMenu());
    EXPECT_EQ(offered, (QStringList { "Drops (drops)", "Count (drops)" })) << offered.join('|').toStdString();

    HoverAt(selector, selector->GetUnitRect().center());
    ASSERT_EQ(selector->GetActivePart(), 1);
    selector->PopulateMenu();
    EXPECT_TRUE(selector->GetMainMenu()->actions().isEmpty()) << "a custom unit has no choices";
}

TEST_F(DataSelectorTest, AnEmptyUnitCommitHidesTheUnits)
{
    WatchedMeasurement* drops = Register(1007, QStringLiteral("Drops"));
    drops->SetGenericTypeAndCustomUnit(5, QStringLiteral("drops"), false, 0);
    ZDataSelectorGraphicsItem* selector = EditableSelectorOver(drops);
    ASSERT_EQ(selector->GetText(), "Drops (drops)");
    HoverAt(selector, selector->GetUnitRect().center());
    ASSERT_EQ(selector->GetActivePart(), 1);
    StartEditing(selector);
    EXPECT_EQ(Selected(selector), "drops");
    Press(Qt::Key_Delete);
    Press(Qt::Key_Return);
    EXPECT_FALSE(selector->GetShowUnits());
    EXPECT_EQ(drops->GetUnitName(), QString());
    EXPECT_EQ(selector->GetText(), "Drops");
}

TEST_F(DataSelectorTest, TheEditedPartIsSelectedInEitherLayoutDirection)
{
    ZSensorMeasurement* temperature = AddPosition(SelectorMetres, QStringLiteral("Temperature"));
    ZDataSelectorGraphicsItem* selector = EditableSelectorOver(temperature);
    for (Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
        SCOPED_TRACE(direction);
        QGuiApplication::setLayoutDirection(direction);
        HoverAt(selector, QPointF(6, selector->size().height() / 2));
        StartEditing(selector);
        ASSERT_TRUE(selector->IsEditing());
        EXPECT_EQ(Selected(selector), "Temperature");
        Press(Qt::Key_Escape);
        selector->EditMeasurementAndUnits();
        ASSERT_TRUE(selector->IsEditing());
        Press(Qt::Key_Tab);
        EXPECT_EQ(Selected(selector), "m");
        Press(Qt::Key_Escape);
        EXPECT_EQ(temperature->GetLongName(), "Temperature");
    }
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(DataSelectorTest, CommittingGivesTheKeysBackToTheWindow)
{
    ZSensorMeasurement* temperature = AddPosition(SelectorMetres, QStringLiteral("Temperature"));
    ZDataSelectorGraphicsItem* selector = EditableSelectorOver(temperature);
    auto* frame = new QGraphicsWidget(nullptr, Qt::Window);
    frame->setFlag(QGraphicsItem::ItemIsFocusable);
    mScene->addItem(frame);
    selector->setParentItem(frame);
    HoverAt(selector, QPointF(6, selector->size().height() / 2));
    StartEditing(selector);
    ASSERT_TRUE(selector->IsEditing());
    ASSERT_NE(mScene->focusItem(), frame) << "the editor has the keys while editing";
    Type(QStringLiteral("Bath"));
    Press(Qt::Key_Return);
    EXPECT_EQ(temperature->GetLongName(), "Bath");
    EXPECT_EQ(mScene->focusItem(), frame);
}

TEST_F(DataSelectorTest, AWrappedSelectorGrowsWithItsEditorWhileEditing)
{
    ZSensorMeasurement* temperature = AddPosition(SelectorMetres, QStringLiteral("Temperature"));
    ZDataSelectorGraphicsItem* selector = EditableSelectorOver(temperature);
    selector->ApplyOrientation(Qt::Horizontal, true);
    selector->setGeometry(QRectF(5, 7, 120, 30));
    QList<QSizeF> reported;
    QObject::connect(selector, &ZDataSelectorGraphicsItem::SizeChanged,
        [&reported](ZDataSelectorGraphicsItem*, QSizeF size) { reported << size; });
    auto editorGrows = [selector](qreal height) {
        QMetaObject::invokeMethod(selector, "EditorSizeChanged", Q_ARG(QSizeF, QSizeF(60, height)));
    };

    editorGrows(90);
    EXPECT_EQ(selector->geometry(), QRectF(5, 7, 120, 30)) << "the label alone changed";
    EXPECT_TRUE(reported.isEmpty());

    HoverAt(selector, QPointF(6, 6));
    StartEditing(selector);
    ASSERT_TRUE(selector->IsEditing());
    reported.clear();
    editorGrows(90);
    EXPECT_EQ(selector->geometry(), QRectF(5, 7, 120, 90));
    EXPECT_TRUE(reported.contains(QSizeF(60, 90)));
    Press(Qt::Key_Escape);

    // Unwrapped, the layout decides.
    selector->ApplyOrientation(Qt::Horizontal, false);
    selector->setGeometry(QRectF(5, 7, 120, 30));
    HoverAt(selector, QPointF(6, 6));
    StartEditing(selector);
    ASSERT_TRUE(selector->IsEditing());
    reported.clear();
    editorGrows(90);
    EXPECT_EQ(selector->geometry(), QRectF(5, 7, 120, 30));
    EXPECT_EQ(reported, QList<QSizeF> { QSizeF(60, 90) });
}

TEST_F(DataSelectorTest, ARunIsRenamedThroughItsRunParameters)
{
    ZSensorMeasurement* temperature = AddPosition(SelectorMetres, QStringLiteral("Temperature"));
    ZDataSet* run = AddRunDataSet(*temperature, 1);
    ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager();
    ASSERT_NE(parameters, nullptr);
    const QUuid row = QUuid::createUuid();
    parameters->AddRunRow(row);
    parameters->SetRunRowValue(row, BuiltInParameterIds[RunNumberParameter], 1u, true, false);
    parameters->SetRunRowValue(
        row, BuiltInParameterIds[RunNameParameter], QStringLiteral("Run 1"), true, false);
    ZDataSelectorGraphicsItem* runs = EditableSelectorOver(temperature);
    runs->SetNameEditMode(false);
    runs->SetUnitEditMode(false);
    runs->SetRunEditMode(true);
    runs->SetShowRunName(true);
    runs->SetData(0, mBundle);
    FitToText(runs, 40);
    HoverAt(runs, QPointF(6, runs->size().height() / 2));
    ASSERT_EQ(runs->GetActivePart(), 4);
    StartEditing(runs);
    ASSERT_TRUE(runs->IsEditing());
    EXPECT_EQ(Selected(runs), "Run 1");
    Type(QStringLiteral("Cold bath"));
    Press(Qt::Key_Return);
    EXPECT_EQ(run->GetName(), "Cold bath");
    QVariant stored;
    ASSERT_EQ(parameters->GetRunParameterValue(stored, 1, BuiltInParameterIds[RunNameParameter]), 0);
    EXPECT_EQ(stored.toString(), "Cold bath");
    EXPECT_EQ(runs->GetText(), "Cold bath");
}

TEST_F(DataSelectorTest, RunParameterMeasurementsAreOfferedOnlyToEachOther)
{
    ZSensorMeasurement* position = AddPosition();
    AddPosition(1281, QStringLiteral("Distance"));
    auto parameter = [this](const char* name) {
        WatchedMeasurement* source = Register(1014, QString::fromLatin1(name));
        source->SetVisible(true);
        source->SetGenericTypeAndUnit(3, SelectorMetres, true, 0);
        return source;
    };
    WatchedMeasurement* height = parameter("Start height");
    parameter("Ramp length");

    struct Case
    {
        ZData::IDataSource* mInput;
        QStringList mOffered;
    };
    const Case cases[] = {
        { position, { "Position (m)", "Distance (cm)" } },
        { height, { "Start height (m)", "Ramp length (m)" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mInput->GetLongName().toStdString());
        mBundle = nullptr;
        ZDataSelectorGraphicsItem* selector = MenuSelectorOver(c.mInput);
        ASSERT_EQ(selector->GetActivePart(), 2);
        selector->SetAddMeasurementSubmenuEnabled(true);
        selector->PopulateMenu();
        selector->AddExtraMenuOptions(selector, selector->GetMainMenu());
        const QStringList offered = Entries(selector->GetAddMeasurementMenu());
        EXPECT_EQ(offered, c.mOffered) << offered.join('|').toStdString();
    }
}

TEST_F(DataSelectorTest, AChosenUnknownIdRequestsNothingAndAParameterIdRequestsItsMeasurement)
{
    ZSensorMeasurement* position = AddPosition();
    ZSensorMeasurement* pressure = AddPosition(SelectorMetres, QStringLiteral("Pressure"));
    ZDataSelectorGraphicsItem* selector = MenuSelectorOver(position);
    QList<QUuid> requested;
    QObject::connect(selector, &ZDataSelectorGraphicsItem::UserRequestMeasurementChange,
        [&requested](IDataSelector*, ZDataToken& token) { requested << token.GetEUID(); });
    ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager();
    ASSERT_NE(parameters, nullptr);
    const QUuid custom = QUuid::createUuid();
    ASSERT_EQ(parameters->AddRunParameter(custom, QStringLiteral("Ramp angle"), 0), 0);
    auto choose = [selector](const QUuid& id) {
        QMetaObject::invokeMethod(selector, "SlotChangeMeasurement", Q_ARG(QString, id.toString()));
    };

    // An unknown id is no choice; a parameter's id makes its measurement, whose EUID is the id.
    choose(QUuid::createUuid());
    EXPECT_TRUE(requested.isEmpty());
    for (const QUuid& id : { custom, BuiltInParameterIds[RunNameParameter], pressure->GetEUID() })
        choose(id);
    EXPECT_EQ(
        requested, (QList<QUuid> { custom, BuiltInParameterIds[RunNameParameter], pressure->GetEUID() }));
}
