#pragma once
#include <QFrame>
#include <QUuid>

class ZToolButtonControllerWithIcon;

// One expansion-port panel: its header button above its content, and the EUID of its interface.
class ExpandableWidget : public QFrame
{
public:
    // Takes both into its layout.
    ExpandableWidget(ZToolButtonControllerWithIcon* button, QWidget* content, QWidget* parent);

    ZToolButtonControllerWithIcon* GetButton() const { return mButton; }
    QWidget* GetContent() const { return mContent; }
    const QUuid& GetIdentifier() const { return mIdentifier; }
    void SetIdentifier(const QUuid& identifier) { mIdentifier = identifier; }

private:
    ZToolButtonControllerWithIcon* mButton;
    QWidget* mContent;
    QUuid mIdentifier;
};
