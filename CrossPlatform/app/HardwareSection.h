#pragma once
#include "framework/core/xml/ISavable.h"

// The hardware manager as the owner of the Hardware section; nothing without a manager. Main thread.
class HardwareSection : public ISavable
{
public:
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
};
