#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "tests/support/plot/TextCapturePaintDevice.h"

#include <QPainter>
#include <QStringList>
#include <QStyleOptionGraphicsItem>
#include <QVector>

#include <cmath>
#include <string>

// The scale values an axis paints: their texts in the order drawn and the room each text takes, in the
// axis's coordinates.
struct PaintedAxisLabels
{
    QStringList mTexts;
    QVector<QRectF> mBoxes;

    static PaintedAxisLabels Of(ZLinearAxis& axis)
    {
        const QSizeF size = axis.size();
        TextCapturePaintDevice device(int(std::ceil(size.width())) + 1, int(std::ceil(size.height())) + 1);
        QPainter painter(&device);
        QStyleOptionGraphicsItem option;
        axis.paint(&painter, &option, nullptr);
        painter.end();
        return { device.Texts(), device.TextBoxes() };
    }

    std::string Joined() const { return mTexts.join(QLatin1Char(' ')).toStdString(); }

    // The first pair of texts, in drawing order, that touch or run into each other along the axis: as
    // "text / text", empty when every text keeps clear of the next.
    std::string FirstCollision(bool horizontal) const
    {
        for (int i = 1; i < mBoxes.size(); ++i) {
            const QRectF& a = mBoxes.at(i - 1);
            const QRectF& b = mBoxes.at(i);
            const bool apart = horizontal ? (a.right() < b.left() || b.right() < a.left())
                                          : (a.bottom() <= b.top() || b.bottom() <= a.top());
            if (!apart)
                return (mTexts.at(i - 1) + QStringLiteral(" / ") + mTexts.at(i)).toStdString();
        }
        return std::string();
    }
};
