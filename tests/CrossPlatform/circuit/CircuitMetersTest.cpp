/*
 * Tests voltmeters and ammeters inside a real circuit diagram, from simulated readings to recorded
 * sensor data. Simulated values arrive through Simulate and show in the label, while a picked
 * measurement is bound through the diagram's view model to a bundle in the repository and shows as
 * digits or a graph. SetUp builds the repository before the diagram, and TearDown deletes the
 * diagram while the repository and the simulators still exist. Time is moved by the fixture's
 * clock, so playback and fading hints are checked without waiting.
 */
#include "tests/CrossPlatform/circuit/CircuitFixture.h"

#include "CrossPlatform/circuit/AmmeterGraphicsItem.h"
#include "CrossPlatform/circuit/CapacitorAnimationPathInfo.h"
#include "CrossPlatform/circuit/CapacitorGraphicsItem.h"
#include "CrossPlatform/circuit/CircuitComponentLibrary.h"
#include "CrossPlatform/circuit/CircuitViewModel.h"
#include "CrossPlatform/circuit/ComponentImageSymbol.h"
#include "CrossPlatform/circuit/DisplayOverlayText.h"
#include "CrossPlatform/circuit/LampGraphicsItem.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "CrossPlatform/circuit/ResistorGraphicsItem.h"
#include "CrossPlatform/circuit/SimulatorRegistry.h"
#include "CrossPlatform/circuit/SourceGraphicsItem.h"
#include "CrossPlatform/circuit/SpiceInput.h"
#include "CrossPlatform/circuit/VNCircuitDiagram.h"
#include "CrossPlatform/circuit/VoltmeterGraphicsItem.h"
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/meters/VNDataDigits.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/measurements/FakeSensorHardware.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/repository/FakeConnectedSensors.h"

#include <QAction>
#include <QDomDocument>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QUndoStack>

#include <cmath>
#include <memory>

namespace {

// Both numbers go into the fake hardware's generic type. A voltmeter's menu lists a measurement of
// the first and leaves out one of the second.
constexpr int VoltQuantity = 4;
constexpr int CurrentQuantity = 26;

// A voltmeter that counts its measurement changes.
class CountingVoltmeter : public VoltmeterGraphicsItem
{
public:
    using VoltmeterGraphicsItem::VoltmeterGraphicsItem;
    // Counts the call and then passes it on, so the meter still changes its display and binding as
    // a plain voltmeter does.
    void SlotChangeMeasurement(const QString& measurementID) override
    {
        ++mChanges;
        VoltmeterGraphicsItem::SlotChangeMeasurement(measurementID);
    }
    int mChanges = 0;
};

} // namespace

