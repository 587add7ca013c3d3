#pragma once
#include "CrossPlatform/sensortools/BallisticLauncherTool.h"

// The page tool of the carts' trigger droppers: the launcher tool for accessory kind 5, with its own
// texts, saved names and panels. Main thread only.
class TriggerDropperTool : public BallisticLauncherTool
{
    Q_OBJECT

public:
    TriggerDropperTool();
    ~TriggerDropperTool() override;
};
