/*
 * Keeps the state that the painting reads: values, colours, display flags and the ratios that
 * place the tick band. The three colour properties are the meeting point of animation and
 * painting, written by the animations and read while a blink runs. Setters for the value, the
 * marks, the units text and the rectangle take effect on blinking or label at once; those for the
 * angular flag, the layout kind and the ratios only store, so Refresh has to follow them.
 */
#pragma once
#include <QColor>
#include <QObject>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <memory>

class QPainter;
class ZClockedPropertyAnimation;
class ZPolarCoordinateSystem;
class ZTextElement;

// What an analog meter draws over its scale: the needle, the statistics marks (minimum, maximum,
// mean, a standard-deviation band) and the units label, and the colour animations that make a needle
// or a mark blink while its value lies outside the shown range. The animations run on the program's
// time source and only while the meter allows them (it is shown). Owned by the meter; main thread.
class ZMeterVisualElements : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QColor NeedleColor READ GetNeedleAnimationColor WRITE SetNeedleAnimationColor)
    Q_PROPERTY(QColor MaxColor READ GetMaxAnimationColor WRITE SetMaxAnimationColor)
    Q_PROPERTY(QColor MinColor READ GetMinAnimationColor WRITE SetMinAnimationColor)

public:
    // The style is passed around as an int, and any value other than EdgewiseNeedle is drawn as a
    // pointer.
    enum NeedleStyle { PointerNeedle = 0, EdgewiseNeedle = 1 };
    // One loop runs from the resting colour to the blink colour and then jumps back, which makes
    // four blinks a second.
    static constexpr int BlinkCycleMs = 250;

    // The coordinates may be null: no value then counts as out of range, and whatever needs the
    // axis is not drawn.
    ZMeterVisualElements(int needleStyle, ZPolarCoordinateSystem* coordinates);
    // Defined in the source file, where the types held by the unique_ptr members are complete.
    ~ZMeterVisualElements() override;

    void SetValue(double value);
    double GetValue() const { return mValue; }
    void SetMinMax(double minimum, double maximum);
    // Mean and deviation have no blink, so storing them is enough; they show at the next paint.
    void SetMean(double mean) { mMean = mean; }
    void SetStandardDeviation(double deviation) { mDeviation = deviation; }
    double GetMinimumMark() const { return mMinimumMark; }
    double GetMaximumMark() const { return mMaximumMark; }
    double GetMean() const { return mMean; }
    double GetStandardDeviation() const { return mDeviation; }
    void SetNeedleColor(const QColor& color);
    const QColor& GetNeedleColor() const { return mNeedleColor; }
    void SetNeedleStyle(int style) { mNeedleStyle = style; }
    int GetNeedleStyle() const { return mNeedleStyle; }
    void SetStatisticsColor(const QColor& color) { mStatisticsColor = color; }
    const QColor& GetStatisticsColor() const { return mStatisticsColor; }
    void SetUnitsTextColor(const QColor& color) { mUnitsTextColor = color; }
    void SetUnitsText(const QString& text);
    const QString& GetUnitsText() const { return mUnitsText; }
    ZTextElement* GetUnitsLabel() const { return mUnitsLabel.get(); }
    const QRect& GetUnitsLabelRect() const { return mUnitsLabelRect; }
    void SetRect(const QRectF& rect);
    void SetAngularData(bool angular) { mAngularData = angular; }
    // 0 puts the units into a strip across the widget under the scale, any other value into a box
    // below the axis centre.
    void SetLayoutKind(int kind) { mLayoutKind = kind; }
    // The outer edge of the tick band as a share of the axis radius; the marks, the mean line and
    // the deviation band end there.
    void SetScaleRadiusRatio(double ratio) { mScaleRadiusRatio = ratio; }
    void SetTickBandRatio(double ratio) { mTickBandRatio = ratio; }
    // Draw asks this flag before DrawStatistics, so the flags for the single marks have no effect
    // there while it is off.
    void SetShowStatistics(bool show) { mShowStatistics = show; }
    void SetShowMinMark(bool show) { mShowMinimum = show; }
    void SetShowMaxMark(bool show) { mShowMaximum = show; }
    void SetShowMeanLine(bool show) { mShowMean = show; }
    void SetShowSigmaBand(bool show) { mShowSigmaBand = show; }
    void SetShowMeterUnits(bool show) { mShowMeterUnits = show; }
    bool IsStatisticsShown() const { return mShowStatistics; }
    bool IsMinMarkShown() const { return mShowMinimum; }
    bool IsMaxMarkShown() const { return mShowMaximum; }
    bool IsMeanLineShown() const { return mShowMean; }
    bool IsSigmaBandShown() const { return mShowSigmaBand; }
    bool IsMeterUnitsShown() const { return mShowMeterUnits; }
    // A hidden meter blinks nothing; allowing again restarts what is out of range.
    void SetAnimationsAllowed(bool allowed);
    bool IsNeedleBlinking() const;
    bool IsMinMarkBlinking() const;
    bool IsMaxMarkBlinking() const;

    QColor GetNeedleAnimationColor() const { return mNeedleAnimationColor; }
    // Called by the running animation through the property; the repaint follows from the
    // animation's valueChanged, not from here.
    void SetNeedleAnimationColor(const QColor& color) { mNeedleAnimationColor = color; }
    QColor GetMaxAnimationColor() const { return mMaxAnimationColor; }
    void SetMaxAnimationColor(const QColor& color) { mMaxAnimationColor = color; }
    QColor GetMinAnimationColor() const { return mMinAnimationColor; }
    void SetMinAnimationColor(const QColor& color) { mMinAnimationColor = color; }

    // The animations, then the units label's text and place.
    void Refresh();
    void UpdateNeedleAnimation();
    void UpdateMarkAnimations();
    void LayoutUnitsLabel();

    void Draw(QPainter* painter);
    void DrawStatistics(QPainter* painter);
    void DrawSigmaBand(QPainter* painter);
    void DrawMinMark(QPainter* painter);
    void DrawMaxMark(QPainter* painter);
    void DrawMeanLine(QPainter* painter);
    void DrawUnitsText(QPainter* painter);
    void DrawNeedle(QPainter* painter);
    void DrawPointerNeedle(QPainter* painter);
    void DrawEdgewiseNeedle(QPainter* painter);

    // The value as drawn: in degrees, and inside the shown range unless the data are angular.
    double ShownValue(double value, bool clamp) const;

