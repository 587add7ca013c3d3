#include "_OrvikGUILib/CrossPlatform/renderers/VNSmartToolOwnerInterface.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"

void VNSmartToolOwnerInterface::ObjectDestroyed(QObject* object)
{
    // Called from the annotation's own destructor, where its type is still known.
    if (auto* annotation = qobject_cast<ZAttachableAnnotation*>(object))
        ReleaseAnnotation(annotation);
}
