/*
 * Builds the metadata that property panels read for one row of the renderer adapter. A constant
 * table holds what differs between rows: text ids, indentation, the condition for showing the row
 * and extra attributes. GetMetaData starts from the adapter's common metadata, finds the row by
 * property name, lays the table's values over it and returns the result as XML. Visibility also
 * depends on the adapter's mode and on the error-bar type the render properties hold at the time
 * of the call, so an answer goes stale when that type changes.
 */
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/propertyadapters/PropertyDataRendererAdapter.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "framework/core/language/ZResourceManager.h"

namespace {

// When a row is shown: always, whenever a renderer is edited, or only for one error-bar type.
enum class RendererRowShown { Always, Renderer, DependentType, IndependentType };
// The attributes beyond the texts.
enum class RendererRowExtra { None, SliderValue, DataSource, DataSourceOwnUndo };

struct RendererRow
{
    // Must match the Q_PROPERTY name letter for letter, as the lookup is case-sensitive; a
    // misspelt row is never found and its property falls back to the common metadata.
    const char* mName;
    // This and the next two are string resource ids, resolved on each call rather than stored as
    // text.
    int mDisplayName;
    int mToolTip;
    int mWhatsThis;
    bool mIndented;
    RendererRowShown mShown;
    // Compared with the stored error-bar type only when mShown is DependentType or
    // IndependentType. There 0 is a real type, that of the default bounds; in other rows it is
    // ignored.
    int mType;
    RendererRowExtra mExtra;
};

using Shown = RendererRowShown;
using Extra = RendererRowExtra;

// Both error-bar directions share the ids of the type row and the default bounds (11759 to 11767),
// so editing one of those texts changes both. The other bounds have texts of their own.
const RendererRow RendererRows[] = {
    { "ShowDataSymbols", 11192, 11193, 11194, false, Shown::Always, 0, Extra::None },
    { "DataSymbolSize", 11196, 11197, 11198, false, Shown::Always, 0, Extra::None },
    { "ShowDataPoints", 11200, 11201, 11202, false, Shown::Always, 0, Extra::None },
    { "DataPointSize", 11204, 11205, 11206, false, Shown::Always, 0, Extra::None },
    { "DataPointStyle", 11208, 11209, 11210, false, Shown::Always, 0, Extra::None },
    { "ShowConnectingLines", 11212, 11213, 11214, false, Shown::Always, 0, Extra::None },
    { "LineThickness", 11216, 11217, 11218, false, Shown::Always, 0, Extra::None },
    { "LineStyle", 11220, 11221, 11222, false, Shown::Always, 0, Extra::None },
    { "UseMasterOpacity", 11228, 11229, 11230, false, Shown::Always, 0, Extra::None },
    { "MasterOpacity", 11224, 11225, 11226, false, Shown::Always, 0, Extra::SliderValue },
    { "ShowDependentErrorUncertainty", 11756, 11757, 11758, false, Shown::Always, 0, Extra::None },
    { "DependentErrorUncertaintyType", 11759, 11760, 11761, true, Shown::Renderer, 0, Extra::None },
    { "MaxDefaultDependentErrorUncertainty", 11762, 11763, 11764, true, Shown::DependentType, 0,
        Extra::None },
    { "MinDefaultDependentErrorUncertainty", 11765, 11766, 11767, true, Shown::DependentType, 0,
        Extra::None },
    { "MaxPercentDependentErrorUncertainty", 11768, 11769, 11770, true, Shown::DependentType, 1,
        Extra::None },
    { "MinPercentDependentErrorUncertainty", 11771, 11772, 11773, true, Shown::DependentType, 1,
        Extra::None },
    { "MaxSpecificDependentErrorUncertainty", 11780, 11781, 11782, true, Shown::DependentType, 2,
        Extra::None },
    { "MinSpecificDependentErrorUncertainty", 11783, 11784, 11785, true, Shown::DependentType, 2,
        Extra::None },
    { "MaxDataSourceDependentErrorUncertainty", 11795, 11796, 11797, true, Shown::DependentType, 3,
        Extra::DataSourceOwnUndo },
    { "MinDataSourceDependentErrorUncertainty", 11798, 11799, 11800, true, Shown::DependentType, 3,
        Extra::DataSourceOwnUndo },
    { "ShowIndependentErrorUncertainty", 11792, 11793, 11794, false, Shown::Always, 0, Extra::None },
    { "IndependentErrorUncertaintyType", 11759, 11760, 11761, true, Shown::Renderer, 0, Extra::None },
    { "MaxDefaultIndependentErrorUncertainty", 11762, 11763, 11764, true, Shown::IndependentType, 0,
        Extra::None },
    { "MinDefaultIndependentErrorUncertainty", 11765, 11766, 11767, true, Shown::IndependentType, 0,
        Extra::None },
    { "MaxPercentIndependentErrorUncertainty", 11774, 11775, 11776, true, Shown::IndependentType, 1,
        Extra::None },
    { "MinPercentIndependentErrorUncertainty", 11777, 11778, 11779, true, Shown::IndependentType, 1,
        Extra::None },
    { "MaxSpecificIndependentErrorUncertainty", 11786, 11787, 11788, true, Shown::IndependentType, 2,
        Extra::None },
    { "MinSpecificIndependentErrorUncertainty", 11789, 11790, 11791, true, Shown::IndependentType, 2,
        Extra::None },
    { "MaxDataSourceIndependentErrorUncertainty", 11801, 11802, 11803, true, Shown::IndependentType, 3,
        Extra::DataSource },
    { "MinDataSourceIndependentErrorUncertainty", 11804, 11805, 11806, true, Shown::IndependentType, 3,
        Extra::DataSource },
};

} // namespace

