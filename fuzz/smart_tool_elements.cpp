// The saved annotation of a graph tool from outside: the bytes are a document read through the bounded
// document reader, whose root stands for the plot area's element that holds the "SmartTool" element.
// It loads into an annotation on a real plot area with two render sets, whose parts are then laid out
// against the axes; the saved form is read into a second annotation. Whatever the file says, every part
// ends with a finite place and size, finite positions in units and a finite layering value; anything
// else aborts.
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/xml/ZXmlDocumentReader.h"
#include "tests/support/plot/ConcretePlotArea.h"

#include <QDomDocument>
#include <QGraphicsScene>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr qint64 LargestInput = 64 * 1024;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool Finite(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

void RequirePart(const QGraphicsWidget* part)
{
    Require(part != nullptr);
    Require(Finite(part->pos()));
    Require(std::isfinite(part->size().width()) && std::isfinite(part->size().height()));
    Require(part->size().width() >= 0 && part->size().height() >= 0);
    Require(std::isfinite(part->zValue()));
}

void RequireSound(ZAttachableAnnotation& annotation)
{
    RequirePart(annotation.GetBox());
    RequirePart(annotation.GetAnchor());
    RequirePart(annotation.GetLine());
    Require(Finite(annotation.mBoxOrigin) && Finite(annotation.mBoxPreferredOrigin));
    Require(Finite(annotation.mAnchorOrigin) && Finite(annotation.mBoxCenterOrigin));
    Require(Finite(annotation.mAnchorCenterOrigin) && Finite(annotation.mBoxOffset));
    Require(Finite(annotation.GetLine()->mDrawnStart) && Finite(annotation.GetLine()->mDrawnEnd));
    const double ratio = annotation.GetBox()->mSpotInsetRatio;
    Require(ratio >= 0 && ratio <= 1);
}

void ReadAndLayOut(ZAttachableAnnotation& annotation, QDomElement element)
{
    annotation.ReadSettings(element);
    RequireSound(annotation);
    annotation.FollowAxes();
    annotation.MoveBy(1, QPointF(3, -2));
    RequireSound(annotation);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QDomDocument document;
    if (!ZXmlDocumentReader::Read(bytes, LargestInput, document))
        return 0;

    QGraphicsScene scene;
    auto* plotArea = new ConcretePlotArea(nullptr, nullptr);
    scene.addItem(plotArea);
    plotArea->setGeometry(0, 0, 600, 400);
    plotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis)->SetRange(0, 10);
    plotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis)->SetRange(-5, 5);
    plotArea->GetIndependentAxis()->SetRange(0, 20);
    {
        ZAttachableAnnotation loaded(
            plotArea->GetDataArea(), plotArea, QSizeF(40, 20), QPointF(50, 50), QPointF(120, 80), nullptr);
        ReadAndLayOut(loaded, document.documentElement());

        QDomDocument saved;
        QDomElement root = saved.createElement(QStringLiteral("PlotArea"));
        saved.appendChild(root);
        loaded.WriteSettings(root);
        ZAttachableAnnotation reloaded(
            plotArea->GetDataArea(), plotArea, QSizeF(10, 10), QPointF(5, 5), QPointF(30, 30), nullptr);
        ReadAndLayOut(reloaded, root);
    }
    delete plotArea;
    ZUndoStack::DestroyInstance();
    return 0;
}