// A real diagram with the program's component kinds and the real engine, over a repository of its
// own whose sensor measurements stand on stand-in hardware.
class CircuitMetersTest : public CircuitTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mStaging.isValid());
        // The staging folder is set and filled before the repository is created, so the repository
        // never starts on another test's folder.
        SetStagingDir(QDir(mStaging.path()));
        CreateStagingSubfolders();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        CircuitTest::SetUp();
        // Registers the program's kinds in the shared library, which outlives the test; TearDown
        // therefore puts the test kinds back.
        CircuitComponentLibrary::Instance().RegisterComponents();
        SpiceInput::UseEngine(nullptr);
        SimulatorRegistry::Create();
        mCircuit = new VNCircuitDiagram(nullptr, nullptr);
        mScene.addItem(mCircuit);
    }
    void TearDown() override
    {
        // The diagram goes first, while the repository that holds its meters' bundles is still
        // there to release them.
        delete mCircuit;
        // Objects waiting on deleteLater are destroyed now, before the registry and the repository
        // go. Without this call they could outlive both, since no event loop runs in between.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SimulatorRegistry::Destroy();
        SpiceInput::UseEngine(nullptr);
        RegisterTestComponentKinds();
        CircuitTest::TearDown();
        ZDataRepository::DestroyInstance();
    }

    // Places a component by its left connector instead of its corner. The connectors lie halfway
    // down a box 160 high, so y - 80 is the top: (320, 400) creates the item at (320, 320), with
    // its ends at (320, 400) and (480, 400). The result is null if the kind is not an Item, so
    // callers check it before use.
    template <class Item> Item* Between(int kind, double x, double y)
    {
        return dynamic_cast<Item*>(mCircuit->CreateComponent(kind, QPointF(x, y - 80)));
    }
    // Adds a straight wire as a child of the diagram. Equal x values make it vertical, and other
    // pairs are taken as horizontal, so the two points must share one coordinate.
    LinePathItem* Wire(const QPointF& a, const QPointF& b)
    {
        auto* wire = new LinePathItem(mCircuit, mCircuit);
        wire->SetOrientation(a.x() == b.x() ? LinePathItem::Vertical : LinePathItem::Horizontal);
        // The smaller coordinates go first, so callers may name the ends in either order.
        wire->SetEnds(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
            QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
        return wire;
    }
    // The battery on top, then an ammeter and a 30 ohm lamp in its loop; a voltmeter across the battery.
    void BuildMeteredLoop()
    {
        // The current's path runs from the battery's right end at (160, 80) through the ammeter to
        // (480, 80), down to the lamp's right end at (480, 400), out at (320, 400), and back along
        // the bottom and the left side to (0, 80). A wire end that misses a connector by one step
        // would open the loop.
        mBattery = Between<SourceGraphicsItem>(CircuitItemSourceType, 0, 80);
        mAmmeter = Between<AmmeterGraphicsItem>(CircuitItemAmmeterType, 320, 80);
        mLamp = Between<LampGraphicsItem>(CircuitItemLampType, 320, 400);
        Wire(QPointF(160, 80), QPointF(320, 80));
        Wire(QPointF(480, 80), QPointF(480, 400));
        Wire(QPointF(0, 80), QPointF(0, 400));
        Wire(QPointF(0, 400), QPointF(320, 400));
        // The voltmeter sits 320 above the battery, and its two wires come down on the battery's
        // two ends, which puts it in parallel with the battery and outside the loop.
        mVoltmeter = Between<VoltmeterGraphicsItem>(CircuitItemVoltmeterType, 0, -240);
        Wire(QPointF(0, -240), QPointF(0, 80));
        Wire(QPointF(160, -240), QPointF(160, 80));
    }
    // A recorded measurement of a quantity and unit, with one run.
    ZSensorMeasurement* AddMeasurement(const QString& name, int quantity, int unit)
    {
        // A measurement needs three matching parts: a fake device with its hardware measurement,
        // an entry in the list of connected sensors, and the measurement in the repository. The
        // device's handle ties the first two together.
        FakeSensorHardware::FakeSensor& device = mHardware.AddSensor(1);
        FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&device);
        ZData::IConnectedSensors::Sensor& listed = mConnected.Add(name + QStringLiteral(" sensor"), 0.1);
        listed.mSensor = device.Handle();
        listed.mConnected = true;
        listed.mSwitchedOn = true;
        // The facts are filled in before the measurement is made and attached, so it finds its
        // name, quantity and unit when it first looks at the hardware.
        hardware.mFacts.mName = name;
        hardware.mFacts.mGenericType = quantity;
        hardware.mFacts.mBaseUnit = unit;
        hardware.mFacts.mDefaultUnit = unit;
        auto* sensor = new ZSensorMeasurement(hardware.mFacts.mId);
        sensor->AttachHardwareMeasurement(hardware.Handle());
        // From here the repository holds the measurement; the tests use the returned pointer but
        // do not delete it.
        mRepository->AddDataSource(sensor);
        // Only the run of the latest call is kept, so a test that adds a second measurement must
        // copy mRun first if it still needs the earlier run.
        mRun = AddRun(*sensor, 1);
        return sensor;
    }
    // Adds one run with time as its independent variable. CreateStorages fills in the two storage
    // pointers, CreateDataSet takes them over into the new set and gives its id back, and the id
    // then finds the set. The number also names the run, so 2 gives "Run 2".
    static ZDataSet* AddRun(ZDataMeasurement& measurement, int number)
    {
        QUuid id;
        IDataStorage* independent = nullptr;
        IDataStorage* dependent = nullptr;
        measurement.CreateStorages(ZDataSet::IndVarTime, 1, independent, dependent, 0.0, false);
        measurement.CreateDataSet(id, 1, number, QUuid::createUuid(), QStringLiteral("Run %1").arg(number),
            ZDataSet::IndVarTime, false, independent, dependent, 0.0);
        return measurement.LookupDataSet(id);
    }
    // Names a measurement, and one of its runs if given. Two tokens that differ only in their run
    // lead to separate bundles in the diagram.
    static ZDataToken TokenOf(ZDataMeasurement* measurement, ZDataSet* run = nullptr)
    {
        ZDataToken token;
        token.SetEUID(measurement->GetEUID());
        if (run)
            token.SetDataSetID(run->GetID());
        return token;
    }
    // A missing item or label gives a readable text, so a comparison fails with a message instead
    // of following a null pointer.
    static QString LabelOf(EditableComponentGraphicsItem* item)
    {
        return item && item->GetLabel() ? item->GetLabel()->GetText() : QStringLiteral("(no label)");
    }

    // Removes its folder when the fixture is destroyed, which is after TearDown has closed the
    // repository.
    QTemporaryDir mStaging;
    ZDataRepository* mRepository = nullptr;
    // As members, the fake hardware and the sensor list are destroyed after TearDown, so they
    // outlive the repository's measurements that are attached to them.
    FakeSensorHardware mHardware;
    FakeConnectedSensors mConnected;
    ZDataSet* mRun = nullptr;
    VNCircuitDiagram* mCircuit = nullptr;
    // These stay null until a test builds its circuit. The items belong to the diagram, so the
    // pointers are not valid after it is deleted.
    SourceGraphicsItem* mBattery = nullptr;
    AmmeterGraphicsItem* mAmmeter = nullptr;
    LampGraphicsItem* mLamp = nullptr;
    VoltmeterGraphicsItem* mVoltmeter = nullptr;
};

