#pragma once

class QGraphicsItem;

// A graphics item with the layer key that decides its z band. The item is not owned and may be null.
class ZGraphVisualLayeredItem
{
public:
    ZGraphVisualLayeredItem() = default;
    ZGraphVisualLayeredItem(int layerKey, QGraphicsItem* item)
        : mLayerKey(layerKey)
        , mItem(item)
    {
    }
    ZGraphVisualLayeredItem(const ZGraphVisualLayeredItem&) = default;
    ZGraphVisualLayeredItem& operator=(const ZGraphVisualLayeredItem&) = default;
    virtual ~ZGraphVisualLayeredItem() = default;

    int mLayerKey = 0;
    QGraphicsItem* mItem = nullptr;
};
