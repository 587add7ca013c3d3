#pragma once
#include "CrossPlatform/hardwaresetup/SensorWidgetBase.h"

#include <QUuid>

namespace Korvel {
class AccessoryChangedEventArgs;
class IInterface;
class IKorvel;
}

// The row of the accessory mounted on a cart (launcher, vector display, trigger dropper): icon,
// name, greyed while the accessory is absent, and a go-to button that (like a double click) opens
// the accessory's page tool on the cart. It keeps the cart's identity, not the cart. Main thread.
class AccessoryWidget : public SensorWidgetBase
{
    Q_OBJECT

public:
    // The interface must not be null; the kind is 0 to 5.
    AccessoryWidget(Korvel::IInterface* iface, int kind, QWidget* parent);
    ~AccessoryWidget() override;

    int GetKind() const { return mKind; }
    const QUuid& GetInterfaceEUID() const { return mInterfaceEUID; }
    // The tool palette index that controls an accessory of the kind; -1 when none does.
    static int ToolIndexOf(int kind);
    static QString NameOf(int kind);

public slots:
    void SlotGoToButtonPressed();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void OnActivated(Korvel::IKorvel& hub, Korvel::AccessoryChangedEventArgs& args);
    void OnDeactivated(Korvel::IKorvel& hub, Korvel::AccessoryChangedEventArgs& args);
    bool IsOurs(const Korvel::AccessoryChangedEventArgs& args) const;

    int mKind;
    QUuid mInterfaceEUID;
};
