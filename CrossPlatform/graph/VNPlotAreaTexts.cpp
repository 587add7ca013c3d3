/*
 * Answers requests for the pane's user-visible texts with strings from the resource table, found
 * by id. Most methods return one fixed text; the offset texts depend on which offsets are meant,
 * and the curve-fit names on the position of the fit in a table. Nothing is cached here, so each
 * call looks its text up again.
 */
#include "CrossPlatform/graph/VNPlotArea.h"
#include "framework/core/language/ZResourceManager.h"

namespace {

QString GraphText(int id)
{
    return ZResourceManager::GetString(id);
}

// Kinds both, dependent, independent; empty for any other kind.
QString GraphOffsetText(int kind, int bothId, int dependentId, int independentId)
{
    // The callers pass their three ids in the order of the parameters. RemoveOffsetsText, for
    // example, passes 11714, 11715 and 11716, so a dependent offset gets 11715.
    switch (kind) {
    case ZPlotAreaUITextProvider::BothOffsets:
        return GraphText(bothId);
    case ZPlotAreaUITextProvider::DependentOffset:
        return GraphText(dependentId);
    case ZPlotAreaUITextProvider::IndependentOffset:
        return GraphText(independentId);
    default:
        return QString();
    }
}

} // namespace

QString VNPlotArea::CreateDependentAxisWithDataText() const
{
    return GraphText(11431);
}

QString VNPlotArea::ChangeIndependentAxisText() const
{
    return GraphText(11432);
}

QString VNPlotArea::ChangeIndependentAxisText2() const
{
    return GraphText(11433);
}

QString VNPlotArea::LinearAxisCreationText() const
{
    return GraphText(11434);
}

QString VNPlotArea::LinearAxisDeletionText() const
{
    return GraphText(11435);
}

QString VNPlotArea::LinearAxisMoveText() const
{
    return GraphText(11436);
}

QString VNPlotArea::ChangeIndependentAxisUnitText() const
{
    return GraphText(11438);
}

QString VNPlotArea::DataAreaMouseWheelZoomText() const
{
    return GraphText(11439);
}

QString VNPlotArea::DataAreaTranslateText() const
{
    return GraphText(11440);
}

QString VNPlotArea::HideActiveRenderersText() const
{
    return GraphText(11441);
}

QString VNPlotArea::HideUserEnteredDataSetText() const
{
    return GraphText(11442);
}

QString VNPlotArea::ShowUserEnteredDataSetText() const
{
    return GraphText(11443);
}

QString VNPlotArea::LockUserEnteredDataSetText() const
{
    // Data sets entered by hand, runs and data streams share this one text for locking and 12823
    // for unlocking, though hiding and showing have separate texts for each. Rewording either
    // string changes all three.
    return GraphText(12822);
}

QString VNPlotArea::UnlockUserEnteredDataSetText() const
{
    return GraphText(12823);
}

QString VNPlotArea::HideRunText() const
{
    return GraphText(11444);
}

QString VNPlotArea::ShowRunText() const
{
    return GraphText(11445);
}

QString VNPlotArea::LockRunText() const
{
    return GraphText(12822);
}

QString VNPlotArea::UnlockRunText() const
{
    return GraphText(12823);
}

QString VNPlotArea::HideDataStreamText() const
{
    return GraphText(11446);
}

QString VNPlotArea::ShowDataStreamText() const
{
    return GraphText(11447);
}

QString VNPlotArea::LockDataStreamText() const
{
    return GraphText(12822);
}

QString VNPlotArea::UnlockDataStreamText() const
{
    return GraphText(12823);
}

QString VNPlotArea::AddCurveFitText() const
{
    return GraphText(11448);
}

QString VNPlotArea::RemoveCurveFitText() const
{
    return GraphText(11449);
}

// The kind is the index into the table: 0 gives text 18001 and 24, the last, gives 18284. New
// kinds belong at the end, since inserting one would shift the names of those behind it.
QString VNPlotArea::CurveFitName(int kind) const
{
    // Menu order; kind 17 was never given out.
    static const int ids[] = { 18001, 18003, 18009, 18014, 18023, 18027, 18030, 18033, 18037, 18041, 18045,
        18049, 18053, 18057, 18062, 18076, 18089, 0, 18013, 18080, 18083, 18006, 18274, 18281, 18284 };
    // The range is tested before the table is read. A negative kind, 25 or more, and the 0 that
    // holds the place of kind 17 all give an empty string.
    if (kind < 0 || kind >= int(sizeof(ids) / sizeof(ids[0])) || ids[kind] == 0)
        return QString();
    return GraphText(ids[kind]);
}

QString VNPlotArea::IncrementOffsetsText(int kind) const
{
    // An unknown kind gives an empty string here and in the set and short variants; only
    // RemoveOffsetsText puts another text in its place.
    return GraphOffsetText(kind, 11708, 11709, 11710);
}

QString VNPlotArea::RemoveOffsetsText(int kind) const
{
    const QString text = GraphOffsetText(kind, 11714, 11715, 11716);
    // The test is on the text, not on the kind, so a resource string that is itself empty also
    // leads to the fallback.
    return text.isEmpty() ? UnexpectedOffsetAxisText() : text;
}

QString VNPlotArea::SetOffsetsText(int kind) const
{
    return GraphOffsetText(kind, 11705, 11706, 11707);
}

QString VNPlotArea::IncrementOffsetsShortText(int kind) const
{
    // The short wordings have ids of their own, 11711 to 11713, directly after the long ones used
    // by IncrementOffsetsText.
    return GraphOffsetText(kind, 11711, 11712, 11713);
}

QString VNPlotArea::UpdateSelectedStatisticsText() const
{
    return GraphText(11491);
}

QString VNPlotArea::AllAxesScaleTogetherText() const
{
    return GraphText(12953);
}

// One text names every quick-calculation change.
QString VNPlotArea::GetChangeIndependentQuickCalcText() const
{
    return GraphText(11469);
}

QString VNPlotArea::GetAddQuickCalcText() const
{
    return GraphText(11469);
}

QString VNPlotArea::GetRemoveQuickCalcText() const
{
    return GraphText(11469);
}
