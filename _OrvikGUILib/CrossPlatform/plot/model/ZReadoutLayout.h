#pragma once
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

// Where a graph's legend and its movable read-outs (statistics, fit boxes, tables, tool read-outs) stand
// inside its data area: one answer for one question, whatever order the boxes came in or where they
// stood before, so that a graph shows the same layout on screen, after it is opened again and on the
// printed sheet. Every box stays inside the area and off the others, at the largest size (down to half)
// that allows it; of the free places it takes the one that hides the fewest drawn points, then the one
// nearest its wish. Boxes a teacher dragged stay where they were put, and the others keep clear of them.
class ZReadoutLayout
{
public:
    // The order in which boxes take their places: the legend first, then the statistics (their places
    // follow their values), then the other read-outs.
    enum Kind {
        Legend = 0,
        Statistic = 1,
        Readout = 2,
    };

    struct Box
    {
        // Orders boxes of one kind that would otherwise tie (two fits' boxes of the same size and wish).
        QString mKey;
        int mKind = Readout;
        // At full size.
        QSizeF mSize;
        // The top left corner it would take on an empty plot; where a teacher put it when it stays.
        QPointF mWish;
        bool mStays = false;
        // Whether it moves off drawn points where it can (a statistic keeps to its value's line).
        bool mAvoidsPoints = true;
        // Whether it keeps clear of yielding boxes (a range over the data) where there is room.
        bool mAvoidsYielding = true;
        // The sizes it may take, largest first.
        QVector<double> mScales { 1.0, 0.9, 0.8, 0.7, 0.6, 0.5 };
        // The point it reads out, which it leaves in view; empty for none.
        QRectF mOwnPoint;
    };

    struct Input
    {
        QRectF mArea;
        QVector<Box> mBoxes;
        // Boxes drawn over the data that read-outs keep clear of while there is room (a selected range).
        QVector<QRectF> mYielding;
        // What the graph draws as points, each with the size of its symbol.
        QVector<QRectF> mPoints;
        // Space kept between boxes.
        double mGap = 4.0;
    };

    struct Place
    {
        QPointF mTopLeft;
        double mScale = 1.0;
        bool operator==(const Place& other) const
        {
            return mTopLeft == other.mTopLeft && mScale == other.mScale;
        }
    };

    // One place for each box, in the order of the input's boxes.
    static QVector<Place> Compute(const Input& input);
};
