#pragma once
#include <QString>

// The texts a plot area shows users: names of its undo commands and macros and of the curve-fit kinds.
// These answers are the framework's developer texts; the product plot area returns localised ones.
// "%1" to "%3" are filled in by the caller.
class ZPlotAreaUITextProvider
{
public:
    // Offset kinds: both offsets, the dependent one, the independent one.
    enum OffsetKind { BothOffsets = 0, DependentOffset = 1, IndependentOffset = 2 };

    virtual ~ZPlotAreaUITextProvider() = default;

    virtual QString CreateDependentAxisWithDataText() const;
    // %1 the old and %2 the new independent source.
    virtual QString ChangeIndependentAxisText() const;
    virtual QString ChangeIndependentAxisText2() const;
    virtual QString LinearAxisCreationText() const;
    virtual QString LinearAxisDeletionText() const;
    virtual QString LinearAxisMoveText() const;
    // %1 the independent source, %2 and %3 the old and the new unit.
    virtual QString ChangeIndependentAxisUnitText() const;
    virtual QString DataAreaMouseWheelZoomText() const;
    virtual QString DataAreaTranslateText() const;
    virtual QString HideActiveRenderersText() const;
    virtual QString HideUserEnteredDataSetText() const;
    virtual QString ShowUserEnteredDataSetText() const;
    virtual QString LockUserEnteredDataSetText() const;
    virtual QString UnlockUserEnteredDataSetText() const;
    virtual QString HideRunText() const;
    virtual QString ShowRunText() const;
    virtual QString LockRunText() const;
    virtual QString UnlockRunText() const;
    virtual QString HideDataStreamText() const;
    virtual QString ShowDataStreamText() const;
    virtual QString LockDataStreamText() const;
    virtual QString UnlockDataStreamText() const;
    virtual QString AddCurveFitText() const;
    virtual QString RemoveCurveFitText() const;
    // Kinds 0 to 24 of the curve-fit menu; 17 and any other kind give an empty text.
    virtual QString CurveFitName(int kind) const;
    virtual QString ShowCurveFitsForActiveDataText() const;
    virtual QString HideCurveFitsForActiveDataText() const;
    // OffsetKind; any other kind gives an empty text, except RemoveOffsetsText.
    virtual QString IncrementOffsetsText(int kind) const;
    virtual QString RemoveOffsetsText(int kind) const;
    virtual QString SetOffsetsText(int kind) const;
    virtual QString IncrementOffsetsShortText(int kind) const;
    virtual QString UpdateSelectedStatisticsText() const;
    virtual QString AllAxesScaleTogetherText() const;

    // RemoveOffsetsText's answer for an unknown kind, the same in every language.
    static QString UnexpectedOffsetAxisText();
};
