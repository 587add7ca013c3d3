// VNCurveFitAnnotationToolWidget: its panel properties, their metadata and adapters, and its settings.
#include "CrossPlatform/graphtools/VNCurveFitAnnotationToolWidget.h"

#include "CrossPlatform/graphtools/CurveFitVisibilitySettings.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ColorElements.h"
#include "_OrvikGUILib/CrossPlatform/renderers/IRendererAdapterFactory.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QDomElement>
#include <QGraphicsSceneContextMenuEvent>
#include <QUuid>

#include <memory>

namespace {
constexpr int NumberFormatGroupText = 11009;
constexpr int BoxCategoryText = 18153;
constexpr QChar GroupSeparator = QChar(0xD83D);

// WriteSettings and ReadSettings share these element and attribute names, so a name changed here
// means settings saved under the old one are no longer found and the box keeps its present values.
const QString TextColorElement = QStringLiteral("TextColor");
const QString VisibilityElement = QStringLiteral("VisibilitySettings");
const QString ShowNamesKey = QStringLiteral("ShowNames");
const QString ShowUncertaintyKey = QStringLiteral("ShowUncertainty");
const QString ShowLinearRegressionKey = QStringLiteral("ShowLinearRegression");
const QString ShowMseKey = QStringLiteral("ShowMSE");
const QString ShowRootMseKey = QStringLiteral("ShowRootMSE");
const QString ShowCurveFitNameKey = QStringLiteral("ShowCurveFitName");

// One row ties a property to the resource ids of its three texts. mName has to match the
// Q_PROPERTY name in the header letter for letter, because GetMetaData finds the row by comparing
// the two as text.
struct PropertyTexts
{
    const char* mName;
    int mDisplayName;
    int mToolTip;
    int mWhatsThis;
};

constexpr PropertyTexts BoxProperties[] = {
    { "CurveFitShowTitleName", 18154, 18155, 18156 },
    { "CurveFitShowUncertainty", 18160, 18161, 18162 },
    { "CurveFitShowMSE", 18163, 18164, 18165 },
    { "CurveFitShowRootMSE", 18166, 18167, 18168 },
    { "CurveFitShowRegressionCoefficient", 18169, 18170, 18171 },
};
} // namespace

// The five getters read mVisibility without a null check, so it has to be set before the property
// system asks for a value.
bool VNCurveFitAnnotationToolWidget::GetShowTitleName() const
{
    return mVisibility->mShowCurveFitName;
}

bool VNCurveFitAnnotationToolWidget::GetShowUncertainty() const
{
    return mVisibility->mShowUncertainty;
}

bool VNCurveFitAnnotationToolWidget::GetShowMSE() const
{
    return mVisibility->mShowMSE;
}

bool VNCurveFitAnnotationToolWidget::GetShowRootMSE() const
{
    return mVisibility->mShowRootMSE;
}

bool VNCurveFitAnnotationToolWidget::GetShowRegression() const
{
    return mVisibility->mShowLinearRegression;
}

ZCommand VNCurveFitAnnotationToolWidget::GetPropertiesCommand() const
{
    // The ZCommand type is registered before each value is handed out. The command itself is a new
    // default one at every read, so the property carries no state of the box.
    ZCommand::RegisterMetaType();
    return ZCommand();
}

// Describes one property to the panel as XML. The name is looked up in BoxProperties and the texts
// come from the resources at each call. A name found neither there nor below still gets an answer,
// with facing 5 and no texts.
QString VNCurveFitAnnotationToolWidget::GetMetaData(QString propertyName)
{
    ZPropertyMetaData meta(propertyName);
    meta.SetFacing(5);
    for (const PropertyTexts& texts : BoxProperties) {
        if (propertyName != QLatin1String(texts.mName))
            continue;
        if (propertyName == QLatin1String("CurveFitShowRegressionCoefficient") && !mIsLinearFit) {
            // Only a linear fit has a correlation coefficient.
            meta.SetFacing(0);
            // Leaving here skips the setters below: for a fit that is not linear, the regression
            // property is answered with facing 0 and without name, tooltip or category.
            break;
        }
        meta.SetDisplayName(ZResourceManager::GetString(texts.mDisplayName));
        meta.SetToolTip(ZResourceManager::GetString(texts.mToolTip));
        meta.SetWhatsThis(ZResourceManager::GetString(texts.mWhatsThis));
        meta.SetCategory(ZResourceManager::GetString(BoxCategoryText));
        if (propertyName == QLatin1String("CurveFitShowUncertainty"))
            meta.SetVisible(true);
        break;
    }
    // This property is not in BoxProperties, so the loop has left the facing at 5; the block gives
    // it texts of its own and replaces the 5 with 4.
    if (propertyName == QLatin1String("CurveFitProperties")) {
        meta.SetDisplayName(ZResourceManager::GetString(18146));
        meta.SetToolTip(ZResourceManager::GetString(18147));
        meta.SetWhatsThis(ZResourceManager::GetString(18148));
        meta.SetIcon(QStringLiteral("general_Options.ico"));
        meta.SetMenuSeparatorBefore(true);
        meta.SetFacing(4);
    }
    return meta.ToXml();
}

