/*
 * Writes canvas drawing calls down as text, so that a test can compare what was drawn, and in
 * which order, with a list of strings. The overrides format their arguments and pass the text to
 * Note, which adds the thread mark and appends it to mCalls. Nothing is painted and no canvas
 * state is kept. The list grows on the calling thread without a lock, so read it once that thread
 * has stopped drawing.
 */
#pragma once
#include "_OrvikGUILib/CrossPlatform/renderers/ICanvasListener.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

// A canvas that writes every drawing call down ("DrawTo(3,4)"), with " off main" for a call that
// came from another thread than the application's.
class RecordingCanvasListener : public ICanvasListener
{
public:
    void ClearCanvas(int canvas) override { Note(QStringLiteral("ClearCanvas(%1)").arg(canvas)); }
    void SetCanvasShown(int canvas, bool flag) override
    {
        // The flag is noted as a number: canvas 2 shown gives "SetCanvasShown(2,1)", hidden
        // "SetCanvasShown(2,0)".
        Note(QStringLiteral("SetCanvasShown(%1,%2)").arg(canvas).arg(flag));
    }
    bool SelectCanvas(int canvas) override
    {
        Note(QStringLiteral("SelectCanvas(%1)").arg(canvas));
        // Every canvas number is accepted, so a caller that checks the result goes on drawing.
        return true;
    }
    void MoveTo(const QPointF& point) override
    {
        Note(QStringLiteral("MoveTo(%1,%2)").arg(point.x()).arg(point.y()));
    }
    void DrawTo(const QPointF& point) override
    {
        Note(QStringLiteral("DrawTo(%1,%2)").arg(point.x()).arg(point.y()));
    }
    void SetPenColor(int color) override
    {
        // The color is noted as eight hexadecimal digits, padded with zeros: 255 becomes 000000ff.
        // The cast shows a negative int as its bit pattern, -65536 as ffff0000.
        Note(QStringLiteral("SetPenColor(%1)").arg(uint(color), 8, 16, QLatin1Char('0')));
    }
    void SetPenWidth(double width) override { Note(QStringLiteral("SetPenWidth(%1)").arg(width)); }
    void DrawRect(const QSizeF& size, double angle) override
    {
        Note(QStringLiteral("DrawRect(%1,%2,%3)").arg(size.width()).arg(size.height()).arg(angle));
    }
    void DrawEllipse(const QSizeF& size, double angle) override
    {
        Note(QStringLiteral("DrawEllipse(%1,%2,%3)").arg(size.width()).arg(size.height()).arg(angle));
    }
    void SetBrushColor(int color) override
    {
        Note(QStringLiteral("SetBrushColor(%1)").arg(uint(color), 8, 16, QLatin1Char('0')));
    }
    void SetBrushStyle(int style) override { Note(QStringLiteral("SetBrushStyle(%1)").arg(style)); }
    void Draw5x5Sprite(QVector<int> cells) override
    {
        QStringList parts;
        for (int cell : cells)
            parts << QString::number(cell);
        Note(QStringLiteral("Draw5x5Sprite(%1)").arg(parts.join(QLatin1Char(','))));
    }
    // The pixmap is left out of the note, so a test can tell sprites apart by size and angle
    // alone.
    void DrawSizedSprite(QPixmap*, const QSizeF& size, double angle) override
    {
        Note(QStringLiteral("DrawSizedSprite(%1,%2,%3)").arg(size.width()).arg(size.height()).arg(angle));
    }

    QStringList mCalls;

private:
    void Note(const QString& call)
    {
        // Needs a living QCoreApplication, whose thread counts as the main one.
        const bool onMain = QThread::currentThread() == QCoreApplication::instance()->thread();
        mCalls << (onMain ? call : call + QStringLiteral(" off main"));
    }
};
