/*
 * Drives the caliper, circle and angle tools by moving their handles, then follows the result
 * through the world length, the label text and the data store. The calibration and converter
 * belong to the fixture, so changing the unit or loading a damaged transform affects the tools
 * already on the overlay. Further tests save and load tools with good and bad handle points and
 * use a test clock for a delayed refresh. The last one covers the count store of the automatic
 * tracking tool.
 */
#include "tests/_OrvikVideoAnalysisLib/overlay/TrackingFixture.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/WorldLengthUnits.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZAngleTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCaliperTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCirclePrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCircleTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZLinePrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZSimpleTextPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingTool.h"

#include <cmath>

namespace {
// The unit code whose lengths the labels print in cm; 1280, used further down, prints m.
constexpr int Centimetres = 1281;

class MeasuringToolsTest : public TrackingFixture
{
protected:
    // Gives null when the overlay makes no tool or one of another type, which is why tests assert
    // the result before using it.
    template <typename T> T* Make(int kind) { return dynamic_cast<T*>(mOverlay->CreateTool(kind)); }

    // Moves the handles as a drag does: each move is heard before Qt applies it.
    static void Place(ZMeasuringTool* tool, const QVector<QPointF>& points)
    {
        // Handles beyond the given points stay where they are, so a single point moves just handle
        // 0. The tool passes through in-between shapes during the loop; the checks look at the
        // state after the last move.
        for (int i = 0; i < points.size(); ++i)
            tool->GetHandle(i)->setPos(points[i]);
    }

    // The label's centre in the tool's coordinates.
    static QPointF LabelCentre(ZMeasuringTool* tool)
    {
        ZSimpleTextPrimitive* label = tool->GetLabel();
        // Mapping through the item takes in the label's position and any rotation or scale, which
        // adding its position to the centre would miss.
        return tool->mapFromItem(label, label->boundingRect().center());
    }

    // A converter read from a damaged file: its products overflow, so no picture point has a world place.
    void LoadDamagedTransform()
    {
        QDomDocument damaged;
        QDomElement entry = damaged.createElement(QStringLiteral("ToolObject"));
        QDomElement matrix = damaged.createElement(QStringLiteral("FromOverlayTransform"));
        entry.appendChild(matrix);
        for (int k = 0; k < 16; ++k) {
            QDomElement element = damaged.createElement(QStringLiteral("Element"));
            // Each entry is below the largest float, about 3.4e38, and so is finite by itself;
            // multiplied by a coordinate such as 100 it overflows a float.
            element.setAttribute(QStringLiteral("Value"), QStringLiteral("3e38"));
            matrix.appendChild(element);
        }
        // Replaces the transform in the converter the tools share. Callers move the handles
        // afterwards, so that the tools measure again through it.
        mConverter->Load(entry);
    }

    static QDomElement SavedTool(ZToolObject* tool, QDomDocument& document)
    {
        QDomElement element = document.createElement(QStringLiteral("ToolObject"));
        document.appendChild(element);
        tool->Save(element);
        return element;
    }
};
} // namespace

