/*
 * Supplies the appearance defaults that need no application state; implementations may override
 * both.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"

#include <QFont>
#include <QPen>

IGUIAppearance::IGUIAppearance(QObject* parent)
    : QObject(parent)
{
}

IGUIAppearance::~IGUIAppearance() = default;

QFont IGUIAppearance::ScaledFont(const QFont& source, double factor) const
{
    QFont font;
    font.setFamily(source.defaultFamily());
    // Qt reports -1 here for a font sized in pixels. The integer division below rounds down, so 15
    // pixels become 22.
    if (source.pointSizeF() > 0)
        font.setPointSizeF(source.pointSizeF() * factor);
    else
        font.setPixelSize(source.pixelSize() * 150 / 100);
    return font;
}

QPen IGUIAppearance::GetPrintPen() const
{
    return QPen(Qt::black, 1);
}