signals:
    // Emitted at each animation step and once when a blink ends, but not by the setters that
    // merely store.
    void SignalRepaintObject();

protected slots:
    void SlotValueChanged(const QVariant& value);

private:
    void RunAnimation(ZClockedPropertyAnimation* animation, bool run);
    bool OutOfRange(double value) const;
    void DrawMark(QPainter* painter, double value, bool minimum);
    QString ComposeUnitsText() const;

    bool mAngularData = false;
    int mLayoutKind = 1;
    int mNeedleStyle = PointerNeedle;
    QString mUnitsText;
    std::unique_ptr<ZTextElement> mUnitsLabel;
    // Not owned: it has to outlive this object, since the painting and range tests use it without
    // further checks than for null.
    ZPolarCoordinateSystem* mCoordinates = nullptr;
    double mValue = 0.0;
    double mMinimumMark = 0.0;
    double mMaximumMark = 0.0;
    double mMean = 0.0;
    double mDeviation = 0.0;
    QColor mStatisticsColor { 128, 128, 128 };
    QColor mNeedleColor { 128, 128, 128 };
    QColor mUnitsTextColor;
    // Invalid colours until the first animation step, which is why the painting uses them only
    // during a blink.
    QColor mNeedleAnimationColor;
    QColor mMaxAnimationColor;
    QColor mMinAnimationColor;
    QRectF mWidgetRect;
    QRect mUnitsLabelRect;
    // With these defaults and a radius of 100 the marks reach from 90 to 100.
    double mScaleRadiusRatio = 1.0;
    double mTickBandRatio = 0.1;
    bool mShowStatistics = false;
    bool mShowMinimum = false;
    bool mShowMaximum = false;
    bool mShowMean = false;
    bool mShowSigmaBand = false;
    bool mShowMeterUnits = true;
    bool mAnimationsAllowed = true;
    // Declared after the colours they write, so they are destroyed before them.
    std::unique_ptr<ZClockedPropertyAnimation> mNeedleAnimation;
    std::unique_ptr<ZClockedPropertyAnimation> mMinAnimation;
    std::unique_ptr<ZClockedPropertyAnimation> mMaxAnimation;
};
