#pragma once
#include "framework/core/events/ZEvent.h"

#include <QString>

class IAutotrackingControl;
class IOverlayAutotrackingTool;
class IVideoOverlay;
class QGraphicsItem;

// What the overlay library asks of the application around it: texts, the automatic tracking dialog
// and the register of the overlays that exist. The application installs one provider. Main thread.
class IVideoOverlayApplicationServicesProvider
{
public:
    // Raised when an overlay joins the register, and when it leaves it.
    ZEvent<IVideoOverlay*> OverlayRegistered;
    ZEvent<IVideoOverlay*> OverlayUnregistered;

    // Adding an overlay that is registered, or removing one that is not, does nothing.
    virtual void RegisterOverlay(IVideoOverlay* overlay) = 0;
    virtual void UnregisterOverlay(IVideoOverlay* overlay) = 0;
    virtual QString GetTrackedObjectBaseName() = 0;
    virtual QString GetDefaultXAxisLabel() = 0;
    virtual QString GetDefaultYAxisLabel() = 0;
    virtual QString GetDefaultAnnotationText() = 0;
    virtual QString GetResourceText6() = 0;
    // Form 0 the name, 1 the short name, 2 the symbol of a tracked quantity.
    virtual QString GetQuantityName(int kind, int form) = 0;
    virtual QString GetResourceText8() = 0;
    virtual QString GetResourceText9() = 0;
    virtual QString GetResourceText10() = 0;
    virtual QString GetResourceText11() = 0;
    virtual QString GetResourceText12() = 0;
    virtual QString GetResourceText13() = 0;
    virtual QString GetResourceText14() = 0;
    virtual QString GetResourceText15() = 0;
    virtual QString GetResourceText16() = 0;
    // The dialog is a child item of the parent and belongs to it.
    virtual IAutotrackingControl* CreateAutoTrackingDialog(
        QGraphicsItem* parent, IOverlayAutotrackingTool* tool)
        = 0;
    virtual ~IVideoOverlayApplicationServicesProvider() = default;
};

// The provider the application installed; null when none is, and then overlays register nowhere and
// get empty texts.
IVideoOverlayApplicationServicesProvider* GetVideoAnalysisServices();
// Installs the provider (not owned), or none with null; the previous one is returned.
IVideoOverlayApplicationServicesProvider* InstallVideoAnalysisServices(
    IVideoOverlayApplicationServicesProvider* provider);
