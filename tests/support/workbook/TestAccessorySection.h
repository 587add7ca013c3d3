#pragma once
#include "CrossPlatform/sensortools/IAccessoryToolWidget.h"

#include <QFrame>
#include <QUuid>

// The widget of a test accessory tool's section: a framed box that records what its tool tells it.
class TestAccessorySection : public QFrame, public IAccessoryToolWidget
{
public:
    TestAccessorySection(const QUuid& id, QWidget* parent);

    QUuid GetInterfaceID() const override { return mId; }
    bool HasUserChanges() const override { return mUserChanges; }
    void ShowWidget(bool show) override { setVisible(show); }
    void SetInterface(Korvel::IInterface* hardware, bool) override { mInterface = hardware; }
    void OnActivateToolWidget() override { ++mActivations; }
    void OnDeActivateToolWidget() override { ++mDeactivations; }
    void OnControlStateChanged(int, int) override { }

    QUuid mId;
    bool mUserChanges = false;
    Korvel::IInterface* mInterface = nullptr;
    int mActivations = 0;
    int mDeactivations = 0;
};
