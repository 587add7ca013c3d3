#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QUuid>

#include <cstdint>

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

    // Notices an owner may take; the defaults ignore them. A renderer being destroyed is gone when
    // RendererDestroyed returns; a parked one waits for its data set to come back.
    enum NoticeKind : int32_t { NoticeSelection = 5, NoticeExclusion = 6 };
    virtual void RendererDestroyed(ZTwoDimensionDataRender* renderer, const ZDataToken& token);
    virtual void ParkRenderer(ZTwoDimensionDataRender* renderer);
    virtual void TakeRendererBack(ZTwoDimensionDataRender* renderer);
    virtual void RendererNotice(ZTwoDimensionDataRender* renderer, int32_t kind);
    virtual void RendererVisibilityChanged(
        ZTwoDimensionDataRender* renderer, const ZDataToken& token, bool shown);
    virtual void RendererDataSetNameChanged(ZTwoDimensionDataRender* renderer, const ZDataToken& token);
    virtual void RendererLockChanged(const ZDataToken& token, bool locked);
    virtual void RendererActiveChanged(ZTwoDimensionDataRender* renderer, bool active);
    virtual void RendererSourceTypeChanged(
        int32_t oldType, const ZDataToken& oldToken, int32_t newType, const ZDataToken& newToken);
    virtual void RendererDecorationsChanged(ZTwoDimensionDataRender* renderer, bool first, bool second);
    // The appearance kept for a measurement; null when none is kept.
    virtual ZDataRenderBasicProperties* GetInputProperties(const QUuid& euid) const;
    // The plot area's own set, which the newest run's renderer keeps up to date; null without one.
    virtual ZDataRenderBasicProperties* GetPlotAreaProperties() const;
};
