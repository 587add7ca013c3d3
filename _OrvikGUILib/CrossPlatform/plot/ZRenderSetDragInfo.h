#pragma once

class QMimeData;

// What a dragged axis carries: its display's plot area (-1 until the display fills it in), the render
// set of the axis (-1 for none), the axis's side and place, and whether it is its plot area's only
// dependent axis. Written into drag data as five 32-bit integers; the display's plot-area index
// travels in a format of its own.
struct ZRenderSetDragInfo
{
    int mPlotAreaIndex = -1;
    int mRenderSetIndex = -1;
    int mAxisRole = 0;
    int mAxisIndex = -1;
    bool mOnlyAxis = false;

    void Write(QMimeData& data) const;
    // False when the data holds no such description or an empty one.
    bool Read(const QMimeData& data);

    static void WritePlotAreaIndex(QMimeData& data, int plotAreaIndex);
    static bool ReadPlotAreaIndex(const QMimeData& data, int& plotAreaIndex);
};
