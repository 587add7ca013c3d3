#pragma once
#include "CrossPlatform/circuit/SwitchBaseGraphicsItem.h"

class ZFloatingButtonContainer;

// A changeover switch: a common terminal on its left edge thrown to the bottom contact (state 1) or
// the top contact (state 2), or to neither (state 0, open). A left and a right toggle button throw it
// to the bottom and the top contact, or open it again. Main thread only.
class SwitchSPDTGraphicsItem : public SwitchBaseGraphicsItem
{
    Q_OBJECT

public:
    static constexpr int Type = UserType + 32;
    enum State { Open = 0, Bottom = 1, Top = 2 };
    enum Terminal { CommonTerminal = 0, TopTerminal = 1, BottomTerminal = 2 };

    SwitchSPDTGraphicsItem(const QString& symbolPath, QGraphicsItem* parent);
    ~SwitchSPDTGraphicsItem() override;

    // Each shows its picture and asks for a new run.
    void SetState(int state);
    // From a throw to open; from open to the throw other than the last one.
    void ToggleState();
    int GetState() const { return mState; }
    int GetPreviousState() const { return mPreviousState; }
    void UpdatePicture();
    QString GetToggleToolTip() const override;
    ZFloatingButtonContainer* GetInstantButtons() const { return mInstantButtons; }

    int GetComponentType() const override;
    bool CarriesCurrent() const override { return mState != Open; }
    bool ConnectsTerminals(Connector* a, Connector* b) override;
    Connector* GetOtherConnector(Connector* connector) override;
    bool IsCurrentLimiting() const override { return mState == Open; }
    void Save(QDomElement& element) override;
    // A state outside 0 to 2 loads as open, with a log line; no run is asked for.
    void Load(const QDomElement& element) override;
    QPointF GetFloatingButtonPosition(int index) const override;
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override;
    void ShowFloatingButtons(bool suppress) override;
    void HideFloatingButtons() override;
    int type() const override { return Type; }

public slots:
    void SlotSwitchStateTriggered() override;
    void SlotInstantSwitchStateLeftTriggered();
    void SlotInstantSwitchStateRightTriggered();

protected:
    ZFloatingButtonContainer* InstantButtons() const override { return mInstantButtons; }

private:
    // Whether the buttons move to the other edge: turned 180 degrees, or 270 when upright.
    bool IsFlipped() const;
    // The connector at one of the terminal points; null without three terminals.
    Connector* ConnectorAtTerminal(int terminal) const;
    // The terminal the present state throws the common terminal to; -1 when open.
    int ThrownTerminal() const;
    void PushChange(bool toggle, int state);

    int mState = Open;
    int mPreviousState = Top;
    ZFloatingButtonContainer* mInstantButtons;
};
