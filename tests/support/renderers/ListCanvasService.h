/*
 * Fans each canvas call out to a list of raw listener pointers, in the order they were added; with
 * an empty list the drawing calls do nothing and SelectCanvas answers false. The list does not own
 * its listeners, so a listener must be removed before it is destroyed. The loops walk the live
 * list, so listeners must be added or removed between calls, not from within one.
 */
#pragma once
#include "_OrvikGUILib/CrossPlatform/renderers/ICanvasListenerService.h"

#include <QList>

// A canvas relay as the workbook keeps one: every call goes to the registered canvases in order.
class ListCanvasService final : public ICanvasListenerService
{
public:
    void AddCanvasListener(ICanvasListener* listener) override
    {
        // Without this check a canvas registered twice would get every call twice, and the single
        // removal below would leave one entry behind.
        if (!mListeners.contains(listener))
            mListeners.append(listener);
    }
    void RemoveCanvasListener(ICanvasListener* listener) override { mListeners.removeOne(listener); }

    void ClearCanvas(int canvas) override
    {
        // qAsConst keeps the range-for from detaching the implicitly shared QList, which would
        // copy it whenever another copy is alive.
        for (ICanvasListener* listener : qAsConst(mListeners))
            listener->ClearCanvas(canvas);
    }
    void SetCanvasShown(int canvas, bool flag) override
    {
        for (ICanvasListener* listener : qAsConst(mListeners))
            listener->SetCanvasShown(canvas, flag);
    }
    bool SelectCanvas(int canvas) override
    {
        bool answer = false;
        // Each answer overwrites the one before, so the last listener decides: true then false
        // gives false. The loop does not stop at a true, so later canvases still hear the
        // selection.
        for (ICanvasListener* listener : qAsConst(mListeners))
            answer = listener->SelectCanvas(canvas);
        return answer;
    }
    void MoveTo(const QPointF& point) override
    {
        for (ICanvasListener* listener : qAsConst(mListeners))
            listener->MoveTo(point);
    }
    void DrawTo(const QPointF& point) override
    {
        for (ICanvasListener* listener : qAsConst(mListeners))
            listener->DrawTo(point);
    }
    void SetPenColor(int color) override
    {
        for (ICanvasListener* listener : qAsConst(mListeners))
            listener->SetPenColor(color);
    }
    void SetPenWidth(double width) override
    {
        for (ICanvasListener* listener : qAsConst(mListeners))
            listener->SetPenWidth(width);
    }
    void DrawRect(const QSizeF& size, double angle) override
    {
        for (ICanvasListener* listener : qAsConst(mListeners))
            listener->DrawRect(size, angle);
    }
    void DrawEllipse(const QSizeF& size, double angle) override
    {
        for (ICanvasListener* listener : qAsConst(mListeners))
            listener->DrawEllipse(size, angle);
    }
    void SetBrushColor(int color) override
    {
        for (ICanvasListener* listener : qAsConst(mListeners))
            listener->SetBrushColor(color);
    }
    void SetBrushStyle(int style) override
    {
        for (ICanvasListener* listener : qAsConst(mListeners))
            listener->SetBrushStyle(style);
    }
    void Draw5x5Sprite(QVector<int> cells) override
    {
        for (ICanvasListener* listener : qAsConst(mListeners))
            listener->Draw5x5Sprite(cells);
    }
    void DrawSizedSprite(QPixmap* sprite, const QSizeF& size, double angle) override
    {
        for (ICanvasListener* listener : qAsConst(mListeners))
            listener->DrawSizedSprite(sprite, size, angle);
    }

    QList<ICanvasListener*> mListeners;
};
