/*
 * Counts stop requests, remembers whether code blocks are present and copies settings between two
 * tools through XML; the remaining notifications do nothing unless a subclass overrides them.
 */
#include "CrossPlatform/workbook/PaletteHeldTool.h"

#include <QDomDocument>
#include <QDomElement>

PaletteHeldTool::PaletteHeldTool(const QString& objectName, const QString& elementName)
    : KeptSectionPageTool(objectName, elementName, false)
{
}

PaletteHeldTool::~PaletteHeldTool() = default;

void PaletteHeldTool::StopOutputs(Korvel::IOutput* output)
{
    Q_UNUSED(output)
    ++mStopCount;
}

void PaletteHeldTool::OnSignalGenerationEnded(Korvel::IOutput* output)
{
    Q_UNUSED(output)
}

void PaletteHeldTool::SetCodeBlocksPresent(bool hasBlocks, bool activePage)
{
    Q_UNUSED(activePage)
    mHasCodeBlocks = hasBlocks;
}

void PaletteHeldTool::OnPageActivated(const QUuid& page)
{
    Q_UNUSED(page)
}

void PaletteHeldTool::OnPageDeactivated(const QUuid& page)
{
    Q_UNUSED(page)
}

bool PaletteHeldTool::CopySettingsFrom(PaletteHeldTool& other)
{
    // The run-time classes are compared, so both tools must be of exactly the same class.
    if (&other == this || other.metaObject() != metaObject())
        return false;
    QDomDocument document;
    QDomElement copy = document.createElement(QStringLiteral("Copy"));
    document.appendChild(copy);
    // The reset comes before the load, so the copy is read into a reset tool and not on top of its
    // earlier settings.
    other.Save(copy);
    ResetTool();
    Load(copy);
    return true;
}
