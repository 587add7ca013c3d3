// The saved scale values of a linear axis, as an axis element of main.xml holds them: the bytes are a
// document read through the bounded document reader, whose root stands for the axis element (a root
// that is the scale-value element itself gets a parent). Each input loads into numeric and clock-time
// scales, without an owner and with owners of either orientation, followed by one layout pass: a fit
// and a walk over every major and minor value by index, as painting walks them. Loading and the pass
// must end within the step budget and leave divisions that can be drawn; anything else aborts. Then
// the whole axis item of either orientation loads the element, flags and colours included, and paints
// once into a small image.
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"
#include "framework/core/xml/ZXmlDocumentReader.h"
#include "tests/support/plot/FakeScaleValueOwner.h"

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr qint64 LargestInput = 64 * 1024;
// Two fits (a refit while loading and the layout's) on the numeric table of three entries, each within
// its budget of 700 steps per entry, a few single steps, and the repeated steps, each of which halves a
// count that cannot exceed the largest double.
constexpr qint64 StepBudget = 2 * (700 * 3 + 1100 + 4);
// Keeps the walk over the ticks from being optimised away.
volatile double TickSink = 0.0;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// The layout pass of an axis: fit, then every tick that painting would place.
double LayOut(ZLinearScaleValues& values, double desiredCount)
{
    values.FitDivisions(desiredCount);
    const double size = values.GetMajorDivisionSize();
    const double majors = values.GetNumberOfMajorDivisions();
    const double minors = values.GetNumberOfMinorDivisions();
    const double first = values.GetFirstMajorDivisionValue();
    Require(std::isfinite(size) && size > 0.0 && std::isfinite(first));
    Require(majors >= 0.0 && majors <= ZLinearScaleValues::MaximumClockMajorDivisions);
    Require(minors >= 1.0 && minors <= ZLinearScaleValues::MaximumMinorDivisions);
    double sum = 0.0;
    const int majorCount = static_cast<int>(majors);
    const int minorCount = static_cast<int>(minors);
    for (int major = 0; major <= majorCount; ++major) {
        const double value = first + major * size;
        sum += value;
        for (int minor = 1; minor < minorCount && major < majorCount; ++minor)
            sum += value + minor * size / minors;
    }
    return sum;
}

// The axis item reads its element from the parent that holds it, and paints what it loaded.
void LoadAndPaintAxis(const QDomElement& axisElement)
{
    QDomDocument holder;
    QDomElement root = holder.createElement(QStringLiteral("Root"));
    holder.appendChild(root);
    root.appendChild(holder.importNode(axisElement, true));
    for (const bool horizontal : { true, false }) {
        ZLinearAxis axis(nullptr, nullptr, nullptr, horizontal, true);
        axis.setGeometry(horizontal ? QRectF(0, 0, 300, 30) : QRectF(0, 0, 40, 300));
        axis.Load(root);
        QImage image(horizontal ? QSize(300, 30) : QSize(40, 300), QImage::Format_ARGB32);
        QPainter painter(&image);
        QStyleOptionGraphicsItem option;
        axis.paint(&painter, &option, nullptr);
        painter.end();
        TickSink = TickSink + axis.ValueToPixel(axis.GetMaximum());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QDomDocument document;
    if (!ZXmlDocumentReader::Read(bytes, LargestInput, document))
        return 0;
    QDomElement parent = document.documentElement();
    if (parent.tagName() == QLatin1String("ZLinearAxisScaleValueController")) {
        QDomElement axis = document.createElement(QStringLiteral("ZLinearAxis"));
        axis.appendChild(document.removeChild(parent));
        document.appendChild(axis);
        parent = axis;
    }

    FakeScaleValueOwner horizontal(4, 15, true);
    FakeScaleValueOwner vertical(6, 12, false);
    FakeScaleValueOwner fixedRange(4, 50, true);
    fixedRange.mFixedIndependentRange = true;
    IScaleValueControllerOwner* const owners[] = { nullptr, &horizontal, &vertical, &fixedRange };
    for (const bool clockTime : { false, true }) {
        for (IScaleValueControllerOwner* owner : owners) {
            ZLinearScaleValues values(owner);
            values.SetClockTime(clockTime);
            values.Load(parent);
            TickSink = TickSink + LayOut(values, owner ? owner->GetMaximumMajorDivisionCount() / 2 : 8);
            Require(values.GetStepCount() <= StepBudget);

            QDomDocument saved;
            QDomElement axis = saved.createElement(QStringLiteral("ZLinearAxis"));
            saved.appendChild(axis);
            values.Save(axis);
            ZLinearScaleValues reloaded(owner);
            reloaded.SetClockTime(clockTime);
            reloaded.Load(axis);
            TickSink = TickSink + LayOut(reloaded, 6);
            Require(reloaded.GetStepCount() <= StepBudget);
        }
    }
    LoadAndPaintAxis(parent);
    return 0;
}