QString PropertyDataRendererAdapter::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data = CommonMetaData(propertyName, mCategory, false);
    const RendererRow* row = nullptr;
    // The search runs to the end, so a name entered twice would take its later row; row order has
    // no other effect.
    for (const RendererRow& candidate : RendererRows) {
        if (propertyName == QLatin1String(candidate.mName))
            row = &candidate;
    }
    if (!row)
        return data.ToXml();

    const QString displayName = ZResourceManager::GetString(row->mDisplayName);
    data.SetDisplayName(row->mIndented ? Indented(displayName) : displayName);
    data.SetToolTip(ZResourceManager::GetString(row->mToolTip));
    switch (row->mExtra) {
    case Extra::None:
        break;
    case Extra::SliderValue:
        data.SetShowSliderValue(true);
        break;
    // Takes the undo flag and then the data-source attributes below. Only the dependent bounds use
    // it, since writing one of them may also set the other within a single undo step.
    case Extra::DataSourceOwnUndo:
        data.SetUserControlledUndoCommand(true);
        [[fallthrough]];
    case Extra::DataSource:
        data.SetCheckable(false);
        data.SetSplitButton(false);
        data.SetShowUEDMeasurement(true);
        break;
    }
    // With type 1 stored for the dependent direction, a renderer shows the two percent rows and
    // hides those of types 0, 2 and 3. In the defaults mode the type rows and all bound rows are
    // hidden whatever is stored. The matching Show property is not consulted here.
    const bool renderer = mMode == ModeRenderer;
    switch (row->mShown) {
    case Shown::Always:
        break;
    case Shown::Renderer:
        data.SetVisible(renderer);
        break;
    case Shown::DependentType:
        data.SetVisible(renderer && mProperties->GetDependentErrorUncertaintyType() == row->mType);
        break;
    case Shown::IndependentType:
        data.SetVisible(renderer && mProperties->GetIndependentErrorUncertaintyType() == row->mType);
        break;
    }
    // Disabling a row leaves its name, tooltip and visibility as set above; only the longer help
    // text is exchanged.
    data.SetEnabled(mEnabled);
    // The pane's defaults are not edited here; their rows say where they are.
    data.SetWhatsThis(ZResourceManager::GetString(mEnabled ? row->mWhatsThis : 13577));
    return data.ToXml();
}
