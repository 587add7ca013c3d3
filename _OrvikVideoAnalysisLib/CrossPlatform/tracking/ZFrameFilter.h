#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZToolObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/IFrameFilter.h"

#include <QPixmap>

// The overlay's one frame filter: an invisible tool without handles that changes the look of the
// frames on show (grey, inverted, gain and bias), owned by the overlay. Main thread.
class ZFrameFilter : public ZToolObject, public IFrameFilter
{
public:
    explicit ZFrameFilter(QGraphicsObject* overlay);

    void SetToolTip(const QString& text) override { setToolTip(text); }
    void Update() override { }
    void UpdateAppearance() override { }
    // Nothing to place.
    void SetInitialPosition() override { }

    bool IsFilterEnabled() override { return mEnabledFilter; }
    void SetFilterEnabled(bool enabled) override;
    bool IsInvertColors() override { return mInvertColors; }
    void SetInvertColors(bool invert) override;
    bool IsMakeGrayscale() override { return mMakeGrayscale; }
    void SetMakeGrayscale(bool grey) override;
    double GetGain() override { return mGain; }
    void SetGain(double gain) override;
    void GetGainRange(double& minimum, double& maximum) override;
    double GetBias() override { return mBias; }
    void SetBias(double bias) override;
    void GetBiasRange(double& minimum, double& maximum) override;

    // Changes the frame in place while the filter is on; left unchanged while it is off.
    virtual void ApplyFilter(QPixmap& frame);

    void Save(QDomElement& element) override;
    // Gain and bias that are not finite numbers are refused, the others kept within their ranges.
    void Load(QDomElement& element) override;

    static ZToolObject* Create(QGraphicsObject* overlay) { return new ZFrameFilter(overlay); }

private:
    void RefreshFrame();

    bool mEnabledFilter = false;
    bool mInvertColors = false;
    bool mMakeGrayscale = false;
    double mGain = 1.0;
    double mBias = 0.0;
};
