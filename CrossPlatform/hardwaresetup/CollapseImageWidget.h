#pragma once
#include <QFrame>

class ZToolButton;

// The button beside an interface drawing that hides and shows it: checked (expanded) at first, each
// click toggles it and its picture. A child of its block. Main thread.
class CollapseImageWidget : public QFrame
{
    Q_OBJECT

public:
    explicit CollapseImageWidget(QWidget* parent = nullptr);

    ZToolButton* GetButton() const { return mButton; }

signals:
    void SignalCollapseDrawing();

public slots:
    void onClicked();

private:
    ZToolButton* mButton;
};
