/*
 * Reduces MathML to its character data and draws that as a single line. SetContent streams through
 * the XML and stores the gathered text only if the whole input parses; paintEvent combines it with
 * the point size and the two placement flags. The setters just store their value and schedule a
 * repaint.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/ZMathMLWidget.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QPainter>
#include <QXmlStreamReader>

#include <algorithm>

namespace {
// Deeper documents are refused: the text comes from the clipboard and from files too.
constexpr int MaxMathMLDepth = 64;
}

ZMathMLWidget::ZMathMLWidget(QWidget* parent)
    : QFrame(parent)
{
}

bool ZMathMLWidget::SetContent(const QString& mathml)
{
    QXmlStreamReader reader(mathml);
    QString text;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > MaxMathMLDepth) {
                // Raising an error makes atEnd true, so the continue ends the loop and the failure
                // takes the same path as malformed XML. Level 64 is still accepted, level 65 is
                // not.
                reader.raiseError(QStringLiteral("nested too deep"));
                continue;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Indentation between elements is skipped, and trimmed pieces are joined without a
            // gap: tokens holding x, + and 1 give "x+1".
            if (!reader.isWhitespace())
                text += reader.text().trimmed();
            break;
        default:
            break;
        }
    }
    // Input that breaks off early arrives here too, as the reader reports a premature end. The
    // text gathered so far is dropped and the former formula is cleared.
    if (reader.hasError()) {
        qDebug().noquote() << "ZMathMLWidget::SetContent:" << reader.errorString() << "at line"
                           << reader.lineNumber() << "column" << reader.columnNumber();
        mFormulaText.clear();
        update();
        return false;
    }
    mFormulaText = text;
    update();
    return true;
}

void ZMathMLWidget::SetBaseFontPointSize(int pointSize)
{
    // A size below 4 leaves the current one in place.
    if (pointSize < 4 || pointSize == mBasePointSize)
        return;
    mBasePointSize = pointSize;
    update();
}

void ZMathMLWidget::SetScaleToFit(bool scaleToFit)
{
    mScaleToFit = scaleToFit;
    update();
}

void ZMathMLWidget::SetTopLeftPlacement(bool topLeft)
{
    mTopLeft = topLeft;
    update();
}

void ZMathMLWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (mFormulaText.isEmpty())
        return;
    QPainter painter(this);
    QFont font = painter.font();
    font.setPointSizeF(mBasePointSize);
    const QRectF area = contentsRect();
    // Scaling applies to centred drawing only, so with the default top-left placement the scale
    // flag has no effect.
    if (mScaleToFit && !mTopLeft) {
        const QSizeF natural = QFontMetricsF(font).size(Qt::TextSingleLine, mFormulaText);
        // Guards the divisions below against an empty measurement.
        if (natural.width() > 0 && natural.height() > 0) {
            const double scale = std::min(area.width() / natural.width(), area.height() / natural.height());
            // Text is shrunk but never enlarged, and stays at 1 point or more. At 12 points, text
            // measuring 200 by 20 in an area of 100 by 50 gets the scale 0.5 and is drawn at 6
            // points.
            font.setPointSizeF(std::max(1.0, mBasePointSize * std::min(scale, 1.0)));
        }
    }
    painter.setFont(font);
    painter.drawText(area, mTopLeft ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignCenter, mFormulaText);
}
