#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextFitter.h"

#include <QColor>
#include <QFont>
#include <QGraphicsWidget>
#include <QPen>
#include <QRect>
#include <QRgb>
#include <QTextOption>

#include <memory>

class QTextLayout;
class ZTextLineImage;

// One line of text in a graphics scene: the labels, values and captions of meters, digits displays,
// graph tools, selectors and text buttons. It grows to its text, or fits its font to its own size, and
// puts a right-to-left mark before a negative number written in native digits. Owned by its parent
// item; main thread only.
class ZTextElement : public QGraphicsWidget
{
public:
    explicit ZTextElement(QGraphicsItem* parent = nullptr);
    ZTextElement(const QString& text, QGraphicsItem* parent);
    ~ZTextElement() override;

    void SetText(const QString& text);
    // For an owner that changes many texts at once: only the text and the element's own measure
    // change, true when the text did. The owner then invalidates the layouts holding changed texts
    // and repaints their area, once for all of them.
    bool ReplaceText(const QString& text);
    const QString& GetText() const { return mText; }
    void SetFont(const QFont& font);

    // Fit the font to the element's size; on, it turns the automatic width and height off.
    void SetDisplayFlag(bool fitFontToSize);
    bool GetDisplayFlag() const { return mFitFontToSize; }
    // Turned on, the element takes its text's size at once: the font option its height, the text
    // option its width.
    void SetAutoFitFont(bool on);
    bool IsAutoFitFont() const { return mAutoHeight; }
    void SetAutoFitText(bool on);
    bool IsAutoFitText() const { return mAutoWidth; }
    void SetMinimumFontPixelSize(int size) { mFontFitter.SetMinimumPixelSize(size); }
    int GetMinimumFontPixelSize() const { return mFontFitter.GetMinimumPixelSize(); }
    void SetMaximumFontPixelSize(int size) { mFontFitter.SetMaximumPixelSize(size); }
    int GetMaximumFontPixelSize() const { return mFontFitter.GetMaximumPixelSize(); }

    void SetBold(bool bold);
    bool IsBold() const { return mBold; }
    void SetFrameVisible(bool visible);
    bool IsFrameVisible() const { return mFrameVisible; }
    void SetUnderlined(bool underlined);
    bool IsUnderlined() const { return mUnderlined; }
    void SetRotated(bool rotated);
    bool IsRotated() const { return mRotated; }
    void SetMargin(double margin);
    double GetMargin() const { return mMargin; }
    void SetAlignment(Qt::Alignment alignment);
    Qt::Alignment GetAlignment() const { return mAlignment; }
    void SetColor(const QColor& color);
    const QColor& GetColor() const { return mColor; }
    // Wrapping and the like; the alignment painted is the element's own.
    void SetTextOption(const QTextOption& option);
    const QTextOption& GetTextOption() const { return mTextOption; }

    // The text's bounding rectangle in the element's rectangle with its alignment, grown by the margin.
    QRectF TextBoundingRect(const QString& text) const;
    // The same for the characters from first up to last (exclusive); empty when last is below first.
    QRectF TextRangeBoundingRect(int first, int last) const;
    // The width of the text on one unwrapped line in the font, as an element given them measures it;
    // the line laid out for it is kept for such an element, which so lays it out no second time.
    static qreal LineWidth(const QString& text, const QFont& font);
    void RefitFont();
    void RefitText();
    // With a fitted font, the font is fitted to the wider of the shown text and this one, so that the
    // texts that come and go in one element, none wider than it, are all drawn at one size. Empty: the
    // shown text alone.
    void SetFitText(const QString& text);
    const QString& GetFitText() const { return mFitText; }
    // The text the font is fitted to now.
    const QString& FittedText() const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // Told by the parent as it paints: the device pixels under the element that this painter's paint
    // left all of the one opaque colour. The element's next paint by that painter lays its line down
    // from a kept image of it over the colour (ZTextLineImage), which draws the same pixels.
    void SetOpaqueBackdrop(const QPainter* painter, const QRect& pixels, QRgb colour);
    // Whether the last paint laid the line down from its kept image.
    bool DrewLineFromImage() const { return mDrewLineFromImage; }

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;

private:
    void Initialize();
    // Layouts ask for the size many times per change; the text is measured once per change.
    void ForgetPreferredSize();
    // The text laid out on one line as QPainter::drawText lays it out, with the font as resolved for a
    // device of the given resolution; null where the text needs more than one plain line.
    const QTextLayout* LineLayout(const QFont& font, int dpi) const;
    void DrawLine(QPainter* painter, const QTextLayout& layout, const QRectF& area) const;
    // The rectangle of the laid-out line in the area, by the element's alignment.
    QRectF LineBounds(const QTextLayout& layout, const QRectF& area) const;

    QString mText;
    QString mFitText;
    double mMargin = 2.0;
    Qt::Alignment mAlignment = Qt::AlignCenter;
    QColor mColor = Qt::black;
    QTextOption mTextOption;
    bool mFitFontToSize = false;
    bool mFrameVisible = false;
    bool mRotated = false;
    bool mUnderlined = false;
    bool mBold = false;
    bool mAutoHeight = true;
    bool mAutoWidth = true;
    mutable QSizeF mPreferredSize;
    mutable bool mPreferredSizeKnown = false;
    // Laying a text out is dearer than drawing it: done once per text, font and option, for the size
    // and for every paint, and shared with other elements showing the same.
    mutable std::shared_ptr<const QTextLayout> mLayout;
    mutable QString mLayoutText;
    mutable QFont mLayoutFont;
    mutable QTextOption mLayoutOption;
    mutable int mLayoutDpi = 0;
    // What the parent painted under the element, for the next paint by that painter only.
    const QPainter* mBackdropPainter = nullptr;
    QRect mBackdropPixels;
    QRgb mBackdropColour = 0;
    mutable std::shared_ptr<const ZTextLineImage> mLineImage;
    // The pen of the text's colour, kept while the colour stays.
    QColor mPenColour;
    QPen mPen;
    mutable bool mDrewLineFromImage = false;
    ZTextFitter mFontFitter { this, 1, 500 };
    // Of its limits only the minimum is used.
    ZTextFitter mSizeFitter { this, 3, 80 };
};

// Sets a graphics widget's font pixel size and updates its geometry.
void SetFontPixelSize(QGraphicsWidget* widget, int pixelSize);
