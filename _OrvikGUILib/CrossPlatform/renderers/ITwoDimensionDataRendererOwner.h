#pragma once

#include <QUuid>

class ZDataRenderBasicProperties;
class ZTwoDimensionDataRender;

// What a renderer asks of the one that holds it (a render set). A renderer calls it only while the
// owner is set, so an owner that lets a renderer go clears it first.
class ITwoDimensionDataRendererOwner
{
public:
    virtual ~ITwoDimensionDataRendererOwner() = default;

    virtual void RendererChanged(ZTwoDimensionDataRender* renderer) = 0;
    virtual void RendererReleased(ZTwoDimensionDataRender* renderer) = 0;
    virtual int GetInstanceIdentifier() const = 0;
    virtual int GetShownRendererCount() const = 0;
    virtual bool ContainsRenderer(ZTwoDimensionDataRender* renderer) const = 0;
    virtual ZDataRenderBasicProperties* GetInputPropertiesOrTemplate(const QUuid& euid) const = 0;
};
