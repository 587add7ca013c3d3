#pragma once

#include <cstdint>

class ICurveFitDisplayItemOwner;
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

    virtual void Save(QDomElement& element) const;
    virtual void Load(const QDomElement& element);

    // The fit kinds that have a name; anything else in a file is not a fit.
    static bool IsKnownFitType(int32_t fitType);

private:
    int32_t mFitType = 0;
    bool mShown = false;
    bool mCurveVisible = true;
    bool mActive = true;
    ICurveFitDisplayItemOwner* mOwner = nullptr;
};
