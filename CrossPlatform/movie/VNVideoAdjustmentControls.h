#pragma once
#include <QWidget>

class QLabel;
class QSlider;

namespace OrvikVideo {

// The panel of four sliders that adjusts a camera's picture: brightness, contrast, hue and
// saturation. It keeps the four values, shows each with three decimals and signals every change;
// the movie display passes the signals to its recorder. A slider runs from -1000 to 1000 for the
// values -1 to 1; a value beyond them is kept and shown, its slider stops at the end. Main thread.
class VNVideoAdjustmentControls : public QWidget
{
    Q_OBJECT

public:
    static constexpr int SliderScale = 1000;

    explicit VNVideoAdjustmentControls(QWidget* parent = nullptr);

    // Empty captions and the caption shown already are ignored.
    void SetBrightnessCaption(const QString& caption);
    void SetContrastCaption(const QString& caption);
    void SetHueCaption(const QString& caption);
    void SetSaturationCaption(const QString& caption);

    qreal GetBrightness() const { return mBrightness; }
    qreal GetContrast() const { return mContrast; }
    qreal GetHue() const { return mHue; }
    qreal GetSaturation() const { return mSaturation; }

    // Two values are the same when min(|a + 10|, |b + 10|) >= |a - b| * 1e12.
    static bool IsSameValue(qreal a, qreal b);

signals:
    void ChangeBrightness(qreal brightness);
    void ChangeHue(qreal hue);
    void ChangeContrast(qreal contrast);
    void ChangeSaturation(qreal saturation);

public slots:
    void SetBrightness(qreal fbr);
    void SetContrast(qreal fcont);
    void SetHue(qreal fhue);
    void SetSaturation(qreal fsat);

private slots:
    void AdjustBrightness(int ibr);
    void AdjustContrast(int icont);
    void AdjustHue(int ihue);
    void AdjustSaturation(int isat);

private:
    // One row: stores and shows the value and moves the slider; true when the value changed.
    bool ApplyValue(qreal value, qreal& stored, QSlider* slider, QLabel* valueLabel);
    void ApplyCaption(QLabel* label, const QString& caption);
    QSlider* MakeSlider(int row, QLabel*& caption, QLabel*& value);

    qreal mBrightness = 1.0;
    qreal mContrast = 1.0;
    qreal mHue = 0.0;
    qreal mSaturation = 0.6;
    QSlider* mBrightnessSlider = nullptr;
    QSlider* mContrastSlider = nullptr;
    QSlider* mHueSlider = nullptr;
    QSlider* mSaturationSlider = nullptr;
    QLabel* mBrightnessCaption = nullptr;
    QLabel* mContrastCaption = nullptr;
    QLabel* mHueCaption = nullptr;
    QLabel* mSaturationCaption = nullptr;
    QLabel* mBrightnessValue = nullptr;
    QLabel* mContrastValue = nullptr;
    QLabel* mHueValue = nullptr;
    QLabel* mSaturationValue = nullptr;
    // Set while a Set slot moves a slider, whose own value change is then not heard.
    bool mMovingSlider = false;
};

} // namespace OrvikVideo
