#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/QtMmlWidget.h"

#include <QPointF>
#include <QRect>
#include <QSize>

class MmlNode;
class QMimeData;

// A framed widget showing one MathML formula: at the top left without scaling, or centred and shrunk to
// fit the widget (down to half the base size; below 4 points through a painter scale). A formula laid
// out as a table reports the row under a press, and a drag from the widget lets a receiver of
// MMLDragStarted fill the drag's data ("ZDataToken") or leave it empty, which starts no drag. The
// calculator's expression frame uses it. Main thread only.
class ZMathMLWidget : public QtMmlWidget
{
    Q_OBJECT

public:
    static constexpr int SmallestDocumentPointSize = 4;
    static constexpr double SmallestFitFactor = 0.5;

    explicit ZMathMLWidget(QWidget* parent = nullptr);
    ~ZMathMLWidget() override;

    // Takes effect at the next formula or resize.
    void SetAutoFit(bool autoFit);
    void SetPlainPlacement(bool plainPlacement);
    void SetBasePointSize(int points);
    // The kit's answer; the natural size is taken even from a formula it refuses.
    bool SetFormula(const QString& text, QString* errorMessage = nullptr, int* errorLine = nullptr,
        int* errorColumn = nullptr);
    // The index of the table row at the point's height, or -1; with its rectangle in widget coordinates
    // and its node when asked.
    int RowAt(const QPoint& point, QRect* rect = nullptr, const MmlNode** node = nullptr) const;
    // Relative to the first row's top left; invalid for a negative index or a row that is not there.
    QRect RowRect(int index) const;

signals:
    void MMLTableRowPressed(int rowIndex);
    void MMLDragStarted(int rowIndex, QMimeData* data);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Whether the natural size needs scaling to fit the widget, with the factor when it does.
    bool NeedsScaling(double* factor) const;
    // False when nothing changed.
    bool ApplyFactor(double factor);
    // Where the document's top left is drawn, and the painter scale it is drawn with.
    QPointF PaintOffset() const;
    double PaintScale() const;
    // A document rectangle in widget coordinates.
    QRectF ToWidget(const QRectF& documentRect) const;
    const MmlNode* TableNode() const;

    bool mFitToWidget = false;
    bool mPlainPlacement = true;
    qint32 mBasePointSize = 10;
    double mScale = 1.0;
    QSize mNaturalSize;
};
