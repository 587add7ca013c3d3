/*
 * Shows a QtMmlDocument inside a frame. Changes go to the document first; updateGeometry then
 * makes layouts ask for the size hint again, and update schedules the painting. The size hint and
 * the paint offset share a one-pixel margin and have to change together.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/QtMmlWidget.h"

#include <QPaintEvent>
#include <QPainter>

QtMmlWidget::QtMmlWidget(QWidget* parent)
    : QFrame(parent)
    , mDocument(new QtMmlDocument)
{
    // The parent link hands ownership to the widget, which deletes the document with its other
    // children.
    mDocument->setParent(this);
}

QtMmlWidget::~QtMmlWidget() = default;

bool QtMmlWidget::SetContent(const QString& text, QString* errorMessage, int* errorLine, int* errorColumn)
{
    const bool valid = mDocument->SetContent(text, errorMessage, errorLine, errorColumn);
    if (valid)
        update();
    updateGeometry();
    return valid;
}

int QtMmlWidget::BaseFontPointSize() const
{
    return mDocument->BaseFontPointSize();
}

void QtMmlWidget::SetBaseFontPointSize(int points)
{
    if (points == mDocument->BaseFontPointSize())
        return;
    mDocument->SetBaseFontPointSize(points);
    updateGeometry();
    update();
}

QString QtMmlWidget::FontName(QtMmlDocument::MmlFont font) const
{
    return mDocument->FontName(font);
}

void QtMmlWidget::SetFontName(QtMmlDocument::MmlFont font, const QString& name)
{
    mDocument->SetFontName(font, name);
    updateGeometry();
    update();
}

QSize QtMmlWidget::sizeHint() const
{
    const int frame = 2 * frameWidth();
    // The margin and the frame count on both sides: with a frame width of 2, a 40 by 20 formula
    // asks for 46 by 26.
    return mDocument->Size() + QSize(2 + frame, 2 + frame);
}

void QtMmlWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // Keeps a formula larger than the widget from painting over the frame drawn just before.
    painter.setClipRegion(event->region().intersected(contentsRect()));
    mDocument->Paint(&painter, contentsRect().topLeft() + QPoint(1, 1));
}
