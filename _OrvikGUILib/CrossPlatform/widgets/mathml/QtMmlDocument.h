#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/MmlNodeTypes.h"

#include <QColor>
#include <QMetaType>
#include <QObject>
#include <QPoint>
#include <QSharedPointer>
#include <QSize>
#include <QString>

#include <memory>

class MmlDocument;
class MmlNode;
class QPainter;

// One formula written in MathML, laid out and painted by the program's own MathML kit. It is a value:
// a copy (construction or assignment) is a deep copy laid out again, so that a formula can travel in a
// QVariant and in undo commands; rich text holds formulas by QSharedPointer. The text it is given comes
// from the clipboard, files and the calculator: malformed or oversized formulas are refused with an
// error (see MmlDocument). Main thread only.
class QtMmlDocument : public QObject
{
    Q_OBJECT

public:
    enum MmlFont { NormalFont, FrakturFont, SansSerifFont, ScriptFont, MonospaceFont, DoublestruckFont };

    QtMmlDocument();
    // Without a parent, with a copy of the other's formula (an empty one when the other has none).
    QtMmlDocument(const QtMmlDocument& other);
    QtMmlDocument& operator=(const QtMmlDocument& other);
    ~QtMmlDocument() override;

    // Registers the document and its shared pointer ("QSharedPointer<QtMmlDocument>") as meta-types;
    // returns the document's id.
    static int RegisterMetaType();

    void Clear();
    // Replaces the formula and lays it out; false (and no formula) when the text is no formula the kit
    // takes, with the reason, line and column in the outputs that are given.
    bool SetContent(const QString& text, QString* errorMessage = nullptr, int* errorLine = nullptr,
        int* errorColumn = nullptr);
    // With the formula's top left at the position.
    void Paint(QPainter* painter, const QPoint& position) const;
    // The laid-out formula's size, rounded up; empty without a formula.
    QSize Size() const;

    QString FontName(MmlFont font) const;
    void SetFontName(MmlFont font, const QString& name);
    int BaseFontPointSize() const;
    // Sizes below 4 points are ignored.
    void SetBaseFontPointSize(int points);
    QColor ForegroundColor() const;
    void SetForegroundColor(const QColor& color);
    QColor BackgroundColor() const;
    void SetBackgroundColor(const QColor& color);

    // See MmlDocument::ToMathMLText; empty without a formula.
    QString ToMathMLText() const;

    // The laid-out tree, for walking it: rectangles in document coordinates (the formula's top left at
    // 0, 0). Null without a formula; valid until the content changes.
    const MmlNode* RootNode() const;

private:
    std::unique_ptr<MmlDocument> mDocument;
};

Q_DECLARE_METATYPE(QtMmlDocument)
Q_DECLARE_METATYPE(QSharedPointer<QtMmlDocument>)
