#pragma once
#include "CrossPlatform/workbook/KeptSectionPageTool.h"

class QUuid;
namespace Korvel {
class IOutput;
}

// -- Least form until the output tools get their panels ---------------------------------------------
// The face that the tool palette sees of the output tools it owns itself (cart fan, cart motor): stop
// an output (all when null), the end of a generation, the code blocks of the code tool, the page shown
// or hidden, and a copy of another tool of the same kind. The tools keep their saved children as read until
// their panels exist.
class PaletteHeldTool : public KeptSectionPageTool
{
    Q_OBJECT

public:
    PaletteHeldTool(const QString& objectName, const QString& elementName);
    ~PaletteHeldTool() override;

    virtual void StopOutputs(Korvel::IOutput* output);
    virtual void OnSignalGenerationEnded(Korvel::IOutput* output);
    virtual void SetCodeBlocksPresent(bool hasBlocks, bool activePage);
    virtual void OnPageActivated(const QUuid& page);
    virtual void OnPageDeactivated(const QUuid& page);
    // Takes over what the other tool would save; false for a tool of another kind.
    bool CopySettingsFrom(PaletteHeldTool& other);

    bool HasCodeBlocks() const { return mHasCodeBlocks; }
    int GetStopCount() const { return mStopCount; }

private:
    bool mHasCodeBlocks = false;
    int mStopCount = 0;
};
// ------------------------------------------------------------------------------------------------------
