/*
 * Keeps one replaceable factory for resize handles in a static slot, which Instance fills with the
 * default when it finds it empty.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZBoxControlPointWidgetCreator.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZBoxControlPointWidget.h"

#include <memory>

namespace {

std::unique_ptr<ZBoxControlPointWidgetCreator>& CreatorSlot()
{
    // Built at the first call, so it does not depend on the initialisation order of other statics.
    static std::unique_ptr<ZBoxControlPointWidgetCreator> slot;
    return slot;
}

} // namespace

ZBoxControlPointWidget* ZBoxControlPointWidgetCreator::Create(
    QGraphicsItem* parent, QGraphicsWidget* owner, BoxControlPointType kind, bool resizable)
{
    return new ZBoxControlPointWidget(parent, owner, kind, resizable);
}

ZBoxControlPointWidgetCreator* ZBoxControlPointWidgetCreator::Instance()
{
    auto& slot = CreatorSlot();
    if (!slot)
        slot = std::make_unique<ZBoxControlPointWidgetCreator>();
    return slot.get();
}

void ZBoxControlPointWidgetCreator::SetInstance(ZBoxControlPointWidgetCreator* creator)
{
    // Deletes the previous creator, so pointers taken from Instance earlier must not be kept.
    CreatorSlot().reset(creator);
}
