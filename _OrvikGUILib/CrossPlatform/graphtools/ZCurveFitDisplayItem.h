#pragma once

#include <QPointF>

#include <cstdint>

class ICurveFitDisplayItemOwner;
class QFont;
class ZCurveFitRenderer;
class ZPlotArea;
class ZTwoDimensionDataRender;
class QDomElement;
class QUuid;
namespace ZData {
class ZInputUnitChangedEventArgs;
}

// One fitted curve shown with a renderer's series: its fit type, whether the fit counts as shown, and
// whether its curve is drawn. Saves itself into a "ZRSCurveFit" element. Main thread only.
class ZCurveFitDisplayItem
{
public:
    static const char* const FitTypeKey;

    explicit ZCurveFitDisplayItem(int32_t fitType);
    virtual ~ZCurveFitDisplayItem() = default;
    ZCurveFitDisplayItem(const ZCurveFitDisplayItem&) = delete;
    ZCurveFitDisplayItem& operator=(const ZCurveFitDisplayItem&) = delete;

    int32_t GetFitType() const { return mFitType; }
    virtual void SetShown(bool shown) { mShown = shown; }
    bool IsShown() const { return mShown; }
    virtual void MarkShown(bool shown) { mShown = shown; }
    virtual void SetCurveVisible(bool visible) { mCurveVisible = visible; }
    bool IsCurveVisible() const { return mCurveVisible; }
    virtual void SetActive(bool active) { mActive = active; }
    // The unit an input of the renderer's bundle delivers changed.
    virtual void InputUnitChanged(const ZData::ZInputUnitChangedEventArgs&) { }
    // The inputs of the renderer (by its identifier) begin or end to change; the fitting display item
    // holds its fit in between, the bare item has none to hold.
    virtual void InputChange(const QUuid& /*rendererId*/, bool /*begin*/) { }
    bool IsActive() const { return mActive; }
    void SetOwner(ICurveFitDisplayItemOwner* owner) { mOwner = owner; }
    ICurveFitDisplayItemOwner* GetOwner() const { return mOwner; }

    // Whose data the fit covers: the renderer for its whole series, or a selection tool. An identity
    // only, never used to reach the owner.
    void SetDataOwner(const void* owner) { mDataOwner = owner; }
    const void* GetDataOwner() const { return mDataOwner; }
    // The renderer whose series is fitted; it clears the reference before it deletes the item.
    void SetDataRenderer(ZTwoDimensionDataRender* renderer) { mDataRenderer = renderer; }
    ZTwoDimensionDataRender* GetDataRenderer() const { return mDataRenderer; }
    virtual void SetFitEnabled(bool enabled) { mFitEnabled = enabled; }
    bool IsFitEnabled() const { return mFitEnabled; }
    // The box's fit computation, texts and parts; the bare item has none of them.
    virtual void StopFit() { }
    virtual void SetPlotArea(ZPlotArea*) { }
    virtual void RefreshFit() { }
    virtual void UpdateFitParts() { }
    virtual void SetTextFonts(const QFont&) { }
    // Where the box's anchor sits in data values; not a number while there is no box.
    virtual QPointF GetAnchorValue() const;

    // The renderer that draws the fitted curve; not owned here until the box makes its own.
    void SetCurveFitRenderer(ZCurveFitRenderer* renderer) { mCurveFitRenderer = renderer; }
    ZCurveFitRenderer* GetCurveFitRenderer() const { return mCurveFitRenderer; }
    // A renderer that goes tells the item, which then forgets it.
    void ClearCurveFitRenderer(ZCurveFitRenderer* renderer)
    {
        if (mCurveFitRenderer == renderer)
            mCurveFitRenderer = nullptr;
    }
    // The offset that the fitted data's independent input applies; the bare item fits no input.
    virtual double GetIndependentOffset() const { return 0.0; }

    virtual void Save(QDomElement& element) const;
    virtual void Load(const QDomElement& element);

    // The fit types of the curve-fit menu (0 to 24 but 17); anything else in a file is not a fit.
    static bool IsKnownFitType(int32_t fitType);

private:
    int32_t mFitType = 0;
    bool mShown = false;
    bool mCurveVisible = true;
    bool mActive = true;
    ICurveFitDisplayItemOwner* mOwner = nullptr;
    ZCurveFitRenderer* mCurveFitRenderer = nullptr;
    const void* mDataOwner = nullptr;
    ZTwoDimensionDataRender* mDataRenderer = nullptr;
    bool mFitEnabled = true;
};
