/*
 * Packs the description of a dragged axis, and separately a plot area's index, into drag data and
 * unpacks them again. Writer and reader must agree on the order and number of the qint32 values,
 * so a change on one side needs the same change on the other. Reading goes through local values
 * and assigns the result only after the stream proves complete, so a failed read leaves the target
 * as it was.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetDragInfo.h"

#include "framework/constants/DisplayConstants.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

void ZRenderSetDragInfo::Write(QMimeData& data) const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(mPlotAreaIndex) << qint32(mRenderSetIndex) << qint32(mAxisRole) << qint32(mAxisIndex)
           << qint32(mOnlyAxis ? 1 : 0);
    data.setData(RenderSetDragFormat, bytes);
}

bool ZRenderSetDragInfo::Read(const QMimeData& data)
{
    const QByteArray bytes = data.data(RenderSetDragFormat);
    if (bytes.isEmpty())
        return false;
    QDataStream stream(bytes);
    qint32 values[5] = { -1, -1, 0, -1, 0 };
    // With 18 bytes only four of the 4-byte values are complete; the fifth read passes the end and
    // changes the stream's status.
    for (qint32& value : values)
        stream >> value;
    // A cut-short description is no description.
    if (stream.status() != QDataStream::Ok)
        return false;
    mPlotAreaIndex = values[0];
    mRenderSetIndex = values[1];
    mAxisRole = values[2];
    mAxisIndex = values[3];
    mOnlyAxis = values[4] != 0;
    return true;
}

void ZRenderSetDragInfo::WritePlotAreaIndex(QMimeData& data, int plotAreaIndex)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(plotAreaIndex);
    data.setData(PlotAreaDragFormat, bytes);
}

bool ZRenderSetDragInfo::ReadPlotAreaIndex(const QMimeData& data, int& plotAreaIndex)
{
    const QByteArray bytes = data.data(PlotAreaDragFormat);
    if (bytes.isEmpty())
        return false;
    QDataStream stream(bytes);
    qint32 value = 0;
    stream >> value;
    if (stream.status() != QDataStream::Ok)
        return false;
    plotAreaIndex = value;
    return true;
}
