#include "_OrvikGUILib/CrossPlatform/renderers/BaseCanvasCommand.h"
