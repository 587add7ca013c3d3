#pragma once
#include "CrossPlatform/properties/kit/QtAbstractPropertyManager.h"
#include "CrossPlatform/properties/kit/QtIconMap.h"

#include <QHash>
#include <QStringList>

// Keeps a choice among named entries per item: the chosen position (-1 for none), the names and an
// icon per position. The text and icon shown are those of the chosen entry. Main thread.
class QtEnumPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT

public:
    explicit QtEnumPropertyManager(QObject* parent = nullptr);
    ~QtEnumPropertyManager() override;

    int value(const QtProperty* property) const;
    QStringList enumNames(const QtProperty* property) const;
    QtIconMap enumIcons(const QtProperty* property) const;

public slots:
    // A position outside the names is refused.
    void setValue(QtProperty* property, int value);
    // New names choose the first entry, or none when there are none.
    void setEnumNames(QtProperty* property, const QStringList& names);
    void setEnumIcons(QtProperty* property, const QtIconMap& icons);

signals:
    void valueChanged(QtProperty* property, int value);
    void enumNamesChanged(QtProperty* property, const QStringList& names);
    void enumIconsChanged(QtProperty* property, const QtIconMap& icons);

protected:
    QString valueText(const QtProperty* property) const override;
    QIcon valueIcon(const QtProperty* property) const override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private:
    struct Data
    {
        int mValue = -1;
        QStringList mNames;
        QtIconMap mIcons;
    };
    QHash<const QtProperty*, Data> mValues;
};