TEST_F(MeasuringToolsTest, TheCaliperReadsItsLengthInTheDisplayUnitBeyondTheFirstHandle)
{
    mCalibration->SetUnits(Centimetres);
    auto* caliper = Make<ZCaliperTool>(OverlayObjectType::DistanceTool);
    ASSERT_NE(caliper, nullptr);
    // A new caliper lies across the frame's centre, a quarter of its smaller side long.
    // (The first tool of a kind is placed 1 unit up and left of the centre.)
    EXPECT_EQ(caliper->GetHandle(0)->pos(), QPointF(259, 239));
    // A quarter of 480 is 120, so around the centre (320, 240) the caliper would run from x = 260
    // to 380; the shift by 1 makes that 259 to 379 at y = 239.
    EXPECT_EQ(caliper->GetHandle(1)->pos(), QPointF(379, 239));

    Place(caliper, { QPointF(100, 200), QPointF(180, 200) });
    // 80 picture units at 0.01 m each are 0.8 m, or 80 cm.
    EXPECT_NEAR(caliper->GetLength(), 80.0, 1e-4);
    EXPECT_EQ(caliper->GetLabelText(), QStringLiteral("80.00 cm"));
    // The second handle lies to the right of the first, so beyond the first means left of x = 100.
    EXPECT_LT(LabelCentre(caliper).x(), 100.0);
    EXPECT_NEAR(LabelCentre(caliper).y(), 200.0, 1.0);
    EXPECT_NEAR(caliper->GetSegment()->line().length(), 80.0, 1e-9);

    // Across the first handle: still positive, the label still beyond the first handle.
    Place(caliper, { QPointF(100, 200), QPointF(20, 200) });
    EXPECT_NEAR(caliper->GetLength(), 80.0, 1e-4);
    EXPECT_GT(LabelCentre(caliper).x(), 100.0);
    // The segment keeps its length and is turned into place. A half turn may come out as 180 or
    // -180, hence the absolute value.
    EXPECT_NEAR(std::abs(caliper->GetSegment()->rotation()), 180.0, 1e-9);

    // More decimals reformat the same value; another unit converts it.
    caliper->SetPrecision(3);
    EXPECT_EQ(caliper->GetLabelText(), QStringLiteral("80.000 cm"));
    // Precision touches the text alone; the length is still held in cm until the unit changes
    // below.
    EXPECT_NEAR(caliper->GetLength(), 80.0, 1e-4);
    mCalibration->SetUnits(1280);
    EXPECT_EQ(caliper->GetLabelText(), QStringLiteral("0.800 m"));

    // Recorded as user-entered data under the services' names of the distance.
    caliper->CreateDataStorage();
    ZDepositoryDataStorage* storage = caliper->GetDataStorage();
    ASSERT_NE(storage, nullptr);
    caliper->CreateDataStorage();
    // Asking again must keep the existing store, or values recorded earlier would be left behind
    // in another one.
    EXPECT_EQ(caliper->GetDataStorage(), storage);
    EXPECT_EQ(mRepository->GetMeasurement(storage->GetMeasurementId())->GetSourceType(), 1001);
    EXPECT_EQ(storage->GetName(), QStringLiteral("Quantity 14 0"));
    // The one call of three that may record: the length is valid here and the unit is m, so 0.8 is
    // stored.
    caliper->StoreValue();
    // A zero length records nothing and reads a formatted 0.
    Place(caliper, { QPointF(100, 200), QPointF(100, 200) });
    EXPECT_EQ(caliper->GetLabelText(), QStringLiteral("0.000 m"));
    caliper->StoreValue();
    // Neither does a damaged transform (a loaded one whose products overflow), which gives no length.
    LoadDamagedTransform();
    // The handles have to move after the transform is loaded, since the length still held is the
    // one from before.
    Place(caliper, { QPointF(100, 200), QPointF(180, 200) });
    EXPECT_FALSE(std::isfinite(caliper->GetLength())) << caliper->GetLength();
    caliper->StoreValue();
    QVector<double> values;
    storage->GetValues(values);
    // One value after three calls proves that both the zero length and the length that is not
    // finite were skipped.
    ASSERT_EQ(values.size(), 1);
    EXPECT_NEAR(values[0], 0.8, 1e-6);
}

TEST_F(MeasuringToolsTest, CalipersShareTheirStoreNameAndANewOneIsPlacedOneStepOn)
{
    auto* first = Make<ZCaliperTool>(OverlayObjectType::DistanceTool);
    auto* second = Make<ZCaliperTool>(OverlayObjectType::DistanceTool);
    ASSERT_NE(second, nullptr);
    // A sixteenth of the 640 x 480 frame.
    EXPECT_EQ(second->GetHandle(0)->pos() - first->GetHandle(0)->pos(), QPointF(40, 30));
    // Set on one caliper and read from the other: the name belongs to the kind of tool, and the
    // circle below must not pick it up.
    first->SetDataDescription(QStringLiteral("Lengths"));
    EXPECT_EQ(second->GetDataDescription(), QStringLiteral("Lengths"));
    auto* circle = Make<ZCircleTool>(OverlayObjectType::RadiusTool);
    EXPECT_NE(circle->GetDataDescription(), QStringLiteral("Lengths"));
    // Clears the shared name so that it does not carry over to calipers made later.
    first->SetDataDescription(QString());
}