TEST_F(CircuitMetersTest, AfterARunTheMetersShowTheVoltageAcrossTheBatteryAndTheLoopsCurrent)
{
    BuildMeteredLoop();
    ASSERT_NE(mVoltmeter, nullptr);
    ASSERT_NE(mAmmeter, nullptr);
    // The two meters answer in opposite ways: the ammeter lets the loop's current through, while
    // the voltmeter stands across the battery and must not become a second path for it.
    EXPECT_FALSE(mVoltmeter->CarriesCurrent());
    EXPECT_TRUE(mVoltmeter->IsCurrentLimiting());
    EXPECT_TRUE(mAmmeter->CarriesCurrent());
    EXPECT_FALSE(mAmmeter->IsCurrentLimiting());
    EXPECT_EQ(mVoltmeter->type(), QGraphicsItem::UserType + 33);
    EXPECT_EQ(mAmmeter->type(), QGraphicsItem::UserType + 34);

    mCircuit->Simulate();
    // The battery's own small resistance takes its share.
    EXPECT_NEAR(mVoltmeter->GetReading(), 1.5, 1e-4);
    // 1.5 V over the lamp's 30 ohm gives 0.05 A. The size alone is compared, since the sign
    // depends on which way round the meter lies in the loop.
    EXPECT_NEAR(std::abs(mAmmeter->GetReading()), 0.05, 1e-5);
    EXPECT_EQ(LabelOf(mVoltmeter), QStringLiteral("1.5 V"));
    EXPECT_EQ(LabelOf(mAmmeter), QStringLiteral("0.05 A"));
    EXPECT_TRUE(mVoltmeter->GetLabel()->isVisible());
    // The meters carry nothing into the lamp's loop: it gets the current it would get alone.
    EXPECT_NEAR(std::abs(mLamp->GetCurrent()), 0.05, 1e-5);
}

TEST_F(CircuitMetersTest, EachSwitchOfTheDisplayIsOneUndoStepThatUndoTakesBack)
{
    auto* meter = Between<VoltmeterGraphicsItem>(CircuitItemVoltmeterType, 0, 80);
    ASSERT_NE(meter, nullptr);
    ASSERT_EQ(meter->GetDisplayType(), DisplayGraphicsItem::Symbol);
    // A case is a slot to call, the display it must lead to, and the number of the string that
    // names its undo step.
    struct Case
    {
        void (DisplayGraphicsItem::*mSlot)();
        int mType;
        int mText;
    };
    const Case cases[]
        = { { &DisplayGraphicsItem::SlotGraphDisplayTriggered, DisplayGraphicsItem::Graph, 13441 },
              { &DisplayGraphicsItem::SlotDigitsDisplayTriggered, DisplayGraphicsItem::Digits, 13442 },
              // The present type once more still makes a step.
              { &DisplayGraphicsItem::SlotDigitsDisplayTriggered, DisplayGraphicsItem::Digits, 13442 },
              { &DisplayGraphicsItem::SlotSymbolDisplayTriggered, DisplayGraphicsItem::Symbol, 13443 } };
    // Counting starts from the steps already on the stack, so whatever creating the meter recorded
    // does not matter.
    int steps = UndoCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mText);
        // Undo must return to this type, which is not always another one: in the third case it is
        // Digits before and after.
        const int before = meter->GetDisplayType();
        (meter->*c.mSlot)();
        // The expected count grows by one per case. A slot that records nothing, or two steps,
        // stops the test here.
        ASSERT_EQ(UndoCount(), ++steps);
        EXPECT_EQ(UndoStack()->text(steps - 1), ZResourceManager::GetString(c.mText));
        EXPECT_EQ(meter->GetDisplayType(), c.mType);
        // The three parts are checked together, so that a switch which shows the new part but
        // forgets to hide the old one fails.
        EXPECT_EQ(meter->GetGraph()->isVisible(), c.mType == DisplayGraphicsItem::Graph);
        EXPECT_EQ(meter->GetDigits()->isVisible(), c.mType == DisplayGraphicsItem::Digits);
        EXPECT_EQ(meter->GetSymbol()->isVisible(), c.mType == DisplayGraphicsItem::Symbol);
        if (c.mType == DisplayGraphicsItem::Graph)
            EXPECT_TRUE(meter->GetGraph()->GetSimplifiedMode());
        UndoStack()->undo();
        EXPECT_EQ(meter->GetDisplayType(), before);
        // Redo leaves the meter in the case's type, which the next case starts from.
        UndoStack()->redo();
        EXPECT_EQ(meter->GetDisplayType(), c.mType);
    }

    // The property panel offers what the present type is not; the picker only beside a display.
    const auto visible = [meter](const char* name) {
        return meter->GetMetaData(QString::fromLatin1(name))
            .contains(QStringLiteral("<visible>true</visible>"));
    };
    // The last case left the meter as a symbol, so graph and digits are on offer and the symbol is
    // not.
    EXPECT_TRUE(visible("PropSwitchToGraph"));
    EXPECT_TRUE(visible("PropSwitchToDigits"));
    EXPECT_FALSE(visible("PropSwitchToSymbol"));
    EXPECT_FALSE(visible("PropSwitchMeasurement"));
    // A command property triggers its slot once.
    emit meter->NotifySwitchToGraph();
    // A signal connected to the slot twice would add two steps here.
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(meter->GetDisplayType(), DisplayGraphicsItem::Graph);
    EXPECT_FALSE(visible("PropSwitchToGraph"));
    EXPECT_TRUE(visible("PropSwitchMeasurement"));
}

