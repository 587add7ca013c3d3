/*
 * Lets a Lua program draw on the workbook's canvas. A handler reads and bounds its arguments
 * first, then hands a small closure to Draw, which runs it through OnMain against the canvas
 * service. The handlers return no Lua values, so a program gets no sign that a drawing was
 * skipped. What the calls share on this side is the last cleared layer and the table of named
 * sprites, both held by LuaThread.
 */
#include "CrossPlatform/codetool/runner/LuaBridge.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ICanvasListenerService.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr int SpriteCells = 25;
constexpr int RememberedLayer = 3;
// Far beyond any canvas, yet small enough for the painter's arithmetic.
constexpr double FarthestCoordinate = 1e6;
constexpr double WidestPen = 1000.0;

// NaN is tested first because clamp's comparisons are false for it and would let it through. An
// infinity ends at the limit, so 1/0 becomes 1e6.
double Coordinate(lua_State* state, int index)
{
    const double value = LuaBridge::Number(state, index);
    return std::isnan(value) ? 0.0 : std::clamp(value, -FarthestCoordinate, FarthestCoordinate);
}

// Runs the drawing on the main thread with the workbook's canvas service; nothing without one.
void Draw(lua_State* state, const std::function<void(ICanvasListenerService*)>& body)
{
    // The lambda holds body by reference, and some closures hold their handler's locals the same
    // way, so this depends on OnMain running it before returning.
    LuaBridge::OnMain(state, [&body] {
        if (ICanvasListenerService* service = LuaThread::CanvasService())
            body(service);
        return LuaThread::NoError;
    });
}

} // namespace

int LuaBridge::CanvasClear(lua_State* state)
{
    const int mode = Truncated(state, 1);
    const int layer = Truncated(state, 2);
    // Mode 1 shows the layer, other nonzero modes hide it, and only mode 0 goes on to clear.
    if (mode != 0) {
        Draw(state,
            [layer, mode](ICanvasListenerService* canvas) { canvas->SetCanvasShown(layer, mode == 1); });
        return 0;
    }
    // Clearing 1 and then 3 clears layer 1 twice. Layers 0 to 2 are remembered, -1 is passed on
    // without being remembered, and other numbers are ignored.
    int cleared = layer;
    if (layer == RememberedLayer)
        cleared = LuaThread::sLastClearedLayer;
    else if (layer < -1 || layer > 2)
        return 0;
    else if (layer >= 0)
        LuaThread::sLastClearedLayer = layer;
    Draw(state, [cleared](ICanvasListenerService* canvas) { canvas->ClearCanvas(cleared); });
    return 0;
}

int LuaBridge::CanvasDrawToLayer(lua_State* state)
{
    const int layer = Truncated(state, 1);
    Draw(state, [layer](ICanvasListenerService* canvas) { canvas->SelectCanvas(layer); });
    return 0;
}

int LuaBridge::CanvasMoveDrawTo(lua_State* state)
{
    const bool draw = Truncated(state, 1) != 0;
    const QPointF point(Coordinate(state, 2), Coordinate(state, 3));
    Draw(state, [draw, point](ICanvasListenerService* canvas) {
        if (draw)
            canvas->DrawTo(point);
        else
            canvas->MoveTo(point);
    });
    return 0;
}

int LuaBridge::CanvasSetPenColorWidth(lua_State* state)
{
    // A part above 255 is 255; of the rest only the low eight bits count.
    auto part = [state](int index) { return double(std::min(Truncated(state, index), 255) & 0xFF); };
    // A part of 300 becomes 255, and -1 also becomes 255 because its low eight bits are all set.
    const int colour = ICanvasListener::PackColor(part(1), part(2), part(3));
    const double width = Number(state, 4);
    const double pen = std::isnan(width) ? 0.0 : std::clamp(width, 0.0, WidestPen);
    Draw(state, [colour, pen](ICanvasListenerService* canvas) {
        canvas->SetPenColor(colour);
        canvas->SetPenWidth(pen);
        canvas->SetBrushColor(colour);
    });
    return 0;
}

int LuaBridge::CanvasDrawRotatedFigure(lua_State* state)
{
    const bool ellipse = Truncated(state, 1) != 0;
    const QSizeF size(Coordinate(state, 2), Coordinate(state, 3));
    const double angle = Coordinate(state, 4);
    const int style = Integer(state, 5);
    Draw(state, [ellipse, size, angle, style](ICanvasListenerService* canvas) {
        canvas->SetBrushStyle(style);
        if (ellipse)
            canvas->DrawEllipse(size, angle);
        else
            canvas->DrawRect(size, angle);
    });
    return 0;
}

int LuaBridge::CanvasDraw5x5Sprite(lua_State* state)
{
    QVector<int> cells(SpriteCells);
    for (int cell = 0; cell < SpriteCells; ++cell)
        cells[cell] = Integer(state, cell + 1);
    Draw(state, [&cells](ICanvasListenerService* canvas) { canvas->Draw5x5Sprite(cells); });
    return 0;
}

int LuaBridge::CanvasDrawNamedSprite(lua_State* state)
{
    const QString name = Text(state, 1);
    const QSizeF size(Coordinate(state, 2), Coordinate(state, 3));
    const double angle = Coordinate(state, 4);
    Draw(state, [&name, size, angle](ICanvasListenerService* canvas) {
        // The lookup runs inside the closure, and a name that is not in the table draws nothing.
        // The service gets a pointer to the table's own entry, not to a copy.
        auto found = LuaThread::sNamedSprites.find(name);
        if (found != LuaThread::sNamedSprites.end())
            canvas->DrawSizedSprite(&found.value(), size, angle);
    });
    return 0;
}
