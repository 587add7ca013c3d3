#pragma once
#include "CrossPlatform/hardwaresetup/DrawingPaintKey.h"

#include <QFont>
#include <QLinearGradient>
#include <QMap>
#include <QPen>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QPainter;

namespace Korvel {
class IInterface;
class IInterfaceChannel;
} // namespace Korvel

// The expansion-port panel of an interface with a rear expansion port, drawn below the interface's
// picture in its drawing: a rounded box with its title at the upper right, a heading, an inner box and
// one circle per expansion channel with its number or name, and a warning mark while the expansion
// unit is not attached. A drawing object: built without a parent and never shown; the owner paints it
// with its own painter. The expansion-port manager creates, moves and deletes every panel. Main thread.
class RQ940ExpansionPort : public QWidget
{
public:
    using ChannelRects = QMap<Korvel::IInterfaceChannel*, QRect>;

    static constexpr int DropBelowPicture = 250;
    static constexpr int PanelHeight = 100;

    // The channels' port rectangles in drawing coordinates, the interface (not owned), the picture's
    // place in the drawing and the width of the box.
    RQ940ExpansionPort(
        const ChannelRects& channels, Korvel::IInterface* iface, const QPoint& origin, int width);
    ~RQ940ExpansionPort() override;

    void Paint(QPainter& painter);
    // Notes what the panel's picture shows, for the drawing that keeps a picture of its own.
    void AddPictureKey(DrawingPaintKey& key) const;
    QRect TitleRectAt(int top) const;
    void BuildGradients(const QRect& box);

    Korvel::IInterface* GetInterface() const { return mInterface; }
    const ChannelRects& GetChannelRects() const { return mChannelRects; }
    void SetChannelRects(const ChannelRects& channels) { mChannelRects = channels; }
    // Moves the box, its title and its gradients to a new top.
    void MoveToTop(int top);
    QRect GetPanelRect() const { return mPanelRect; }
    QRect GetTitleRect() const { return mTitleRect; }
    // The warning beside the title while no expansion unit is attached; empty otherwise.
    QRect GetWarningRect() const;
    // Where the analog inputs' labels go and what they read: side by side, none over another.
    struct Label
    {
        Korvel::IInterfaceChannel* mChannel = nullptr;
        QRect mRect;
        QString mText;
    };
    QVector<Label> AnalogLabels() const;
    // The heading, wrapped inside the panel.
    QRect HeadingRect() const;
    bool IsShown() const { return mVisible; }
    void SetShown(bool visible) { mVisible = visible; }

private:
    // What the panel's picture shows; equal texts give equal pixels.
    DrawingPaintKey PictureKey(bool rightToLeft) const;
    void PaintBody(QPainter& painter);
    void PaintChannels(QPainter& painter);

    double mScale = 1.0;
    QFont mLabelFont;
    int mChannelBase = 0;
    Korvel::IInterface* mInterface;
    ChannelRects mChannelRects;
    QPoint mOrigin;
    QRect mTitleRect;
    QString mTitle;
    QRect mPanelRect;
    QLinearGradient mBodyGradient;
    QLinearGradient mOutlineGradient;
    QFont mHeadingFont;
    QFont mTitleFont;
    QRect mTitleBounds;
    int mTop = 0;
    int mWidth = 0;
    bool mVisible = false;
    QPen mLabelPen;
    // The panel as last painted, over the drawing's full width; made again when its key changes.
    QPixmap mPicture;
    QRect mPictureRect;
    DrawingPaintKey mPictureKey;
};
