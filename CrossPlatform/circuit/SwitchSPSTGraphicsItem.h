#pragma once
#include "CrossPlatform/circuit/SwitchBaseGraphicsItem.h"

class ZFloatingButtonContainer;

// An on-off switch: it joins its two terminals while closed and breaks the path while open. Its one
// toggle button sits at the top right corner (right edge when upright). Main thread only.
class SwitchSPSTGraphicsItem : public SwitchBaseGraphicsItem
{
public:
    static constexpr int Type = UserType + 31;

    SwitchSPSTGraphicsItem(const QString& symbolPath, QGraphicsItem* parent);
    ~SwitchSPSTGraphicsItem() override;

    // Flips the state, shows its picture and asks for a new run; undo and redo alike.
    void Toggle() override;
    QString GetToggleToolTip() const override;
    bool IsClosed() const { return mClosed; }
    ZFloatingButtonContainer* GetInstantButtons() const { return mInstantButtons; }

    int GetComponentType() const override;
    bool CarriesCurrent() const override { return mClosed; }
    bool ConnectsTerminals(Connector* a, Connector* b) override;
    bool IsCurrentLimiting() const override { return !mClosed; }
    bool HasNarrowBody() const override { return true; }
    void Save(QDomElement& element) override;
    // A missing or unreadable state leaves the switch open; no run is asked for.
    void Load(const QDomElement& element) override;
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override;
    void ShowFloatingButtons(bool suppress) override;
    void HideFloatingButtons() override;
    int type() const override { return Type; }

    void SlotSwitchStateTriggered() override;

protected:
    ZFloatingButtonContainer* InstantButtons() const override { return mInstantButtons; }

private:
    void UpdatePicture();

    ZFloatingButtonContainer* mInstantButtons;
    bool mClosed = false;
};
