/*
 * Adapts the converted lab sections to this program. Hardware is copied by the base class first
 * and then thinned out in the target, so the source document is never changed. The workspace is
 * not converted but made new with a single page, and the page tools receive at most one block
 * program, read straight from SourceRoot().
 */
#include "CrossPlatform/import/BRXLABToVelmarinImport.h"

#include "CrossPlatform/import/items/Page.h"
#include "CrossPlatform/import/items/Workbook.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>

namespace {

// The interface of the device's own built-in sensors, which this program does not drive.
constexpr int OnBoardSensorInterfaceType = 23;
// The view model of the lab app's block-coding screen.
constexpr int CodeViewModelType = 15;
constexpr int PageNameTextId = 10168;
constexpr int ImportMessageTextId = 13172;

// The attribute as a decimal integer; 0 when absent or not a number.
int IntegerAttribute(const QDomElement& element, const QString& name)
{
    // The base is fixed at 10, so "0x17" gives 0 and not 23. As 0 is neither of the types looked
    // for, a damaged attribute matches nothing.
    bool ok = false;
    const int value = element.attribute(name).toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

BRXLABToVelmarinImport::BRXLABToVelmarinImport(const QString& path)
    : BRXLABExperimentConvert(path)
{
}

void BRXLABToVelmarinImport::ImportHardware(QDomElement& element)
{
    // The base class must fill the element first: the loop below searches the copied children, not
    // the lab file.
    BRXLABExperimentConvert::ImportHardware(element);
    const QString type = QStringLiteral("Type");
    QDomElement next;
    for (QDomElement child = element.firstChildElement(QStringLiteral("Interface")); !child.isNull();
         child = next) {
        // The next sibling is fetched before a possible removal, because a removed node no longer
        // has siblings and the loop would end early.
        next = child.nextSiblingElement();
        if (child.hasAttribute(type) && IntegerAttribute(child, type) == OnBoardSensorInterfaceType) {
            qDebug().noquote() << "BRXLABToVelmarinImport::ImportHardware: the on-board sensor interface is"
                                  " left out";
            element.removeChild(child);
        }
    }
}

void BRXLABToVelmarinImport::ImportWorkspace(QDomElement& element)
{
    const QDomElement workbook = VelmarinImportHelper::Workbook::Save(element);
    // The page's name comes from a text with a placeholder, filled with 1 for the first page.
    VelmarinImportHelper::Page page(ZResourceManager::GetString(PageNameTextId).arg(1), 0, false);
    page.mShowsPageToolPalette = true;
    page.Save(workbook);
}

void BRXLABToVelmarinImport::ImportPageToolManager(QDomElement& element)
{
    // firstChildElement on a null element gives null again, so a file without Workbook or
    // ViewModels needs no test of its own: the loop just does not run.
    const QDomElement models = SourceRoot()
                                   .firstChildElement(QStringLiteral("Workbook"))
                                   .firstChildElement(QStringLiteral("ViewModels"));
    const QString modelType = QStringLiteral("ViewModelType");
    for (QDomElement model = models.firstChildElement(QStringLiteral("ViewModel")); !model.isNull();
         model = model.nextSiblingElement(QStringLiteral("ViewModel"))) {
        if (!model.hasAttribute(modelType) || IntegerAttribute(model, modelType) != CodeViewModelType)
            continue;
        // Only the first code screen counts, even when it holds no program.
        const QString program = model.firstChildElement(QStringLiteral("XTagSenseAndControl"))
                                    .attribute(QStringLiteral("XTagSenseAndControlXML"));
        if (!program.isEmpty()) {
            // The new element is created by the target's document, and the program is carried over
            // unchanged as the text of one attribute. An empty program adds no element.
            QDomElement code = element.ownerDocument().createElement(QStringLiteral("SenseAndControl"));
            code.setAttribute(QStringLiteral("SenseAndControlXML"), program);
            element.appendChild(code);
        }
        return;
    }
}

bool BRXLABToVelmarinImport::HasImportMessage()
{
    return true;
}

QString BRXLABToVelmarinImport::GetImportMessage()
{
    return ZResourceManager::GetString(ImportMessageTextId);
}
