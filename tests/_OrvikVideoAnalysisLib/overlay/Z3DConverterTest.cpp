/*
 * Checks how picture points become world metres and back through two 4x4 matrices, the second
 * being the inverse of the first. The forward matrix is built from the overlay's axes and
 * calibration tools or read from XML, and several tests load an identity matrix first so that a
 * later rebuild or refusal can be told from no effect at all. The converter under test is
 * constructed on an overlay whose other tools are test tools, which give a scale of 0.01 and a y
 * axis pointing up. A change event of the axes or calibration tool must pass through the converter
 * to its own listeners.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/Z3DConverter.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/_OrvikVideoAnalysisLib/overlay/VideoOverlayFixture.h"
#include "tests/support/LogCapture.h"

#include <cmath>

namespace {
// What the converter raises, in order, with the first value of the arguments.
class ChangeRecorder : public ZEventHandlerHost
{
public:
    // Both handlers write to the same list, so a test sees the order between the two events as
    // well as how often each came.
    void Changing(IOverlayObject*, const OverlayObjectChangeEventArgs& arguments)
    {
        mEvents << QStringLiteral("changing %1").arg(arguments.mValue1);
    }
    void Changed(IOverlayObject*, const OverlayObjectChangeEventArgs& arguments)
    {
        mEvents << QStringLiteral("changed %1").arg(arguments.mValue1);
    }
    QStringList mEvents;
};

// A saved converter whose matrix has these "Element" values.
QDomElement SavedWith(QDomDocument& document, const QStringList& values)
{
    // The document only creates the nodes and nothing is appended to it, so one document can serve
    // several saved converters in a test.
    QDomElement entry = document.createElement(QStringLiteral("ToolObject"));
    entry.setAttribute(QStringLiteral("Type"), QStringLiteral("CoordinateSystemConverterTool"));
    QDomElement matrix = document.createElement(QStringLiteral("FromOverlayTransform"));
    entry.appendChild(matrix);
    for (const QString& value : values) {
        QDomElement element = document.createElement(QStringLiteral("Element"));
        // Values stay text up to this point, which lets a test store "nan", "one" or a number too
        // large for a float.
        element.setAttribute(QStringLiteral("Value"), value);
        matrix.appendChild(element);
    }
    return entry;
}

QStringList Identity()
{
    QStringList values;
    // In a 4x4 matrix the diagonal entries have the indexes 0, 5, 10 and 15, the multiples of 5,
    // whether it is stored by rows or by columns.
    for (int k = 0; k < 16; ++k)
        values << (k % 5 == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    return values;
}
} // namespace

class Z3DConverterTest : public VideoOverlayFixture
{
protected:
    Z3DConverter* MakeConverter()
    {
        // The overlay has to exist first, as the converter takes it in its constructor. The
        // fixture's creator table makes a test tool for this kind, so the real converter is
        // constructed directly.
        mOverlay = Make(0);
        return new Z3DConverter(mOverlay);
    }
    ZVideoOverlay* mOverlay = nullptr;
};

TEST_F(Z3DConverterTest, PicturePointsMapToMetresAlongTheAxesWithYUp)
{
    Z3DConverter* converter = MakeConverter();
    EXPECT_EQ(converter->GetObjectType(), OverlayObjectType::CoordinateSystemConverterTool);
    EXPECT_FALSE(converter->IsVisible());
    EXPECT_TRUE(converter->GetPoints().isEmpty());
    struct Case
    {
        QPointF mPicture;
        QVector4D mWorld;
    };
    // One picture unit is 0.01 metres and y is reversed: (150, 300) gives 150 * 0.01 = 1.5 and 300
    // * -0.01 = -3. The picture's corner (0, 0) is the origin.
    const Case cases[] = {
        { { 100, -100 }, { 1, 1, 0, 1 } },
        { { 150, 300 }, { 1.5f, -3, 0, 1 } },
        { { 0, 0 }, { 0, 0, 0, 1 } },
    };
    for (const Case& test : cases) {
        const std::optional<QVector4D> world = converter->MapFromOverlay(test.mPicture);
        ASSERT_TRUE(world.has_value());
        EXPECT_TRUE(qFuzzyCompare(*world, test.mWorld)) << test.mPicture.x() << " " << test.mPicture.y();
        const QPointF back = converter->MapToOverlay(*world);
        // QVector4D holds floats, so the way there and back is compared with a tolerance.
        EXPECT_NEAR(back.x(), test.mPicture.x(), 1e-3);
        EXPECT_NEAR(back.y(), test.mPicture.y(), 1e-3);
    }
    // QMatrix4x4 compares its entries exactly, so the back matrix has to be what inverted()
    // computes, not just close to it.
    EXPECT_EQ(converter->GetToOverlayTransform(), converter->GetFromOverlayTransform().inverted());

    // The program's factory makes the converter for its kind.
    ToolObjectCreator create = ToolObjectCreators()[OverlayObjectType::CoordinateSystemConverterTool];
    ASSERT_NE(create, nullptr);
    ZToolObject* made = create(mOverlay);
    EXPECT_NE(dynamic_cast<Z3DConverter*>(made), nullptr);
    delete made;
}

TEST_F(Z3DConverterTest, AChangeOfTheAxesOrCalibrationIsRelayedAroundTheRebuild)
{
    Z3DConverter* converter = MakeConverter();
    ChangeRecorder recorder;
    converter->ObjectChanging.AddHandler(ZTwoArgDelegate(&recorder, &ChangeRecorder::Changing));
    converter->ObjectChanged.AddHandler(ZTwoArgDelegate(&recorder, &ChangeRecorder::Changed));
    // A loaded transform stays only until the next change.
    QDomDocument document;
    QDomElement saved = SavedWith(document, Identity());
    // The identity differs from what the tools give, so the check at the end can pass only if the
    // events caused a rebuild.
    converter->Load(saved);
    EXPECT_EQ(converter->GetFromOverlayTransform(), QMatrix4x4());

    OverlayObjectChangeEventArgs arguments;
    arguments.mValue1 = 7.0;
    IOverlayMeasurementTool* axes = mOverlay->GetAxesTool();
    // The event is raised by hand and the axes stay as they are, so the rebuild must give the 0.01
    // scale again. The values 7 and 8 tell the two sources apart in the record.
    axes->ObjectChanged.Raise(axes, arguments);
    arguments.mValue1 = 8.0;
    IOverlayMeasurementTool* calibration = mOverlay->GetCalibrationTool();
    calibration->ObjectChanged.Raise(calibration, arguments);
    EXPECT_EQ(recorder.mEvents,
        QStringList({ QStringLiteral("changing 7"), QStringLiteral("changed 7"), QStringLiteral("changing 8"),
            QStringLiteral("changed 8") }));
    // With the loaded identity still in place this point would map to (100, -100).
    EXPECT_TRUE(qFuzzyCompare(*converter->MapFromOverlay(QPointF(100, -100)), QVector4D(1, 1, 0, 1)));
}

TEST_F(Z3DConverterTest, TheMatrixIsSavedAsSixteenElementsAndDescribed)
{
    Z3DConverter* converter = MakeConverter();
    QDomDocument document;
    QDomElement entry = document.createElement(QStringLiteral("ToolObject"));
    converter->Save(entry);
    const QDomElement matrix = entry.firstChildElement(QStringLiteral("FromOverlayTransform"));
    ASSERT_FALSE(matrix.isNull());
    QStringList values;
    for (QDomElement e = matrix.firstChildElement(QStringLiteral("Element")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Element")))
        values << e.attribute(QStringLiteral("Value"));
    // Column-major: (0, 0) is s, (1, 1) is -s.
    EXPECT_EQ(values,
        QStringList(
            { "0.01", "0", "0", "0", "0", "-0.01", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1" }));

    Z3DConverter* other = new Z3DConverter(mOverlay);
    QDomElement identity = SavedWith(document, Identity());
    other->Load(identity);
    // The description has three rows of four tabbed numbers and then a blank line; the fourth row
    // of the matrix is left out.
    EXPECT_EQ(
        other->DescribeTransform(), QStringLiteral("To Overlay:\n1\t0\t0\t0\n0\t1\t0\t0\n0\t0\t1\t0\n\n"));
    other->Load(entry);
    // This comparison is exact too, so the saved texts must lose nothing of the float entries.
    EXPECT_EQ(other->GetFromOverlayTransform(), converter->GetFromOverlayTransform());

    other->Load(identity);
    converter->CopyTransformFrom(other);
    EXPECT_EQ(converter->GetFromOverlayTransform(), QMatrix4x4());
    EXPECT_EQ(converter->GetToOverlayTransform(), QMatrix4x4());
    // Copying from null changes nothing, so the identity copied just before is still there.
    converter->CopyTransformFrom(nullptr);
    EXPECT_EQ(converter->GetFromOverlayTransform(), QMatrix4x4());
}

TEST_F(Z3DConverterTest, ADamagedMatrixIsRebuiltFromTheToolsAndOverflowGivesNoValue)
{
    Z3DConverter* converter = MakeConverter();
    const QMatrix4x4 rebuilt = converter->GetFromOverlayTransform();
    const auto values = [](int count, const QString& value) {
        QStringList list;
        for (int k = 0; k < count; ++k)
            list << value;
        return list;
    };
    QStringList withNan = Identity();
    withNan[5] = QStringLiteral("nan");
    QStringList withText = Identity();
    withText[3] = QStringLiteral("one");
    QStringList huge = Identity();
    // 1e39 is finite as a double but above the float maximum of about 3.4e38, so it would turn
    // infinite when stored in the matrix.
    huge[3] = QStringLiteral("1e39");
    struct Case
    {
        const char* mName;
        QStringList mValues;
    };
    const Case cases[] = {
        { "no elements", {} },
        { "15 elements", values(15, QStringLiteral("1")) },
        { "17 elements", values(17, QStringLiteral("1")) },
        { "10,000 elements", values(10000, QStringLiteral("1")) },
        { "a NaN", withNan },
        { "a text", withText },
        { "beyond single precision", huge },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        QDomDocument document;
        QDomElement identity = SavedWith(document, Identity());
        // Each case starts from the identity, since a refused load that left the matrix alone
        // would otherwise look the same as a rebuild.
        converter->Load(identity);
        ASSERT_EQ(converter->GetFromOverlayTransform(), QMatrix4x4());
        QDomElement damaged = SavedWith(document, test.mValues);
        // The capture has to exist before the load, and a new one for each case keeps an earlier
        // message from satisfying the check.
        LogCapture log;
        converter->Load(damaged);
        EXPECT_EQ(converter->GetFromOverlayTransform(), rebuilt);
        EXPECT_EQ(converter->GetToOverlayTransform(), rebuilt.inverted());
        EXPECT_TRUE(log.Contains(QStringLiteral("FromOverlayTransform")));
    }

    // Without the child both matrices stay.
    QDomDocument document;
    QDomElement bare = document.createElement(QStringLiteral("ToolObject"));
    QDomElement identity = SavedWith(document, Identity());
    converter->Load(identity);
    // A missing child is treated differently from a damaged one: the loaded identity stays and
    // nothing is rebuilt from the tools.
    converter->Load(bare);
    EXPECT_EQ(converter->GetFromOverlayTransform(), QMatrix4x4());

    // Finite entries whose products overflow: no point rather than an infinite one.
    QDomElement large = SavedWith(document, values(16, QStringLiteral("3e38")));
    converter->Load(large);
    // Each entry fits a float, but 3e38 * 10 does not, so the mapping returns an empty optional.
    EXPECT_FALSE(converter->MapFromOverlay(QPointF(10, 10)).has_value());
    // A singular matrix has the identity for its inverse.
    QDomElement zeros = SavedWith(document, values(16, QStringLiteral("0")));
    converter->Load(zeros);
    EXPECT_EQ(converter->GetToOverlayTransform(), QMatrix4x4());
    EXPECT_EQ(converter->MapToOverlay(QVector4D(3, 4, 0, 1)), QPointF(3, 4));
}
