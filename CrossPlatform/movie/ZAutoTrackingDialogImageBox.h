#pragma once
#include <QFrame>

class QPainter;

// A frame that leaves its painting to whoever listens, for a tracking picture; nothing makes one yet.
class ZAutoTrackingDialogImageBox : public QFrame
{
    Q_OBJECT

public:
    explicit ZAutoTrackingDialogImageBox(QWidget* parent = nullptr);

signals:
    void paint(QPainter* painter);

protected:
    void paintEvent(QPaintEvent* event) override;
};