TEST_F(MeasuringToolsTest, TheCircleThroughThreeHandlesShowsItsRadiusAndCollinearHandlesShowChords)
{
    mCalibration->SetUnits(Centimetres);
    auto* circle = Make<ZCircleTool>(OverlayObjectType::RadiusTool);
    ASSERT_NE(circle, nullptr);
    Place(circle, { QPointF(0, 0), QPointF(10, 0), QPointF(0, 10) });
    // 7.07 picture units at 0.01 m each.
    EXPECT_NEAR(circle->GetRadius(), 7.0710678, 1e-4);
    EXPECT_EQ(circle->GetLabelText(), QStringLiteral("R = 7.07 cm"));
    EXPECT_TRUE(circle->GetLabel()->isVisible());
    EXPECT_TRUE(circle->GetCircle()->isVisible());
    EXPECT_EQ(circle->GetCircle()->rect().center(), QPointF(5, 5));
    EXPECT_FALSE(circle->GetChord(0)->isVisible());

    // No circle passes through three points on a line. Both a level and an upright line are tried,
    // as an upright one has no finite slope.
    for (const QVector<QPointF>& line :
        { QVector<QPointF> { QPointF(0, 50), QPointF(30, 50), QPointF(90, 50) },
            QVector<QPointF> { QPointF(20, 0), QPointF(20, 40), QPointF(20, 90) } }) {
        Place(circle, line);
        EXPECT_FALSE(circle->GetLabel()->isVisible());
        EXPECT_FALSE(circle->GetCircle()->isVisible());
        EXPECT_TRUE(circle->GetChord(0)->isVisible());
        EXPECT_TRUE(circle->GetChord(1)->isVisible());
        // Chord 1 joins the second and third handles.
        EXPECT_EQ(circle->GetChord(1)->line(), QLineF(line[1], line[2]));
        EXPECT_EQ(circle->GetRadius(), 0.0);
    }
}

// A degenerate calibration (a damaged file's transform whose products overflow) gives no world length:
// the caliper and the circle read a formatted 0, never "nan", and record nothing.
TEST_F(MeasuringToolsTest, ADegenerateCalibrationReadsZeroAndRecordsNothing)
{
    mCalibration->SetUnits(Centimetres);
    auto* caliper = Make<ZCaliperTool>(OverlayObjectType::DistanceTool);
    auto* circle = Make<ZCircleTool>(OverlayObjectType::RadiusTool);
    ASSERT_NE(caliper, nullptr);
    ASSERT_NE(circle, nullptr);
    Place(caliper, { QPointF(100, 200), QPointF(180, 200) });
    Place(circle, { QPointF(0, 0), QPointF(10, 0), QPointF(0, 10) });
    // The store is made while the calibration still works, so an empty store at the end means that
    // recording was refused, not that there was nowhere to record.
    caliper->CreateDataStorage();
    ZDepositoryDataStorage* storage = caliper->GetDataStorage();
    ASSERT_NE(storage, nullptr);

    LoadDamagedTransform();
    // These points differ from the earlier ones because Qt ignores a setPos to the position an
    // item already has, and nothing would be measured again.
    Place(caliper, { QPointF(100, 200), QPointF(190, 200) });
    Place(circle, { QPointF(0, 0), QPointF(20, 0), QPointF(0, 20) });
    EXPECT_EQ(caliper->GetLabelText(), QStringLiteral("0.00 cm"));
    EXPECT_EQ(circle->GetLabelText(), QStringLiteral("R = 0.00 cm"));
    caliper->StoreValue();
    QVector<double> values;
    storage->GetValues(values);
    EXPECT_TRUE(values.isEmpty()) << values.value(0);
}

TEST_F(MeasuringToolsTest, ALoadedCircleIsRefreshedAgainShortlyAfter)
{
    // Comes before the load, so that the delay started there is measured on a clock the test moves
    // by hand.
    TestClock clock;
    auto* circle = Make<ZCircleTool>(OverlayObjectType::RadiusTool);
    Place(circle, { QPointF(0, 0), QPointF(10, 0), QPointF(0, 10) });
    QDomDocument document;
    QDomElement saved = SavedTool(circle, document);
    auto* loaded = Make<ZCircleTool>(OverlayObjectType::RadiusTool);
    loaded->Load(saved);
    // The label is already right straight after the load; the pending refresh is a second pass.
    EXPECT_EQ(loaded->GetLabelText(), circle->GetLabelText());
    ASSERT_TRUE(loaded->IsRefreshPending());
    // A wrong text put in by hand makes that second pass visible, since it would otherwise write
    // what is already there.
    loaded->GetLabel()->setText(QStringLiteral("stale"));
    // At 49 ms the text must be untouched and one more millisecond must renew it, which pins the
    // delay to 50 ms.
    clock.AdvanceMs(49);
    EXPECT_EQ(loaded->GetLabelText(), QStringLiteral("stale"));
    clock.AdvanceMs(1);
    EXPECT_EQ(loaded->GetLabelText(), circle->GetLabelText());
}