// Builds the list of objects whose properties the panel shows, in a fixed order: the number format
// adapters, the box itself, then the adapter that carries the text colour. Without a factory or a
// fit only the box is in the list.
bool VNCurveFitAnnotationToolWidget::AddPropertyAdapters(QList<QPair<QObject*, bool>>& adapters)
{
    // The objects of an earlier list go: the panel that showed them lets go of deleted objects.
    for (const QPointer<QObject>& adapter : qAsConst(mAdapters))
        delete adapter.data();
    // The entries are QPointers, so an adapter that was already deleted elsewhere reads as null,
    // and deleting null does nothing.
    mAdapters.clear();
    IRendererAdapterFactory* factory = IRendererAdapterFactory::Installed();
    // Takes over a new adapter and enters it in both lists. The unique_ptr lets go only after the
    // box has become the parent, so the object has an owner at every moment. A factory that makes
    // nothing adds no entry, and the caller gets null.
    const auto keep = [this, &adapters](std::unique_ptr<QObject> made) {
        if (!made)
            return static_cast<QObject*>(nullptr);
        // Parented to the box, so that an object the receiver never deletes still goes with it.
        made->setParent(this);
        mAdapters.append(made.get());
        adapters.append(qMakePair(made.get(), true));
        return made.release();
    };
    const QString group = ZResourceManager::GetString(NumberFormatGroupText) + GroupSeparator;
    if (factory && mCurveFit) {
        keep(factory->MakeCurveFitFormatAdapter(mCurveFit, 0, group + ZResourceManager::GetString(18149)));
        keep(factory->MakeCurveFitFormatAdapter(mCurveFit, 1, group + ZResourceManager::GetString(18150)));
        keep(factory->MakeCurveFitFormatAdapter(mCurveFit, 3, group + ZResourceManager::GetString(18151)));
        if (mIsLinearFit)
            keep(
                factory->MakeCurveFitFormatAdapter(mCurveFit, 2, group + ZResourceManager::GetString(18152)));
    }
    adapters.append(qMakePair(static_cast<QObject*>(this), true));
    if (factory && mCurveFit) {
        // The adapter is known here only as a QObject, so the connection is made by signature
        // text. A mismatch shows up at run time, not when compiling.
        if (QObject* box = keep(factory->MakeCurveFitFormatBoxAdapter(mCurveFit, mTextColor)))
            connect(box, SIGNAL(TextColorChanged(QColor&)), this, SLOT(SlotUpdateTextColor(QColor&)));
    }
    return true;
}

void VNCurveFitAnnotationToolWidget::SlotPropertiesTriggered()
{
    // The adapters are made before the workspace is looked up. If there is none they are not lost:
    // mAdapters still lists them, and the next call of AddPropertyAdapters deletes them.
    QList<QPair<QObject*, bool>> adapters;
    AddPropertyAdapters(adapters);
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!workspace)
        return;
    QList<QPair<QObject*, int>> objects;
    for (const auto& entry : qAsConst(adapters))
        objects.append(qMakePair(entry.first, entry.second ? 1 : 0));
    workspace->ShowItemPropertyDialog(this, objects, rect(), QUuid());
}

void VNCurveFitAnnotationToolWidget::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!workspace) {
        // An ignored event travels on to the items beneath, which can then answer the right click
        // themselves.
        event->ignore();
        return;
    }
    workspace->ShowPropertyContextMenu({ this });
    event->accept();
}

// Appends one settings element to the parent, with the text colour and a visibility element inside
// it. The flags are attributes of the latter.
void VNCurveFitAnnotationToolWidget::WriteSettings(QDomElement& parent) const
{
    QDomElement settings = parent.ownerDocument().createElement(QString::fromLatin1(SettingsElement));
    parent.appendChild(settings);
    WriteColorElement(settings, TextColorElement, mTextColor);
    QDomElement visibility = parent.ownerDocument().createElement(VisibilityElement);
    settings.appendChild(visibility);
    XmlWriteBoolAttribute(visibility, ShowNamesKey, mVisibility->mShowNames);
    XmlWriteBoolAttribute(visibility, ShowUncertaintyKey, mVisibility->mShowUncertainty);
    // The regression flag is saved for a linear fit only, and ReadSettings asks for it under the
    // same condition.
    if (mIsLinearFit)
        XmlWriteBoolAttribute(visibility, ShowLinearRegressionKey, mVisibility->mShowLinearRegression);
    XmlWriteBoolAttribute(visibility, ShowMseKey, mVisibility->mShowMSE);
    XmlWriteBoolAttribute(visibility, ShowRootMseKey, mVisibility->mShowRootMSE);
    XmlWriteBoolAttribute(visibility, ShowCurveFitNameKey, mVisibility->mShowCurveFitName);
}

// Takes over what it finds and leaves the rest as it is: a missing element or attribute keeps the
// present value. Values go through the same slots the property panel writes with, not straight
// into the fields, so both ways have the same effects.
void VNCurveFitAnnotationToolWidget::ReadSettings(const QDomElement& parent)
{
    const QDomElement settings = parent.firstChildElement(QString::fromLatin1(SettingsElement));
    if (settings.isNull())
        return;
    QColor colour;
    if (ReadColorElement(settings, TextColorElement, colour))
        SlotUpdateTextColor(colour);
    const QDomElement visibility = settings.firstChildElement(VisibilityElement);
    if (visibility.isNull())
        return;
    // One variable serves all six reads; it is used only after a read that succeeded, so the value
    // of an earlier flag never reaches the wrong slot.
    bool flag = false;
    if (XmlReadBoolAttribute(visibility, ShowNamesKey, flag))
        UpdateVariableNames(flag);
    if (XmlReadBoolAttribute(visibility, ShowUncertaintyKey, flag))
        UpdateUncertainty(flag);
    if (mIsLinearFit && XmlReadBoolAttribute(visibility, ShowLinearRegressionKey, flag))
        UpdateCurveFitRegressionCoefficient(flag);
    if (XmlReadBoolAttribute(visibility, ShowMseKey, flag))
        UpdateShowMSEError(flag);
    if (XmlReadBoolAttribute(visibility, ShowRootMseKey, flag))
        UpdateShowRMSError(flag);
    if (XmlReadBoolAttribute(visibility, ShowCurveFitNameKey, flag))
        UpdateCurveFitName(flag);
}
