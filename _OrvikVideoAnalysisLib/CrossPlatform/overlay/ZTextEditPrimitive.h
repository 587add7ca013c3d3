#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEditGraphicsItem.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZOverlayPrimitive.h"

extern template class ZOverlayPrimitive<ZTextEditGraphicsItem>;

// An editable rich text drawn for the overlay, which reports when its text gains or loses the focus.
// Its owner saves the text. Main thread.
class ZTextEditPrimitive : public ZOverlayPrimitive<ZTextEditGraphicsItem>
{
public:
    using ZOverlayPrimitive<ZTextEditGraphicsItem>::ZOverlayPrimitive;

    // With the item and whether it has the focus now.
    ZEvent<QGraphicsItem*, bool> FocusChanged;

protected:
    void OnTextBoxFocusChanged(bool hasFocus) override
    {
        ZTextEditGraphicsItem::OnTextBoxFocusChanged(hasFocus);
        FocusChanged.Raise(this, hasFocus);
    }
};
