#pragma once
#include <QGraphicsLayout>
#include <QList>

class QGraphicsWidget;

// A layout of graphics items on top of each other that shows one of them, the current item, at the
// layout's whole geometry. Adding or inserting an item makes it current; a change of the current item
// hides the old one (in stacking mode 0), shows the new one and hands the keyboard focus on when the
// old one held it. Owns an item only when the item says it is owned by its layout. Main thread only.
class ZStackedLayout : public QGraphicsLayout
{
public:
    explicit ZStackedLayout(QGraphicsLayoutItem* parent = nullptr);
    ~ZStackedLayout() override;
    ZStackedLayout(const ZStackedLayout&) = delete;
    ZStackedLayout& operator=(const ZStackedLayout&) = delete;

    // Becomes a child layout item of the layout (its graphics item is reparented).
    void addItem(QGraphicsLayoutItem* item);
    // The widget keeps its parent; the current index is returned.
    int addWidget(QGraphicsWidget* widget);
    void insertItem(int index, QGraphicsLayoutItem* item);
    int insertWidget(int index, QGraphicsWidget* widget);
    void removeItem(QGraphicsLayoutItem* item);

    void setCurrentIndex(int index);
    void setCurrentWidget(QGraphicsWidget* widget);
    int currentIndex() const { return mCurrentIndex; }
    QGraphicsWidget* currentWidget() const;
    // The widget at the index clamped to the last one; null for a negative index or an empty layout.
    QGraphicsWidget* widget(int index) const;
    bool isValidIndex(int index) const { return index >= 0 && index < mItems.size(); }
    // The index becomes -1 when the layout is empty or the index negative, else at most count - 1.
    int clampIndex(int& index) const;

    QSizeF currentMinimumSize() const;
    QSizeF currentPreferredSize() const;
    QSizeF currentMaximumSize() const;

    // 0: only the current item is visible; any other mode leaves former current items visible.
    void setStackingMode(int mode);
    int stackingMode() const { return mStackingMode; }

    // QGraphicsLayout
    void setGeometry(const QRectF& rect) override;
    void updateGeometry() override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;
    int count() const override { return mItems.size(); }
    QGraphicsLayoutItem* itemAt(int index) const override;
    void removeAt(int index) override;

private:
    void Insert(int index, QGraphicsLayoutItem* item);
    void ShowItem(int index);
    static QGraphicsWidget* AsWidget(QGraphicsLayoutItem* item);

    QList<QGraphicsLayoutItem*> mItems;
    int mCurrentIndex = -1;
    int mStackingMode = 0;
};
