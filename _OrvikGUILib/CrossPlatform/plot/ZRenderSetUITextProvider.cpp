#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetUITextProvider.h"

QString ZRenderSetUITextProvider::UnknownDependentAxisText() const
{
    return QStringLiteral("ZRS Unknown Dependent Axis");
}

QString ZRenderSetUITextProvider::UnknownIndependentAxisText() const
{
    return QStringLiteral("ZRS Unknown Independent Axis");
}

QString ZRenderSetUITextProvider::DependentAxisNotAvailableText() const
{
    return QStringLiteral("ZRS Error: Dependent Axis Not Available");
}

QString ZRenderSetUITextProvider::IndependentAxisNotAvailableText() const
{
    return QStringLiteral("ZRS Error: Independent Axis Not Available");
}

QString ZRenderSetUITextProvider::PlotAreaNotAvailableText() const
{
    return QStringLiteral("ZRS Error: Plot Area Not Available");
}

QString ZRenderSetUITextProvider::AdjustScalesToFitDataText() const
{
    return QStringLiteral("ZRS UICommandToAdjustScalesToFitData");
}

QString ZRenderSetUITextProvider::UnknownDataSourceText() const
{
    return QStringLiteral("ZRS Unknown Data Source");
}

QString ZRenderSetUITextProvider::RenderSetCreationText() const
{
    return QStringLiteral("ZRS Render Set Creation");
}

QString ZRenderSetUITextProvider::RenderSetDeletionText() const
{
    return QStringLiteral("ZRS Render Set Deletion");
}

QString ZRenderSetUITextProvider::ChangeDependentAxisText() const
{
    return QStringLiteral("ZRS Change Dependent Axis from '%1' to '%2'");
}

QString ZRenderSetUITextProvider::ChangeDependentQuickCalcText() const
{
    return QStringLiteral("ZRS Change Dependent QuickCalc from '%1' to '%2'");
}

QString ZRenderSetUITextProvider::AddQuickCalcText() const
{
    return QStringLiteral("ZRS Add '%1' QuickCalc:'%2'");
}

QString ZRenderSetUITextProvider::RemoveQuickCalcText() const
{
    return QStringLiteral("ZRS Remove '%1' QuickCalc:'%2'");
}

QString ZRenderSetUITextProvider::ChangeDependentAxisShowingText() const
{
    return QStringLiteral("ZRS Change Dependent Axis from '%1' (Showing %L2 Data Sets) to '%3'");
}

QString ZRenderSetUITextProvider::ChangeIndependentAxisText() const
{
    return QStringLiteral("ZRS Change Independent Axis from '%1' to '%2'");
}

QString ZRenderSetUITextProvider::ChangeIndependentAxisShowingText() const
{
    return QStringLiteral("ZRS Change Independent Axis from '%1' (Showing %L2 Data Sets) to '%3'");
}

QString ZRenderSetUITextProvider::GraphModeDoNotAddNewDataSetsText() const
{
    return QStringLiteral("ZRS Change Graph Mode: DoNotAddNewDataSetsAutomatically");
}

QString ZRenderSetUITextProvider::GraphModeShowLatestDataSetText() const
{
    return QStringLiteral("ZRS Change Graph Mode: Show Latest Data Set Only");
}

QString ZRenderSetUITextProvider::GraphModeShowAllDataSetsText() const
{
    return QStringLiteral("ZRS Change Graph Mode: Show ALL Data Sets");
}

QString ZRenderSetUITextProvider::AddingDataSetOnlyText() const
{
    return QStringLiteral("ZRS Render Set Adding %1, Data Set %2 ONLY");
}

QString ZRenderSetUITextProvider::AddingDataForDataSetsText() const
{
    return QStringLiteral("ZRS Render Set Adding Data For %1, %L2 Data Sets");
}

QString ZRenderSetUITextProvider::AddingText() const
{
    return QStringLiteral("ZRS Render Set Adding %1");
}

QString ZRenderSetUITextProvider::RemovingDataSetOnlyText() const
{
    return QStringLiteral("ZRS Render Set Removing %1, Data Set %2 ONLY");
}

QString ZRenderSetUITextProvider::RemovingDataForDataSetsText() const
{
    return QStringLiteral("ZRS Render Set Removing Data For %1, %L2 Data Sets");
}

QString ZRenderSetUITextProvider::RemovingText() const
{
    return QStringLiteral("ZRS Render Set Removing %1");
}

QString ZRenderSetUITextProvider::ChangeDependentAxisUnitText() const
{
    return QStringLiteral("ZRS Change Dependent Axis Unit of Measure for '%1' from '%2' to '%3'");
}

QString ZRenderSetUITextProvider::UnknownDataSourceText2() const
{
    return QStringLiteral("ZRS Unknown Data Source");
}

QString ZRenderSetUITextProvider::CustomUnitText() const
{
    return QString();
}
