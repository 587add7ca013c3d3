/*
 * Shows a formula, shrinks it to fit the widget when auto-fit is on, and maps mouse points to
 * table rows. ApplyFactor shrinks either by a smaller document font or, where that font would be
 * too small, by a painter scale on the base font, not by both. SetFormula measures the natural
 * size, and later resizes compute their factor from it. Painting and hit testing share PaintScale
 * and PaintOffset, so a row is found where it is drawn.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZMathMLWidget.h"

#include "_OrvikGUILib/CrossPlatform/widgets/mathml/MmlNode.h"
#include "framework/core/ui/IUserAsker.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {
const QString MathMLDragFormat = QStringLiteral("ZDataToken");
}

ZMathMLWidget::ZMathMLWidget(QWidget* parent)
    : QtMmlWidget(parent)
{
    // Lets a queued connection carry the pointer argument of MMLDragStarted.
    qRegisterMetaType<QMimeData*>("QMimeData*");
}

ZMathMLWidget::~ZMathMLWidget() = default;

void ZMathMLWidget::SetAutoFit(bool autoFit)
{
    mFitToWidget = autoFit;
}

void ZMathMLWidget::SetPlainPlacement(bool plainPlacement)
{
    mPlainPlacement = plainPlacement;
    update();
}

void ZMathMLWidget::SetBasePointSize(int points)
{
    mBasePointSize = points;
    if (Document()->BaseFontPointSize() != points)
        Document()->SetBaseFontPointSize(points);
}

bool ZMathMLWidget::SetFormula(const QString& text, QString* errorMessage, int* errorLine, int* errorColumn)
{
    // An earlier fit may have left a smaller font. The natural size has to be measured at the base
    // size, or successive fits would compound.
    if (Document()->BaseFontPointSize() != mBasePointSize)
        Document()->SetBaseFontPointSize(mBasePointSize);
    const bool valid = SetContent(text, errorMessage, errorLine, errorColumn);
    mNaturalSize = sizeHint();
    if (mFitToWidget) {
        double factor = 1;
        if (NeedsScaling(&factor))
            ApplyFactor(factor);
        else
            mScale = 1.0;
    }
    return valid;
}

bool ZMathMLWidget::NeedsScaling(double* factor) const
{
    if (!mNaturalSize.isValid() || mNaturalSize.isEmpty())
        return false;
    // Leaves 20 pixels of the width free unless the widget is too narrow for that. A widget of 220
    // by 90 with a formula of 400 by 100 has 200 available, so the ratios are 0.5 and 0.9 and the
    // smaller one wins, subject to the lower limit.
    const int available = width() > 20 ? width() - 20 : width();
    const double heightRatio
        = height() < mNaturalSize.height() ? double(height()) / mNaturalSize.height() : 1.0;
    double widthRatio = 1.0;
    if (available < mNaturalSize.width())
        widthRatio = double(available) / mNaturalSize.width();
    else if (heightRatio == 1.0)
        return false;
    *factor = std::max(SmallestFitFactor, std::min(widthRatio, heightRatio));
    return true;
}

bool ZMathMLWidget::ApplyFactor(double factor)
{
    // Truncated, so the font does not exceed the computed fit: 20 points at 0.77 gives 15.
    const int points = int(mBasePointSize * factor);
    if (points >= SmallestDocumentPointSize) {
        const bool resized = Document()->BaseFontPointSize() != points;
        if (resized)
            Document()->SetBaseFontPointSize(points);
        const bool rescaled = mScale != 1.0;
        mScale = 1.0;
        return resized || rescaled;
    }
    // The factor is relative to the natural size at the base font; scaling an already reduced font
    // would shrink the formula twice.
    if (Document()->BaseFontPointSize() != mBasePointSize)
        Document()->SetBaseFontPointSize(mBasePointSize);
    if (mScale == factor)
        return false;
    mScale = factor;
    return true;
}

void ZMathMLWidget::resizeEvent(QResizeEvent* event)
{
    QtMmlWidget::resizeEvent(event);
    if (!mFitToWidget)
        return;
    double factor = 1;
    if (NeedsScaling(&factor)) {
        if (ApplyFactor(factor))
            update();
    } else if (Document()->BaseFontPointSize() != mBasePointSize || mScale != 1.0) {
        // The widget is large enough again: whichever reduction was in force is undone.
        Document()->SetBaseFontPointSize(mBasePointSize);
        mScale = 1.0;
        update();
    }
}

double ZMathMLWidget::PaintScale() const
{
    return !mPlainPlacement && mFitToWidget && mScale != 1.0 ? mScale : 1.0;
}

QPointF ZMathMLWidget::PaintOffset() const
{
    if (mPlainPlacement)
        return QPointF(1, 1);
    // Centred in the scaled coordinates, so that a scaled formula stays in the middle too.
    const double scale = PaintScale();
    const QSize document = Document()->Size();
    // A document 300 wide at scale 0.5 in a widget 200 wide gets (400 - 300) / 2 = 50, which is
    // painted at pixel 25 and leaves 25 on either side.
    return QPointF(
        int((width() / scale - document.width()) / 2), int((height() / scale - document.height()) / 2));
}

QRectF ZMathMLWidget::ToWidget(const QRectF& documentRect) const
{
    const double scale = PaintScale();
    // Offset first, then scale, as the painter does: x = 10 with an offset of 50 at scale 0.5
    // lands at 30.
    const QRectF placed = documentRect.translated(PaintOffset());
    return QRectF(placed.topLeft() * scale, placed.size() * scale);
}

void ZMathMLWidget::paintEvent(QPaintEvent* event)
{
    // Calls QFrame directly, passing over QtMmlWidget, because the formula is drawn below with
    // this class's own scale and offset.
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setClipRegion(event->region().intersected(contentsRect()));
    const double scale = PaintScale();
    if (scale != 1.0)
        painter.scale(scale, scale);
    Document()->Paint(&painter, PaintOffset().toPoint());
}

const MmlNode* ZMathMLWidget::TableNode() const
{
    // Follows first children only, so a table that comes after a sibling is not found and the row
    // methods then report no row.
    for (const MmlNode* node = Document()->RootNode(); node; node = node->GetFirstChild()) {
        if (node->GetNodeType() == Mml::MtableNode)
            return node;
    }
    return nullptr;
}

// Returns the index among the table's children, or -1 with rect and node left untouched.
int ZMathMLWidget::RowAt(const QPoint& point, QRect* rect, const MmlNode** node) const
{
    const MmlNode* table = TableNode();
    if (!table)
        return -1;
    int index = 0;
    for (const MmlNode* row = table->GetFirstChild(); row; row = row->GetNextSibling(), ++index) {
        const QRect placed = ToWidget(row->GetDocumentRect()).toRect();
        // Only the height decides.
        if (placed.contains(QPoint(placed.left() + 1, point.y()))) {
            if (rect)
                *rect = placed;
            if (node)
                *node = row;
            return index;
        }
    }
    return -1;
}

QRect ZMathMLWidget::RowRect(int index) const
{
    const MmlNode* table = TableNode();
    if (!table || index < 0)
        return QRect();
    const MmlNode* first = table->GetFirstChild();
    const MmlNode* row = first;
    for (int i = 0; row && i < index; ++i)
        row = row->GetNextSibling();
    if (!row)
        return QRect();
    const QRect placed = ToWidget(row->GetDocumentRect()).toRect();
    // Relative to the first row's top left: with the first row at (30, 40), a row at (30, 90) is
    // returned at (0, 50).
    return placed.translated(-ToWidget(first->GetDocumentRect()).toRect().topLeft());
}

void ZMathMLWidget::mousePressEvent(QMouseEvent* event)
{
    const int row = RowAt(event->pos());
    if (row >= 0)
        emit MMLTableRowPressed(row);
}

void ZMathMLWidget::mouseMoveEvent(QMouseEvent* event)
{
    // May be -1 when the pointer is off the rows; MMLDragStarted is emitted all the same, so its
    // receivers have to expect that.
    const int row = RowAt(event->pos());
    auto* drag = new QDrag(this);
    drag->setObjectName(QStringLiteral("MathMLRowDrag"));
    auto* data = new QMimeData;
    // Receivers must fill the data during this call, through a direct connection, because its
    // format is tested right after.
    emit MMLDragStarted(row, data);
    if (data->hasFormat(MathMLDragFormat)) {
        // From here the drag owns the data; on the other branch nobody has taken it, so it is
        // deleted there.
        drag->setMimeData(data);
        IUserAsker::Instance().ExecDrag(drag, Qt::CopyAction, Qt::CopyAction);
    } else {
        delete data;
    }
    delete drag;
}