TEST_F(MeasuringToolsTest, TheAngleIsMeasuredInThePictureInDegrees)
{
    auto* angle = Make<ZAngleTool>(OverlayObjectType::AngleTool);
    ASSERT_NE(angle, nullptr);
    const QPointF vertex(200, 200);
    struct Case
    {
        QPointF first;
        QPointF second;
        double degrees;
    };
    // The arms are given relative to the vertex. Swapping them still gives 90, so the angle has no
    // sign. For the last pair the dot product is 3 * -4 + 4 * 3 = 0, a right angle that is not
    // lined up with the picture.
    const Case cases[] = {
        { QPointF(10, 0), QPointF(0, 10), 90.0 },
        { QPointF(0, 10), QPointF(10, 0), 90.0 },
        { QPointF(10, 0), QPointF(-10, 0), 180.0 },
        { QPointF(10, 0), QPointF(20, 0), 0.0 },
        { QPointF(3, 4), QPointF(-4, 3), 90.0 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(QStringLiteral("(%1, %2) and (%3, %4)")
                         .arg(test.first.x())
                         .arg(test.first.y())
                         .arg(test.second.x())
                         .arg(test.second.y())
                         .toStdString());
        Place(angle, { vertex, vertex + test.first, vertex + test.second });
        EXPECT_NEAR(angle->GetAngle(), test.degrees, 1e-4);
        EXPECT_TRUE(angle->GetLabel()->isVisible());
        EXPECT_TRUE(angle->GetLabelText().startsWith(QString(QChar(0x03C6)) + QStringLiteral(" = ")));
        const QPointF centre = LabelCentre(angle);
        // At 180 degrees the arms cancel out and the opening has no direction, yet the label still
        // needs a finite place.
        EXPECT_TRUE(std::isfinite(centre.x()) && std::isfinite(centre.y()));
        // On the far side of the vertex from the opening.
        const QPointF away = centre - vertex;
        // The sum of the two unit vectors points along the middle of the opening. A dot product of
        // zero or less puts the label on the other side of the vertex; at 180 degrees the sum is
        // zero and the check passes by itself.
        const QPointF opening = test.first / std::hypot(test.first.x(), test.first.y())
            + test.second / std::hypot(test.second.x(), test.second.y());
        EXPECT_LE(QPointF::dotProduct(away, opening), 1e-6);
    }
    // Reads the state the last case of the loop left behind, 90 degrees.
    EXPECT_EQ(angle->GetLabelText(),
        QString(QChar(0x03C6)) + QStringLiteral(" = 90.00") + WorldLengthUnits::Name(2561));

    // The vertex on an arm's end: no angle to read, the last one kept.
    Place(angle, { vertex + QPointF(3, 4) });
    // The vertex now sits on the end of the first arm, (3, 4), left by the last case. That arm has
    // no length and so no direction.
    EXPECT_FALSE(angle->GetLabel()->isVisible());
    EXPECT_NEAR(angle->GetAngle(), 90.0, 1e-4);
}

TEST_F(MeasuringToolsTest, SavedToolsKeepTheirHandlesAndTheCaliperRecomputesItsLength)
{
    auto* caliper = Make<ZCaliperTool>(OverlayObjectType::DistanceTool);
    Place(caliper, { QPointF(100, 200), QPointF(180, 200) });
    QDomDocument document;
    QDomElement saved = SavedTool(caliper, document);
    // No unit is set in this test, so the length is in m: 80 units give 0.8.
    EXPECT_NEAR(saved.attribute(QStringLiteral("Length")).toDouble(), 0.8, 1e-6);
    // A false length in the file shows where the loaded value comes from: the handles have to win
    // over the attribute.
    saved.setAttribute(QStringLiteral("Length"), QStringLiteral("12345"));
    auto* loaded = Make<ZCaliperTool>(OverlayObjectType::DistanceTool);
    loaded->Load(saved);
    EXPECT_EQ(loaded->GetHandle(1)->pos(), QPointF(180, 200));
    EXPECT_NEAR(loaded->GetLength(), 0.8, 1e-6);

    // Bad handle points leave the tool as it was, without a crash.
    struct Case
    {
        const char* name;
        const char* points;
    };
    const Case cases[] = {
        { "no points", "" },
        { "not numbers", "<Point X=\"a\" Y=\"b\"/><Point X=\"1\" Y=\"2\"/>" },
        { "not finite", "<Point X=\"nan\" Y=\"inf\"/><Point X=\"1\" Y=\"2\"/><Point X=\"3\" Y=\"4\"/>" },
        { "huge", "<Point X=\"1e300\" Y=\"-1e300\"/><Point X=\"1e308\" Y=\"2\"/><Point X=\"3\" Y=\"4\"/>" },
    };
    // The point lists are the same for each kind although the caliper has two handles and the
    // others three, so lists that are too short or too long are covered as well.
    for (const int kind :
        { OverlayObjectType::DistanceTool, OverlayObjectType::AngleTool, OverlayObjectType::RadiusTool }) {
        for (const Case& test : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(kind).arg(QLatin1String(test.name)).toStdString());
            auto* tool = dynamic_cast<ZMeasuringTool*>(mOverlay->CreateTool(kind));
            ASSERT_NE(tool, nullptr);
            const QVector<QPointF> before = tool->GetHandlePositions();
            QDomDocument input;
            input.setContent(QStringLiteral("<ToolObject><ToolPosition>%1</ToolPosition></ToolObject>")
                                 .arg(QLatin1String(test.points)));
            QDomElement element = input.documentElement();
            tool->Load(element);
            // Being finite is not enough: 1e300 is a finite double, so the bound of 1e6 is what
            // catches the huge points.
            for (const QPointF& point : tool->GetHandlePositions())
                EXPECT_TRUE(
                    std::isfinite(point.x()) && std::isfinite(point.y()) && std::abs(point.x()) < 1e6);
            EXPECT_TRUE(std::isfinite(tool->GetMeasuredValue()));
            // With no points at all there is nothing to take over, so the positions must match
            // exactly; the other cases are held to the limits above.
            if (QLatin1String(test.name) == QLatin1String("no points"))
                EXPECT_EQ(tool->GetHandlePositions(), before);
        }
    }
}

