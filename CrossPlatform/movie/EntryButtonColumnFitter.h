#pragma once
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>

class QGraphicsWidget;
class ZTextButton;

// Keeps a column of entry buttons whole inside the widget that holds them: on every resize of the
// holder the buttons' font shrinks from the font they were given until the column fits, so that no
// button is cut, runs out at a side or reaches up under the display's tool bar. A child of the holder;
// main thread only.
class EntryButtonColumnFitter : public QObject
{
public:
    // The buttons' font as they have it now is the largest they take; spacing lies between them and
    // above and below the column.
    EntryButtonColumnFitter(QGraphicsWidget* holder, const QList<ZTextButton*>& buttons, double spacing);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The buttons' font for the holder's size now.
    void Fit();
    // The share of the given font the buttons take in a holder of that size.
    double ScaleFor(double width, double height) const;

private:
    QGraphicsWidget* mHolder;
    QList<QPointer<ZTextButton>> mButtons;
    QFont mFont;
    double mMargin = 0;
    double mSpacing;
};
