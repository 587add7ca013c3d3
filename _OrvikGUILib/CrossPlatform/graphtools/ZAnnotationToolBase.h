#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"

#include <QPointF>
#include <QSizeF>

class ZAttachableAnnotation;
class ZSmartToolBaseObjectOwner;

// A graph tool that shows itself as an attachable annotation (text box, anchor box, leader line) over
// the whole data area: font, focus, layering, suspension and restoration go through the annotation,
// which the tool owns. Layer 8. Main thread only.
class ZAnnotationToolBase : public ZGraphTool
{
    Q_OBJECT

public:
    static constexpr int AnnotationLayer = 8;

    ZAnnotationToolBase(QGraphicsObject* parent, ZPlotArea* plotArea, const QSizeF& boxSize,
        const QPointF& anchorPos, const QPointF& boxPos, ZSmartToolBaseObjectOwner* objectOwner);
    ~ZAnnotationToolBase() override;

    ZAttachableAnnotation* GetAnnotation() const { return mAnnotation; }
    // Covers the plot area's data area; for a change of the plot area's size.
    void FitToPlotArea();

    void SetFont(const QFont& font) override;
    QFont GetFont() const override;
    bool HasFocus() const override;
    // Hides every part when the token is the tool's own.
    void SuspendTool(const ZDataToken& token) override;
    void RestoreTool(const ZDataToken& token) override;

    // ZGraphVisualLayeringManagedElement: the text box, then the anchor box, the line and the tool.
    ZGraphVisualLayeredItem GetLayeredItem() override;
    void OnLayeringUpdate(std::vector<ZGraphVisualLayeredItem>& items) override;

private:
    void SetPartsSuspended(bool suspended);

    ZAttachableAnnotation* mAnnotation = nullptr;
};
