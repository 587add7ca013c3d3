#pragma once

class QPainter;
class Z2DCanvasRenderer;

// One recorded drawing call of a canvas, linked to the call after it. Built whole before it is linked,
// and never changed afterwards.
class BaseCanvasCommand
{
public:
    BaseCanvasCommand() = default;
    virtual ~BaseCanvasCommand() = default;
    BaseCanvasCommand(const BaseCanvasCommand&) = delete;
    BaseCanvasCommand& operator=(const BaseCanvasCommand&) = delete;

    virtual void Execute(Z2DCanvasRenderer& renderer, QPainter& painter) = 0;
    virtual bool IsClear() const { return false; }
    // Commands that leave the painter alone let the replay batch the segments around them.
    virtual bool KeepsPainter() const { return false; }

    BaseCanvasCommand* GetNext() const { return mNext; }
    void SetNext(BaseCanvasCommand* next) { mNext = next; }

private:
    BaseCanvasCommand* mNext = nullptr;
};
