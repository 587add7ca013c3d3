#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZPointPredictionDrawingTool.h"

// The point prediction tool (kind 11): the framework tool with the product's prompt text.
// Main thread only.
class VNPointPredictionDrawingTool : public ZPointPredictionDrawingTool
{
    Q_OBJECT

public:
    using ZPointPredictionDrawingTool::ZPointPredictionDrawingTool;

    // Text 12818 with text 5016 put in.
    QString GetPromptText() const override;
};
