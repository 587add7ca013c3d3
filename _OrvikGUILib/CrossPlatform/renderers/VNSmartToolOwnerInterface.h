#pragma once

class ZAttachableAnnotation;

// The owner of annotations attached to it (the measurement renderer's area and table boxes): an
// annotation whose owner it is calls ToolDestroyed from its destructor. Main thread only.
class VNSmartToolOwnerInterface
{
public:
    virtual ~VNSmartToolOwnerInterface() = default;
    virtual void ToolDestroyed(ZAttachableAnnotation* annotation) = 0;
};