TEST_F(CircuitMetersTest, TheMenuListsOnlyTheMetersQuantityAndAPickTurnsTheSymbolIntoDigits)
{
    // The ampersand is there because menu texts treat it as a shortcut mark.
    ZSensorMeasurement* voltage = AddMeasurement(QStringLiteral("Potential & Drop"), VoltQuantity, 1024);
    // A sensor's name is shown as it reads, never as markup.
    mConnected.mSensors.last().mName = QStringLiteral("<b>Rig</b> 1");
    AddMeasurement(QStringLiteral("Current"), CurrentQuantity, 3584);
    // Made by hand because CreateComponent would give a plain voltmeter that does not count. Setup
    // must therefore be called here too.
    auto* meter = new CountingVoltmeter(QString(), mCircuit);
    meter->Setup();
    QStringList listed;
    QStringList headers;
    ScriptedAsker asker;
    // The menu opens twice to catch connections left over from the first time. With one such
    // leftover the second pick would change the measurement twice, giving 3 changes in all instead
    // of 2.
    for (int opening = 0; opening < 2; ++opening) {
        asker.AnswerMenu(
            QStringLiteral("DisplayGraphicsItemMenu"), [&listed, &headers](QMenu& menu) -> QAction* {
                // Cleared at each opening, so the checks after the loop see the second menu alone
                // and not both added up.
                listed.clear();
                headers.clear();
                // The sensor names are labels inside the menu. One that is not set to plain text
                // gets a mark, which makes the comparison below fail even if its text is right.
                for (QLabel* label : menu.findChildren<QLabel*>()) {
                    if (!label->text().isEmpty())
                        headers << label->text()
                                + (label->textFormat() == Qt::PlainText ? QString()
                                                                        : QStringLiteral(" (rich)"));
                }
                QAction* picked = nullptr;
                for (QAction* action : menu.actions()) {
                    // The menu can hold other actions; this property tells the measurements from
                    // them.
                    if (!action->property("IsMeasurement").toBool())
                        continue;
                    listed << action->text();
                    picked = action;
                }
                if (picked)
                    picked->trigger();
                return picked;
            });
        meter->SlotMeasurementPickerButtonTriggered();
    }
    // Ampersands show as they are.
    EXPECT_EQ(listed, QStringList { QStringLiteral("Potential && Drop (V)") });
    EXPECT_EQ(headers, QStringList { QStringLiteral("<b>Rig</b> 1") });
    EXPECT_EQ(meter->mChanges, 2) << "one change per pick, however often the menu opened";
    EXPECT_EQ(meter->GetDisplayType(), DisplayGraphicsItem::Digits);
    EXPECT_EQ(meter->GetDigits()->GetDataToken().GetEUID(), voltage->GetEUID());
    // The digits' measurement is bound in the diagram.
    EXPECT_FALSE(mCircuit->GetMeterBundle(meter).isNull());
    // The shown measurement is the checked one.
    asker.AnswerMenu(QStringLiteral("DisplayGraphicsItemMenu"), [](QMenu& menu) -> QAction* {
        for (QAction* action : menu.actions()) {
            if (action->property("IsMeasurement").toBool())
                EXPECT_TRUE(action->isChecked()) << action->text().toStdString();
        }
        return nullptr;
    });
    meter->SlotMeasurementPickerButtonTriggered();
    // Closing the menu without a pick leaves the measurement alone, so the count is still 2.
    EXPECT_EQ(meter->mChanges, 2);
}

