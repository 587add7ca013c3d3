// The palette's tools found by their sections' ids, for the commands that keep ids only.
#include "CrossPlatform/outputs/IToolPaletteWidgetOwner.h"
#include "CrossPlatform/outputs/KobriFanTool.h"
#include "CrossPlatform/outputs/KobriMotorTool.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/sensortools/BallisticLauncherTool.h"
#include "CrossPlatform/sensortools/TriggerDropperTool.h"
#include "CrossPlatform/sensortools/VectorDisplayTool.h"
#include "CrossPlatform/workbook/WorkbookPageAccessoryTool.h"
#include "CrossPlatform/workbook/WorkbookPageOutputTool.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonController.h"

#include <QUuid>

namespace {
// FindToolButtonController accepts these five kinds only; any other value gives null before a
// section is looked for.
constexpr int LookupFanKind = 8;
constexpr int LookupVectorKind = 9;
constexpr int LookupLauncherKind = 10;
constexpr int LookupMotorKind = 12;
constexpr int LookupDropperKind = 15;

// The section of that id and its button in a tool that has sections.
QWidget* SectionOf(QWidget* tool, const QUuid& id, ZToolButtonController** button)
{
    // The output cast comes first, the accessory cast only after it fails. A null tool fails both,
    // since a dynamic_cast of null is null, and ends at the null return.
    if (auto* outputs = dynamic_cast<WorkbookPageOutputTool*>(tool))
        return outputs->FindSection(id, button);
    if (auto* accessories = dynamic_cast<WorkbookPageAccessoryTool*>(tool))
        return accessories->FindSection(id, button);
    return nullptr;
}
} // namespace

// Searches the five tools in list order and returns the first section that is also an
// IToolPaletteWidgetOwner. A section without that interface does not end the search.
IToolPaletteWidgetOwner* PageToolPalette::FindToolWidget(const QUuid& id) const
{
    if (id.isNull())
        return nullptr;
    const QList<QWidget*> tools { mKobriFan, mKobriMotor, mVectorDisplay, mBallisticLauncher,
        mTriggerDropper };
    for (QWidget* tool : tools) {
        if (auto* owner = dynamic_cast<IToolPaletteWidgetOwner*>(SectionOf(tool, id, nullptr)))
            return owner;
    }
    return nullptr;
}

// Looks in the one tool that the kind names, where FindToolWidget tries them all: kind 12 searches
// mKobriMotor even if another tool holds the id.
ZToolButtonController* PageToolPalette::FindToolButtonController(int kind, const QUuid& id) const
{
    QWidget* tool = nullptr;
    switch (kind) {
    case LookupFanKind:
        tool = mKobriFan;
        break;
    case LookupVectorKind:
        tool = mVectorDisplay;
        break;
    case LookupLauncherKind:
        tool = mBallisticLauncher;
        break;
    case LookupMotorKind:
        tool = mKobriMotor;
        break;
    case LookupDropperKind:
        tool = mTriggerDropper;
        break;
    default:
        return nullptr;
    }
    // Stays null for a null id, or for a tool that SectionOf can cast to neither type. The section
    // itself is not needed here.
    ZToolButtonController* button = nullptr;
    if (!id.isNull())
        SectionOf(tool, id, &button);
    return button;
}
