#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetUITextProvider.h"

QString ZRenderSetUITextProvider::GetUnknownDependentAxisText() const
{
    return QStringLiteral("ZRS Unknown Dependent Axis");
}

QString ZRenderSetUITextProvider::GetUnknownIndependentAxisText() const
{
    return QStringLiteral("ZRS Unknown Independent Axis");
}

QString ZRenderSetUITextProvider::GetDependentAxisNotAvailableText() const
{
    return QStringLiteral("ZRS Error: Dependent Axis Not Available");
}

QString ZRenderSetUITextProvider::GetIndependentAxisNotAvailableText() const
{
    return QStringLiteral("ZRS Error: Independent Axis Not Available");
}

QString ZRenderSetUITextProvider::GetPlotAreaNotAvailableText() const
{
    return QStringLiteral("ZRS Error: Plot Area Not Available");
}

QString ZRenderSetUITextProvider::GetAdjustScalesToFitDataText() const
{
    return QStringLiteral("ZRS UICommandToAdjustScalesToFitData");
}

QString ZRenderSetUITextProvider::GetUnknownDataSourceText() const
{
    return QStringLiteral("ZRS Unknown Data Source");
}

QString ZRenderSetUITextProvider::GetRenderSetCreationText() const
{
    return QStringLiteral("ZRS Render Set Creation");
}

QString ZRenderSetUITextProvider::GetRenderSetDeletionText() const
{
    return QStringLiteral("ZRS Render Set Deletion");
}

QString ZRenderSetUITextProvider::GetChangeDependentAxisText() const
{
    return QStringLiteral("ZRS Change Dependent Axis from '%1' to '%2'");
}

QString ZRenderSetUITextProvider::GetChangeDependentQuickCalcText() const
{
    return QStringLiteral("ZRS Change Dependent QuickCalc from '%1' to '%2'");
}

QString ZRenderSetUITextProvider::GetAddQuickCalcText() const
{
    return QStringLiteral("ZRS Add '%1' QuickCalc:'%2'");
}

QString ZRenderSetUITextProvider::GetRemoveQuickCalcText() const
{
    return QStringLiteral("ZRS Remove '%1' QuickCalc:'%2'");
}

QString ZRenderSetUITextProvider::GetChangeDependentAxisShowingText() const
{
    return QStringLiteral("ZRS Change Dependent Axis from '%1' (Showing %L2 Data Sets) to '%3'");
}

QString ZRenderSetUITextProvider::GetChangeIndependentAxisText() const
{
    return QStringLiteral("ZRS Change Independent Axis from '%1' to '%2'");
}

QString ZRenderSetUITextProvider::GetChangeIndependentAxisShowingText() const
{
    return QStringLiteral("ZRS Change Independent Axis from '%1' (Showing %L2 Data Sets) to '%3'");
}

QString ZRenderSetUITextProvider::GetGraphModeDoNotAddText() const
{
    return QStringLiteral("ZRS Change Graph Mode: DoNotAddNewDataSetsAutomatically");
}

QString ZRenderSetUITextProvider::GetGraphModeShowLatestText() const
{
    return QStringLiteral("ZRS Change Graph Mode: Show Latest Data Set Only");
}

QString ZRenderSetUITextProvider::GetGraphModeShowAllText() const
{
    return QStringLiteral("ZRS Change Graph Mode: Show ALL Data Sets");
}

QString ZRenderSetUITextProvider::GetAddingDataSetOnlyText() const
{
    return QStringLiteral("ZRS Render Set Adding %1, Data Set %2 ONLY");
}

QString ZRenderSetUITextProvider::GetAddingDataSetsText() const
{
    return QStringLiteral("ZRS Render Set Adding Data For %1, %L2 Data Sets");
}

QString ZRenderSetUITextProvider::GetAddingText() const
{
    return QStringLiteral("ZRS Render Set Adding %1");
}

QString ZRenderSetUITextProvider::GetRemovingDataSetOnlyText() const
{
    return QStringLiteral("ZRS Render Set Removing %1, Data Set %2 ONLY");
}

QString ZRenderSetUITextProvider::GetRemovingDataSetsText() const
{
    return QStringLiteral("ZRS Render Set Removing Data For %1, %L2 Data Sets");
}

QString ZRenderSetUITextProvider::GetRemovingText() const
{
    return QStringLiteral("ZRS Render Set Removing %1");
}

QString ZRenderSetUITextProvider::GetChangeUnitOfMeasureText() const
{
    return QStringLiteral("ZRS Change Dependent Axis Unit of Measure for '%1' from '%2' to '%3'");
}

QString ZRenderSetUITextProvider::GetUnknownDataSourceText2() const
{
    return QStringLiteral("ZRS Unknown Data Source");
}

QString ZRenderSetUITextProvider::GetExtraText() const
{
    return QString();
}
