#pragma once

#include "_OrvikGUILib/CrossPlatform/graphtools/ZAnnotationToolBase.h"

class ZMouseReleaseEventArgs;

// The annotation of a measured series that shows the signed area under it with its units: a text box
// joined to an anchor on the series. Its one floating button switches the area off for the graph.
// Made by its renderer the first time the area is shown and kept. Main thread only.
class AreaUnderCurveAnnotation : public ZAnnotationToolBase
{
    Q_OBJECT

public:
    static constexpr int ChangeText = 13467;
    static constexpr int AreaText = 11121;

    AreaUnderCurveAnnotation(QGraphicsObject* parent, ZPlotArea* plotArea);
    ~AreaUnderCurveAnnotation() override;

    void SetFocused(bool focused) override;
    // IFloatingButtonOwner
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override;

private slots:
    void SlotRemoveAreaUnderCurveTriggered();

private:
    void OnBoxMoved(QGraphicsWidget& box, const QPointF& position);
    void OnBoxReleased(bool& handled, ZMouseReleaseEventArgs& args);
};
