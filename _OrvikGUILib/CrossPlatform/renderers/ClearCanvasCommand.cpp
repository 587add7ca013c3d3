/*
 * Hands itself to the renderer as the new playback start, leaving the painter alone.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/ClearCanvasCommand.h"

#include "_OrvikGUILib/CrossPlatform/renderers/Z2DCanvasRenderer.h"

void ClearCanvasCommand::Execute(Z2DCanvasRenderer& renderer, QPainter& painter)
{
    (void)painter;
    renderer.StartPlaybackAt(this);
}
