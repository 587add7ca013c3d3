#pragma once
#include <QVector>

// The same objects seen through a base they implement, in the same order.
template <typename Face, typename Own> QVector<Face*> AsFaces(const QVector<Own*>& own)
{
    QVector<Face*> faces;
    faces.reserve(own.size());
    for (Own* object : own)
        faces.append(object);
    return faces;
}
