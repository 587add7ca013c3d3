#pragma once
#include "CrossPlatform/workbook/EBItem.h"

#include <QStringList>
#include <QVector>

class EBDropDownItem;

// An entry button of the start screen: its pictures drawn over one another above a label, and, with
// two or more experiments, an arrow that opens their drop-down list. A click on the picture opens the
// first experiment; a click on the label or arrow opens or closes the list. While the experiment
// control is busy some buttons are disabled and one opens its first experiment from the label too.
// Main thread only.
class ESEntryButtonItem : public EBItem
{
    Q_OBJECT

public:
    ESEntryButtonItem(QGraphicsItem* parent, QGraphicsScene* scene);
    ~ESEntryButtonItem() override;

    QRectF ItemRect() const override;
    QRectF TextRect() const override;
    virtual QRectF DropDownArrowRect() const;
    void SetBusy(bool busy) override;
    void SetUnavailable(bool unavailable) override;

    void AddImage(const QString& path) { mImages.append(path); }
    const QStringList& GetImages() const { return mImages; }
    // The button owns the item, a child item of its own.
    void AddDropDownItem(EBDropDownItem* item) { mDropDownItems.append(item); }
    const QVector<EBDropDownItem*>& GetDropDownItems() const { return mDropDownItems; }
    bool IsDropDownOpen() const;
    void LayoutDropDown();
    void ToggleDropDown();
    // Closes the list when it is open.
    void CloseDropDown();
    void DeleteDropDownItems();
    int IndexOfDropDownItem(const EBDropDownItem* item) const
    {
        return mDropDownItems.indexOf(const_cast<EBDropDownItem*>(item));
    }

    bool IsBusy() const { return mBusy; }
    bool IsUnavailable() const { return mUnavailable; }
    bool ClicksAsImage() const { return mClickAsImage; }
    bool IsArrowHovered() const { return mArrowHovered; }
    // The arrow's inset (a fraction of its width) and grey, as it is drawn now.
    double ArrowInset() const;
    int ArrowGrey() const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void DropDownClicked(ESEntryButtonItem* item);

protected:
    int FitLineLimit() const override { return 2; }
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // The label's height and width as measured in the picture's part.
    void MeasureLabel(double& height, double& width) const;
    QRectF LabelRow() const;
    void ApplyEnabled();

    QVector<EBDropDownItem*> mDropDownItems;
    QStringList mImages;
    bool mArrowHovered = false;
    bool mBusy = false;
    bool mClickAsImage = false;
    bool mUnavailable = false;
};
