#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/IArrangedReadout.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZReadoutArranger.h"

#include <QGraphicsItem>

// A read-out that stays where its item stands, as a box a teacher dragged does: the plot's other
// read-outs keep clear of it. Marks the item while it lives.
class StayingReadout : public IArrangedReadout
{
public:
    explicit StayingReadout(QGraphicsItem& item)
        : mItem(item)
    {
        ZReadoutArranger::MarkAsReadout(mItem, this);
    }
    ~StayingReadout() override { ZReadoutArranger::Unmark(mItem); }
    StayingReadout(const StayingReadout&) = delete;
    StayingReadout& operator=(const StayingReadout&) = delete;

    bool DescribeReadout(const ZDataArea& area, bool, ZReadoutLayout::Box& box) const override
    {
        const QRectF shown = area.mapRectFromItem(&mItem, mItem.boundingRect());
        box.mStays = true;
        box.mWish = shown.topLeft();
        box.mSize = shown.size();
        return true;
    }
    void PlaceReadout(const ZDataArea&, const ZReadoutLayout::Place&) override { }

private:
    QGraphicsItem& mItem;
};
