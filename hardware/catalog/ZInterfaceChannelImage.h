#pragma once
#include <QPair>
#include <QRect>
#include <QString>
#include <QVector>

// The picture of an interface type and the hit rectangles of its ports, as the catalog gives them.
struct ZInterfaceChannelImage
{
    int mInterfaceType = 0;
    QString mImagePath; // empty when the entry names no picture
    QVector<QPair<QRect, int>> mChannels; // (hit rectangle, channel id) per "Channel" with "HitRect"
};
