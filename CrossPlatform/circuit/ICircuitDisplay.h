#pragma once
#include <QUuid>

// The circuit display as its diagram, palette and viewport see it. Main thread only.
class ICircuitDisplay
{
public:
    virtual ~ICircuitDisplay() = default;
    // 1 the US symbols, 2 the international ones.
    virtual int GetComponentStyle() = 0;
    // How current is shown: 0 moving dots, other values direction marks.
    virtual int GetAnimationStyle() = 0;
    virtual double GetZoomFactor() = 0;
    // The page the display stands on, the selection scope of the graphs its meters show; null before
    // the display reaches a page.
    virtual QUuid GetPageId() const { return {}; }
};