TEST_F(CircuitMetersTest, MetersOnOneMeasurementShareOneBundleThatGoesWithTheLastOfThem)
{
    ZSensorMeasurement* voltage = AddMeasurement(QStringLiteral("Voltage"), VoltQuantity, 1024);
    ZDataSet* run = mRun;
    auto* first = Between<VoltmeterGraphicsItem>(CircuitItemVoltmeterType, 0, 80);
    auto* second = Between<VoltmeterGraphicsItem>(CircuitItemVoltmeterType, 0, 400);
    ASSERT_NE(run, nullptr);
    // Both meters name the same measurement and the same run, which is what lets them share: one
    // bundle with a use count of 2.
    mCircuit->AddMeterPath(TokenOf(voltage, run), first);
    mCircuit->AddMeterPath(TokenOf(voltage, run), second);
    const QUuid id = mCircuit->GetMeterBundle(first);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(mCircuit->GetMeterBundle(second), id);
    CircuitViewModel* model = mCircuit->GetViewModel();
    EXPECT_EQ(model->GetBundleCount(), 1);
    EXPECT_EQ(model->GetUseCount(id), 2);
    ZData::IDataBundle2D* bundle = model->GetBundle(id);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetInputToken(1).GetEUID(), voltage->GetEUID());

    // Another run of the measurement is another bundle.
    ZDataSet* other = AddRun(*voltage, 2);
    auto* third = Between<VoltmeterGraphicsItem>(CircuitItemVoltmeterType, 400, 400);
    mCircuit->AddMeterPath(TokenOf(voltage, other), third);
    EXPECT_EQ(model->GetBundleCount(), 2);
    EXPECT_NE(mCircuit->GetMeterBundle(third), id);

    // The first lets go; the second still hears every new row.
    // Each bound meter has its path record; a meter never bound has none to remove.
    EXPECT_EQ(mCircuit->GetMeterPaths().size(), 3);
    ASSERT_TRUE(mCircuit->GetMeterPaths().contains(first));
    EXPECT_EQ(mCircuit->GetMeterPaths().value(first)->mIsVoltmeterPath, 1);
    auto* unbound = Between<VoltmeterGraphicsItem>(CircuitItemVoltmeterType, 800, 400);
    // Neither a meter without a binding nor a null pointer may lower a count, so all 3 records
    // remain.
    mCircuit->RemoveMeterPath(unbound);
    mCircuit->RemoveMeterPath(nullptr);
    EXPECT_EQ(mCircuit->GetMeterPaths().size(), 3);
    // Removed twice on purpose. The first call takes the use count from 2 to 1; if the second
    // counted as well, it would reach 0 and take the bundle from the meter that still uses it.
    mCircuit->RemoveMeterPath(first);
    mCircuit->RemoveMeterPath(first);
    EXPECT_TRUE(mRepository->HoldsBundle(bundle));
    EXPECT_EQ(model->GetUseCount(id), 1);
    EXPECT_EQ(model->GetBundle(id), bundle);
    EXPECT_FALSE(mCircuit->GetMeterPaths().contains(first));

    // A deleted meter takes its binding and record with it.
    const QUuid otherRun = mCircuit->GetMeterBundle(third);
    delete third;
    EXPECT_FALSE(mCircuit->GetMeterPaths().contains(third));
    EXPECT_EQ(model->GetUseCount(otherRun), 0);
    EXPECT_EQ(model->GetBundleCount(), 1);

    // The last one goes: so does the bundle.
    mCircuit->RemoveMeterPath(second);
    // With the use count at 0 the bundle leaves the repository as well as the model.
    EXPECT_FALSE(mRepository->HoldsBundle(bundle));
    EXPECT_EQ(model->GetBundleCount(), 0);
    // An id that is already gone is answered with false, and nothing is removed.
    EXPECT_FALSE(model->RemoveMeasurementBundle(id));
}

TEST_F(CircuitMetersTest, AMeasurementTheRepositoryDeletesTurnsItsMetersBackIntoSymbols)
{
    auto* voltage = new TestDataMeasurement(1001);
    mRepository->AddDataSource(voltage);
    voltage->Add(1);
    auto* meter = Between<VoltmeterGraphicsItem>(CircuitItemVoltmeterType, 0, 80);
    // Picking a measurement on a symbol also switches it to digits, which creates the binding that
    // the deletion must later undo.
    meter->SlotChangeMeasurement(voltage->GetEUID().toString());
    ASSERT_EQ(meter->GetDisplayType(), DisplayGraphicsItem::Digits);
    const QUuid id = mCircuit->GetMeterBundle(meter);
    ASSERT_FALSE(id.isNull());
    // Kept from before the deletion. Later it is only compared with what the repository holds.
    ZData::IDataBundle2D* bundle = mCircuit->GetViewModel()->GetBundle(id);
    ASSERT_TRUE(mRepository->DeleteDataSource(voltage->GetEUID(), true));
    // Lets anything the deletion has queued reach the meter before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(meter->GetDisplayType(), DisplayGraphicsItem::Symbol);
    EXPECT_TRUE(mCircuit->GetMeterBundle(meter).isNull());
    EXPECT_EQ(mCircuit->GetViewModel()->GetBundleCount(), 0);
    EXPECT_FALSE(mRepository->HoldsBundle(bundle));
    EXPECT_TRUE(mCircuit->GetMeterPaths().isEmpty());
}

