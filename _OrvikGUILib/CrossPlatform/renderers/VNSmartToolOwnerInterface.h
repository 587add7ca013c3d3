#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBaseObjectOwner.h"

class ZAttachableAnnotation;

// The owner of annotations attached to it (the measurement renderer's area and table boxes, the
// histogram's count box and statistics labels): an annotation whose owner it is calls ReleaseAnnotation
// from its destructor. Main thread only.
class VNSmartToolOwnerInterface : public ZSmartToolBaseObjectOwner
{
public:
    ~VNSmartToolOwnerInterface() override = default;
    virtual void ReleaseAnnotation(ZAttachableAnnotation* annotation) = 0;

    // ZSmartToolBaseObjectOwner: only annotations are given this owner.
    void ObjectDestroyed(QObject* object) override;
};
