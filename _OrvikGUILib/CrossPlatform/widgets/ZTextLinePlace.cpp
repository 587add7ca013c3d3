/*
 * Works out from a line's measures, a box and an alignment where the line is drawn and whether it
 * must be cut.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextLinePlace.h"

#include <QTextLine>

ZTextLinePlace::ZTextLinePlace(const QTextLine& line, const QRectF& box, Qt::Alignment alignment)
    : mWidth(line.naturalTextWidth())
    , mHeight(line.ascent() + line.descent())
    , mAdvance(line.horizontalAdvance())
{
    qreal x = 0.0;
    qreal y = 0.0;
    if (alignment & Qt::AlignBottom)
        y = box.height() - mHeight;
    else if (alignment & Qt::AlignVCenter)
        y = (box.height() - mHeight) / 2;
    if (alignment & Qt::AlignRight)
        x = box.width() - mWidth;
    else if (alignment & Qt::AlignHCenter)
        x = (box.width() - mWidth) / 2;
    mCut = !box.contains(QRectF(box.x() + x, box.y() + y, mWidth, mHeight));
    // The cut test takes the natural width, the origin the advance: right-aligned in a box 100
    // wide, width 40 is tested at 60, advance 44 draws from 56.
    x = 0.0;
    if (alignment & Qt::AlignRight)
        x = box.width() - mAdvance;
    else if (alignment & Qt::AlignHCenter)
        x = (box.width() - mAdvance) / 2;
    mOrigin = QPointF(box.x() + x, box.y() + y);
}
