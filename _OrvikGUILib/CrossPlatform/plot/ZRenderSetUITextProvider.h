#pragma once

#include <QString>

// The texts a render set shows in undo entries and in place of a missing axis, plot area or source.
// These are fixed developer texts; a product render set answers translated ones.
class ZRenderSetUITextProvider
{
public:
    virtual ~ZRenderSetUITextProvider() = default;

    virtual QString UnknownDependentAxisText() const;
    virtual QString UnknownIndependentAxisText() const;
    virtual QString DependentAxisNotAvailableText() const;
    virtual QString IndependentAxisNotAvailableText() const;
    virtual QString PlotAreaNotAvailableText() const;
    virtual QString AdjustScalesToFitDataText() const;
    virtual QString UnknownDataSourceText() const;
    virtual QString RenderSetCreationText() const;
    virtual QString RenderSetDeletionText() const;
    virtual QString ChangeDependentAxisText() const;
    virtual QString ChangeDependentQuickCalcText() const;
    virtual QString AddQuickCalcText() const;
    virtual QString RemoveQuickCalcText() const;
    virtual QString ChangeDependentAxisShowingText() const;
    virtual QString ChangeIndependentAxisText() const;
    virtual QString ChangeIndependentAxisShowingText() const;
    virtual QString GraphModeDoNotAddNewDataSetsText() const;
    virtual QString GraphModeShowLatestDataSetText() const;
    virtual QString GraphModeShowAllDataSetsText() const;
    virtual QString AddingDataSetOnlyText() const;
    virtual QString AddingDataForDataSetsText() const;
    virtual QString AddingText() const;
    virtual QString RemovingDataSetOnlyText() const;
    virtual QString RemovingDataForDataSetsText() const;
    virtual QString RemovingText() const;
    virtual QString ChangeDependentAxisUnitText() const;
    virtual QString UnknownDataSourceText2() const;
    virtual QString CustomUnitText() const;
};