// The automatic tracking tool's count store: made once, user-entered, and left empty.
TEST_F(MeasuringToolsTest, TheAutomaticTrackingToolMakesOneEmptyCountStore)
{
    auto* tool = dynamic_cast<ZAutoTrackingTool*>(
        mOverlay->GetSingleInstanceTool(OverlayObjectType::AutotrackingTool));
    ASSERT_NE(tool, nullptr);
    EXPECT_FALSE(tool->HasDataStorage());
    // Counted beforehand, so the check concerns the one store added and not how many the overlay
    // starts with.
    const int before = mOverlay->GetDepository()->GetStorages().size();
    tool->CreateDataStorage();
    // The repeated call must find the first store and add nothing.
    tool->CreateDataStorage();
    ASSERT_EQ(mOverlay->GetDepository()->GetStorages().size(), before + 1);
    EXPECT_TRUE(tool->HasDataStorage());
    ZDepositoryDataStorage* storage = mOverlay->GetDepository()->GetStorages().last();
    EXPECT_EQ(storage->GetRunNumber(), ZDepositoryDataStorage::UserEnteredRun);
    EXPECT_EQ(storage->GetName(), QStringLiteral("Quantity 17 0"));
    // User-entered data shows its short name.
    EXPECT_EQ(storage->GetLabel(), QStringLiteral("Quantity 17 1"));
    EXPECT_EQ(storage->GetUnit(), 0);
    // Making the store records nothing, so it holds no value yet.
    EXPECT_EQ(storage->GetCount(), 0u);
    ZData::IDataMeasurement* measurement = mRepository->GetMeasurement(storage->GetMeasurementId());
    ASSERT_NE(measurement, nullptr);
    EXPECT_EQ(measurement->GetGenericType(), 69);
    EXPECT_EQ(measurement->GetSourceType(), ZDepositoryDataStorage::UserEnteredType);
}
