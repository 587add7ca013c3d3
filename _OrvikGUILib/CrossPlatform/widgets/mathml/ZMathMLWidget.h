#pragma once
#include <QFrame>
#include <QString>

#include <QMimeData>

// A framed widget that shows a formula given as MathML. Stand-in: it reads the MathML and draws the
// text of its token elements on one line, centred and scaled to fit, until the MathML kit's layout
// takes over the drawing; the operations and the signal are those its owners use. Main thread.
class ZMathMLWidget : public QFrame
{
    Q_OBJECT

public:
    explicit ZMathMLWidget(QWidget* parent = nullptr);

    // False, and nothing shown, for text that is not well-formed MathML.
    bool SetContent(const QString& mathml);
    // The text the formula shows.
    QString GetFormulaText() const { return mFormulaText; }
    void SetBaseFontPointSize(int pointSize);
    int GetBaseFontPointSize() const { return mBasePointSize; }
    void SetScaleToFit(bool scaleToFit);
    bool IsScaleToFit() const { return mScaleToFit; }
    // True draws the formula unscaled at the top-left corner, false centred.
    void SetTopLeftPlacement(bool topLeft);
    bool IsTopLeftPlacement() const { return mTopLeft; }

signals:
    void MMLDragStarted(int row, QMimeData* data);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString mFormulaText;
    int mBasePointSize = 12;
    bool mScaleToFit = false;
    bool mTopLeft = true;
};
