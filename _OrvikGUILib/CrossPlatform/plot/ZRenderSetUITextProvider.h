/*
 * Offers each text through its own virtual const getter that returns a QString by value. The class
 * holds no data, so the getters need no order of calls, and a derived class can replace them
 * singly because none is pure.
 */
#pragma once

#include <QString>

// The texts a render set shows in undo entries and in place of a missing axis, plot area or source.
// These are fixed developer texts; a product render set answers translated ones.
class ZRenderSetUITextProvider
{
public:
    // Virtual, so that a derived provider deleted through a pointer to this class is destroyed
    // whole.
    virtual ~ZRenderSetUITextProvider() = default;

    // An override must repeat the signature with its const: without it the derived method only
    // hides this one, and a call through the base class still gets the developer text.
    virtual QString GetUnknownDependentAxisText() const;
    virtual QString GetUnknownIndependentAxisText() const;
    virtual QString GetDependentAxisNotAvailableText() const;
    virtual QString GetIndependentAxisNotAvailableText() const;
    virtual QString GetPlotAreaNotAvailableText() const;
    virtual QString GetAdjustScalesToFitDataText() const;
    virtual QString GetUnknownDataSourceText() const;
    virtual QString GetRenderSetCreationText() const;
    virtual QString GetRenderSetDeletionText() const;
    virtual QString GetChangeDependentAxisText() const;
    virtual QString GetChangeDependentQuickCalcText() const;
    virtual QString GetAddQuickCalcText() const;
    virtual QString GetRemoveQuickCalcText() const;
    virtual QString GetChangeDependentAxisShowingText() const;
    virtual QString GetChangeIndependentAxisText() const;
    virtual QString GetChangeIndependentAxisShowingText() const;
    virtual QString GetGraphModeDoNotAddText() const;
    virtual QString GetGraphModeShowLatestText() const;
    virtual QString GetGraphModeShowAllText() const;
    virtual QString GetAddingDataSetOnlyText() const;
    virtual QString GetAddingDataSetsText() const;
    virtual QString GetAddingText() const;
    virtual QString GetRemovingDataSetOnlyText() const;
    virtual QString GetRemovingDataSetsText() const;
    virtual QString GetRemovingText() const;
    virtual QString GetChangeUnitOfMeasureText() const;
    virtual QString GetUnknownDataSourceText2() const;
    virtual QString GetExtraText() const;
};