TEST_F(CircuitMetersTest, ADisplayKeepsItsTypeAndMeasurementThroughItsSavedFormAndBadOnesLoadAsSymbols)
{
    ZSensorMeasurement* voltage = AddMeasurement(QStringLiteral("Voltage"), VoltQuantity, 1024);
    ZSensorMeasurement* current = AddMeasurement(QStringLiteral("Current"), CurrentQuantity, 3584);
    auto* meter = Between<VoltmeterGraphicsItem>(CircuitItemVoltmeterType, 0, 80);
    meter->SlotChangeMeasurement(voltage->GetEUID().toString());
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("Component"));
    meter->Save(saved);
    // The display type is saved as its number, so the numbers of the display types must stay as
    // they are for saved circuits to load.
    EXPECT_EQ(saved.attribute(QStringLiteral("CircuitDisplayType")), QStringLiteral("3"));

    auto* copy = Between<VoltmeterGraphicsItem>(CircuitItemVoltmeterType, 400, 80);
    // Loading restores the type and the measurement together: the copy is bound to the
    // repository's measurement again without a pick.
    copy->Load(saved);
    EXPECT_EQ(copy->GetDisplayType(), DisplayGraphicsItem::Digits);
    EXPECT_EQ(copy->GetDigits()->GetDataToken().GetEUID(), voltage->GetEUID());

    // A symbol keeps the measurement it showed last, for its next display.
    copy->ChangeDisplay(DisplayGraphicsItem::Digits, DisplayGraphicsItem::Symbol);
    QDomElement symbol = document.createElement(QStringLiteral("Component"));
    copy->Save(symbol);
    auto* again = Between<VoltmeterGraphicsItem>(CircuitItemVoltmeterType, 800, 80);
    again->Load(symbol);
    EXPECT_EQ(again->GetDisplayType(), DisplayGraphicsItem::Symbol);
    EXPECT_EQ(again->GetMeasurementId(), voltage->GetEUID().toString());
    // The graph is switched on without naming a measurement, so the token it shows can only come
    // from the id that was loaded.
    again->SlotGraphDisplayTriggered();
    EXPECT_EQ(again->GetShownToken().GetEUID(), voltage->GetEUID());

    struct Case
    {
        const char* mWhat;
        QString mType;
        QUuid mMeasurement;
    };
    // Each case spoils one thing: a type number that does not exist, a measurement that is not in
    // the repository, and a real measurement of the wrong quantity.
    const Case cases[] = { { "unknown type", QStringLiteral("7"), voltage->GetEUID() },
        { "no such measurement", QStringLiteral("3"), QUuid::createUuid() },
        { "a current for a voltmeter", QStringLiteral("3"), current->GetEUID() } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        // A deep copy, so that the good form in saved stays as it was for the next round.
        QDomElement bad = saved.cloneNode(true).toElement();
        bad.setAttribute(QStringLiteral("CircuitDisplayType"), c.mType);
        QDomElement digits = document.createElement(QStringLiteral("Component"));
        auto* source = Between<VoltmeterGraphicsItem>(CircuitItemVoltmeterType, 0, 800);
        // The measurement is set on the digits themselves and not through a pick, so the meter can
        // be made to save an id that is missing or of the wrong quantity.
        source->GetDigits()->SetDataSource(c.mMeasurement.toString());
        // A measurement that does not exist leaves the digits empty; the saved form names it still.
        source->ChangeDisplay(DisplayGraphicsItem::Symbol, DisplayGraphicsItem::Digits);
        source->Save(digits);
        if (c.mType == QStringLiteral("7"))
            digits = bad;
        // Starts after the source meter is built, so the message it finds comes from the loading
        // below.
        LogCapture log;
        auto* loaded = Between<VoltmeterGraphicsItem>(CircuitItemVoltmeterType, 400, 800);
        loaded->Load(digits);
        EXPECT_EQ(loaded->GetDisplayType(), DisplayGraphicsItem::Symbol);
        EXPECT_TRUE(log.Contains(QStringLiteral("loaded as a symbol")));
        EXPECT_TRUE(mCircuit->GetMeterBundle(loaded).isNull());
        // Both meters are removed at the end of a round, since the next one creates its own in the
        // same places.
        delete loaded;
        delete source;
    }
}

TEST_F(CircuitMetersTest, ATransientSeriesPlaysInTheLabelAtTheSimulatorsTimeStep)
{
    // A 1.5 V battery charging a 0.22 F capacitor through 100 ohm, a voltmeter across the capacitor.
    mBattery = Between<SourceGraphicsItem>(CircuitItemSourceType, 0, 80);
    Between<ResistorGraphicsItem>(CircuitItemResistorType, 320, 80);
    auto* capacitor = Between<CapacitorGraphicsItem>(CircuitItemCapacitorType, 320, 400);
    Wire(QPointF(160, 80), QPointF(320, 80));
    Wire(QPointF(480, 80), QPointF(480, 400));
    Wire(QPointF(0, 80), QPointF(0, 400));
    Wire(QPointF(0, 400), QPointF(320, 400));
    auto* meter = Between<VoltmeterGraphicsItem>(CircuitItemVoltmeterType, 320, 720);
    Wire(QPointF(320, 400), QPointF(320, 720));
    Wire(QPointF(480, 400), QPointF(480, 720));
    ASSERT_NE(capacitor, nullptr);
    ASSERT_NE(meter, nullptr);
    mCircuit->Simulate();
    // Held in a variable of its own, so the expected values stay fixed while the meter plays them.
    const QVector<double> series = meter->GetSimulatedValues();
    ASSERT_GE(series.size(), 3);
    ASSERT_TRUE(meter->IsPlaying());
    const int step = mCircuit->GetAnimationInterval();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The index names the value that comes next: it is 0 while nothing has been played, and
        // the first value appears in the label when the first step ends.
        EXPECT_EQ(meter->GetPlaybackIndex(), i);
        // The step is split into all but its last millisecond and then that one, which pins the
        // change to the exact moment.
        mClock.AdvanceMs(step - 1);
        EXPECT_EQ(meter->GetPlaybackIndex(), i) << "not before the step is over";
        mClock.AdvanceMs(1);
        EXPECT_DOUBLE_EQ(meter->GetReading(), series.at(i));
        EXPECT_EQ(LabelOf(meter),
            ZNumberFormatter::FormatDouble(series.at(i), true, 3, false, true) + QStringLiteral(" V"));
    }
    // At its end the playback stops.
    mClock.AdvanceMs(qint64(step) * (series.size() + 1));
    EXPECT_FALSE(meter->IsPlaying());
    // After the end the meter stays on the last value and does not go back to the first.
    EXPECT_DOUBLE_EQ(meter->GetReading(), series.last());
}

