#include "CrossPlatform/tables/ZDataSymbolDelegate.h"

#include "framework/core/language/ZResourceManager.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {

// The lock picture, read once; an unreadable file draws nothing and has no size.
QSvgRenderer& LockPicture()
{
    static QSvgRenderer picture(ZResourceManager::GetImagePath(QStringLiteral("general_Lock.svg")));
    return picture;
}

bool IsSingleValueSource(int sourceType)
{
    return sourceType == 100 || sourceType == 101;
}

} // namespace

ZDataSymbolDelegate::ZDataSymbolDelegate(const ZDataSymbol& symbol, QGraphicsItem* parent, int sourceType)
    : QGraphicsWidget(parent)
    , mSymbolRenderer(symbol)
    , mSourceType(sourceType)
{
    mSymbolRenderer.MarkDirty();
    setVisible(true);
    const QSize natural = LockPicture().defaultSize();
    resize(natural.width() + 17, natural.height() + 11);
}

void ZDataSymbolDelegate::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    const QRectF area = rect();
    if (IsSingleValueSource(mSourceType)) {
        painter->setPen(QPen(GetSymbolColor(), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const double y = area.center().y();
        painter->drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter->restore();
        return;
    }
    // The drawing shared by every item of the same symbol: a new run's row would otherwise parse it
    // again where its selector and legend already have.
    if (QSvgRenderer* renderer = ZDataSymbolRenderer::SharedRendererOf(mSymbolRenderer.Symbol())) {
        if (renderer->isValid()) {
            QRectF square(0.0, 0.0, 10.0, 10.0);
            square.moveCenter(area.center());
            renderer->render(painter, square);
        }
    }
    if (mLocked && LockPicture().isValid())
        LockPicture().render(painter, QRectF(area.topLeft(), QSizeF(LockPicture().defaultSize())));
    painter->restore();
}

QSizeF ZDataSymbolDelegate::sizeHint(Qt::SizeHint, const QSizeF&) const
{
    return QSizeF(12.0, 12.0);
}
