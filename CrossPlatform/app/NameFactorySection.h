#pragma once
#include "framework/core/xml/ISavable.h"

// The process-wide name factory as the owner of the NameFactory section. Main thread.
class NameFactorySection : public ISavable
{
public:
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
};
