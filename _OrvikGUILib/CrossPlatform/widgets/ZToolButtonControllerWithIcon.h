#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonController.h"

#include <QIcon>

// A section controller that flags its section with a small icon over the button's top-left corner.
// Setting or clearing the icon does not repaint: callers update the button.
class ZToolButtonControllerWithIcon : public ZToolButtonController
{
    Q_OBJECT

public:
    explicit ZToolButtonControllerWithIcon(QWidget* controlledWidget, QWidget* parent = nullptr);
    ZToolButtonControllerWithIcon(QWidget* controlledWidget, bool expanded, QWidget* parent = nullptr);

    void SetStateIcon(const QIcon& icon, const QSize& size);
    void ClearStateIcon();
    const QIcon& GetStateIcon() const { return mStateIcon; }
    QSize GetStateIconSize() const { return mStateIconSize; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon mStateIcon;
    QSize mStateIconSize;
};
