#include "_OrvikGUILib/CrossPlatform/widgets/ElidedText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

// Less than a pixel more than the room: the text is drawn into the room whole.
constexpr qreal RoundingAllowance = 1.0;

} // namespace

QString ElidedToRoom(const QPainter& painter, const QString& text, Qt::TextElideMode mode, qreal room)
{
    const QFontMetricsF metrics
        = painter.device() ? QFontMetricsF(painter.font(), painter.device()) : QFontMetricsF(painter.font());
    if (metrics.horizontalAdvance(text) <= room + RoundingAllowance)
        return text;
    return metrics.elidedText(text, mode, std::max<qreal>(room, 0.0));
}
