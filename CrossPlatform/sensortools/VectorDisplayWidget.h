#pragma once
#include "CrossPlatform/outputs/IBaseToolPaletteWidget.h"
#include "CrossPlatform/pages/VNFrame.h"
#include "CrossPlatform/sensortools/IAccessoryToolWidget.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <array>

class QCheckBox;
class QDomElement;
class QMenu;
class VectorDisplayTool;
class ZToolButton;
namespace Korvel {
class ISensor;
}

// The panel of one cart's vector display: which of the cart's measurements it shows (modes 1 to 4),
// the full scale of each mode and whether the sign is reversed. Every change is an undo step and is
// sent to the display at once. Main thread only.
class VectorDisplayWidget : public VNFrame,
                            public ZEventHandlerHost,
                            public IAccessoryToolWidget,
                            public IBaseToolPaletteWidget
{
    Q_OBJECT

public:
    static constexpr int OwnerKind = 9;
    static constexpr int ModeCount = 5;
    static constexpr double DefaultRange = 5.0;
    static constexpr int DefaultMode = 2;

    VectorDisplayWidget(VectorDisplayTool* tool, Korvel::IInterface* hardware);
    ~VectorDisplayWidget() override;

    QUuid GetOwnerId(int& kind) override;
    QUuid GetInterfaceID() const override;
    bool HasUserChanges() const override { return mChangeCount != 0; }
    void ShowWidget(bool show) override { setVisible(show); }
    void SetInterface(Korvel::IInterface* hardware, bool apply) override;
    void OnActivateToolWidget() override { SendSettings(); }
    void OnDeActivateToolWidget() override { }
    void OnControlStateChanged(int, int) override { }

    void SaveSettings(QDomElement& element);
    // Modes and range indexes other than 1 to 4 read as the default mode, ranges that are not positive
    // and finite as the default range.
    void LoadSettings(const QDomElement& element);

    void RebuildMeasurementMenu();
    void RebuildScaleMenu();
    QString MeasurementText(int mode) const;
    QString FormatRangeText(double value) const;
    QString RangeUnitName() const;
    void ApplyMeasurement(int mode);
    void SendSettings();
    void Refresh();
    void CopySettings(const VectorDisplayWidget& other);

    int GetMode() const { return mMode; }
    double GetRange(int mode) const { return mode >= 0 && mode < ModeCount ? mRanges[size_t(mode)] : 0.0; }
    void SetRange(int mode, double value);
    bool GetSign() const { return mSign; }
    void SetSign(bool sign) { mSign = sign; }
    // The value the display gets: the mode's range times its factor, negated with the sign.
    double SentValue() const;
    void AddChange(int step) { mChangeCount += step; }
    int GetChangeCount() const { return mChangeCount; }
    Korvel::IInterface* GetInterface() const { return mInterface; }
    void ForgetTool() { mTool = nullptr; }

    QMenu* GetMeasurementMenu() const { return mMeasurementMenu; }
    QMenu* GetScaleMenu() const { return mScaleMenu; }
    QCheckBox* GetSignBox() const { return mSignBox; }
    ZToolButton* GetMeasurementButton() const { return mMeasurementButton; }
    ZToolButton* GetScaleButton() const { return mScaleButton; }

    static double ModeFactor(int mode) { return mode == 4 ? 0.1 : 1.0; }

public slots:
    void SlotOnMeasurementMenuTriggered(QAction* action);
    void SlotOnMeasurementScaleMenuTriggered(QAction* action);
    void SlotOnCheckBoxChanged(int state);

private:
    void BuildControls();
    void AddMeasurementEntry(Korvel::ISensor* sensor, int measurementId, int mode, bool header);

    QMenu* mMeasurementMenu = nullptr;
    QMenu* mScaleMenu = nullptr;
    QCheckBox* mSignBox = nullptr;
    int mMode = DefaultMode;
    std::array<double, ModeCount> mRanges { { 0.0, DefaultRange, DefaultRange, DefaultRange, DefaultRange } };
    bool mSign = false;
    Korvel::IInterface* mInterface = nullptr;
    int mChangeCount = 0;
    VectorDisplayTool* mTool = nullptr;

    ZToolButton* mMeasurementButton = nullptr;
    ZToolButton* mScaleButton = nullptr;
};
