/*
 * Reduces two options and the page's position to one flag that says whether a display follows new
 * data sets. Setters, page notices and loading store their input and then call Evaluate, which
 * signals only when the flag flips.
 */
#include "CrossPlatform/workbook/VNDataOptionsProperty.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomElement>

VNDataOptionsProperty::VNDataOptionsProperty(QObject* parent)
    : QObject(parent)
{
}

void VNDataOptionsProperty::SetAddNewDataSets(bool add)
{
    mAddNewDataSets = add;
    Evaluate();
}

void VNDataOptionsProperty::SetAddNewDataSetsFromPriorPages(bool add)
{
    mAddNewDataSetsFromPriorPages = add;
    Evaluate();
}

void VNDataOptionsProperty::LoadDefaults()
{
    // Without stored settings a display follows on its own page only. Both setters evaluate, so
    // listeners may hear a change here.
    ZSettings settings;
    SetAddNewDataSets(settings.value(QStringLiteral("AddNewDataSets"), true).toBool());
    SetAddNewDataSetsFromPriorPages(
        settings.value(QStringLiteral("AddNewDataSetsFromPriorPages"), false).toBool());
}

void VNDataOptionsProperty::SetPageShown()
{
    mPageCurrent = true;
    Evaluate();
}

void VNDataOptionsProperty::SetPageHidden(bool pageAfterCurrent)
{
    mPageCurrent = false;
    mPageAfterCurrent = pageAfterCurrent;
    Evaluate();
}

void VNDataOptionsProperty::SetPageAfterCurrent(bool pageAfterCurrent)
{
    mPageAfterCurrent = pageAfterCurrent;
    Evaluate();
}

void VNDataOptionsProperty::TakeMissedDataSets()
{
    // A display that follows already has missed nothing, and one with the main option off wants
    // nothing.
    if (mRespond || !mAddNewDataSets)
        return;
    // The pair of signals leaves mRespond at false, so the next Evaluate still compares with the
    // true state.
    emit SignalRespondToNewDataSets(true);
    emit SignalRespondToNewDataSets(false);
}

void VNDataOptionsProperty::Evaluate()
{
    // On the current page the first option decides alone. On a hidden page both options must be on
    // and the page must lie after the current one: with page 2 current, page 4 follows and page 1
    // does not.
    const bool respond = mPageCurrent ? mAddNewDataSets
                                      : mAddNewDataSets && mAddNewDataSetsFromPriorPages && mPageAfterCurrent;
    if (respond == mRespond)
        return;
    mRespond = respond;
    emit SignalRespondToNewDataSets(respond);
}

void VNDataOptionsProperty::Save(QDomElement& element)
{
    XmlWriteBoolAttribute(element, QStringLiteral("AddNewDataSets"), mAddNewDataSets);
    XmlWriteBoolAttribute(
        element, QStringLiteral("AddNewDataSetsFromPriorPages"), mAddNewDataSetsFromPriorPages);
}

void VNDataOptionsProperty::Load(QDomElement& element)
{
    // Both fields are written directly, so one evaluation at the end sees the final pair and no
    // state in between is announced.
    XmlReadBoolAttribute(element, QStringLiteral("AddNewDataSets"), mAddNewDataSets);
    XmlReadBoolAttribute(
        element, QStringLiteral("AddNewDataSetsFromPriorPages"), mAddNewDataSetsFromPriorPages);
    Evaluate();
}

QString VNDataOptionsProperty::GetMetaData(QString propertyName)
{
    ZPropertyMetaData metaData(propertyName);
    const bool current = propertyName == QLatin1String("AddNewDataSets");
    if (current || propertyName == QLatin1String("AddNewDataSetsFromPriorPages")) {
        metaData.SetDisplayName(ZResourceManager::GetString(current ? 10979 : 10981));
        metaData.SetWhatsThis(ZResourceManager::GetString(current ? 10980 : 10982));
        metaData.SetFacing(current ? 1 : 5);
        metaData.SetCheckable(true);
        metaData.SetCategory(ZResourceManager::GetString(10983));
    }
    return metaData.ToXml();
}
