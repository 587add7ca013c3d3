#pragma once
#include <QPoint>
#include <QWidget>

class QLabel;
class QMimeData;

// One entry of the display palette: an icon over a label. A double click asks for the display, a
// drag past the start distance starts dragging it out, and a measurement dropped on it asks for the
// display showing that measurement, when the kind (or layout) accepts its data.
class PageDisplayPaletteItem : public QWidget
{
    Q_OBJECT

public:
    explicit PageDisplayPaletteItem(QWidget* parent);

    QString mGuid;
    QLabel* mTextLabel = nullptr;
    QLabel* mIconLabel = nullptr;
    bool mHighlighted = false;
    bool mPressed = false;
    QPoint mPressPos;

    // A dragged measurement whose source exists and whose data the kind or layout named guid takes.
    static bool AcceptsToken(const QString& guid, const QMimeData& mime);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void SignalItemDoubleClicked(const QString& GUID);
    void SignalDataTokenDropped(const QString& GUID, const QMimeData& tokenData);
    void SignalItemDragged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void SetHighlighted(bool highlighted);
};
