/*
 * Matches the editor's size to its text, or the text's font to the editor. A text change is
 * answered by the first mode switched on, in the order scale-to-fit, auto-height, auto-width,
 * grow-to-fit. A resize fits the font again, and the size hints give layouts the document's height
 * when auto-height is on.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/PointSizeFit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QResizeEvent>
#include <QTextFrame>

#include <algorithm>
#include <cmath>

void ZTextEdit::SlotTextChange()
{
    QTextDocument* text = document();
    if (mScaleToFit) {
        ScaleToFit();
    } else if (mAutoHeight) {
        // The frame is counted at top and bottom: a document 60 high with a frame of 1 gives 62.
        const int height = int(text->size().height() + 2 * frameWidth());
        if (height != this->height()) {
            resize(width(), height);
            updateGeometry();
        }
    } else if (mAutoWidth) {
        const int width = int(text->size().width());
        if (width != this->width())
            resize(width, height());
    } else if (mGrowToFit && text->documentLayout()) {
        const QRectF bounds = text->documentLayout()->frameBoundingRect(text->rootFrame());
        // Rounded up so that a fraction of a pixel is not cut off. An editor of 120 by 40 whose
        // text needs 100 by 55 becomes 120 by 55.
        const int width = int(std::ceil(bounds.width()));
        const int height = int(std::ceil(bounds.height()));
        // Each side only ever grows.
        if (width > this->width() || height > this->height()) {
            setGeometry(x(), y(), std::max(width, this->width()), std::max(height, this->height()));
            updateGeometry();
        }
    }
}

void ZTextEdit::SetPointSize(double size)
{
    QFont sized = font();
    if (sized.pointSizeF() == size)
        return;
    sized.setPointSizeF(size);
    setFont(sized);
}

void ZTextEdit::ScaleToFit()
{
    QTextDocument* text = document();
    QAbstractTextDocumentLayout* layout = text ? text->documentLayout() : nullptr;
    if (!mScaleToFit || mFitting || !layout || text->isEmpty()
        || layout->frameBoundingRect(text->rootFrame()).isNull())
        return;
    const double start = font().pointSizeF();
    // A font sized in pixels reports -1 points and is left unfitted.
    if (!(start > 0))
        return;
    mFitting = true;
    const QRectF area(QPointF(0, 0), QSizeF(size()));
    const double best = PointSizeFit::LargestFittingPointSize(start, [&](double size) {
        SetPointSize(size);
        return area.contains(layout->frameBoundingRect(text->rootFrame()));
    });
    // The search may end on a size that is not its result.
    SetPointSize(best);
    mFitting = false;
}

void ZTextEdit::resizeEvent(QResizeEvent* event)
{
    // The base class lays the text out for the new width first; the fit below measures that
    // layout.
    QTextEdit::resizeEvent(event);
    if (mAutoHeight || mAutoWidth)
        emit SizeChanged(size());
    if (mScaleToFit && event->size().isValid())
        ScaleToFit();
}

QSize ZTextEdit::sizeHint() const
{
    if (mAutoHeight)
        return QSize(mFixedWidth, int(document()->size().height()));
    return QTextEdit::sizeHint();
}

QSize ZTextEdit::minimumSizeHint() const
{
    // Equal to sizeHint, so a layout is asked not to squeeze the editor below its text.
    if (mAutoHeight)
        return QSize(mFixedWidth, int(document()->size().height()));
    return QTextEdit::minimumSizeHint();
}
