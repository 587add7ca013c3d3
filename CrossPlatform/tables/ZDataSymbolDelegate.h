#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataSymbolRenderer.h"

#include <QGraphicsWidget>

// The item in one legend cell: a data set's plot symbol, with a lock picture over it for a locked data
// set, or a short horizontal line for a single-value source. The legend sets the four members
// whenever it shows a data set in the cell. Main thread only.
class ZDataSymbolDelegate : public QGraphicsWidget
{
    Q_OBJECT

public:
    ZDataSymbolDelegate(const ZDataSymbol& symbol, QGraphicsItem* parent, int sourceType);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    QColor GetSymbolColor() const { return QColor::fromRgba(mSymbolRenderer.Symbol().GetColor()); }

    ZDataSymbolRenderer mSymbolRenderer;
    int mSourceType = 0;
    ZDataToken mToken;
    bool mLocked = false;

protected:
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint) const override;
};
