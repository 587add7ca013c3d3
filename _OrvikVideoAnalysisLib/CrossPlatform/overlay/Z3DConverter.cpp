/*
 * Maps between picture points and world coordinates with a matrix and its inverse.
 * RebuildTransform derives both from the axes' origin and rotation and the calibration's scale; it
 * runs at construction, on each change of those tools and when a saved matrix is unusable. Load
 * and CopyTransformFrom replace the pair directly, without raising the change events. The two
 * matrices are always set together, so that mapping there and back agrees.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/Z3DConverter.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCalibration.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCoordinates.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomDocument>
#include <QTextStream>

#include <cmath>

namespace {
const QString FromOverlayElement = QStringLiteral("FromOverlayTransform");
const QString EntryElement = QStringLiteral("Element");
const QString ValueAttribute = QStringLiteral("Value");
// The calibration's default: 1 m over 100 picture units.
const double DefaultMetresPerPixel = 0.01;
} // namespace

Z3DConverter::Z3DConverter(QGraphicsObject* overlay)
    : ZToolObject(overlay)
{
    mObjectType = OverlayObjectType::CoordinateSystemConverterTool;
    mVisible = false;
    setVisible(false);
    setAcceptedMouseButtons(Qt::NoButton);
    // Only tools the overlay already has at this moment are followed; a missing one is skipped.
    if (IVideoOverlay* videoOverlay = GetVideoOverlay()) {
        for (IOverlayMeasurementTool* tool :
            { videoOverlay->GetAxesTool(), videoOverlay->GetCalibrationTool() }) {
            if (tool)
                tool->ObjectChanged.AddHandler(ZTwoArgDelegate(this, &Z3DConverter::OnToolChanged));
        }
    }
    RebuildTransform();
}

// Without axes the world origin is the picture's, without calibration the scale its default.
QPointF Z3DConverter::GetOriginInOverlay()
{
    IVideoOverlay* overlay = GetVideoOverlay();
    auto* axes = overlay ? dynamic_cast<ZCoordinates*>(overlay->GetAxesTool()) : nullptr;
    return axes ? axes->GetOriginInOverlay() : QPointF(0, 0);
}

double Z3DConverter::GetAxesRotation()
{
    IVideoOverlay* overlay = GetVideoOverlay();
    auto* axes = overlay ? dynamic_cast<ZCoordinates*>(overlay->GetAxesTool()) : nullptr;
    return axes ? axes->GetAxesRotation() : 0.0;
}

double Z3DConverter::GetMetresPerPixel()
{
    IVideoOverlay* overlay = GetVideoOverlay();
    auto* calibration = overlay ? dynamic_cast<ZCalibration*>(overlay->GetCalibrationTool()) : nullptr;
    return calibration ? calibration->GetMetresPerPixel() : DefaultMetresPerPixel;
}

// Read from right to left, the product moves the origin to zero, flips y upwards, rotates and then
// scales to metres. With the origin at (100,200), no rotation and 0.01 m per pixel, the picture
// point (150,100) becomes (50,-100), then (50,100), then (0.5,1.0).
void Z3DConverter::RebuildTransform()
{
    const float s = float(GetMetresPerPixel());
    const float angle = float(GetAxesRotation());
    const QPointF origin = GetOriginInOverlay();
    QMatrix4x4 scale;
    scale.scale(s, s);
    QMatrix4x4 rotation;
    rotation.rotate(angle, 0.0f, 0.0f, 1.0f);
    QMatrix4x4 translation;
    translation.translate(-float(origin.x()), -float(origin.y()), 0.0f);
    QMatrix4x4 flip;
    flip.scale(1.0f, -1.0f, 1.0f);
    mFromOverlay = ((scale * rotation) * flip) * translation;
    mToOverlay = mFromOverlay.inverted();
}

void Z3DConverter::OnToolChanged(IOverlayObject*, const OverlayObjectChangeEventArgs& arguments)
{
    // Listeners of ObjectChanging still read the old transform; those of ObjectChanged read the
    // rebuilt one. Raising both after the rebuild would lose that difference.
    ObjectChanging.Raise(this, arguments);
    RebuildTransform();
    ObjectChanged.Raise(this, arguments);
}

std::optional<QVector4D> Z3DConverter::MapFromOverlay(const QPointF& point)
{
    const QVector4D world = mFromOverlay * QVector4D(float(point.x()), float(point.y()), 0.0f, 1.0f);
    // One infinite or NaN component makes the whole result empty, so callers must test it before
    // use.
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(world[i]))
            return std::nullopt;
    }
    return world;
}

QPointF Z3DConverter::MapToOverlay(const QVector4D& world)
{
    const QVector4D point = mToOverlay * world;
    return QPointF(double(point.x()), double(point.y()));
}

QString Z3DConverter::DescribeTransform()
{
    QString text;
    QTextStream stream(&text);
    stream << "To Overlay:\n";
    // Three rows of four values, separated by tabs; the fourth row of the matrix is left out.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            if (column > 0)
                stream << '\t';
            stream << mToOverlay(row, column);
        }
        stream << '\n';
    }
    stream << '\n';
    stream.flush();
    return text;
}

void Z3DConverter::CopyTransformFrom(ICoordinateSystemConverter* other)
{
    // Another kind of converter, null or this object itself leaves the transform as it is. Both
    // matrices are copied, so no inverse has to be computed.
    auto* converter = dynamic_cast<Z3DConverter*>(other);
    if (!converter || converter == this)
        return;
    mFromOverlay = converter->mFromOverlay;
    mToOverlay = converter->mToOverlay;
}

void Z3DConverter::Save(QDomElement& element)
{
    ZToolObject::Save(element);
    QDomElement matrix = element.ownerDocument().createElement(FromOverlayElement);
    element.appendChild(matrix);
    // constData gives the values column by column, so the x and y translation are the 13th and
    // 14th saved. Six significant digits are kept, and a loaded matrix can differ slightly from
    // the saved one.
    const float* values = mFromOverlay.constData();
    for (int k = 0; k < 16; ++k) {
        QDomElement entry = element.ownerDocument().createElement(EntryElement);
        entry.setAttribute(ValueAttribute, QString::number(double(values[k]), 'g', 6));
        matrix.appendChild(entry);
    }
}

void Z3DConverter::Load(QDomElement& element)
{
    ZToolObject::Load(element);
    const QDomElement matrix = element.firstChildElement(FromOverlayElement);
    // An element without the matrix keeps the current transform and logs nothing.
    if (matrix.isNull())
        return;
    float values[16];
    int count = 0;
    bool finite = true;
    for (QDomElement entry = matrix.firstChildElement(EntryElement); !entry.isNull();
         entry = entry.nextSiblingElement(EntryElement)) {
        // Stops at the 17th entry, before it could be written past the array. Bad entries are
        // counted too, so the later ones keep their places.
        if (++count > 16)
            break;
        double value = 0.0;
        // Tested after narrowing to float: a value such as 1e300 is finite as a double but not in
        // the matrix.
        if (!XmlParseDouble(entry.attribute(ValueAttribute), value) || !std::isfinite(float(value)))
            finite = false;
        else
            values[count - 1] = float(value);
    }
    if (count != 16 || !finite) {
        qWarning().noquote() << QStringLiteral(
            "Z3DConverter::Load : \"FromOverlayTransform\" has %1%2 values, not 16 finite ones; rebuilt "
            "from the axes and the calibration")
                                    .arg(count > 16 ? QStringLiteral("more than 16") : QString::number(count),
                                        finite ? QString() : QStringLiteral(" (not all finite)"));
        RebuildTransform();
        return;
    }
    // The constructor reads the array row by row while Save wrote columns, so the transpose puts
    // the values back in place.
    mFromOverlay = QMatrix4x4(values).transposed();
    mToOverlay = mFromOverlay.inverted();
}
