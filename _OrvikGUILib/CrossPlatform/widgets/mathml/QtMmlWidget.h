#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/QtMmlDocument.h"

#include <QFrame>

// A frame showing one formula of the program's MathML kit at the top left of its contents. Subclasses
// place and scale the formula themselves through Document(). Main thread only.
class QtMmlWidget : public QFrame
{
    Q_OBJECT

public:
    explicit QtMmlWidget(QWidget* parent = nullptr);
    ~QtMmlWidget() override;

    // Replaces the formula and repaints when it is valid; see QtMmlDocument::SetContent.
    bool SetContent(const QString& text, QString* errorMessage = nullptr, int* errorLine = nullptr,
        int* errorColumn = nullptr);
    int BaseFontPointSize() const;
    // Sizes below 4 points are ignored.
    void SetBaseFontPointSize(int points);
    QString FontName(QtMmlDocument::MmlFont font) const;
    void SetFontName(QtMmlDocument::MmlFont font, const QString& name);

    // The formula with a pixel around it, inside the frame.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    QtMmlDocument* Document() const { return mDocument; }

private:
    QtMmlDocument* mDocument;
};
