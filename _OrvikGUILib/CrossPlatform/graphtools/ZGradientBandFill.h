#pragma once

#include <QImage>

#include <memory>

class QLinearGradient;
class QPainter;
class QRectF;

// A wide rectangle filled with a linear gradient whose colours change along one of its sides only, such
// as a value's band across a plot: Qt's raster engine works out the gradient pixel by pixel, which is
// dear. A short piece of the rectangle, as long as its two ends, is filled the same way into an image;
// its middle is repeated out to the full length and the whole laid down at once: the pixels are those
// of filling the rectangle. Where that is not known to hold the caller fills it itself. Owned by the
// item that paints; GUI thread only.
class ZGradientBandFill
{
public:
    ZGradientBandFill();
    ~ZGradientBandFill();

    // Fills the rectangle as QPainter::fillRect would with the gradient, whose colours must change
    // along x only (acrossX) or along y only, and answers true; or answers false and paints nothing.
    bool Fill(QPainter* painter, const QRectF& rect, const QLinearGradient& gradient, bool acrossX);
    // What the last Fill answered.
    bool FilledFromImage() const { return mFilledFromImage; }

private:
    bool FillFromImage(QPainter* painter, const QRectF& rect, const QLinearGradient& gradient, bool acrossX);

    // What the piece was last filled from: the same again leaves its pixels as they are, as a band
    // that did not move is painted again in every repaint that meets it. None while unknown.
    struct PieceSource;

    bool mFilledFromImage = false;
    std::unique_ptr<PieceSource> mPieceSource;
    QImage mPiece;
    QImage mImage;
};