TEST_F(CircuitMetersTest, TheMetersAreDrawnForAPersonToLookAt)
{
    ZSensorMeasurement* voltage = AddMeasurement(QStringLiteral("Voltage"), VoltQuantity, 1024);
    ZDataSet* run = mRun;
    // 21 values from 0 to 2 seconds. The sine runs from 0 to 6, just short of one full wave, so
    // the graph has a visible curve.
    for (int i = 0; i <= 20; ++i)
        run->AppendValue(ZDataValue::MakeSet(i * 0.1), ZDataValue::MakeSet(std::sin(i * 0.3)),
            ZDataSet::EditPolicy::Forced);
    BuildMeteredLoop();
    mCircuit->Simulate();
    auto* graph = Between<VoltmeterGraphicsItem>(CircuitItemVoltmeterType, 640, 80);
    graph->SlotChangeMeasurement(voltage->GetEUID().toString());
    // The pick has already made this meter show digits, so that is the type it changes from.
    graph->ChangeDisplay(DisplayGraphicsItem::Digits, DisplayGraphicsItem::Graph);
    auto* digits = Between<VoltmeterGraphicsItem>(CircuitItemVoltmeterType, 640, 400);
    digits->SlotChangeMeasurement(voltage->GetEUID().toString());
    QCoreApplication::processEvents();
    ASSERT_EQ(graph->GetDisplayType(), DisplayGraphicsItem::Graph);
    ASSERT_EQ(digits->GetDisplayType(), DisplayGraphicsItem::Digits);

    // A margin of 40 on each side keeps the outermost items and their frames clear of the
    // picture's edge.
    const QRectF area = mCircuit->mapRectToScene(mCircuit->boundingRect()).adjusted(-40, -40, 40, 40);
    QImage picture(area.size().toSize(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    mScene.render(&painter, QRectF(QPointF(), area.size()), area);
    painter.end();
    const QString path
        = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("circuit_meters.png"));
    EXPECT_TRUE(picture.save(path));
    // The graph's and the digits' frames are drawn in black round their boxes; a symbol has none.
    for (DisplayGraphicsItem* meter : { static_cast<DisplayGraphicsItem*>(graph),
             static_cast<DisplayGraphicsItem*>(digits), static_cast<DisplayGraphicsItem*>(mVoltmeter) }) {
        // Half a unit inside the left edge and 20 down lies on the frame's line. The scene is
        // drawn at one to one, so taking off the area's corner gives the pixel.
        const QPointF edge = meter->mapToScene(QPointF(0.5, 20)) - area.topLeft();
        // Checked both ways: black for the graph and the digits, and not black for the symbol.
        EXPECT_EQ(QColor(picture.pixel(edge.toPoint())) == QColor(Qt::black), meter != mVoltmeter);
    }
    EXPECT_EQ(LabelOf(mVoltmeter), QStringLiteral("1.5 V"));
}

TEST_F(CircuitMetersTest, TheHintAndTheEmbeddedDisplaysStayUprightAsTheMeterTurns)
{
    auto* meter = Between<VoltmeterGraphicsItem>(CircuitItemVoltmeterType, 0, 80);
    ASSERT_NE(meter->GetOverlayText(), nullptr);
    CircuitComponentLabelItem* hint = meter->GetOverlayText()->GetLabel();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    // The hint fades after its three seconds.
    mClock.AdvanceMs(DisplayGraphicsItem::OverlayMs);
    EXPECT_FALSE(hint->isVisible());
    // Each round turns the meter by a further 90 degrees; the angle itself only labels a failure.
    for (int angle : { 90, 180, 270, 360 }) {
        SCOPED_TRACE(angle);
        meter->RotateBy(90);
        // The hint turns with its parent, so the two rotations must add up to whole turns. With
        // the meter at 90, both 270 and -90 leave the hint upright.
        EXPECT_DOUBLE_EQ(std::fmod(hint->rotation() + meter->rotation(), 360), 0);
        EXPECT_DOUBLE_EQ(meter->GetGraph()->rotation(), -meter->rotation());
        EXPECT_DOUBLE_EQ(meter->GetDigits()->rotation(), -meter->rotation());
        // Upright under the symbol's ring, centred under it, whatever the turn.
        const QPointF middle = meter->sceneBoundingRect().center();
        // The symbol's ring is taken as a square of 80 round the meter's middle, which is the same
        // in each turn.
        const QRectF ring(middle - QPointF(40, 40), QSizeF(80, 80));
        // The hint is hidden by now, but a hidden item still has its place in the scene, so the
        // layout can be measured.
        const QRectF shown = hint->sceneBoundingRect();
        EXPECT_GE(shown.top(), ring.bottom()) << "the hint covers the symbol";
        EXPECT_NEAR(shown.center().x(), middle.x(), 1);
        EXPECT_LE(shown.bottom(), meter->sceneBoundingRect().bottom() + 1);
    }
}

TEST_F(CircuitMetersTest, AJustDroppedMetersHintAndButtonsLeaveItsSymbolAndReadingFree)
{
    // One meter lies flat and one is turned by 90 degrees. The second stands 400 to the right, so
    // the two do not overlap.
    for (int turns : { 0, 1 }) {
        SCOPED_TRACE(turns);
        auto* meter = Between<VoltmeterGraphicsItem>(CircuitItemVoltmeterType, 400 * turns, 80);
        ASSERT_NE(meter, nullptr);
        if (turns)
            meter->RotateBy(90);
        // Shown as a drop shows them, in the meter's present turn.
        meter->HideFloatingButtons();
        meter->ShowFloatingButtons(false);
        ASSERT_NE(meter->GetLabel(), nullptr);
        // All the rectangles are taken in scene coordinates, because the label, the hint and the
        // buttons are turned differently and their own coordinates cannot be compared.
        const QRectF reading = meter->GetLabel()->sceneBoundingRect();
        const QPointF middle = meter->sceneBoundingRect().center();
        const QRectF ring(middle - QPointF(40, 40), QSizeF(80, 80));
        const QRectF hint = meter->GetOverlayText()->GetLabel()->sceneBoundingRect();
        EXPECT_TRUE(meter->GetOverlayText()->GetLabel()->isVisible());
        EXPECT_FALSE(hint.intersects(ring)) << "the hint covers the symbol";
        EXPECT_FALSE(hint.intersects(reading)) << "the hint covers the reading";
        ASSERT_NE(meter->GetFloatingButtons(), nullptr);
        const QList<ZToolFloatingButtonItem*> buttons = meter->GetFloatingButtons()->GetButtons();
        // The count is checked first: with no buttons the loops below would pass without testing
        // anything.
        ASSERT_EQ(buttons.size(), 5);
        for (const ZToolFloatingButtonItem* button : buttons) {
            EXPECT_FALSE(button->sceneBoundingRect().intersects(reading)) << "a button covers the reading";
            EXPECT_FALSE(button->sceneBoundingRect().intersects(ring)) << "a button covers the symbol";
        }
        // Still one row (one column for an upright meter).
        for (const ZToolFloatingButtonItem* button : buttons) {
            // Positions are compared in the buttons' parent coordinates: equal x makes a column
            // for the turned meter, and equal y a row for the flat one.
            if (turns)
                EXPECT_DOUBLE_EQ(button->pos().x(), buttons.first()->pos().x());
            else
                EXPECT_DOUBLE_EQ(button->pos().y(), buttons.first()->pos().y());
        }
    }
}

TEST_F(CircuitMetersTest, AGraphOrDigitsMeterDrawsItsFrameExceptWhileSomethingIsDragged)
{
    auto* meter = Between<VoltmeterGraphicsItem>(CircuitItemVoltmeterType, 0, 80);
    // Paints the meter alone on a white picture of its own size. Calling paint directly draws no
    // child items, so a black pixel at the left edge comes from the meter's own frame and not from
    // the graph or the digits inside it.
    const auto framed = [meter]() {
        QImage picture(160, 160, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        meter->paint(&painter, nullptr, nullptr);
        painter.end();
        return QColor(picture.pixel(0, 20)) == QColor(Qt::black);
    };
    EXPECT_FALSE(framed());
    for (int type : { DisplayGraphicsItem::Graph, DisplayGraphicsItem::Digits }) {
        SCOPED_TRACE(type);
        // The first round goes from symbol to graph and the second from graph to digits, so the
        // present type is asked for each time.
        meter->ChangeDisplay(meter->GetDisplayType(), type);
        EXPECT_TRUE(framed());
        // The frame must follow the diagram's drag mode at the next painting, without a change to
        // the meter itself.
        mCircuit->SetDragMode(true);
        EXPECT_FALSE(framed());
        // Switched off again, or the next display type would have no frame to find.
        mCircuit->SetDragMode(false);
    }
}
