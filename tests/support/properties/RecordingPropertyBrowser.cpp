#include "tests/support/properties/RecordingPropertyBrowser.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/properties/kit/QtBrowserItem.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

#include <functional>

namespace {

const QString RecordedNesting = QStringLiteral("⟂");

QString RecordedLabel(const QtProperty* property)
{
    return ZPropertyMetaData::SplitCategory(property->propertyName()).join(RecordedNesting);
}

QString RecordedValue(QtProperty* property)
{
    const QString text = property->valueText();
    if (!text.isEmpty())
        return text;
    const auto* manager = qobject_cast<const ZPropertyManagerBase*>(property->propertyManager());
    return manager ? manager->Value(property).toString() : QString();
}

// Each place with the path that leads to it, in tree order.
void VisitPlaces(const QList<QtBrowserItem*>& places, const QString& ancestors,
    const std::function<void(QtBrowserItem*, const QString&)>& visit)
{
    for (QtBrowserItem* place : places) {
        const QString label = RecordedLabel(place->property());
        const QString path = ancestors.isEmpty() ? label : ancestors + QStringLiteral(": ") + label;
        visit(place, path);
        const QString nested = ancestors.isEmpty() ? label : ancestors + RecordedNesting + label;
        VisitPlaces(place->children(), nested, visit);
    }
}

} // namespace

QStringList RecordingPropertyBrowser::Rows() const
{
    QStringList rows;
    VisitPlaces(topLevelItems(), QString(), [&rows](QtBrowserItem* place, const QString& path) {
        QtProperty* property = place->property();
        rows << (property->hasValue() ? path + QStringLiteral(" = ") + RecordedValue(property) : path);
    });
    return rows;
}

QtProperty* RecordingPropertyBrowser::Find(const QString& path) const
{
    QtBrowserItem* place = FindPlace(path);
    return place ? place->property() : nullptr;
}

QtBrowserItem* RecordingPropertyBrowser::FindPlace(const QString& path) const
{
    QtBrowserItem* found = nullptr;
    VisitPlaces(topLevelItems(), QString(), [&](QtBrowserItem* place, const QString& placePath) {
        if (!found && placePath == path)
            found = place;
    });
    return found;
}

QWidget* RecordingPropertyBrowser::OpenEditor(const QString& path)
{
    QtBrowserItem* place = FindPlace(path);
    QWidget* editor = place ? createEditor(place->property(), this) : nullptr;
    if (editor)
        mEditors[place].append(editor);
    return editor;
}

QList<QWidget*> RecordingPropertyBrowser::OpenEditors() const
{
    QList<QWidget*> editors;
    for (const QList<QPointer<QWidget>>& placeEditors : mEditors) {
        for (const QPointer<QWidget>& editor : placeEditors) {
            if (editor)
                editors << editor.data();
        }
    }
    return editors;
}

void RecordingPropertyBrowser::itemRemoved(QtBrowserItem* item)
{
    ++mRemoved;
    const QList<QPointer<QWidget>> editors = mEditors.take(item);
    for (const QPointer<QWidget>& editor : editors)
        delete editor.data();
}
