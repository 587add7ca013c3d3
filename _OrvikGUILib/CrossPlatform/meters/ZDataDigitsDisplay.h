#pragma once

#include "CrossPlatform/properties/ZListWithStateType.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZMeterCommon.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QColor>

class QRectF;
class ZTextElement;

// One number in large digits: the newest value of the input, or one chosen statistic of its run,
// followed by its units on the same line. Value and units fit their fonts to the display and the split
// between them is balanced so that both show at nearly one pixel size. Main thread only.
class ZDataDigitsDisplay : public ZMeterCommon
{
    Q_OBJECT

public:
    // Positions in the statistics record; count has no units.
    enum Statistic {
        StatisticMinimum = 0,
        StatisticMaximum,
        StatisticMean,
        StatisticDeviation,
        StatisticCount
    };
    static constexpr int MaximumBalancingPasses = 30;
    // Flags of a value: excluded from analysis, and drawn in its data set's colour.
    static constexpr uint32_t ExcludedValueFlag = 0x20000;
    static constexpr uint32_t DataSetColorFlag = 0x400;

    explicit ZDataDigitsDisplay(QGraphicsItem* parent = nullptr);
    ~ZDataDigitsDisplay() override;

    // The program-wide placeholder, with the decimal separator as last applied.
    static QString SharedPlaceholder();

    const QString& GetPlaceholder() const { return mPlaceholder; }
    // What the value shows when it has none: a dash while no measurement is chosen, which a display
    // that fits its text to its size would blow up from the placeholder into bars, else the
    // placeholder.
    QString GetNoValueText() const;
    // The format the value is written with: its input's, which a measurement chosen brings without
    // telling the display; the display's own while it has no input.
    ZNumberFormatter GetNumberFormatter() const;
    ZTextElement* GetValueLabel() const { return mValueLabel; }
    ZTextElement* GetUnitsLabel() const { return mUnitsLabel; }
    ZTextElement* GetStatisticsLabel() const { return mStatisticsLabel; }
    QGraphicsWidget* GetValueArea() const { return mValueArea; }

    const ZListWithStateType& GetStatistics() const { return mStatisticsChoice; }
    virtual void SetStatistics(const ZListWithStateType& choice);
    QColor GetDisplayFontColor() const { return mFontColor; }
    void SetDisplayFontColor(const QColor& color);
    double GetUnitsToValueRatio() const { return mUnitsToValueRatio; }
    void SetUnitsToValueRatio(double ratio) { mUnitsToValueRatio = ratio; }
    // Passes the last layout of value and units took: 1 with units, 0 without.
    int GetLastBalancingPasses() const { return mLastBalancingPasses; }

    void LayoutValueAndUnits();

protected:
    void Init() override;
    void RefreshValue() override;
    void OnInputDataSetChanged(
        ZData::IDataBundle& bundle, ZData::ZInputDataSetChangedEventArgs& args) override;
    void OnInputDataSourceChanged(
        ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args) override;
    void OnInputUnitChanged(ZData::IDataBundle& bundle, ZData::ZInputUnitChangedEventArgs& args) override;
    void OnDataStats(ZData::IDataBundle& bundle, ZData::ZDataStatsEventArgs& args) override;
    void OnBundleDataChanged(ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& args) override;
    void OnInputNumberFormatterChanged(
        ZData::IDataBundle& bundle, ZData::ZInputNumberFormatterChangedEventArgs& args) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Applies the choice now held in the display, against the one applied before it.
    void ApplyStatisticsChoice();
    void ComputePlaceholder();

    ZListWithStateType mStatisticsChoice;
    QColor mFontColor = Qt::black;

private:
    void ShowPlaceholder();
    void ShowValueText(const QString& text);
    // The value label's font is fitted to a number of the format the display shows, so that dashes and
    // every value no wider than such a number are drawn at one size.
    void UpdateFitSample();
    void CheckTextFit();
    // The value area less a margin at either side: where value and units are laid out.
    QRectF LabelsArea() const;
    void SetValueUnitsSplit(double x);
    void RefitLabels();
    // Follows the symbol of the shown data set only.
    void FollowDataSetSymbol(ZData::IDataInfo* previous, ZData::IDataInfo* next);

    QString mPlaceholder;
    ZTextElement* mValueLabel = nullptr;
    ZTextElement* mUnitsLabel = nullptr;
    ZTextElement* mStatisticsLabel = nullptr;
    QGraphicsWidget* mValueArea = nullptr;
    ZNumberFormatter mNumberFormatter;
    // The choice as last applied, beside the one an adapter may already have written.
    ZListWithStateType mAppliedChoice;
    bool mLayoutReady = false;
    double mUnitsToValueRatio = 1.0;
    int mLastBalancingPasses = 0;
    bool mLayingOut = false;
    // The width, in the value label's font, of the text its font was last fitted to.
    double mFittedWidth = 0;
};
